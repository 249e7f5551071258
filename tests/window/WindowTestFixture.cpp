/*
 * Gives each window test fresh surroundings and takes them down in an order the windows can bear.
 * SetUp makes the desktop and the menu bar, then registers the pages and starts the server; the
 * window makers keep a guarded pointer to each window so that TearDown can delete those still
 * there before the parts they use. Page handlers run on the server's threads while the test runs
 * on the main one, so the hit counts sit behind a mutex and the slow page's hooks are atomic. The
 * waiting helpers keep the event loop turning until a condition holds or the time is up.
 */
#include "WindowTestFixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <httplib.h>

#include <chrono>
#include <thread>

namespace pindlo::test {

namespace {

std::string Page(const std::string& head, const std::string& body = "<p>Hello</p>") {
    return "<!DOCTYPE html>\n<html>\n<head>\n" + head + "\n</head>\n<body>" + body + "</body>\n</html>\n";
}

} // namespace

void RecordingApp::WindowIsOpened(ciWindow& window) {
    // The title is copied into the text now, so a later change does not alter what was recorded.
    events << QStringLiteral("opened ") + window.WindowTitle();
    open.push_back(&window);
}

void RecordingApp::WindowIsClosed(ciWindow& window) {
    events << QStringLiteral("closed ") + window.WindowTitle();
    // The list holds plain pointers, so a closing window must leave it before it is deleted.
    std::erase(open, &window);
}

void RecordingApp::WindowChangesTitle(ciWindow& window) {
    events << QStringLiteral("title ") + window.WindowTitle();
    titles << window.WindowTitle();
}

void RecordingApp::NytHenvisningsdokumentHvisDerIkkeFindesEtAabentDokument() {
    events << QStringLiteral("new-if-none");
}

void RecordingApp::OpenDroppedFiles(const QStringList& paths) {
    events << QStringLiteral("open-dropped ") + paths.join(u'|');
}

void WindowTest::SetUp() {
    // The desktop and the documents live in this folder; a fatal failure here keeps the test body
    // from running.
    ASSERT_TRUE(desktopFolder.isValid());
    desktop = std::make_unique<ScriptedDesktop>();
    desktop->desktopFolder = desktopFolder.path();
    menuBar = std::make_unique<PindloMenuBar>();

    server = std::make_unique<TestServer>();
    // Registers a page that counts its requests. The handler outlives this call, so it holds
    // copies of the path and the text. It counts before it answers: a client that has the page has
    // already been counted.
    const auto counted = [this](const std::string& path, std::string html, int status = 200) {
        server->Get(path, [this, path, html, status](const httplib::Request&, httplib::Response& response) {
            {
                std::lock_guard lock(hitsMutex);
                ++hits[path];
            }
            response.status = status;
            response.set_content(html, "text/html; charset=utf-8");
        });
    };
    counted("/page", Page("<title>Weekly news</title>"));
    counted("/other", Page("<title>Other page</title>"));
    counted("/slash", Page("<title>News / Today</title>"));
    counted("/feff", Page("<meta charset=\"utf-8\"><title>Zero\xEF\xBB\xBFwidth \xF0\x9F\x98\x80</title>"));
    // The entities are markup; read as a title they become < and >.
    counted("/portable", Page("<title>Either:Or*News\"x\"&lt;&gt;|</title>"));
    counted("/notitle", Page("<meta charset=\"utf-8\">"));
    counted("/gone", Page("<title>Not found</title>"), 404);
    // Not counted itself: following the redirect shows up as a hit on "/page".
    server->Get("/moved", [this](const httplib::Request&, httplib::Response& response) {
        response.status = 301;
        response.set_header("Location", server->Url("/page").toStdString());
    });
    server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        // Lets a test wait until the request has arrived, and so act while the check is under way.
        ++slowStarted;
        // Answers within the check's 2 seconds unless the test lets it go earlier.
        for (int i = 0; i < 36 && !releaseSlow; ++i) {
            // 36 rounds of 50 milliseconds make 1.8 seconds at most; a release is noticed within
            // one round.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        response.set_content(Page("<title>Slow page</title>"), "text/html");
        // httplib sends the response after the handler returns, so this count does not prove that
        // the client has it.
        ++slowAnswered;
    });
    server->Start();
}

void WindowTest::TearDown() {
    // Comes first, or deleting a window whose worker waits for the slow page would take the rest
    // of its 1.8 seconds.
    releaseSlow = true;
    for (const QPointer<wVindueHenvisningsdokument>& window : windows) {
        // Null for a window that has already gone, and deleting null does nothing.
        delete window.data(); // waits for its worker
    }
    windows.clear();
    LetClosedWindowsGo();
    // The windows were given the menu bar and may have been asking the server, so these parts go
    // after them.
    server.reset();
    menuBar.reset();
    desktop.reset();
}

