// The application with real windows on the offscreen platform and a scripted desktop.
#include "App.h"
#include "ForeignLinkFiles.h"
#include "LinkFormat.h"
#include "PindloMenuBar.h"
#include "ScriptedDesktop.h"
#include "TestServer.h"
#include "cHenvisning.h"
#include "cWindowMenuItem.h"
#include "cWindows.h"
#include "wVindueHenvisningsdokument.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace pindlo::test {
namespace {

// Each test drives a real App with its menu bar against a ScriptedDesktop, which records the
// dialogs, sheets and message boxes shown and hands back answers queued beforehand. Answers must
// therefore be pushed before the call that asks. SetUp leaves the application started but without
// a window, so a test opens what it needs and then compares Titles(), WindowMenuCaptions() and the
// recorded dialogs. TearDown quits and destroys the closed windows while the application and the
// menu bar still exist.
class AppTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test works without its folder.
    // The handlers are registered before Event_Open, and tests that trigger menu entries depend on
    // that registration.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        app.RegisterMenuHandlers();
        app.Event_Open();
    }

    void TearDown() override {
        // Whatever is left closes without questions: nothing scripted answers Other (close).
        app.Quit();
        // Closed windows delete themselves later, through a posted event. Sending those events now
        // destroys the windows while `app` and `bar` are alive, since every link window holds
        // references to both.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString LinkDocument(const QString& name, const QString& title) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<html><head><title>%1</title>"
                                  "<meta http-equiv=\"refresh\" content=\"0;URL='https://example.com/'\">"
                                  "</head><body></body></html>\n")
                       .arg(title)
                       .toUtf8());
        return path;
    }

    // The open windows in the application's own order, which the tests rely on when they index the
    // list. The pointers hold only until a window closes, so fetch them again after anything that
    // may close one. The cast gives null for another kind of window; these tests open link windows
    // only.
    QList<wVindueHenvisningsdokument*> Windows() const {
        QList<wVindueHenvisningsdokument*> windows;
        if (app.Windows() != nullptr) {
            for (ciWindow* window : app.Windows()->Windows())
                windows << dynamic_cast<wVindueHenvisningsdokument*>(window);
        }
        return windows;
    }

    // Titles as set on the windows, in the same order as Windows(), so comparing with a list
    // checks number, order and text together.
    QStringList Titles() const {
        QStringList titles;
        for (wVindueHenvisningsdokument* window : Windows())
            titles << window->WindowTitle();
        return titles;
    }

    // Index 0 is the About entry and the windows follow from index 1. These are raw menu texts, in
    // which a literal ampersand appears doubled.
    QStringList WindowMenuCaptions() const {
        QStringList captions;
        for (QAction* action : bar.Item(QStringLiteral("WindowMenu"))->menu()->actions())
            captions << action->text();
        return captions;
    }

    // Makes the window active and waits until Qt reports it so, because the front window decides
    // which commands are enabled. The ASSERT only leaves this helper: the calling test is marked
    // as failed but runs on.
    void Activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The order of these members matters. `app` is built from `bar` and stands last, so it is
    // destroyed first, while the menu bar, the folder and the scripted desktop still exist.
    ScriptedDesktop desktop;
    QTemporaryDir folder;
    PindloMenuBar bar;
    App app{bar};
};

TEST_F(AppTest, StartsWithOneUntitledWindowListedAfterAbout) {
    app.Event_NewDocument();
    EXPECT_EQ(app.WindowCount(), 1);
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Untitled Link")}));
    EXPECT_TRUE(Windows().constFirst()->Urlfelt()->text().isEmpty());
    EXPECT_EQ(WindowMenuCaptions(),
              QStringList({QStringLiteral("About Pindlo..."), QStringLiteral("Untitled Link")}));
}

