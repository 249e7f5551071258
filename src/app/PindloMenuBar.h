#pragma once
// The application's one menu bar: File, Edit and Window, shared by every window.
// Each window's QMenuBar shows these same QMenus; entries are found by name.

#include "ciMenuBar.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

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
    QAction* Item(const QString& name) const override;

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
    QMenu* AddMenu(const QString& name, const QString& caption);
    QAction* AddEntry(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut,
                      bool autoEnable = true);
    void AddSeparator(QMenu* menu, const QString& name);
    void ConnectEditing();

    std::vector<std::unique_ptr<QMenu>> pMenus;
    QPointer<QLineEdit> pFieldBeforeMenus;
};

} // namespace pindlo
