// The menu tree with its captions, shortcuts, separators and auto-enable flags, and the
// editing entries acting on the focused text field.
#include "Commands.h"
#include "MenuShortcut.h"
#include "PindloMenuBar.h"
#include "Tekster.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace pindlo {
namespace {

// Checks the menu bar twice over: once against a tree written out by hand, and once against the
// tables of commands it is built from. The literal tree pins what the user sees, while the second
// check ties each action to its command, its role and its place. Further tests cover how shortcut
// texts become key sequences and how the entries' enabled state is set. The last fixture puts a
// focused text field in a real window, because the editing entries work on whatever field has the
// focus.
struct Entry {
    const char* name;
    const char* caption; // "-" = separator
    const char* shortcut;
    // Only FileSave overrides this; the separators keep the default too, and it is checked for
    // them as well.
    bool autoEnable = true;
};

struct MenuRow {
    const char* name;
    const char* caption;
    std::vector<Entry> entries;
};

// Order matters here: menus and entries are compared by index, so a new command belongs at the
// same place in this table as in the bar. Captions are read as UTF-8, since "Check &Links…" holds
// a character outside Latin-1; names and shortcuts are read as Latin-1.
const std::vector<MenuRow> kMenuTree = {
    {"FileMenu",
     "&File",
     {{"FileNew", "&New", "Ctrl+N"},
      {"FileOpen", "&Open...", "Ctrl+O"},
      {"FileCheckLinks", "Check &Links…", ""},
      {"FileClose", "Close", "Ctrl+W"},
      {"UntitledSeparator0", "-", ""},
      {"FileSave", "&Save", "Ctrl+S", false},
      {"FileSaveAs", "Save As...", "Ctrl+Shift+S"},
      {"BookmarksSeparator", "-", ""},
      {"FileImportBookmarks", "Import Bookmarks...", ""},
      {"FileExportBookmarks", "Export Bookmarks...", ""},
      {"UntitledSeparator", "-", ""},
      {"FileQuit", "&Quit", "Ctrl+Q"}}},
    {"MenuEditMenu",
     "&Edit",
     {{"EditUndo", "&Undo", "Ctrl+Z"},
      {"UntitledMenu1", "-", ""},
      {"EditCut", "Cu&t", "Ctrl+X"},
      {"EditCopy", "&Copy", "Ctrl+C"},
      {"EditPaste", "&Paste", "Ctrl+V"},
      {"EditClear", "&Delete", ""},
      {"UntitledMenu0", "-", ""},
      {"EditSelectAll", "Select &All", "Ctrl+A"},
      {"UntitledSeparator1", "-", ""},
      {"EditGetTitle", "Get Title", "Ctrl+T"},
      {"EditOpenInBrowser", "Open In Browser", "Ctrl+B"}}},
    // The application fills in its name at start; the bar itself holds the placeholder.
    {"WindowMenu", "&Window", {{"WindowAbout", "About ^...", ""}}},
};

TEST(MenuBar, HoldsTheMenuTreeInOrder) {
    PindloMenuBar bar;
    const QList<QMenu*> menus = bar.Menus();
    // Fatal on purpose: the loop indexes the bar's menus by the table's rows, so a shorter list
    // must end the test here.
    ASSERT_EQ(menus.size(), qsizetype(kMenuTree.size()));
    for (size_t m = 0; m < kMenuTree.size(); ++m) {
        const MenuRow& row = kMenuTree[m];
        SCOPED_TRACE(row.name);
        QMenu* menu = menus.at(qsizetype(m));
        EXPECT_EQ(menu->objectName(), QLatin1String(row.name));
        EXPECT_EQ(menu->title(), QString::fromUtf8(row.caption));
        // A menu's name leads to the action that stands for the menu, not to an entry inside it.
        EXPECT_EQ(bar.Item(QLatin1String(row.name)), menu->menuAction());
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), qsizetype(row.entries.size()));
        for (size_t e = 0; e < row.entries.size(); ++e) {
            const Entry& entry = row.entries[e];
            SCOPED_TRACE(entry.name);
            QAction* action = actions.at(qsizetype(e));
            EXPECT_EQ(action->objectName(), QLatin1String(entry.name));
            EXPECT_EQ(bar.Item(QLatin1String(entry.name)), action);
            // The dash only marks the row as a separator, so it is not compared with the action's
            // text.
            const bool separator = QLatin1String(entry.caption) == QLatin1String("-");
            EXPECT_EQ(action->isSeparator(), separator);
            if (!separator) {
                EXPECT_EQ(action->text(), QString::fromUtf8(entry.caption));
            }
            // An entry without a shortcut has an empty key sequence, whose text is empty; this
            // holds for separators too.
            EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText), QLatin1String(entry.shortcut));
            EXPECT_EQ(PindloMenuBar::AutoEnable(action), entry.autoEnable);
            EXPECT_TRUE(action->isVisible());
        }
    }
    // Unknown and null names both give a null pointer, so callers of Item must be sure of the name
    // before using the result.
    EXPECT_EQ(bar.Item(QStringLiteral("NoSuchEntry")), nullptr);
    EXPECT_EQ(bar.Item(QString()), nullptr);
}

