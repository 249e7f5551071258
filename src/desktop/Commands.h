#pragma once
// The table of menu commands: every entry of the menu bar is one row, and the menu bar, the
// application and the document window all build from it. Adding a command is one row here plus
// its handler in the object the row names; a command the table does not know does not compile.

#include "Tekster.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>

namespace pindlo {

// The menus, in the order they stand on the bar.
enum class CommandMenu { File, Edit, Window };

// Every command, in table order.
enum class Command {
    FileNew,
    FileOpen,
    FileCheckLinks,
    FileClose,
    FileSave,
    FileSaveAs,
    FileImportBookmarks,
    FileExportBookmarks,
    FileQuit,
    EditUndo,
    EditCut,
    EditCopy,
    EditPaste,
    EditClear,
    EditSelectAll,
    EditGetTitle,
    EditOpenInBrowser,
    WindowAbout,
};

// What kind of entry carries a command: quit and about are the entries a desktop with an
// application menu moves there.
enum class CommandKind { Entry, Quit, About };

// Who carries a command out.
enum class CommandHandler {
    Application,  // the application object's handler
    FrontWindow,  // the handler of the document window in front; nobody without one
    Quit,         // the application's quit: every window is asked to close
    FocusedField, // the standard editing of the focused text field, done by the menu bar
};

// Who decides, at every menu refresh, whether a command is enabled.
enum class CommandEnabling {
    AutoEnable,   // its auto-enable flag alone (disabled, like every window command, with no window in front)
    Application,  // the application enables it
    FrontWindow,  // the front document window enables or disables it
    FocusedField, // it follows the focused text field
};

// A caption's lookup in the localized texts.
using CaptionText = QString (*)(const QString& language);

struct CommandRow {
    Command command;
    const char* name; // the entry's name in the menu tree, also its Qt object name
    CommandMenu menu; // rows of a menu stand in it in table order
    // The name of a separator drawn just above the entry, or nullptr for none.
    const char* separatorAbove;
    CaptionText caption;
    // "Cmd+S" style, "Cmd" being the command modifier; "" for none. The quit entry's shortcut
    // comes from its translated text instead.
    const char* shortcut;
    bool autoEnable;
    CommandKind kind;
    CommandHandler handler;
    CommandEnabling enabling;
};

struct CommandMenuRow {
    CommandMenu menu;
    const char* name; // the menu's name in the menu tree
    CaptionText caption;
};

inline constexpr std::array<CommandMenuRow, 3> kMenus = {{
    {CommandMenu::File, "FileMenu", &Tekster::kMenuFile},
    {CommandMenu::Edit, "MenuEditMenu", &Tekster::kMenuEdit},
    {CommandMenu::Window, "WindowMenu", &Tekster::kMenuWindow},
}};

// clang-format off
inline constexpr std::array<CommandRow, 18> kCommands = {{
//   command                     name                 menu                 separatorAbove        caption                        shortcut       auto   kind                  handler                        enabling
    {Command::FileNew,           "FileNew",           CommandMenu::File,   nullptr,              &Tekster::kMenuFileNew,        "Cmd+N",       true,  CommandKind::Entry,   CommandHandler::Application,   CommandEnabling::Application},
    {Command::FileOpen,          "FileOpen",          CommandMenu::File,   nullptr,              &Tekster::kMenuFileOpen,       "Cmd+O",       true,  CommandKind::Entry,   CommandHandler::Application,   CommandEnabling::Application},
    {Command::FileCheckLinks,    "FileCheckLinks",    CommandMenu::File,   nullptr,              &Tekster::kMenuFileCheckLinks, "",            true,  CommandKind::Entry,   CommandHandler::Application,   CommandEnabling::Application},
    {Command::FileClose,         "FileClose",         CommandMenu::File,   nullptr,              &Tekster::kMenuFileClose,      "Cmd+W",       true,  CommandKind::Entry,   CommandHandler::FrontWindow,   CommandEnabling::AutoEnable},
    {Command::FileSave,          "FileSave",          CommandMenu::File,   "UntitledSeparator0", &Tekster::kMenuFileSave,       "Cmd+S",       false, CommandKind::Entry,   CommandHandler::FrontWindow,   CommandEnabling::FrontWindow},
    {Command::FileSaveAs,        "FileSaveAs",        CommandMenu::File,   nullptr,              &Tekster::kMenuFileSaveAs,     "Cmd+Shift+S", true,  CommandKind::Entry,   CommandHandler::FrontWindow,   CommandEnabling::FrontWindow},
    {Command::FileImportBookmarks, "FileImportBookmarks", CommandMenu::File, "BookmarksSeparator", &Tekster::kMenuFileImportBookmarks, "", true, CommandKind::Entry, CommandHandler::Application, CommandEnabling::Application},
    {Command::FileExportBookmarks, "FileExportBookmarks", CommandMenu::File, nullptr, &Tekster::kMenuFileExportBookmarks, "", true, CommandKind::Entry, CommandHandler::Application, CommandEnabling::Application},
    {Command::FileQuit,          "FileQuit",          CommandMenu::File,   "UntitledSeparator",  &Tekster::kFileQuit,           "",            true,  CommandKind::Quit,    CommandHandler::Quit,          CommandEnabling::AutoEnable},
    {Command::EditUndo,          "EditUndo",          CommandMenu::Edit,   nullptr,              &Tekster::kMenuUndo,           "Cmd+Z",       true,  CommandKind::Entry,   CommandHandler::FocusedField,  CommandEnabling::FocusedField},
    {Command::EditCut,           "EditCut",           CommandMenu::Edit,   "UntitledMenu1",      &Tekster::kMenuCut,            "Cmd+X",       true,  CommandKind::Entry,   CommandHandler::FocusedField,  CommandEnabling::FocusedField},
    {Command::EditCopy,          "EditCopy",          CommandMenu::Edit,   nullptr,              &Tekster::kMenuCopy,           "Cmd+C",       true,  CommandKind::Entry,   CommandHandler::FocusedField,  CommandEnabling::FocusedField},
    {Command::EditPaste,         "EditPaste",         CommandMenu::Edit,   nullptr,              &Tekster::kMenuPaste,          "Cmd+V",       true,  CommandKind::Entry,   CommandHandler::FocusedField,  CommandEnabling::FocusedField},
    {Command::EditClear,         "EditClear",         CommandMenu::Edit,   nullptr,              &Tekster::kEditClear,          "",            true,  CommandKind::Entry,   CommandHandler::FocusedField,  CommandEnabling::FocusedField},
    {Command::EditSelectAll,     "EditSelectAll",     CommandMenu::Edit,   "UntitledMenu0",      &Tekster::kEditSelectAll,      "Cmd+A",       true,  CommandKind::Entry,   CommandHandler::FocusedField,  CommandEnabling::FocusedField},
    {Command::EditGetTitle,      "EditGetTitle",      CommandMenu::Edit,   "UntitledSeparator1", &Tekster::kEditGetTitle,       "Cmd+T",       true,  CommandKind::Entry,   CommandHandler::FrontWindow,   CommandEnabling::FrontWindow},
    {Command::EditOpenInBrowser, "EditOpenInBrowser", CommandMenu::Edit,   nullptr,              &Tekster::kEditOpenInBrowser,  "Cmd+B",       true,  CommandKind::Entry,   CommandHandler::FrontWindow,   CommandEnabling::FrontWindow},
    // The application fills in its name at start.
    {Command::WindowAbout,       "WindowAbout",       CommandMenu::Window, nullptr,              &Tekster::kWindowAbout,        "",            true,  CommandKind::About,   CommandHandler::Application,   CommandEnabling::Application},
}};
// clang-format on

// A command's row.
constexpr const CommandRow& RowOf(Command command) {
    return kCommands[static_cast<std::size_t>(command)];
}

// A menu's row.
constexpr const CommandMenuRow& RowOf(CommandMenu menu) {
    return kMenus[static_cast<std::size_t>(menu)];
}

// True when `handlers` (each with a `command`) names every command that `handler` carries out
// exactly once, and no other: whoever serves commands checks its own list against the table.
template <typename Handlers> constexpr bool ServesExactly(const Handlers& handlers, CommandHandler handler) {
    for (const CommandRow& row : kCommands) {
        const auto count = std::count_if(std::begin(handlers), std::end(handlers),
                                         [&row](const auto& entry) { return entry.command == row.command; });
        if (count != (row.handler == handler ? 1 : 0))
            return false;
    }
    return true;
}

namespace commands_detail {

constexpr bool RowsFollowTheEnum() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        if (kCommands[i].command != static_cast<Command>(i))
            return false;
    }
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        if (kMenus[i].menu != static_cast<CommandMenu>(i))
            return false;
    }
    return true;
}

constexpr bool MenusStandTogether() {
    for (std::size_t i = 1; i < kCommands.size(); ++i) {
        if (kCommands[i].menu < kCommands[i - 1].menu)
            return false;
    }
    return true;
}

} // namespace commands_detail

static_assert(commands_detail::RowsFollowTheEnum(),
              "each row stands at its command's place, each menu at its own");
static_assert(commands_detail::MenusStandTogether(), "a menu's rows stand together, menus in bar order");

} // namespace pindlo
