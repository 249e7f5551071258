/*
 * Applies the caption rules of AccessKeyText to a window and gathers its menu titles' keys into a
 * set that Mark accepts as `taken`.
 */
#include "AccessKeys.h"

#include "AccessKeyText.h"

#include <QMenu>

namespace pindlo {

QChar AccessKeys::Of(const QString& text) {
    return AccessKeyText::Of(text);
}

QSet<QChar> AccessKeys::OfMenus(const QList<QMenu*>& menus) {
    QSet<QChar> keys;
    for (const QMenu* menu : menus) {
        const QChar key = Of(menu->title());
        if (!key.isNull())
            keys.insert(key);
    }
    return keys;
}

QString AccessKeys::Mark(const QString& text, QSet<QChar>& taken) {
    return AccessKeyText::Mark(text, taken);
}

} // namespace pindlo