TEST_F(AppTest, EveryWindowShowsTheSameMenus) {
    app.Event_NewDocument();
    // The second window comes through the menu entry, so this also shows that the handler
    // registered in SetUp is connected.
    bar.Item(QStringLiteral("FileNew"))->trigger();
    ASSERT_EQ(app.WindowCount(), 2);
    for (wVindueHenvisningsdokument* window : Windows()) {
        QList<QAction*> menus = window->menuBar()->actions();
        ASSERT_EQ(menus.size(), 3);
        // Compares pointers, not captions: both windows must show the very same menu actions, so a
        // change to an entry's state appears in every window.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menus.at(i), bar.Menus().at(i)->menuAction());
    }
}

TEST_F(AppTest, OpenDialogOffersTheThreeTypesAndOpensTheChoice) {
    app.Event_NewDocument();
    // The answer is queued first because the scripted dialog returns during trigger().
    desktop.openAnswers.push_back(LinkDocument(QStringLiteral("Example.html"), QStringLiteral("Example")));
    bar.Item(QStringLiteral("FileOpen"))->trigger();
    ASSERT_EQ(desktop.openDialogs.size(), 1u);
    EXPECT_EQ(desktop.openDialogs[0].title, QStringLiteral("Open a link document"));
    EXPECT_EQ(desktop.openDialogs[0].filter, LinkFormat::OpenFilter());
    // The untouched untitled window made way for the document.
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Example")}));
}

TEST_F(AppTest, CancelledOpenDialogChangesNothing) {
    app.Event_NewDocument();
    // An empty answer stands for a cancelled dialog. The command still returns true, so the result
    // does not tell whether a file was opened.
    desktop.openAnswers.push_back(std::nullopt);
    EXPECT_TRUE(app._FileOpen_Action());
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Untitled Link")}));
}

TEST_F(AppTest, AboutBoxShowsNameTextVersionAndCopyright) {
    bar.Item(QStringLiteral("WindowAbout"))->trigger();
    ASSERT_EQ(desktop.messageBoxes.size(), 1);
    const QStringList lines = desktop.messageBoxes.first().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Pindlo"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[2],
              QStringLiteral("Pindlo is an application to create link documents. A link document "
                             "contains a link to an internet page (or another internet ressource)."));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(lines[4], QStringLiteral("Pindlo %1.%2.%3")
                            .arg(PINDLO_VERSION_MAJOR)
                            .arg(PINDLO_VERSION_MINOR)
                            .arg(PINDLO_VERSION_PATCH));
    EXPECT_EQ(lines[5], QStringLiteral("Copyright \u00A9 2026 The Pindlo developers"));
}

// One version string everywhere: the About box says what --version and the package say.
TEST(AboutText, VersionLineIsTheWholeVersion) {
    // Passing the numbers in keeps this apart from the version being built. A patch number of 0
    // must still be written, as in "1.2.0", and parts with two digits must come out whole, as in
    // "10.0.12".
    const QStringList withoutPatch = App::AboutText(1, 2, 0).split(QLatin1Char('\n'));
    const QStringList withPatch = App::AboutText(1, 2, 3).split(QLatin1Char('\n'));
    EXPECT_EQ(withoutPatch.at(4), QStringLiteral("Pindlo 1.2.0"));
    EXPECT_EQ(withPatch.at(4), QStringLiteral("Pindlo 1.2.3"));
    EXPECT_EQ(App::AboutText(10, 0, 12).split(QLatin1Char('\n')).at(4), QStringLiteral("Pindlo 10.0.12"));
}

TEST_F(AppTest, OpeningAnOpenFileBringsItsWindowInsteadOfASecond) {
    const QString path = LinkDocument(QStringLiteral("One.html"), QStringLiteral("One"));
    // The count goes from one window for One.html to two with the untitled one, then back to one:
    // the last open finds One.html already shown and still closes the untitled window. The "/./"
    // in the second path makes the two texts differ, so the match has to be on the file and not on
    // the spelling.
    app.Event_OpenDocument(FolderItem(path));
    app.Event_NewDocument();
    ASSERT_EQ(app.WindowCount(), 2);
    // Another reference to the same file, made on its own; the only empty window still goes first.
    app.Event_OpenDocument(FolderItem(folder.path() + QStringLiteral("/./One.html")));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("One")}));
}

