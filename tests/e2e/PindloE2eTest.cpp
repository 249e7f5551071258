// The real pindlo under its own X server, used as a user would: start it, look at its
// windows, type, press keys, and read the files it saves.
#include "E2eFiles.h"
#include "ForeignLinkFiles.h"
#include "TestServer.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <httplib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace pindlo::e2e {
namespace {

using namespace std::chrono_literals;

class PindloE2e : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.Ready()) << "Xvfb did not start"; }

    QString LinkFile(const QString& name) {
        return WriteFile(x.FilePath(name),
                         "<html><head><meta http-equiv=\"refresh\" content=\"0; url='https://example.com/'\">"
                         "</head></html>\n");
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts pindlo without files and types `address` into its untitled window.
    QString TypeIntoNewWindow(const QString& address) {
        x.Launch({});
        const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
        if (!window.isEmpty()) {
            x.Focus(window);
            x.Type(address);
        }
        return window;
    }

    XSession x;
};

TEST_F(PindloE2e, StartsWithOneUntitledWindowWithAn87PixelContentArea) {
    // Native child windows let the content area be measured from outside.
    x.Launch({}, {}, {QStringLiteral("QT_USE_NATIVE_WINDOWS=1")});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("Untitled Link")}));

    const Geometry frame = x.GeometryOf(window);
    EXPECT_EQ(frame.width, 587);
    // Below the menu bar, the content area fills the rest of the window: 587 by 87.
    bool found = false;
    for (const Geometry& child : x.ChildrenOf(window)) {
        if (child.width == 587 && child.height == 87 && child.y + child.height == frame.height &&
            child.viewable)
            found = true;
    }
    EXPECT_TRUE(found) << "no 587x87 content area at the bottom of a " << frame.width << "x" << frame.height
                       << " window";
}

// Where the launched pindlo looks for icon themes: only `folder`, whatever this machine has
// installed (an installed Pindlo's theme icon would otherwise come first).
QString DataFolders(const QString& folder) {
    return QStringLiteral("XDG_DATA_DIRS=") + folder;
}

// What the desktop matches a window against: its class names the desktop entry's StartupWMClass,
// and the window carries its icon even though nothing was installed.
TEST_F(PindloE2e, TheWindowHasAnIconAndTheClassTheDesktopEntryNames) {
    QTemporaryDir nothingInstalled;
    x.Launch({}, {}, {DataFolders(nothingInstalled.path())});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());

    QFile entry(QStringLiteral(PINDLO_DATA_DIR "/dk.pindlo.pindlo.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString startupClass;
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith("StartupWMClass="))
            startupClass = QString::fromUtf8(line.mid(int(sizeof "StartupWMClass=") - 1));
    }
    ASSERT_FALSE(startupClass.isEmpty());
    // WM_CLASS is the instance name and the class, each quoted.
    const QStringList names =
        x.Property(window, QStringLiteral("WM_CLASS")).remove(u'"').split(QStringLiteral(", "));
    EXPECT_TRUE(names.contains(startupClass)) << names.join(u'|').toStdString();

    // The icon arrives just after the window appears; at least the smallest size is in it.
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            return x.Property(window, QStringLiteral("_NET_WM_ICON"))
                .startsWith(QStringLiteral("Icon (16 x 16)"));
        },
        10000))
        << x.Property(window, QStringLiteral("_NET_WM_ICON")).left(200).toStdString();
}

// With Pindlo's icons installed in the icon theme, as the package puts them, the window takes the
// theme's icon, which the desktop may have replaced.
TEST_F(PindloE2e, WithItsIconInstalledInTheThemeTheWindowTakesTheThemesIcon) {
    QTemporaryDir installed;
    const QDir hicolor(installed.filePath(QStringLiteral("icons/hicolor")));
    QStringList folders;
    QString sections;
    for (const int edge : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(edge);
        ASSERT_TRUE(QDir().mkpath(hicolor.filePath(folder)));
        ASSERT_TRUE(QFile::copy(QStringLiteral(PINDLO_ICON_DIR "/%1/dk.pindlo.pindlo.png").arg(edge),
                                hicolor.filePath(folder + QStringLiteral("/dk.pindlo.pindlo.png"))));
        folders << folder;
        sections +=
            QStringLiteral("[%1]\nSize=%2\nContext=Applications\nType=Threshold\n").arg(folder).arg(edge);
    }
    QFile index(hicolor.filePath(QStringLiteral("index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write((QStringLiteral("[Icon Theme]\nName=Hicolor\nDirectories=") + folders.join(u',') +
                 QStringLiteral("\n") + sections)
                    .toUtf8());
    index.close();

    x.Launch({}, {}, {DataFolders(installed.path())});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    // The program's own icon starts with its 16x16 rendering; the theme's comes in the theme's
    // order, so an icon that starts otherwise is the theme's.
    const auto icon = [&] { return x.Property(window, QStringLiteral("_NET_WM_ICON")); };
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            return icon().startsWith(QStringLiteral("Icon (")) &&
                   !icon().startsWith(QStringLiteral("Icon (16 x 16)"));
        },
        10000))
        << icon().left(200).toStdString();
}

