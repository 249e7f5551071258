#pragma once
// Access keys ("&Url:" → Alt+U) for a window's controls, chosen so that none clashes with the
// menu bar's in whatever language the texts are.

#include <QList>
#include <QSet>
#include <QString>

class QMenu;

namespace pindlo {

class AccessKeys {
public:
    // The keys the menus' titles take ("&File" → 'f'), in lower case.
    static QSet<QChar> OfMenus(const QList<QMenu*>& menus);
    // The key a text marks with "&", in lower case; a null QChar when it marks none.
    static QChar Of(const QString& text);
    // `text` with its first letter that is not yet taken marked as its access key, which is then
    // taken. A text that marks its own key keeps it; a text with no free letter stays as it is.
    static QString Mark(const QString& text, QSet<QChar>& taken);
};

} // namespace pindlo
