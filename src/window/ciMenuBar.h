#pragma once
// The shared menu bar as a window sees it: its menus, to show in the window's own QMenuBar,
// and its entries by name ("FileSave", "EditGetTitle", ...).

#include <QList>
#include <QString>

class QAction;
class QMenu;

namespace pindlo {

class ciMenuBar {
public:
    virtual ~ciMenuBar() = default;
    // File, Edit and Window, in that order.
    virtual QList<QMenu*> Menus() const = 0;
    // The entry (or a menu's own action) of that name; nullptr when there is none.
    virtual QAction* Item(const QString& name) const = 0;
};

} // namespace pindlo