TEST_F(PindloE2e, FilesNamedOnTheCommandLineOpenInTheirOwnWindows) {
    LinkFile(QStringLiteral("First Link.html"));
    const QString second = LinkFile(QStringLiteral("second.html"));
    x.Launch({QStringLiteral("First Link.html"), second});
    const QStringList expected = {QStringLiteral("First Link"), QStringLiteral("second")};
    EXPECT_TRUE(XSession::WaitFor([&] { return x.Titles() == expected; }))
        << x.Titles().join(u'|').toStdString();
    EXPECT_FALSE(x.Titles().contains(QStringLiteral("Untitled Link")));
}

TEST_F(PindloE2e, ALaterLaunchHandsItsFilesToTheRunningInstance) {
    const QString first = LinkFile(QStringLiteral("First Link.html"));
    LinkFile(QStringLiteral("second.html"));
    LinkFile(QStringLiteral("third.html"));
    x.Launch({first});
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("First Link")).isEmpty());

    // The open file again, named relative to another working folder, and a bare start:
    // each launch ends at once and opens nothing new.
    const QString elsewhere = QDir(x.Files()).filePath(QStringLiteral("sub"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    EXPECT_EQ(x.LaunchAndWait({QStringLiteral("../First Link.html")}, elsewhere), 0);
    EXPECT_EQ(x.LaunchAndWait({}), 0);
    // Requests are served in order: once the next file's window is there, the ones before were handled.
    EXPECT_EQ(x.LaunchAndWait({QStringLiteral("second.html")}), 0);
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("second")).isEmpty());
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("First Link"), QStringLiteral("second")}));

    EXPECT_EQ(x.LaunchAndWait({QStringLiteral("third.html"), first}), 0);
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("third")).isEmpty());
    EXPECT_EQ(x.Titles(),
              QStringList({QStringLiteral("First Link"), QStringLiteral("second"), QStringLiteral("third")}));
}

TEST_F(PindloE2e, WithNoWindowLeftALaterLaunchOpensAnUntitledOne) {
    QProcess& first = x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    x.Key(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(XSession::WaitFor([&] { return x.Titles().isEmpty(); }));
    EXPECT_EQ(first.state(), QProcess::Running); // no window, still running

    EXPECT_EQ(x.LaunchAndWait({}), 0);
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty());
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("Untitled Link")}));
}

TEST_F(PindloE2e, AStaleSocketFromAnEarlierRunIsReplaced) {
    // What a crashed instance leaves behind: the socket file, with nobody listening.
    const QString folder = QDir(x.RuntimeFolder()).filePath(QStringLiteral("dk.pindlo.Pindlo"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = QDir(folder).filePath(QStringLiteral("instance")).toUtf8();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    const QString file = LinkFile(QStringLiteral("After Crash.html"));
    x.Launch({});
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty());
    EXPECT_EQ(x.LaunchAndWait({file}), 0);
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("After Crash")).isEmpty());
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("After Crash")}));
}

// `count` arguments of `bytes` bytes each: absolute names of files that are not there.
QStringList LongNames(const QString& folder, int count, int bytes) {
    QStringList names;
    for (int n = 0; n < count; ++n) {
        const QString end = QStringLiteral("/%1.html").arg(n);
        names << folder + QString(bytes - folder.size() - end.size(), QLatin1Char('x')) + end;
    }
    return names;
}

