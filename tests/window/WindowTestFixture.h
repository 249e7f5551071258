#pragma once
// A document window among real parts: the real link and menu bar, a scripted desktop,
// a local web server, files in a temporary folder, and an application that records what
// the window tells it.

#include "ManualClock.h"
#include "PindloMenuBar.h"
#include "ScriptedDesktop.h"
#include "TestServer.h"
#include "ciWindowNotifications.h"
#include "wVindueHenvisningsdokument.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pindlo::test {

// What the window told the application, in order ("opened Title", "title Title", "closed Title",
// "new-if-none", "open-dropped /path/a|/path/b").
class RecordingApp : public ciWindowNotifications {
public:
    void WindowIsOpened(ciWindow& window) override;
    void WindowIsClosed(ciWindow& window) override;
    void WindowChangesTitle(ciWindow& window) override;
    void NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument() override;
    void OpenDroppedFiles(const QStringList& paths) override;

    QStringList events;
    QStringList titles; // every title the application was told, in order
    std::vector<ciWindow*> open;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new window for `document` (none = a new link); the test keeps a guarded pointer.
    wVindueHenvisningsdokument* NewWindow(const std::optional<FolderItem>& document = std::nullopt);
    // A window whose background tick comes quickly and whose pauses are measured by `clock`,
    // which stands still until the test moves it: tests wait for ticks and checks, not for time.
    wVindueHenvisningsdokument* NewQuickWindow(const std::optional<FolderItem>& document = std::nullopt);
    // Waits until `window` has ticked `ticks` more times.
    static bool WaitForTicks(wVindueHenvisningsdokument* window, int ticks);
    // Waits until the server has had `hits` requests for `path`, the background check has
    // ended without a title and the window waits for the pause after it.
    bool WaitForFailedCheck(wVindueHenvisningsdokument* window, const std::string& path, int hits) const;
    void Activate(wVindueHenvisningsdokument* window);
    // Types into the address field key by key, as a user would.
    static void Type(wVindueHenvisningsdokument* window, const QString& text);
    static void ClearField(wVindueHenvisningsdokument* window);
    // Waits (generously) until `condition` holds.
    static bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000);
    // Lets a window that closed itself go (its deferred delete runs).
    static void LetClosedWindowsGo();

    // A link document on disk (the writer's 14-line format).
    FolderItem WriteDocument(const QString& name, const QString& title, const QString& address) const;
    QString PathOnDesktop(const QString& name) const { return desktopFolder.filePath(name); }
    static QString ReadFile(const QString& path);
    // The 14 lines a saved link document holds.
    static QString Document(const QString& title, const QString& address);

    // The server's pages: "/page" titled "Weekly news", "/other" titled "Other page",
    // "/notitle" without a title, "/gone" a 404 page, "/moved" redirected (301) to "/page",
    // "/slash" titled "News / Today", "/feff" titled "Zero<U+FEFF>width <U+1F600>", "/portable"
    // titled «Either:Or*News"x"<>|», "/slow" titled "Slow page" after almost 2 seconds.
    QString Url(const std::string& path) const { return server->Url(path); }
    // The address without its scheme, as users often type it.
    QString BareUrl(const std::string& path) const;
    int Hits(const std::string& path) const;

    QAction* Item(const char* name) const;
    bool Trigger(const char* name);

    ManualClock clock;
    QTemporaryDir desktopFolder;
    std::unique_ptr<ScriptedDesktop> desktop;
    std::unique_ptr<PindloMenuBar> menuBar;
    RecordingApp app;
    std::unique_ptr<TestServer> server;
    std::vector<QPointer<wVindueHenvisningsdokument>> windows;
    // Hooks for the slow page: the handler waits until released (or for its own limit).
    std::atomic<bool> releaseSlow{false};
    std::atomic<int> slowStarted{0};
    std::atomic<int> slowAnswered{0};

private:
    mutable std::mutex hitsMutex;
    std::map<std::string, int> hits;
};

} // namespace pindlo::test