// An empty window makes way only when it is the sole empty one. With two of them neither is
// closed, and the document becomes the third window.
TEST_F(AppTest, TwoEmptyWindowsStayWhenADocumentOpens) {
    app.Event_NewDocument();
    app.Event_NewDocument();
    app.AabnDokument(FolderItem(LinkDocument(QStringLiteral("Two.html"), QStringLiteral("Two"))));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Untitled Link"), QStringLiteral("Untitled Link"),
                                     QStringLiteral("Two")}));
}

TEST_F(AppTest, OneEmptyAmongFilledClosesWhenADocumentOpens) {
    app.AabnDokument(FolderItem(LinkDocument(QStringLiteral("One.html"), QStringLiteral("One"))));
    // One filled and one empty window: the count of empty windows is what matters, not the count
    // of all windows, so the empty one closes here.
    app.Event_NewDocument();
    app.AabnDokument(FolderItem(LinkDocument(QStringLiteral("Two.html"), QStringLiteral("Two"))));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(WindowMenuCaptions(),
              QStringList({QStringLiteral("About Pindlo..."), QStringLiteral("One"), QStringLiteral("Two")}));
}

TEST_F(AppTest, OpenedFilesWithoutAnAddressAreNotTheEmptyWindowThatCloses) {
    // Saved pages without a refresh element give no address, yet are documents.
    const QString page = folder.filePath(QStringLiteral("Saved page.html"));
    const QString other = folder.filePath(QStringLiteral("Other page.htm"));
    for (const QString& path : {page, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Saved</title></head><body>x</body></html>");
    }
    app.AabnDokument(FolderItem(page));
    app.AabnDokument(FolderItem(LinkDocument(QStringLiteral("One.html"), QStringLiteral("One"))));
    app.AabnDokument(FolderItem(other));
    app.AabnDokument(FolderItem(LinkDocument(QStringLiteral("Two.html"), QStringLiteral("Two"))));
    // All four stay open, although two of them have no address: a window with a document behind it
    // does not count as empty. "Saved page" is the file's name; the page's own title, "Saved", is
    // not used.
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Saved page"), QStringLiteral("One"),
                                     QStringLiteral("Other page"), QStringLiteral("Two")}));
    EXPECT_TRUE(desktop.sheets.empty());

    // The untouched untitled window still makes way, also beside them.
    app.Event_NewDocument();
    app.AabnDokument(FolderItem(LinkDocument(QStringLiteral("Three.html"), QStringLiteral("Three"))));
    // Four documents plus the untitled window make five; opening the sixth closes the untitled
    // one, which leaves five.
    EXPECT_EQ(Titles().size(), 5);
    EXPECT_FALSE(Titles().contains(QStringLiteral("Untitled Link")));
    EXPECT_TRUE(desktop.sheets.empty());
}

// A shortcut, property list or link entry without an address is told by name and opens no
// window: as a blank new link it would only ask, on closing, to be saved as a link document.
TEST_F(AppTest, AShortcutWithoutAnAddressIsToldAndOpensNoWindow) {
    // Each row arrives at "no address" in its own way: contents of another kind than the extension
    // says, a URL key whose value is not a string, a damaged property list, an empty file, and a
    // URL key with nothing after it.
    const std::pair<const char*, QByteArray> files[] = {
        {"README.website", QByteArrayLiteral("# Website\n\nSee [the site](https://example.com/).\n")},
        {"Data.webloc", XmlPropertyList("<key>URL</key><data>aHR0cDovL2V4YW1wbGUuY29tLw==</data>")},
        {"Broken.webloc", QByteArrayLiteral("bplist00\xd1\x01\x02SURL_\x10\x13http://example.com/")},
        {"page.desktop", QByteArrayLiteral("<html><head><title>A page</title></head><body>x</body></html>")},
        {"Empty.url", QByteArray()},
        {"Section only.url", QByteArrayLiteral("[InternetShortcut]\r\nURL=\r\n")},
    };
    // A window with a document stays open throughout, so the list of titles must be exactly this
    // one after every row. An untitled window could not serve here, as it may itself close when a
    // file is opened.
    const QString there = LinkDocument(QStringLiteral("There.html"), QStringLiteral("There"));
    app.AabnDokument(FolderItem(there));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Puts the bytes on disk before the application reads the file through its own handle.
        file.close();
        // The desktop collects messages over the whole test; clearing them lets each row check for
        // exactly one message of its own.
        desktop.messageBoxes.clear();
        desktop.messageBoxExplanations.clear();

        app.AabnDokument(FolderItem(path));

        EXPECT_EQ(desktop.messageBoxes, QStringList{QStringLiteral("Error opening file.")});
        EXPECT_EQ(desktop.messageBoxExplanations,
                  QStringList{QDir::toNativeSeparators(path) + QStringLiteral("\nIt holds no web address.")});
        EXPECT_EQ(Titles(), QStringList{QStringLiteral("There")});
    }
    EXPECT_TRUE(desktop.sheets.empty());
}

