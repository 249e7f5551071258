/*
 * Builds the three menus from the rows of kCommands and keeps two ways into them: pMenus by menu
 * and pActions by command. The constructor builds the menus first, because ConnectEditing() needs
 * the entries they put into pActions. When a menu opens, AboutToShowMenu goes out first and the
 * access keys are marked after it. The editing entries take their behaviour from kFieldEdits; both
 * their enabled state and their effect depend on the text field FocusedLineEdit() finds, with
 * pFieldBeforeMenus remembering it while a menu has the focus.
 */
#include "PindloMenuBar.h"

#include "MenuAccessKeys.h"
#include "MenuShortcut.h"
#include "Tekster.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace pindlo {

namespace {

const char* const kAutoEnableProperty = "pindloAutoEnable";

PindloMenuBar* sharedInstance = nullptr;

// The menus are widgets: they must go while the QApplication still exists.
void DeleteSharedInstance() {
    delete sharedInstance;
    // Cleared so that a later Instance() builds a new bar, and registers this routine again,
    // instead of returning a deleted one.
    sharedInstance = nullptr;
}

// The text field the editing entries act on: the focused one, or, while the menu bar or one of
// its menus has the focus, the one that had it before.
QLineEdit* FocusedLineEdit(const QPointer<QObject>& beforeMenus) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focus))
        return field;
    // Having no focus widget counts as being in the menus too; a focused button, say, does not,
    // and the remembered field is then passed over.
    const bool inMenus = focus == nullptr || qobject_cast<QMenuBar*>(focus) != nullptr ||
                         qobject_cast<QMenu*>(focus) != nullptr;
    auto* before = qobject_cast<QLineEdit*>(beforeMenus.data());
    // The window test keeps an entry chosen in one window from editing a field left behind in
    // another.
    if (inMenus && before != nullptr && before->window() == QApplication::activeWindow())
        return before;
    return nullptr;
}

bool Editable(const QLineEdit* field) {
    return field != nullptr && !field->isReadOnly();
}

bool HasSelection(const QLineEdit* field) {
    return field != nullptr && field->hasSelectedText();
}

// The editing commands: what each does to the focused text field, and when the field allows it,
// as the field's own keys do. `field` is the focused field or nullptr.
struct FieldEdit {
    Command command;
    void (*edit)(QLineEdit& field);
    bool (*enabled)(const QLineEdit* field);
};

// Clear asks for a selection because del() without one would delete the character after the
// cursor. Copy works in a read-only field, the changing commands do not.
constexpr FieldEdit kFieldEdits[] = {
    {Command::EditUndo, [](QLineEdit& field) { field.undo(); },
     [](const QLineEdit* field) { return Editable(field) && field->isUndoAvailable(); }},
    {Command::EditCut, [](QLineEdit& field) { field.cut(); },
     [](const QLineEdit* field) { return Editable(field) && HasSelection(field); }},
    {Command::EditCopy, [](QLineEdit& field) { field.copy(); },
     [](const QLineEdit* field) { return HasSelection(field); }},
    {Command::EditPaste, [](QLineEdit& field) { field.paste(); },
     [](const QLineEdit* field) { return Editable(field); }},
    {Command::EditClear, [](QLineEdit& field) { field.del(); },
     [](const QLineEdit* field) { return Editable(field) && HasSelection(field); }},
    {Command::EditSelectAll, [](QLineEdit& field) { field.selectAll(); },
     [](const QLineEdit* field) { return field != nullptr && !field->text().isEmpty(); }},
};

static_assert(ServesExactly(kFieldEdits, CommandHandler::FocusedField),
              "every editing command of the table is here, once");

} // namespace

PindloMenuBar& PindloMenuBar::Instance() {
    if (sharedInstance == nullptr) {
        // The menus are widgets, so the QApplication must exist before the first call.
        sharedInstance = new PindloMenuBar;
        qAddPostRoutine(DeleteSharedInstance);
    }
    return *sharedInstance;
}

PindloMenuBar::PindloMenuBar() {
    // Menu() uses the enum's value as an index into pMenus, so these calls must follow the order
    // of CommandMenu's values.
    Untitled0();
    Untitled1();
    Untitled2();
    ConnectEditing();
}

// Defined here, where QMenu is a complete type, as the unique_ptrs in pMenus need it to delete the
// menus.
PindloMenuBar::~PindloMenuBar() = default;

QList<QMenu*> PindloMenuBar::Menus() const {
    QList<QMenu*> menus;
    for (const auto& menu : pMenus)
        menus << menu.get();
    return menus;
}

