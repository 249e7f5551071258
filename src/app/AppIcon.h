#pragma once
// Pindlo's icon for its windows: the icon theme's when the user's theme has one, else the PNG
// renderings built into the program, so a window shows the icon even when Pindlo is not
// installed or Qt has no SVG support.

#include <QIcon>
#include <QString>

namespace pindlo {

class AppIcon {
public:
    // The desktop entry's id, which is also the icon's name in the theme.
    static QString Name();
    // The icon at every size the program carries, without asking the theme.
    static QIcon BuiltIn();
    // The theme's icon by name, falling back to `BuiltIn`.
    static QIcon ForWindows();
};

} // namespace pindlo