// The bar is built from the table of commands: each menu holds its rows once, in table order,
// with the row's name, caption, shortcut, flag and role, and a row's separator just above it.
TEST(MenuBar, AgreesWithTheTableOfCommands) {
    PindloMenuBar bar;
    ASSERT_EQ(bar.Menus().size(), qsizetype(kMenus.size()));
    for (const CommandMenuRow& menuRow : kMenus) {
        SCOPED_TRACE(menuRow.name);
        QMenu* menu = bar.Menu(menuRow.menu);
        // The menu's enum value doubles as its index in Menus(), so the enum and the order of the
        // menus have to change together.
        EXPECT_EQ(bar.Menus().at(static_cast<qsizetype>(menuRow.menu)), menu);
        EXPECT_EQ(menu->objectName(), QLatin1String(menuRow.name));
        EXPECT_EQ(menu->title(), menuRow.caption({}));

        // A working copy that is used up from the front: a row takes one action, or two when it
        // has a separator above it. Whatever is left at the end has no row in the table.
        QList<QAction*> actions = menu->actions();
        for (const CommandRow& row : kCommands) {
            // One flat table holds the rows of all menus; skipping the others keeps the table's
            // order within this menu.
            if (row.menu != menuRow.menu)
                continue;
            SCOPED_TRACE(row.name);
            if (row.separatorAbove != nullptr) {
                ASSERT_FALSE(actions.isEmpty());
                EXPECT_TRUE(actions.front()->isSeparator());
                EXPECT_EQ(actions.takeFirst()->objectName(), QLatin1String(row.separatorAbove));
            }
            ASSERT_FALSE(actions.isEmpty());
            QAction* action = actions.takeFirst();
            // Looking up by command and looking up by name must reach the very same action.
            EXPECT_EQ(bar.Action(row.command), action);
            EXPECT_EQ(bar.Item(QLatin1String(row.name)), action);
            EXPECT_EQ(action->objectName(), QLatin1String(row.name));
            EXPECT_EQ(action->text(), row.caption({}));
            // Quit takes its shortcut from the translated text instead of its row: "Cmd+Q" becomes
            // "Cmd-Cmd+Q", which FromText reads as Ctrl+Q.
            const QString shortcut = row.kind == CommandKind::Quit
                                         ? MenuShortcut::QuitShortcutText(Tekster::kFileQuitShortcut())
                                         : QString::fromLatin1(row.shortcut);
            // Both sides rest on FromText here, so a mistake in the conversion itself shows up
            // only against the literal shortcuts of kMenuTree.
            EXPECT_EQ(action->shortcut(), MenuShortcut::FromText(shortcut));
            EXPECT_EQ(PindloMenuBar::AutoEnable(action), row.autoEnable);
            // TextHeuristicRole is Qt's default for an action, so this also proves that no other
            // row was given a special role.
            const QAction::MenuRole role = row.kind == CommandKind::Quit    ? QAction::QuitRole
                                           : row.kind == CommandKind::About ? QAction::AboutRole
                                                                            : QAction::TextHeuristicRole;
            EXPECT_EQ(action->menuRole(), role);
        }
        // Nothing the table does not hold.
        EXPECT_TRUE(actions.isEmpty()) << actions.size() << " entries more";
    }
}

TEST(MenuBar, SaveStartsDisabledAndTheOthersEnabled) {
    PindloMenuBar bar;
    bar.ResetEnabledState();
    EXPECT_FALSE(bar.Item(QStringLiteral("FileSave"))->isEnabled());
    // Cut, Copy and Paste are not listed because their state depends on the focused field;
    // EditEntries covers them.
    for (const char* name : {"FileNew", "FileOpen", "FileClose", "FileSaveAs", "FileQuit", "EditGetTitle",
                             "EditOpenInBrowser", "WindowAbout"})
        EXPECT_TRUE(bar.Item(QLatin1String(name))->isEnabled()) << name;
}