wVindueHenvisningsdokument* WindowTest::NewWindow(const std::optional<FolderItem>& document) {
    // The returned pointer is plain and dangles once the window has closed and gone; a test that
    // closes it keeps a QPointer.
    auto* window = new wVindueHenvisningsdokument(document, app, *menuBar);
    windows.emplace_back(window);
    return window;
}

wVindueHenvisningsdokument* WindowTest::NewQuickWindow(const std::optional<FolderItem>& document) {
    WindowTiming timing;
    timing.tick = std::chrono::milliseconds(20);
    // The clock belongs to the fixture and so outlives the window that points to it.
    timing.clock = &clock;
    auto* window = new wVindueHenvisningsdokument(document, app, *menuBar, timing);
    windows.emplace_back(window);
    return window;
}

bool WindowTest::WaitForTicks(wVindueHenvisningsdokument* window, int ticks) {
    // Connected after the window's own handler, so each tick counted here has been handled.
    const QSignalSpy ticked(&window->OpdaterTitelTimer(), &QTimer::timeout);
    return QTest::qWaitFor([&ticked, ticks] { return ticked.count() >= ticks; }, 10000);
}

bool WindowTest::WaitForFailedCheck(wVindueHenvisningsdokument* window, const std::string& path,
                                    int hits) const {
    // A hit alone is too early, as the check may still be reading the answer. The thread must have
    // ended too, and the backoff must refuse a new start, which shows that the pause has begun.
    return WaitFor([this, window, &path, hits] {
        return Hits(path) >= hits && !window->IsUpdateTitleThreadRunning() &&
               !window->BackgroundCheckBackoff().MayStart();
    });
}

// A failed assertion leaves only this helper; the calling test goes on.
void WindowTest::Activate(wVindueHenvisningsdokument* window) {
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(WaitFor([window] { return window->IsInFront(); }));
}

void WindowTest::Type(wVindueHenvisningsdokument* window, const QString& text) {
    QTest::keyClicks(window->Urlfelt(), text);
}

void WindowTest::ClearField(wVindueHenvisningsdokument* window) {
    // Cleared by keys, because QLineEdit::clear() does not send textEdited as a user's change
    // does.
    window->Urlfelt()->selectAll();
    QTest::keyClick(window->Urlfelt(), Qt::Key_Backspace);
}

bool WindowTest::WaitFor(const std::function<bool()>& condition, int milliseconds) {
    return QTest::qWaitFor(condition, milliseconds);
}

void WindowTest::LetClosedWindowsGo() {
    // processEvents alone does not run deferred deletes, so they are sent by hand, for all
    // objects; the call after it handles what the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

FolderItem WindowTest::WriteDocument(const QString& name, const QString& title,
                                     const QString& address) const {
    const QString path = desktopFolder.filePath(name);
    QFile file(path);
    // ASSERT_TRUE needs a function that returns nothing, so this one can only note the failure.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Document(title, address).toUtf8());
    return FolderItem(path);
}

QString WindowTest::ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Keeps a missing file apart from an empty one in a comparison.
        return QStringLiteral("(missing)");
    }
    return QString::fromUtf8(file.readAll());
}

QString WindowTest::Document(const QString& title, const QString& address) {
    // Title and address go in as given, without escaping, and no line break follows the last line.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"UTF-8\">\n<title>") + title +
           QStringLiteral("</title>\n<meta http-equiv=\"refresh\" content=\"0; url='") + address +
           QStringLiteral("'\" />\n<script>\nlocation.href=\"") + address +
           QStringLiteral("\";\n</script>\n</head>\n<body>\n<p><a href=\"") + address +
           QStringLiteral("\">") + title + QStringLiteral("</a></p>\n</body>\n</html>");
}

QString WindowTest::BareUrl(const std::string& path) const {
    return Url(path).mid(QStringLiteral("http://").size());
}

int WindowTest::Hits(const std::string& path) const {
    std::lock_guard lock(hitsMutex);
    const auto found = hits.find(path);
    // Looks up without adding an entry; a page never asked for, or not counted, gives 0.
    return found == hits.end() ? 0 : found->second;
}

QAction* WindowTest::Item(const char* name) const {
    return menuBar->Item(QString::fromLatin1(name));
}

bool WindowTest::Trigger(const char* name) {
    QAction* item = Item(name);
    // Triggering a disabled action does nothing, so the test is told false instead. True means the
    // item was triggered, not that its command succeeded.
    if (item == nullptr || !item->isEnabled()) {
        return false;
    }
    item->trigger();
    return true;
}

} // namespace pindlo::test