// Many files at once are a question in the running instance, which a launch too large for one
// message reaches all the same; Escape (Cancel) opens none of them.
TEST_F(PindloE2e, ALaunchOfManyLongNamesReachesTheRunningInstanceWhichAsksFirst) {
    x.Launch({});
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty());
    QStringList addresses;
    for (int n = 0; n < 60; ++n)
        addresses << QStringLiteral("http://127.0.0.1:9/%1").arg(n);
    for (const QStringList& arguments : {LongNames(x.Files(), 1100, 1000), addresses}) {
        SCOPED_TRACE(arguments.size());
        // The launch hands over and ends; it never becomes a second instance.
        EXPECT_EQ(x.LaunchAndWait(arguments), 0);
        const QString question = x.WaitForWindow(QStringLiteral("Pindlo"));
        ASSERT_FALSE(question.isEmpty()) << x.Titles().join(u'|').toStdString();
        EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("Pindlo"), QStringLiteral("Untitled Link")}));
        x.Focus(question);
        x.Key(QStringLiteral("Escape"));
        ASSERT_TRUE(XSession::WaitFor([&] {
            return x.Titles() == QStringList({QStringLiteral("Untitled Link")});
        })) << x.Titles().join(u'|').toStdString();
    }
}

TEST_F(PindloE2e, MoreFilesAndAddressesThanALaunchOpensAreRefusedWithAMessage) {
    QStringList addresses;
    for (int n = 0; n < 10000; ++n)
        addresses << QStringLiteral("http://127.0.0.1:9/%1").arg(n);
    const XSession::Ended ended = x.LaunchAndRead(addresses);
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_EQ(ended.err,
              QStringLiteral("pindlo: 10000 files and addresses are more than Pindlo opens at once "
                             "(at most 2000); nothing was opened.\n"));
    EXPECT_TRUE(x.Titles().isEmpty());
}

