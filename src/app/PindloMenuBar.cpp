#include "PindloMenuBar.h"

#include "MenuShortcut.h"
#include "Tekster.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace pindlo {

namespace {

const char* const kAutoEnableProperty = "pindloAutoEnable";

PindloMenuBar* sharedInstance = nullptr;

// The menus are widgets: they must go while the QApplication still exists.
void DeleteSharedInstance() {
    delete sharedInstance;
    sharedInstance = nullptr;
}

// The text field the editing entries act on: the focused one, or, while the menu bar or one of
// its menus has the focus, the one that had it before.
QLineEdit* FocusedLineEdit(const QPointer<QLineEdit>& beforeMenus) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        return field;
    const bool inMenus = focus == nullptr || qobject_cast<QMenuBar*>(focus) != nullptr ||
                         qobject_cast<QMenu*>(focus) != nullptr;
    if (inMenus && beforeMenus && beforeMenus->window() == QApplication::activeWindow())
        return beforeMenus.data();
    return nullptr;
}

} // namespace

PindloMenuBar& PindloMenuBar::Instance() {
    if (sharedInstance == nullptr) {
        sharedInstance = new PindloMenuBar;
        qAddPostRoutine(DeleteSharedInstance);
    }
    return *sharedInstance;
}

PindloMenuBar::PindloMenuBar() {
    Untitled0();
    Untitled1();
    Untitled2();
    ConnectEditing();
}

PindloMenuBar::~PindloMenuBar() = default;

QList<QMenu*> PindloMenuBar::Menus() const {
    QList<QMenu*> menus;
    for (const auto& menu : pMenus)
        menus << menu.get();
    return menus;
}

QAction* PindloMenuBar::Item(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (const auto& menu : pMenus) {
        if (menu->objectName() == name)
            return menu->menuAction();
        for (QAction* entry : menu->actions()) {
            if (entry->objectName() == name)
                return entry;
        }
    }
    return nullptr;
}

bool PindloMenuBar::AutoEnable(const QAction* entry) {
    const QVariant flag = entry->property(kAutoEnableProperty);
    return !flag.isValid() || flag.toBool();
}

void PindloMenuBar::ResetEnabledState() {
    for (const auto& menu : pMenus) {
        for (QAction* entry : menu->actions()) {
            if (!entry->objectName().isEmpty())
                entry->setEnabled(AutoEnable(entry));
        }
    }
    // The editing entries act on the focused text field, as the field's own keys do.
    const QLineEdit* field = FocusedLineEdit(pFieldBeforeMenus);
    const bool editable = field != nullptr && !field->isReadOnly();
    const bool selection = field != nullptr && field->hasSelectedText();
    Item(QStringLiteral("EditUndo"))->setEnabled(editable && field->isUndoAvailable());
    Item(QStringLiteral("EditCut"))->setEnabled(editable && selection);
    Item(QStringLiteral("EditCopy"))->setEnabled(selection);
    Item(QStringLiteral("EditPaste"))->setEnabled(editable);
    Item(QStringLiteral("EditClear"))->setEnabled(editable && selection);
    Item(QStringLiteral("EditSelectAll"))->setEnabled(field != nullptr && !field->text().isEmpty());
}

QMenu* PindloMenuBar::AddMenu(const QString& name, const QString& caption) {
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->setTitle(caption);
    menu->menuAction()->setVisible(true);
    connect(menu.get(), &QMenu::aboutToShow, this, &PindloMenuBar::AboutToShowMenu);
    pMenus.push_back(std::move(menu));
    return pMenus.back().get();
}

QAction* PindloMenuBar::AddEntry(QMenu* menu, const QString& name, const QString& caption,
                                 const QString& shortcut, bool autoEnable) {
    auto* entry = new QAction(caption, menu);
    entry->setObjectName(name);
    entry->setProperty(kAutoEnableProperty, autoEnable);
    entry->setEnabled(autoEnable);
    entry->setVisible(true);
    entry->setShortcut(MenuShortcut::FromText(shortcut));
    menu->addAction(entry);
    return entry;
}

void PindloMenuBar::AddSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    separator->setProperty(kAutoEnableProperty, true);
}

