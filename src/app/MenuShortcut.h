#pragma once
// Turns the menu table's shortcut strings ("Cmd+Shift+S", the quit entry's "Cmd-Cmd+Q")
// into key sequences: the command modifier is Ctrl on Linux.

#include <QKeySequence>
#include <QString>

namespace pindlo {

class MenuShortcut {
public:
    // "" gives an empty sequence (no shortcut).
    static QKeySequence FromText(const QString& text);
    // The quit entry's shortcut string: "Cmd-" + the localized text, or "" when that is empty.
    static QString QuitShortcutText(const QString& localized);
};

} // namespace pindlo