// Connections to the running instance's socket that send part of a message and wait: while they
// are cut off, the next ones take their place.
class HeldConnections {
public:
    HeldConnections(const QByteArray& path, int count) : pPath(path), pFds(count, -1) {
        Hold();
        pHolder = std::thread([this] {
            while (!pStop) {
                Hold();
                std::this_thread::sleep_for(5ms);
            }
        });
    }
    ~HeldConnections() {
        pStop = true;
        pHolder.join();
        for (int fd : pFds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    int Held() const { return pHeld; }

private:
    void Hold() {
        int held = 0;
        for (int& fd : pFds) {
            char byte = 0;
            // Nothing to read and not closed: the server still holds it.
            const bool open = fd >= 0 && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 &&
                              (errno == EAGAIN || errno == EWOULDBLOCK);
            if (open || Connect(fd))
                ++held;
        }
        pHeld = held;
    }
    bool Connect(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(pPath.begin(), pPath.end(), address.sun_path);
        // A frame of 100 bytes announced, none of them sent.
        const char header[4] = {0, 0, 0, 100};
        return fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
               ::send(fd, header, sizeof header, MSG_NOSIGNAL) == sizeof header;
    }

    QByteArray pPath;
    std::vector<int> pFds;
    std::atomic<bool> pStop = false;
    std::atomic<int> pHeld = 0;
    std::thread pHolder;
};

TEST_F(PindloE2e, ALaunchTheRunningInstanceCannotTakeSaysSoAndEndsWithoutASecondInstance) {
    QProcess& first = x.Launch({});
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty());
    const QString file = LinkFile(QStringLiteral("Held Out.html"));
    {
        HeldConnections held(
            QDir(x.RuntimeFolder()).filePath(QStringLiteral("dk.pindlo.Pindlo/instance")).toUtf8(), 8);
        ASSERT_EQ(held.Held(), 8);
        const XSession::Ended ended = x.LaunchAndRead({file});
        EXPECT_EQ(ended.exitCode, 1);
        EXPECT_EQ(ended.err,
                  QStringLiteral("pindlo: The running Pindlo does not answer; nothing was opened.\n"));
    }
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("Untitled Link")}));
    // The running instance still serves the socket: once the connections are gone, a launch is heard.
    EXPECT_EQ(x.LaunchAndWait({file}), 0);
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Held Out")).isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(PindloE2e, TypedAddressGetsThePagesTitleAndSavesTheLinkDocument) {
    test::TestServer server;
    server.Page("/page", 200, "<html><head><title>Local Page</title></head><body>hi</body></html>");
    server.Start();
    const QString address = server.Url("/page");

    ASSERT_FALSE(TypeIntoNewWindow(address).isEmpty());
    // The title bar marks the typed, unsaved link with "*", the desktop's usual modified mark.
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Local Page*")).isEmpty());
    x.Key(QStringLiteral("ctrl+s"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Save Link")).isEmpty());
    x.Key(QStringLiteral("Return")); // accept the proposed name in the Desktop folder

    const QString saved = QDir(x.DesktopFolder()).filePath(QStringLiteral("Local Page.html"));
    const QByteArray expected = LinkDocument(QStringLiteral("Local Page"), address);
    EXPECT_TRUE(XSession::WaitFor([&] { return Contents(saved) == expected; }))
        << Contents(saved).toStdString();
}

TEST_F(PindloE2e, BinaryWeblocAndDesktopLinkEntryOpenAsTheirOwnDocuments) {
    test::TestServer server;
    server.Page("/mac", 200, "<html><head><title>Mac Page</title></head></html>");
    server.Page("/kde", 200, "<html><head><title>KDE Page</title></head></html>");
    server.Start();
    const QString webloc =
        WriteFile(x.FilePath(QStringLiteral("From a Mac.webloc")),
                  test::BinaryPropertyList(test::XmlPropertyList("<key>URL</key><string>" +
                                                                 server.Url("/mac").toUtf8() + "</string>")));
    const QString entry = WriteFile(x.FilePath(QStringLiteral("From KDE.desktop")),
                                    test::DesktopEntryFile({{"Type", nullptr, QStringLiteral("Link")},
                                                            {"Name", nullptr, QStringLiteral("KDE link")},
                                                            {"URL", nullptr, server.Url("/kde")}}));
    x.Launch({webloc, entry});
    // A shortcut that can take its address back is its own saved document, titled as the file
    // names itself, as an opened link document is: no mark in the title bar, no check until edited.
    const QStringList expected = {QStringLiteral("From a Mac"), QStringLiteral("KDE link")};
    EXPECT_TRUE(XSession::WaitFor([&] { return x.Titles() == expected; }))
        << x.Titles().join(u'|').toStdString();
}

// An entry whose address answers nothing keeps its own name as the window title.
QByteArray UnansweredEntry() {
    return test::DesktopEntryFile({{"Type", nullptr, QStringLiteral("Link")},
                                   {"Name", nullptr, QStringLiteral("Plain name")},
                                   {"Name", "da", QStringLiteral("Dansk navn")},
                                   {"URL", nullptr, QStringLiteral("http://127.0.0.1:1/")}});
}

TEST_F(PindloE2e, DesktopLinkEntryIsTitledByItsName) {
    x.Launch({WriteFile(x.FilePath(QStringLiteral("entry.desktop")), UnansweredEntry())});
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Plain name")).isEmpty()) // saved: the entry is its document
        << x.Titles().join(u'|').toStdString();
}

TEST_F(PindloE2e, TheSameLinkEntryOpenedAgainBringsItsWindowForward) {
    const QString entry = WriteFile(x.FilePath(QStringLiteral("entry.desktop")), UnansweredEntry());
    x.Launch({entry});
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Plain name")).isEmpty());
    EXPECT_EQ(x.LaunchAndWait({entry}), 0);
    // Requests are served in order: once the next file's window is there, the one before was handled.
    EXPECT_EQ(x.LaunchAndWait({LinkFile(QStringLiteral("after.html"))}), 0);
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("after")).isEmpty());
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("Plain name"), QStringLiteral("after")}));
}

TEST_F(PindloE2e, DesktopLinkEntryIsTitledByItsNameInTheUsersLanguage) {
    x.Launch({WriteFile(x.FilePath(QStringLiteral("entry.desktop")), UnansweredEntry())}, {},
             {QStringLiteral("LANG=da_DK.UTF-8"), QStringLiteral("LC_ALL=da_DK.UTF-8"),
              QStringLiteral("LANGUAGE=da")});
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Dansk navn")).isEmpty())
        << x.Titles().join(u'|').toStdString();
}

TEST_F(PindloE2e, ALaunchersEntryIsRefusedAndNeverRun) {
    const QString ran = QDir(x.Files()).filePath(QStringLiteral("launcher-ran"));
    const QString launcher =
        WriteFile(x.FilePath(QStringLiteral("launcher.desktop")),
                  test::DesktopEntryFile({{"Type", nullptr, QStringLiteral("Application")},
                                          {"Name", nullptr, QStringLiteral("Launcher")},
                                          {"Exec", nullptr, QStringLiteral("touch ") + ran},
                                          {"URL", nullptr, QStringLiteral("http://127.0.0.1:1/")}}));
    x.Launch({launcher});
    // "Error opening file." in a message box, and no window for the file.
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Pindlo")).isEmpty()) << x.Titles().join(u'|').toStdString();
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("Pindlo")}));
    EXPECT_FALSE(QFile::exists(ran));
}