TEST_F(AppTest, TheSameShortcutFileOpenedTwiceBringsItsWindowForward) {
    const QString site = folder.filePath(QStringLiteral("Site.url"));
    const QString other = folder.filePath(QStringLiteral("Other.website"));
    for (const QString& path : {site, other}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[InternetShortcut]\r\nURL=http://example.com/\r\n");
    }
    app.AabnDokument(FolderItem(site));
    app.AabnDokument(FolderItem(other));
    // Four opens in all, but two windows: this one repeats the first file under another spelling,
    // the next repeats the second file under the same spelling.
    app.AabnDokument(FolderItem(folder.path() + QStringLiteral("/./Site.url")));
    app.AabnDokument(FolderItem(other));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Site"), QStringLiteral("Other")}));
    for (wVindueHenvisningsdokument* window : Windows()) {
        ASSERT_TRUE(window->Document().has_value()); // saved back into, in its own format
        EXPECT_EQ(window->Document(), window->ShortcutFile());
    }
}

TEST_F(AppTest, BinaryWeblocAndLinkEntryDroppedOnAWindowOpenInTheirOwnWindows) {
    // Returns the full path; the file is closed, and so written out, when the lambda ends.
    const auto write = [this](const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // Addresses nobody answers, so the windows keep the titles the files gave them.
    const QString webloc =
        write(QStringLiteral("From a Mac.webloc"),
              BinaryPropertyList(XmlPropertyList("<key>URL</key><string>http://127.0.0.1:1/mac</string>")));
    const QString entry =
        write(QStringLiteral("entry.desktop"),
              DesktopEntryFile({{"Type", nullptr, QStringLiteral("Link")},
                                {"Name", nullptr, QStringLiteral("Dropped entry")},
                                {"URL", nullptr, QStringLiteral("http://127.0.0.1:1/kde")}}));
    app.Event_NewDocument();
    QWidget* window = Windows().front();

    // As the desktop delivers a drop of two files from a file manager.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(webloc), QUrl::fromLocalFile(entry)});
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    // The events are sent directly, so each is handled before sendEvent returns. The enter event
    // comes first and must be accepted, as in a real drag, where no drop follows a refused enter.
    QCoreApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    EXPECT_TRUE(drop.isAccepted());

    // The untouched untitled window makes way for them.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return Titles().size() == 2 && !Titles().contains("Untitled Link"); }));
    QStringList titles = Titles();
    // Sorted because the order in which the two windows open is not what is tested. "Dropped
    // entry" comes from the Name key inside the file, "From a Mac" from the file's name.
    titles.sort();
    EXPECT_EQ(titles, QStringList({QStringLiteral("Dropped entry"), QStringLiteral("From a Mac")}));
    for (wVindueHenvisningsdokument* opened : Windows()) {
        ASSERT_TRUE(opened->Document().has_value());
        EXPECT_EQ(opened->Document(), opened->ShortcutFile());
    }
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

TEST_F(AppTest, LongAndTroublesomeTitlesShowHarmlesslyInTheWindowMenu) {
    app.Event_NewDocument();
    wVindueHenvisningsdokument* window = Windows().front();
    const QString head = QStringLiteral("Start of a very long title ");
    const QString tail = QStringLiteral(" end of it");
    // Two million characters must come out as a caption of fewer than 200, with the start and the
    // end kept and an ellipsis (U+2026) for what was cut.
    window->WindowTitle(head + QString(2'000'000, QLatin1Char('x')) + tail);
    const QString caption = WindowMenuCaptions().at(1);
    EXPECT_LT(caption.size(), 200);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Start")));
    EXPECT_TRUE(caption.endsWith(QStringLiteral("of it")));
    EXPECT_TRUE(caption.contains(QChar(0x2026)));

    // U+202E reverses the display of the text after it, so a name could look like another file
    // type, and a line break would split the caption. Each is shown as a space instead. The escape
    // takes exactly four digits, so the "f" after it belongs to the title.
    window->WindowTitle(QStringLiteral("invoice\u202Efdp.html\nsecond line"));
    EXPECT_EQ(WindowMenuCaptions().at(1), QStringLiteral("invoice fdp.html second line"));
    // As the title bar shows it (Qt's modified marker taken out: nothing is unsaved).
    EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("invoice fdp.html second line"));
    window->WindowTitle(QStringLiteral("Tom & Jerry"));
    // Qt reads a single ampersand in a menu text as the mark of an access key; doubling it shows
    // one ampersand and leaves the entry without an unintended key.
    EXPECT_EQ(WindowMenuCaptions().at(1), QStringLiteral("Tom && Jerry"));
}

TEST_F(AppTest, UnreadableDocumentLeavesOneMessageAndNoWindow) {
    // Far too large to be a link document: the reader refuses it.
    const QString huge = folder.filePath(QStringLiteral("huge.html"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Gives the file its size, 65 MiB, without writing any contents. The factor is widened to 64
    // bits before multiplying.
    ASSERT_TRUE(file.resize(qint64(65) * 1024 * 1024));
    file.close();
    app.Event_NewDocument();
    app.AabnDokument(FolderItem(huge));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(desktop.messageBoxes, QStringList({QStringLiteral("Error opening file.")}));
    EXPECT_TRUE(desktop.sheets.empty());
    // The untitled window is gone as well, although the document that was to replace it could not
    // be read.
    EXPECT_EQ(app.WindowCount(), 0);
    EXPECT_EQ(WindowMenuCaptions(), QStringList({QStringLiteral("About Pindlo...")}));
    // Looks past the application's own list: a window that was never registered, or was dropped
    // from it, could still be standing on the screen.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<wVindueHenvisningsdokument*>(widget) != nullptr && widget->isVisible());
}

// Activation creates a window only at a count of zero: 0 to 1, then unchanged by two more
// activations, then 0 again after the close and back to 1. The untouched window closes without a
// question, so no answer is queued.
TEST_F(AppTest, ActivationOpensAWindowOnlyWhenNoneIsLeft) {
    app.Event_Activate();
    EXPECT_EQ(app.WindowCount(), 1);
    app.Event_Activate();
    EXPECT_EQ(app.WindowCount(), 1);
    app.ActivateFromDesktop();
    EXPECT_EQ(app.WindowCount(), 1);
    ASSERT_TRUE(Windows().constFirst()->Close());
    EXPECT_EQ(app.WindowCount(), 0);
    app.ActivateFromDesktop();
    EXPECT_EQ(app.WindowCount(), 1);
}

TEST_F(AppTest, WindowEntryCheckmarkFollowsTheFrontWindow) {
    app.Event_NewDocument();
    app.Event_NewDocument();
    ASSERT_EQ(Windows().size(), 2);
    Activate(Windows().at(1));
    app.RefreshMenus();
    // The same action objects are kept and read again after the second activation, so switching
    // windows must update the existing entries and not replace them. Entry 0 is About; entries 1
    // and 2 are the windows.
    const QList<QAction*> entries = bar.Item(QStringLiteral("WindowMenu"))->menu()->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_FALSE(entries.at(1)->isChecked());
    EXPECT_TRUE(entries.at(2)->isChecked());
    Activate(Windows().at(0));
    // Activation itself refreshes the checkmarks.
    EXPECT_TRUE(entries.at(1)->isChecked());
    EXPECT_FALSE(entries.at(2)->isChecked());
}

TEST_F(AppTest, WithoutAFrontWindowSaveIsOffAndTheApplicationsEntriesOn) {
    // No window has been opened, so nothing is in front. Save depends on a front window, while the
    // other four commands belong to the application and must work without one.
    app.RefreshMenus();
    EXPECT_FALSE(bar.Item(QStringLiteral("FileSave"))->isEnabled());
    for (const char* name : {"FileNew", "FileOpen", "WindowAbout", "FileQuit"})
        EXPECT_TRUE(bar.Item(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(AppTest, FrontWindowEnablesSaveForAnAcceptableAddress) {
    app.Event_NewDocument();
    wVindueHenvisningsdokument* window = Windows().constFirst();
    Activate(window);
    app.RefreshMenus();
    EXPECT_FALSE(bar.Item(QStringLiteral("FileSave"))->isEnabled());
    // Nothing runs the event loop between this and the refresh, so Save follows the address as it
    // stands in the field and does not wait for a check on the internet.
    window->Urlfelt()->setText(QStringLiteral("http://127.0.0.1:9/"));
    app.RefreshMenus();
    EXPECT_TRUE(bar.Item(QStringLiteral("FileSave"))->isEnabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("FileNew"))->isEnabled());
}

TEST_F(AppTest, ShortcutsObeyTheEnabledStateOfTheMoment) {
    TestServer server;
    server.Page("/page", 200, "<html><head><title>Page</title></head></html>");
    // The pages are given before the server starts. A page that really answers lets a check of the
    // address succeed, so that saving can go on to the dialog.
    server.Start();
    app.Event_NewDocument();
    wVindueHenvisningsdokument* window = Windows().constFirst();
    Activate(window);
    window->Urlfelt()->setFocus();

    // Nothing to save yet: Ctrl+S does nothing.
    QTest::keyClick(window->Urlfelt(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(desktop.saveDialogs.empty());
    EXPECT_TRUE(desktop.sheets.empty());

    // The address arrives without a key press; the shortcut still sees the new state.
    window->Urlfelt()->setText(server.Url("/page"));
    // The dialog is cancelled: one recorded dialog is enough to show that the shortcut got
    // through, and no file is written.
    desktop.saveAnswers.push_back(std::nullopt);
    QTest::keyClick(window->Urlfelt(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(desktop.saveDialogs.size(), 1u);
}

// The Edit menu opened from the keyboard, as a user does with Alt+E; its entries are read
// while it is open, then it closes with Escape.
struct EditMenuSeen {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool selectAll = false;
};

// Needs an active window, since Alt+E goes to its menu bar. The states are read before any key is
// sent, because choosing an entry closes the menu and may change the selection. Without
// `chooseKey` the menu is left by Escape; with it, the access key carries out the entry. If the
// menu does not open, the failure is recorded and every state returned is false.
EditMenuSeen OpenEditMenuWithAltE(QWidget* window, const PindloMenuBar& bar,
                                  const char* chooseKey = nullptr) {
    EditMenuSeen seen;
    QMenu* edit = bar.Item(QStringLiteral("MenuEditMenu"))->menu();
    QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
    if (!QTest::qWaitFor([edit] { return edit->isVisible(); }, 5000)) {
        ADD_FAILURE() << "Alt+E did not open the Edit menu";
        return seen;
    }
    seen.cut = bar.Item(QStringLiteral("EditCut"))->isEnabled();
    seen.copy = bar.Item(QStringLiteral("EditCopy"))->isEnabled();
    seen.paste = bar.Item(QStringLiteral("EditPaste"))->isEnabled();
    seen.selectAll = bar.Item(QStringLiteral("EditSelectAll"))->isEnabled();
    if (chooseKey != nullptr)
        QTest::keyClicks(edit, QString::fromLatin1(chooseKey));
    else
        QTest::keyClick(edit, Qt::Key_Escape);
    // The menu must be gone before the function returns, or the next Alt+E would meet a menu that
    // is still open.
    EXPECT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }, 5000));
    return seen;
}

TEST_F(AppTest, EditMenuOpenedWithAltEFollowsTheFieldsSelection) {
    app.Event_NewDocument();
    wVindueHenvisningsdokument* window = Windows().constFirst();
    Activate(window);
    QLineEdit* field = window->Urlfelt();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("http://127.0.0.1:9/page"));

    // No selection: nothing to cut or copy, but paste and select all.
    field->deselect();
    EditMenuSeen seen = OpenEditMenuWithAltE(window, bar);
    EXPECT_FALSE(seen.cut);
    EXPECT_FALSE(seen.copy);
    EXPECT_TRUE(seen.paste);
    EXPECT_TRUE(seen.selectAll);

    // A selection survives the menu bar taking the focus; Cut and Copy act on it.
    field->setSelection(7, 9); // "127.0.0.1"
    seen = OpenEditMenuWithAltE(window, bar);
    EXPECT_TRUE(seen.cut);
    EXPECT_TRUE(seen.copy);
    EXPECT_EQ(field->selectedText(), QStringLiteral("127.0.0.1"));

    // With the clipboard empty, the text found afterwards can only have come from the Copy entry.
    QApplication::clipboard()->clear();
    OpenEditMenuWithAltE(window, bar, "c"); // "&Copy"
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("127.0.0.1"));
    OpenEditMenuWithAltE(window, bar, "t"); // "Cu&t"
    // Copy left the selection in place, so Cut removes the same 9 characters and the port follows
    // directly after the slashes.
    EXPECT_EQ(field->text(), QStringLiteral("http://:9/page"));
}

TEST_F(AppTest, ALaunchAddressOpensACheckedWindowInsteadOfTheUntitledOne) {
    TestServer server;
    server.Page("/page", 200, "<html><head><title>Launched Page</title></head></html>");
    server.Start();
    app.Event_NewDocument();
    const QString file = LinkDocument(QStringLiteral("Example.html"), QStringLiteral("Example"));

    app.OpenFromLaunch({file}, {server.Url("/page")});

    // The untouched untitled window made way; the address is in the field as if typed and is
    // checked without waiting for the window's timer.
    ASSERT_EQ(Titles().size(), 2);
    EXPECT_EQ(Titles().at(0), QStringLiteral("Example"));
    wVindueHenvisningsdokument* launched = Windows().at(1);
    EXPECT_EQ(launched->Urlfelt()->text(), server.Url("/page"));
    EXPECT_FALSE(launched->Henvisning()->Arkiveret());
    // Either answer proves that the check was started at once: it may still be running, or the
    // local server may already have answered.
    EXPECT_TRUE(launched->IsUpdateTitleThreadRunning() || launched->Henvisning()->ErTjekketPaaInternet());
    EXPECT_TRUE(QTest::qWaitFor(
        [launched] { return launched->WindowTitle() == QStringLiteral("Launched Page"); }, 10000));
}

TEST_F(AppTest, ALaunchFileThatIsNotThereIsToldAndOpensNoWindow) {
    const QString there = LinkDocument(QStringLiteral("There.html"), QStringLiteral("There"));
    const QString missing = folder.filePath(QStringLiteral("typo.webloc"));

    // The result is true although one file is missing: a file that cannot be opened is reported by
    // a message and does not stop the launch.
    EXPECT_TRUE(app.OpenFromLaunch({missing, there}, {}));

    ASSERT_EQ(desktop.messageBoxes, QStringList{QStringLiteral("Error opening file.")});
    EXPECT_TRUE(desktop.messageBoxExplanations.constFirst().startsWith(missing))
        << desktop.messageBoxExplanations.constFirst().toStdString();
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("There")});
}

// Many files at once are asked about first; none is ever left out without a word.
TEST_F(AppTest, ALaunchWithManyFilesAsksFirst) {
    struct Row {
        int files;
        std::optional<MessageAnswer> answer; // none: no question expected
        bool opened;
    };
    // The limit itself passes without a question; one more file asks. Of the answers only Action
    // opens the files, so closing the question in another way counts as a refusal. The message
    // "Open 51 windows?" below means the limit is 50.
    const Row rows[] = {{App::kAskBeforeOpening, std::nullopt, true},
                        {App::kAskBeforeOpening + 1, MessageAnswer::Cancel, false},
                        {App::kAskBeforeOpening + 1, MessageAnswer::Other, false},
                        {App::kAskBeforeOpening + 1, MessageAnswer::Action, true}};
    QStringList files;
    // Counts up to and including the limit, which gives the one extra file the asking rows need.
    for (int n = 0; n <= App::kAskBeforeOpening; ++n)
        files << LinkDocument(QStringLiteral("%1.html").arg(n), QStringLiteral("Link %1").arg(n));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.files);
        desktop.sheets.clear();
        // Queued only for rows that ask. An answer left over would be taken by a later question,
        // in the next row or on quitting.
        if (row.answer)
            desktop.sheetAnswers.push_back(*row.answer);

        EXPECT_EQ(app.OpenFromLaunch(files.mid(0, row.files), {}), row.opened);

        ASSERT_EQ(desktop.sheets.size(), row.answer ? 1u : 0u);
        if (row.answer) {
            EXPECT_EQ(desktop.sheets.front().message, QStringLiteral("Open 51 windows?"));
            EXPECT_TRUE(
                desktop.sheets.front().explanation.startsWith(QStringLiteral("51 files and addresses")));
            EXPECT_EQ(desktop.sheets.front().actionCaption, QStringLiteral("Open"));
            EXPECT_EQ(desktop.sheets.front().cancelCaption, QStringLiteral("Cancel"));
        }
        // All or nothing: a refusal opens none of the files, not the first 50.
        EXPECT_EQ(app.WindowCount(), row.opened ? row.files : 0);
        // Gives the next row a count that starts at zero. The application object is used again
        // after Quit.
        app.Quit(); // closes them all: nothing was changed
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AppTest, DroppedFilesOpenAsFileOpenWouldOpenThem) {
    app.Event_NewDocument();
    const QString one = LinkDocument(QStringLiteral("One.html"), QStringLiteral("One"));
    const QString two = LinkDocument(QStringLiteral("Two.html"), QStringLiteral("Two"));

    // The first file is given twice, and only two windows may result.
    app.OpenDroppedFiles({one, two, one});
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("Untitled Link")})); // not inside the drop
    // Each once, in its own window; the untouched untitled one made way.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Titles().size() == 2; }, 5000));
    EXPECT_EQ(Titles(), QStringList({QStringLiteral("One"), QStringLiteral("Two")}));
}

TEST_F(AppTest, QuitStopsAtTheFirstWindowThatStaysOpen) {
    app.Event_NewDocument();
    app.Event_NewDocument();
    // Only the second window has something to lose. The first is still empty and closes without a
    // question, which is why a single sheet is recorded and one window remains after Cancel.
    Windows().at(1)->Urlfelt()->setText(QStringLiteral("http://127.0.0.1:9/"));
    desktop.sheetAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(app.Quit());
    EXPECT_EQ(app.WindowCount(), 1);
    ASSERT_EQ(desktop.sheets.size(), 1u);
    EXPECT_EQ(desktop.sheets[0].message, QStringLiteral("Save link document?"));

    // A refused quit must not block a later one: the second call asks again about the remaining
    // window and, with this answer, closes it unsaved.
    desktop.sheetAnswers.push_back(MessageAnswer::Alternate); // Don't Save
    EXPECT_TRUE(app.Quit());
    EXPECT_EQ(app.WindowCount(), 0);
}

} // namespace
} // namespace pindlo::test