void PindloMenuBar::Untitled0() {
    QMenu* menu = AddMenu(QStringLiteral("FileMenu"), Tekster::kMenuFile());
    AddEntry(menu, QStringLiteral("FileNew"), Tekster::kMenuFileNew(), QStringLiteral("Cmd+N"));
    AddEntry(menu, QStringLiteral("FileOpen"), Tekster::kMenuFileOpen(), QStringLiteral("Cmd+O"));
    AddEntry(menu, QStringLiteral("FileClose"), Tekster::kMenuFileClose(), QStringLiteral("Cmd+W"));
    AddSeparator(menu, QStringLiteral("UntitledSeparator0"));
    AddEntry(menu, QStringLiteral("FileSave"), Tekster::kMenuFileSave(), QStringLiteral("Cmd+S"), false);
    AddEntry(menu, QStringLiteral("FileSaveAs"), Tekster::kMenuFileSaveAs(), QStringLiteral("Cmd+Shift+S"));
    AddSeparator(menu, QStringLiteral("UntitledSeparator"));
    QAction* quit = AddEntry(menu, QStringLiteral("FileQuit"), Tekster::kFileQuit(),
                             MenuShortcut::QuitShortcutText(Tekster::kFileQuitShortcut()));
    quit->setMenuRole(QAction::QuitRole);
}

void PindloMenuBar::Untitled1() {
    QMenu* menu = AddMenu(QStringLiteral("MenuEditMenu"), Tekster::kMenuEdit());
    AddEntry(menu, QStringLiteral("EditUndo"), Tekster::kMenuUndo(), QStringLiteral("Cmd+Z"));
    AddSeparator(menu, QStringLiteral("UntitledMenu1"));
    AddEntry(menu, QStringLiteral("EditCut"), Tekster::kMenuCut(), QStringLiteral("Cmd+X"));
    AddEntry(menu, QStringLiteral("EditCopy"), Tekster::kMenuCopy(), QStringLiteral("Cmd+C"));
    AddEntry(menu, QStringLiteral("EditPaste"), Tekster::kMenuPaste(), QStringLiteral("Cmd+V"));
    AddEntry(menu, QStringLiteral("EditClear"), Tekster::kEditClear(), QString());
    AddSeparator(menu, QStringLiteral("UntitledMenu0"));
    AddEntry(menu, QStringLiteral("EditSelectAll"), Tekster::kEditSelectAll(), QStringLiteral("Cmd+A"));
    AddSeparator(menu, QStringLiteral("UntitledSeparator1"));
    AddEntry(menu, QStringLiteral("EditGetTitle"), Tekster::kEditGetTitle(), QStringLiteral("Cmd+T"));
    AddEntry(menu, QStringLiteral("EditOpenInBrowser"), Tekster::kEditOpenInBrowser(),
             QStringLiteral("Cmd+B"));
}

void PindloMenuBar::Untitled2() {
    QMenu* menu = AddMenu(QStringLiteral("WindowMenu"), Tekster::kMenuWindow());
    QAction* about = AddEntry(menu, QStringLiteral("WindowAbout"), Tekster::kWindowAbout(), QString());
    about->setMenuRole(QAction::AboutRole);
}

// The platform's standard editing of the focused text field; no window registers these.
void PindloMenuBar::ConnectEditing() {
    const auto onField = [this](const char* name, std::function<void(QLineEdit&)> edit) {
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, [this, edit] {
            if (QLineEdit* field = FocusedLineEdit(pFieldBeforeMenus))
                edit(*field);
        });
    };
    // Remembers the field that has the focus, for the moments the menu bar takes it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (auto* field = qobject_cast<QLineEdit*>(now))
            pFieldBeforeMenus = field;
        else if (now != nullptr && qobject_cast<QMenuBar*>(now) == nullptr &&
                 qobject_cast<QMenu*>(now) == nullptr)
            pFieldBeforeMenus.clear();
    });
    onField("EditUndo", [](QLineEdit& field) { field.undo(); });
    onField("EditCut", [](QLineEdit& field) { field.cut(); });
    onField("EditCopy", [](QLineEdit& field) { field.copy(); });
    onField("EditPaste", [](QLineEdit& field) { field.paste(); });
    onField("EditClear", [](QLineEdit& field) { field.del(); });
    onField("EditSelectAll", [](QLineEdit& field) { field.selectAll(); });
}

} // namespace pindlo