QMenu* PindloMenuBar::Menu(CommandMenu menu) const {
    return pMenus.at(static_cast<std::size_t>(menu)).get();
}

QAction* PindloMenuBar::Action(Command command) const {
    return pActions.at(static_cast<std::size_t>(command));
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
    // An entry without the property gives an invalid QVariant and counts as on.
    return !flag.isValid() || flag.toBool();
}

void PindloMenuBar::ResetEnabledState() {
    for (const auto& menu : pMenus) {
        for (QAction* entry : menu->actions()) {
            // Entries without a name, such as those of the open windows, keep the state they have.
            if (!entry->objectName().isEmpty())
                entry->setEnabled(AutoEnable(entry));
        }
    }
    // Comes after the loop, since it replaces the flag's state for the editing entries: with no
    // text field found, each of them ends up disabled.
    const QLineEdit* field = FocusedLineEdit(pFieldBeforeMenus);
    for (const FieldEdit& edit : kFieldEdits)
        Action(edit.command)->setEnabled(edit.enabled(field));
}

void PindloMenuBar::BuildMenu(CommandMenu which) {
    const CommandMenuRow& row = RowOf(which);
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QLatin1String(row.name));
    menu->menuAction()->setObjectName(QLatin1String(row.name));
    menu->setTitle(row.caption({}));
    menu->menuAction()->setVisible(true);
    connect(menu.get(), &QMenu::aboutToShow, this, &PindloMenuBar::AboutToShowMenu);
    // After the refresh, which may have renamed, added or removed entries.
    connect(menu.get(), &QMenu::aboutToShow, menu.get(),
            [menu = menu.get()] { MenuAccessKeys::Mark(*menu); });
    for (const CommandRow& command : kCommands) {
        if (command.menu != which)
            continue;
        if (command.separatorAbove != nullptr)
            AddSeparator(menu.get(), command.separatorAbove);
        AddEntry(menu.get(), command);
    }
    pMenus.push_back(std::move(menu));
}

void PindloMenuBar::AddEntry(QMenu* menu, const CommandRow& row) {
    // The menu owns the entry as its parent; pActions only points to it.
    auto* entry = new QAction(row.caption({}), menu);
    entry->setObjectName(QLatin1String(row.name));
    entry->setProperty(kAutoEnableProperty, row.autoEnable);
    entry->setEnabled(row.autoEnable);
    entry->setVisible(true);
    // The quit entry's shortcut follows the translation; an empty one leaves Quit without.
    const QString shortcut = row.kind == CommandKind::Quit
                                 ? MenuShortcut::QuitShortcutText(Tekster::kFileQuitShortcut())
                                 : QString::fromLatin1(row.shortcut);
    entry->setShortcut(MenuShortcut::FromText(shortcut));
    // A set role replaces Qt's default of guessing it from the caption, which changes with the
    // language.
    if (row.kind == CommandKind::Quit)
        entry->setMenuRole(QAction::QuitRole);
    if (row.kind == CommandKind::About)
        entry->setMenuRole(QAction::AboutRole);
    menu->addAction(entry);
    pActions.at(static_cast<std::size_t>(row.command)) = entry;
}

void PindloMenuBar::AddSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    separator->setProperty(kAutoEnableProperty, true);
}

void PindloMenuBar::Untitled0() {
    BuildMenu(CommandMenu::File);
}

void PindloMenuBar::Untitled1() {
    BuildMenu(CommandMenu::Edit);
}

void PindloMenuBar::Untitled2() {
    BuildMenu(CommandMenu::Window);
}

// The platform's standard editing of the focused text field; no window registers these.
void PindloMenuBar::ConnectEditing() {
    // Remembers the field that has the focus, for the moments the menu bar takes it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Three cases: a text field is remembered, a menu or no focus at all keeps the last one,
        // another widget forgets it.
        if (auto* field = qobject_cast<QLineEdit*>(now))
            pFieldBeforeMenus = field;
        else if (now != nullptr && qobject_cast<QMenuBar*>(now) == nullptr &&
                 qobject_cast<QMenu*>(now) == nullptr)
            pFieldBeforeMenus.clear();
    });
    for (const FieldEdit& edit : kFieldEdits) {
        // The field is looked up when the entry is chosen, not when it is connected, since the
        // focus moves in between.
        connect(Action(edit.command), &QAction::triggered, this, [this, act = edit.edit] {
            if (QLineEdit* field = FocusedLineEdit(pFieldBeforeMenus))
                act(*field);
        });
    }
}

} // namespace pindlo
