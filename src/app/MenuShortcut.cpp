/*
 * Sorts the parts of a shortcut string into modifiers and one key, then joins them in Qt's
 * portable form, so repeated or reordered modifiers give the same sequence.
 */
#include "MenuShortcut.h"

#include <QRegularExpression>
#include <QStringList>

namespace pindlo {

QKeySequence MenuShortcut::FromText(const QString& text) {
    if (text.isEmpty())
        return {};
    // "Cmd-Cmd+Q" names the command modifier twice before the key; once is meant.
    QStringList parts = text.split(QRegularExpression(QStringLiteral("[+-]")), Qt::SkipEmptyParts);
    QStringList keys;
    bool ctrl = false;
    bool shift = false;
    for (const QString& part : parts) {
        if (part.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0)
            ctrl = true;
        else if (part.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
            shift = true;
        else
            keys << part;
    }
    // Exactly one part must be left as the key: "Cmd+Shift" leaves none and "Cmd+A+B" two, and
    // both give no shortcut.
    if (keys.size() != 1)
        return {};
    QString portable;
    if (ctrl)
        portable += QLatin1String("Ctrl+");
    if (shift)
        portable += QLatin1String("Shift+");
    // "Shift-Cmd+S" arrives here as "Ctrl+Shift+" and "S".
    portable += keys.first();
    return QKeySequence(portable, QKeySequence::PortableText);
}

QString MenuShortcut::QuitShortcutText(const QString& localized) {
    if (localized.isEmpty())
        return {};
    return QStringLiteral("Cmd-") + localized;
}

} // namespace pindlo
