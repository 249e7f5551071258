#pragma once
// The application's one menu bar: File, Edit and Window, shared by every window, built from the
// table of commands. Each window's QMenuBar shows these same QMenus.

#include "ciMenuBar.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class QMenu;
class QAction;

namespace pindlo {

class PindloMenuBar : public QObject, public ciMenuBar {
    Q_OBJECT
public:
    // The shared instance, built on the first request; gone when the QApplication ends.
    static PindloMenuBar& Instance();

    // A menu bar of its own (tests build one per case; the application uses Instance()).
    PindloMenuBar();
    ~PindloMenuBar() override;

    QList<QMenu*> Menus() const override;
    QMenu* Menu(CommandMenu menu) const override;
    QAction* Action(Command command) const override;
    // A menu or entry by its name in the menu tree ("FileSave", "WindowMenu", a separator's
    // name); nullptr for a name the tree does not hold.
    QAction* Item(const QString& name) const;

    // An entry's auto-enable flag (on unless the entry was built with it off).
    static bool AutoEnable(const QAction* entry);

    // The first step of every menu refresh: entries with auto-enable off start disabled,
    // the others enabled; the editing entries follow the focused text field.
    void ResetEnabledState();

signals:
    // A menu of this bar is about to open; whoever enables entries refreshes them now.
    void AboutToShowMenu();

private:
    void Untitled0();
    void Untitled1();
    void Untitled2();
    // The menu and its rows of the table, in table order.
    void BuildMenu(CommandMenu menu);
    void AddEntry(QMenu* menu, const CommandRow& row);
    void AddSeparator(QMenu* menu, const char* name);
    void ConnectEditing();

    std::vector<std::unique_ptr<QMenu>> pMenus;
    std::array<QAction*, kCommands.size()> pActions{}; // by command
    // A plain object pointer: the field may be half destroyed (a dialog going away moves the focus)
    // when the menus are refreshed, and only qobject_cast tells a field from what is left of it.
    QPointer<QObject> pFieldBeforeMenus;
};

} // namespace pindlo