TEST_F(PindloE2e, FileOpenOpensAnInternetShortcut) {
    const QString shortcut = WriteFile(x.FilePath(QStringLiteral("From Windows.url")),
                                       "[InternetShortcut]\r\nURL=http://127.0.0.1:1/\r\n");
    x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    x.Key(QStringLiteral("ctrl+o"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Open a link document")).isEmpty())
        << x.Titles().join(u'|').toStdString();
    x.Type(shortcut);
    x.Key(QStringLiteral("Return"));
    // The untouched untitled window makes way; the shortcut is the saved document.
    EXPECT_TRUE(XSession::WaitFor([&] {
        return x.Titles() == QStringList({QStringLiteral("From Windows")});
    })) << x.Titles().join(u'|').toStdString();
}

TEST_F(PindloE2e, WindowMenuIsDrawnAndChoosingAnEntryBringsItsWindowForward) {
    x.Launch({LinkFile(QStringLiteral("One.html")), LinkFile(QStringLiteral("Two.html"))});
    const QString one = x.WaitForWindow(QStringLiteral("One"));
    const QString two = x.WaitForWindow(QStringLiteral("Two"));
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    x.Focus(two);
    ASSERT_TRUE(XSession::WaitFor([&] { return x.FocusedWindow() == two; }));

    x.Key(QStringLiteral("alt+w"));
    const QString menu = x.WaitForWindow(QStringLiteral("Pindlo"));
    ASSERT_FALSE(menu.isEmpty());
    // Drawn: more than the one colour of an unpainted window.
    EXPECT_TRUE(XSession::WaitFor([&] { return x.ColoursOf(menu) > 2; }));
    x.Key(QStringLiteral("Down")); // from About to One
    x.Key(QStringLiteral("Return"));
    EXPECT_TRUE(XSession::WaitFor([&] { return x.FocusedWindow() == one; }));
}

TEST_F(PindloE2e, QuitAsksAboutUnsavedWorkAndCancelKeepsItRunning) {
    test::TestServer server;
    server.Page("/page", 200, "<html><head><title>Quit Page</title></head></html>");
    server.Start();
    QProcess& pindlo = x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    x.Type(server.Url("/page"));
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Quit Page*")).isEmpty());

    x.Key(QStringLiteral("ctrl+q"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Pindlo")).isEmpty()); // "Save link document?"
    x.Key(QStringLiteral("Escape"));                                  // Cancel
    ASSERT_TRUE(XSession::WaitFor([&] { return x.Titles() == QStringList({QStringLiteral("Quit Page*")}); }));
    EXPECT_EQ(pindlo.state(), QProcess::Running);

    x.Focus(window);
    x.Key(QStringLiteral("ctrl+q"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Pindlo")).isEmpty());
    x.Key(QStringLiteral("Return")); // Save
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Save Link")).isEmpty());
    x.Key(QStringLiteral("Return"));
    EXPECT_TRUE(pindlo.waitForFinished(20000)); // saved, so the quit goes through
    EXPECT_EQ(Contents(QDir(x.DesktopFolder()).filePath(QStringLiteral("Quit Page.html"))),
              LinkDocument(QStringLiteral("Quit Page"), server.Url("/page")));
}

TEST_F(PindloE2e, RedirectedAddressIsNotedAndSavedWhenChosen) {
    test::TestServer server;
    server.Page("/new", 200, "<html><head><title>New Page</title></head></html>");
    server.Redirect("/old", 301, [&server] { return server.Url("/new").toStdString(); });
    server.Start();

    // Native child windows show whether the information line is on screen.
    x.Launch({}, {}, {QStringLiteral("QT_USE_NATIVE_WINDOWS=1")});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    x.Type(server.Url("/old"));
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("New Page*")).isEmpty());
    // The information line (left 87, top 47 in the content area) names where the page was found.
    const auto infoLineShown = [&] {
        for (const Geometry& content : x.ChildrenOf(window)) {
            if (content.width != 587 || content.height != 87)
                continue;
            for (const Geometry& control : x.ChildrenOf(content.id)) {
                if (control.x == 87 && control.y == 47 && control.viewable)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(XSession::WaitFor(infoLineShown));

    x.Key(QStringLiteral("ctrl+s"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Pindlo")).isEmpty()); // the redirection question
    x.Key(QStringLiteral("Return"));                                  // "Use Redirected"
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Save Link")).isEmpty());
    x.Key(QStringLiteral("Return"));

    const QString saved = QDir(x.DesktopFolder()).filePath(QStringLiteral("New Page.html"));
    const QByteArray expected = LinkDocument(QStringLiteral("New Page"), server.Url("/new"));
    EXPECT_TRUE(XSession::WaitFor([&] { return Contents(saved) == expected; }))
        << Contents(saved).toStdString();
}

TEST_F(PindloE2e, TypingAnotherAddressDoesNotWaitForASilentServer) {
    using Clock = std::chrono::steady_clock;
    test::TestServer server;
    std::atomic<Clock::rep> silentArrived{0};
    std::atomic<Clock::rep> fastArrived{0};
    server.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
        silentArrived = Clock::now().time_since_epoch().count();
        const auto end = Clock::now() + 10s;
        while (!server.Stopping() && Clock::now() < end)
            std::this_thread::sleep_for(10ms);
        res.status = 204;
    });
    server.Get("/fast", [&](const httplib::Request&, httplib::Response& res) {
        if (fastArrived == 0)
            fastArrived = Clock::now().time_since_epoch().count();
        res.set_content("<html><head><title>Fast Page</title></head></html>", "text/html");
    });
    server.Start();

    const QString window = TypeIntoNewWindow(server.Url("/silent"));
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(XSession::WaitFor([&] { return silentArrived != 0; }));
    x.Key(QStringLiteral("ctrl+a"));
    x.Type(server.Url("/fast"));
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Fast Page*")).isEmpty());

    // A check that waited for the silent one would start only when that one gives up, two
    // seconds after it began; the new address must not wait for that.
    const Clock::duration waited{fastArrived.load() - silentArrived.load()};
    RecordProperty("fast_after_silent_ms",
                   int(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
    EXPECT_LT(waited, 2s) << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
}

TEST_F(PindloE2e, ARelativeRedirectionToAPageThatNeverEndsGivesItsTitle) {
    test::TestServer server;
    server.Redirect("/start", 301, [] { return std::string("/endless"); });
    server.Get("/endless", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/html", [&server](size_t offset, httplib::DataSink& sink) {
            static const std::string head = "<html><head><title>Endless Page</title></head><body>";
            static const std::string filler(64 * 1024, 'x');
            if (server.Stopping())
                return false;
            const std::string& chunk = offset == 0 ? head : filler;
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Start();

    ASSERT_FALSE(TypeIntoNewWindow(server.Url("/start")).isEmpty());
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Endless Page*")).isEmpty())
        << x.Titles().join(", ").toStdString();
}

TEST_F(PindloE2e, EscapeStopsTheCheckASaveWaitsForAndTheSaveGoesOn) {
    using Clock = std::chrono::steady_clock;
    test::TestServer server;
    std::atomic<int> arrived{0};
    std::atomic<Clock::rep> lastArrival{0};
    server.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
        lastArrival = Clock::now().time_since_epoch().count();
        ++arrived;
        const auto end = Clock::now() + 10s;
        while (!server.Stopping() && Clock::now() < end)
            std::this_thread::sleep_for(10ms);
        res.status = 204;
    });
    server.Start();

    ASSERT_FALSE(TypeIntoNewWindow(server.Url("/silent")).isEmpty());
    ASSERT_TRUE(XSession::WaitFor([&] { return arrived > 0; }));
    const int before = arrived;
    x.Key(QStringLiteral("ctrl+s")); // the save checks the unchecked address first
    ASSERT_TRUE(XSession::WaitFor([&] { return arrived > before; }));
    const Clock::time_point checking{Clock::duration(lastArrival.load())};
    x.Key(QStringLiteral("Escape"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Save Link")).isEmpty());

    // Without the stop the save would wait for the check's two seconds.
    const auto waited = Clock::now() - checking;
    RecordProperty("dialog_after_check_ms",
                   int(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));
    EXPECT_LT(waited, 1800ms) << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()
                              << " ms";
    x.Key(QStringLiteral("Escape")); // cancel the dialog
}

} // namespace
} // namespace pindlo::e2e
