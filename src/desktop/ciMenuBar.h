#pragma once
// The shared menu bar as a window sees it: its menus, to show in the window's own QMenuBar,
// and the entry of each command in the table of commands.

#include "Commands.h"

#include <QList>

class QAction;
class QMenu;

namespace pindlo {

class ciMenuBar {
public:
    virtual ~ciMenuBar() = default;
    // File, Edit and Window, in that order.
    virtual QList<QMenu*> Menus() const = 0;
    // The menu of that row of the table; every menu has one.
    virtual QMenu* Menu(CommandMenu menu) const = 0;
    // The entry that carries `command`; every command has one.
    virtual QAction* Action(Command command) const = 0;
};

} // namespace pindlo
