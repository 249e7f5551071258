// Every command the table of commands gives the front window reaches that window's handler.

#include "Commands.h"
#include "Tekster.h"
#include "WindowTestFixture.h"

#include <QAction>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace pindlo::test {
namespace {

class WindowCommands : public WindowTest {};

struct CommandCase {
    Command command;
    const char* typed; // what the user typed into the front window first; "/page" is the test server's
    // True when the handler did its work on the front window.
    std::function<bool(const QPointer<wVindueHenvisningsdokument>& window)> acted;
};

TEST_F(WindowCommands, EveryWindowCommandOfTheTableReachesTheFrontWindow) {
    const CommandCase cases[] = {
        {Command::FileClose, "",
         [](const QPointer<wVindueHenvisningsdokument>& window) {
             LetClosedWindowsGo();
             return window.isNull();
         }},
        {Command::FileSave, "127.0.0.1:1/x",
         [this](const QPointer<wVindueHenvisningsdokument>&) { return desktop->saveDialogs.size() == 1; }},
        {Command::FileSaveAs, "127.0.0.1:1/x",
         [this](const QPointer<wVindueHenvisningsdokument>&) { return desktop->saveDialogs.size() == 1; }},
        // The check on demand tells when it finds no title; the background check never does.
        {Command::EditGetTitle, "/notitle",
         [this](const QPointer<wVindueHenvisningsdokument>&) {
             return desktop->sheets.size() == 1 &&
                    desktop->sheets.front().message == Tekster::kTitleCouldNotBeFoundMessage();
         }},
        {Command::EditOpenInBrowser, "127.0.0.1:1/x",
         [this](const QPointer<wVindueHenvisningsdokument>&) {
             return desktop->openedInBrowser == QStringList({QStringLiteral("http://127.0.0.1:1/x")});
         }},
    };
    for (const CommandRow& row : kCommands) {
        if (row.handler != CommandHandler::FrontWindow)
            continue;
        SCOPED_TRACE(row.name);
        const auto found = std::find_if(std::begin(cases), std::end(cases),
                                        [&row](const CommandCase& c) { return c.command == row.command; });
        ASSERT_NE(found, std::end(cases)) << "no case for a window command of the table";
        desktop->saveDialogs.clear();
        desktop->sheets.clear();
        desktop->openedInBrowser.clear();
        QPointer<wVindueHenvisningsdokument> window = NewWindow();
        Activate(window);
        const QString typed = QString::fromUtf8(found->typed);
        Type(window, typed.startsWith(u'/') ? BareUrl(typed.toStdString()) : typed);
        QAction* action = menuBar->Action(row.command);
        ASSERT_TRUE(action->isEnabled());

        action->trigger();

        EXPECT_TRUE(found->acted(window));
    }
}

} // namespace
} // namespace pindlo::test
