// The document window's part in the shared menu bar: the commands it serves, and when it enables
// their entries.

#include "wVindueHenvisningsdokument.h"

#include "cHenvisning.h"
#include "ciMenuBar.h"

#include <QAction>
#include <QMenu>

namespace pindlo {

namespace {

// What a window command needs of the window to be enabled, as the window decides at each refresh.
enum class WindowCondition {
    None,     // nothing: the table's auto-enable flag decides
    CanSave,  // the link can be saved
    ValidUrl, // the link's address is valid
};

// The commands the front window carries out: its handler and when it enables the entry.
struct WindowHandler {
    Command command;
    bool (wVindueHenvisningsdokument::*action)();
    WindowCondition enabledWhen;
};

constexpr WindowHandler kWindowHandlers[] = {
    {Command::FileClose, &wVindueHenvisningsdokument::_FileClose_Action, WindowCondition::None},
    {Command::FileSave, &wVindueHenvisningsdokument::_FileSave_Action, WindowCondition::CanSave},
    {Command::FileSaveAs, &wVindueHenvisningsdokument::_FileSaveAs_Action, WindowCondition::CanSave},
    {Command::EditGetTitle, &wVindueHenvisningsdokument::_EditGetTitle_Action, WindowCondition::ValidUrl},
    {Command::EditOpenInBrowser, &wVindueHenvisningsdokument::_EditOpenInBrowser_Action,
     WindowCondition::ValidUrl},
};

// The window enables exactly the commands the table says it enables.
constexpr bool WindowEnablesItsRows() {
    for (const WindowHandler& handler : kWindowHandlers) {
        const bool enables = handler.enabledWhen != WindowCondition::None;
        if (enables != (RowOf(handler.command).enabling == CommandEnabling::FrontWindow))
            return false;
    }
    return true;
}

static_assert(ServesExactly(kWindowHandlers, CommandHandler::FrontWindow),
              "every command the table gives the front window has one handler here");
static_assert(WindowEnablesItsRows(), "the window enables the commands the table says it enables");

} // namespace

void wVindueHenvisningsdokument::AddMenuHandlers() {
    for (const WindowHandler& handler : kWindowHandlers) {
        // Every window connects the same action; only the front one acts.
        connect(pMenuBar.Action(handler.command), &QAction::triggered, this, [this, action = handler.action] {
            if (MayAct(WindowAct::Command) == WindowAnswer::Yes) {
                (this->*action)();
            }
        });
    }
    for (QMenu* menu : pMenuBar.Menus()) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            if (pIsInFront) {
                Event_EnableMenuItems();
            }
        });
    }
}

void wVindueHenvisningsdokument::Event_EnableMenuItems() {
    const bool canSave = KanArkivereHenvisningsdokument(false);
    const bool urlIsOk = pHenvisning && pHenvisning->UrlErOk();
    for (const WindowHandler& handler : kWindowHandlers) {
        switch (handler.enabledWhen) {
        case WindowCondition::None:
            break;
        case WindowCondition::CanSave:
            pMenuBar.Action(handler.command)->setEnabled(canSave);
            break;
        case WindowCondition::ValidUrl:
            pMenuBar.Action(handler.command)->setEnabled(urlIsOk);
            break;
        }
    }
}

} // namespace pindlo