struct ShortcutCase {
    const char* text;
    const char* expected;
};

class MenuShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

// Compares in portable form, which is neither translated nor dependent on the platform's way of
// writing modifiers.
TEST_P(MenuShortcutTest, MapsTheCommandModifierToCtrl) {
    EXPECT_EQ(MenuShortcut::FromText(QLatin1String(GetParam().text)).toString(QKeySequence::PortableText),
              QLatin1String(GetParam().expected));
}

// The doubled modifier in "Cmd-Cmd+Q" collapses into a single Ctrl, and "Cmd+", which names no
// key, gives an empty sequence instead of a bare modifier.
INSTANTIATE_TEST_SUITE_P(Table, MenuShortcutTest,
                         ::testing::Values(ShortcutCase{"Cmd+N", "Ctrl+N"},
                                           ShortcutCase{"Cmd+Shift+S", "Ctrl+Shift+S"},
                                           ShortcutCase{"Cmd-Cmd+Q", "Ctrl+Q"}, ShortcutCase{"", ""},
                                           ShortcutCase{"Cmd+", ""}));

TEST(MenuShortcut, QuitShortcutFollowsTheTranslation) {
    EXPECT_EQ(MenuShortcut::QuitShortcutText(QStringLiteral("Cmd+Q")), QStringLiteral("Cmd-Cmd+Q"));
    // An empty translation leaves Quit without a shortcut.
    EXPECT_EQ(MenuShortcut::QuitShortcutText(QString()), QString());
    EXPECT_TRUE(MenuShortcut::FromText(MenuShortcut::QuitShortcutText(QString())).isEmpty());
}

class EditEntries : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 50);
        // The window is the parent and deletes the field, so the fixture never does.
        field = new QLineEdit(&window);
        window.show();
        // focusWidget() answers only for the active window; without this, setFocus would merely be
        // remembered for later.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        // Activation and focus may arrive through the event loop, hence the wait. A fatal failure
        // in SetUp keeps the test body from running without a focused field.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
    }
    // The name must be one the bar knows, since the result of Item is used without a null check.
    void Trigger(const char* name) { bar.Item(QLatin1String(name))->trigger(); }

    PindloMenuBar bar;
    QWidget window;
    QLineEdit* field = nullptr;
};

TEST_F(EditEntries, ActOnTheFocusedField) {
    field->setText(QStringLiteral("example.com"));
    Trigger("EditSelectAll");
    EXPECT_EQ(field->selectedText(), QStringLiteral("example.com"));
    Trigger("EditCut");
    EXPECT_EQ(field->text(), QString());
    Trigger("EditPaste");
    // Two pastes make two undo steps, so the single undo that follows takes back the second and
    // leaves one "example.com".
    Trigger("EditPaste");
    EXPECT_EQ(field->text(), QStringLiteral("example.comexample.com"));
    Trigger("EditUndo");
    EXPECT_EQ(field->text(), QStringLiteral("example.com"));
    // Clear removes the selection, so the whole text has to be selected again first.
    Trigger("EditSelectAll");
    Trigger("EditClear");
    EXPECT_EQ(field->text(), QString());
}

TEST_F(EditEntries, FollowTheFieldsState) {
    bar.ResetEnabledState();
    // The field is empty and has no selection, so there is nothing to cut or copy, yet it can
    // still take a paste.
    EXPECT_FALSE(bar.Item(QStringLiteral("EditCut"))->isEnabled());
    EXPECT_FALSE(bar.Item(QStringLiteral("EditCopy"))->isEnabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("EditPaste"))->isEnabled());
    field->setText(QStringLiteral("abc"));
    field->selectAll();
    // The state is worked out again by this call, so it has to follow each change of selection or
    // focus before the entries are checked.
    bar.ResetEnabledState();
    EXPECT_TRUE(bar.Item(QStringLiteral("EditCut"))->isEnabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("EditCopy"))->isEnabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("EditClear"))->isEnabled());
    field->clearFocus();
    // Moves the focus to the plain window, which is no text field, so even Paste has nothing to
    // act on.
    window.setFocus();
    bar.ResetEnabledState();
    EXPECT_FALSE(bar.Item(QStringLiteral("EditPaste"))->isEnabled());
}

} // namespace
} // namespace pindlo
