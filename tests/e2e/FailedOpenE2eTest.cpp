// Files that cannot be opened, given to the real pindlo with its real message boxes (each runs
// an event loop of its own while the windows' timers keep going): as the first launch, handed
// to a running pindlo that holds unsaved work, and dropped on a window. Each is told once, in a
// message, and pindlo and every window it holds go on as before.
#include "E2eFiles.h"
#include "ForeignLinkFiles.h"
#include "TestServer.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace pindlo::e2e {
namespace {

// A file as a test makes it in `folder`; its path.
using MakeFile = std::function<QString(const QString& folder)>;

struct FailingFile {
    const char* name;
    MakeFile make;
};

QString Sized(const QString& path, qint64 size) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size)) << path.toStdString();
    return path;
}

const QByteArray kMarkdownReadme = QByteArrayLiteral("# Our website\n\nIt lives at https://example.com/.\n");
const QByteArray kPageWithoutLink =
    QByteArrayLiteral("<html><head><title>Notes</title></head><body><p>No link here.</p></body></html>\n");

const FailingFile kFailingFiles[] = {
    {"PageOver8MiB",
     [](const QString& folder) {
         return Sized(QDir(folder).filePath(QStringLiteral("huge.html")), qint64(8) * 1024 * 1024 + 1);
     }},
    {"ApplicationEntry",
     [](const QString& folder) {
         return WriteFile(QDir(folder).filePath(QStringLiteral("launcher.desktop")),
                          test::DesktopEntryFile({{"Type", nullptr, QStringLiteral("Application")},
                                                  {"Name", nullptr, QStringLiteral("Launcher")},
                                                  {"Exec", nullptr, QStringLiteral("true")}}));
     }},
    {"EntryOver1MiB",
     [](const QString& folder) {
         QByteArray entry = test::DesktopEntryFile({{"Type", nullptr, QStringLiteral("Link")},
                                                    {"Name", nullptr, QStringLiteral("Big")},
                                                    {"URL", nullptr, QStringLiteral("http://127.0.0.1:1/")}});
         entry += "Comment=" + QByteArray(1024 * 1024, 'x') + '\n';
         return WriteFile(QDir(folder).filePath(QStringLiteral("big.desktop")), entry);
     }},
    {"Fifo",
     [](const QString& folder) {
         const QString path = QDir(folder).filePath(QStringLiteral("pipe.html"));
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     }},
    {"DevZero", [](const QString&) { return QStringLiteral("/dev/zero"); }},
    {"Missing", [](const QString& folder) { return QDir(folder).filePath(QStringLiteral("gone.webloc")); }},
    // Its own memory: a regular file that even root cannot read from its start.
    {"Unreadable", [](const QString&) { return QStringLiteral("/proc/self/mem"); }},
    // Files of a shortcut's name that hold no web address.
    {"MarkdownWebsite",
     [](const QString& folder) {
         return WriteFile(QDir(folder).filePath(QStringLiteral("README.website")), kMarkdownReadme);
     }},
    {"WeblocOfData",
     [](const QString& folder) {
         return WriteFile(QDir(folder).filePath(QStringLiteral("Data.webloc")),
                          test::XmlPropertyList("<key>URL</key><data>aHR0cDovL2V4YW1wbGUuY29tLw==</data>"));
     }},
    {"PageNamedAsAnEntry",
     [](const QString& folder) {
         return WriteFile(QDir(folder).filePath(QStringLiteral("page.desktop")), kPageWithoutLink);
     }},
};

constexpr char kMessageTitle[] = "Pindlo";

class FailedOpenE2e : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.Ready()) << "Xvfb did not start"; }

    // A folder of its own for each case's file, so that names never meet.
    QString CaseFolder(const char* name) const {
        const QString folder = QDir(x.Files()).filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        return folder;
    }

    // Runs `open` for each failing file, made afresh, until a case fails fatally.
    void ForEachFailingFile(const std::function<void(const QString& path)>& open) {
        for (const FailingFile& failing : kFailingFiles) {
            SCOPED_TRACE(failing.name);
            open(failing.make(CaseFolder(failing.name)));
            if (HasFatalFailure())
                return;
        }
    }

    // The message is up; the windows' timers tick a few times inside its loop before the user
    // answers it, as a user would take their time.
    bool MessageWaitsAndIsAnswered() {
        const QString message = x.WaitForFocus(QString::fromLatin1(kMessageTitle));
        if (message.isEmpty())
            return false;
        QThread::msleep(1500);
        if (!x.Titles().contains(QString::fromLatin1(kMessageTitle)))
            return false;
        x.Key(QStringLiteral("Return"));
        return XSession::WaitFor([&] { return !x.Titles().contains(QString::fromLatin1(kMessageTitle)); });
    }

    // Starts pindlo and types the test server's page into its window: unsaved work, titled by
    // the page. The window's id.
    QString UnsavedWindow(QProcess*& pindlo) {
        server.Page("/typed", 200, "<html><head><title>Typed Page</title></head></html>");
        server.Start();
        pindlo = &x.Launch({});
        const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
        if (window.isEmpty())
            return {};
        x.Focus(window);
        x.Type(server.Url("/typed"));
        return x.WaitForWindow(kUnsaved);
    }

    const QString kUnsaved = QStringLiteral("Typed Page*");
    XSession x;
    test::TestServer server;
};

TEST_F(FailedOpenE2e, AsTheFirstLaunchOneMessageThenANewDocument) {
    ForEachFailingFile([&](const QString& path) {
        QProcess& pindlo = x.Launch({path});
        ASSERT_TRUE(MessageWaitsAndIsAnswered()) << x.Titles().join(u'|').toStdString();
        // Nothing for the file; the new document a start without files shows.
        ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Untitled Link")).isEmpty())
            << x.Titles().join(u'|').toStdString();
        EXPECT_EQ(x.Titles(), QStringList{QStringLiteral("Untitled Link")});
        EXPECT_EQ(pindlo.state(), QProcess::Running);
        x.Key(QStringLiteral("ctrl+q"));
        ASSERT_TRUE(pindlo.waitForFinished(20000));
        EXPECT_EQ(pindlo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pindlo.exitCode(), 0);
    });
}

TEST_F(FailedOpenE2e, HandedToARunningPindloItLeavesTheUnsavedWindowAsItWas) {
    QProcess* pindlo = nullptr;
    const QString window = UnsavedWindow(pindlo);
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
    ForEachFailingFile([&](const QString& path) {
        ASSERT_EQ(x.LaunchAndWait({path}), 0); // handed over
        ASSERT_TRUE(MessageWaitsAndIsAnswered()) << x.Titles().join(u'|').toStdString();
        EXPECT_EQ(x.Titles(), QStringList{kUnsaved});
        EXPECT_EQ(x.WaitForWindow(kUnsaved), window);
        ASSERT_EQ(pindlo->state(), QProcess::Running);
    });
    // The unsaved work is still there: Quit asks about it.
    x.Focus(window);
    x.Key(QStringLiteral("ctrl+q"));
    EXPECT_FALSE(x.WaitForFocus(QString::fromLatin1(kMessageTitle)).isEmpty())
        << x.Titles().join(u'|').toStdString();
    EXPECT_EQ(pindlo->state(), QProcess::Running);
}

TEST_F(FailedOpenE2e, DroppedOnAWindowItLeavesTheWindowAsItWas) {
    QProcess* pindlo = nullptr;
    const QString window = UnsavedWindow(pindlo);
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
    ForEachFailingFile([&](const QString& path) {
        QProcess& source = x.Start(QStringLiteral(DRAG_SOURCE_BINARY),
                                   {QStringLiteral("--urls"), QUrl::fromLocalFile(path).toString()});
        const QString sourceWindow = x.WaitForAnyWindow(QStringLiteral("Drag source"));
        ASSERT_FALSE(sourceWindow.isEmpty());
        const QPoint from = x.Position(sourceWindow) + QPoint(100, 60);
        const Geometry size = x.GeometryOf(window);
        const QPoint to = x.Position(window) + QPoint(size.width / 2, size.height - 30);
        x.Drag(from.x(), from.y(), to.x(), to.y());

        ASSERT_TRUE(MessageWaitsAndIsAnswered()) << x.Titles().join(u'|').toStdString();
        EXPECT_EQ(x.Titles(), QStringList{kUnsaved});
        ASSERT_EQ(pindlo->state(), QProcess::Running);
        source.kill();
        source.waitForFinished(5000);
    });
}

// File ▸ Open of a shortcut without an address is told as any other path to it; an HTML page
// without a link is still a document and opens.
TEST_F(FailedOpenE2e, FileOpenOfAShortcutWithoutAnAddressIsToldBesideAPageWithoutALink) {
    const QString page =
        WriteFile(QDir(CaseFolder("Page")).filePath(QStringLiteral("Notes.html")), kPageWithoutLink);
    const QString readme =
        WriteFile(QDir(CaseFolder("Readme")).filePath(QStringLiteral("README.website")), kMarkdownReadme);
    QProcess& pindlo = x.Launch({page});
    const QString window = x.WaitForWindow(QStringLiteral("Notes"));
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
    x.Focus(window);
    x.Key(QStringLiteral("ctrl+o"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Open a link document")).isEmpty())
        << x.Titles().join(u'|').toStdString();
    x.Type(readme);
    x.Key(QStringLiteral("Return"));
    ASSERT_TRUE(MessageWaitsAndIsAnswered()) << x.Titles().join(u'|').toStdString();
    EXPECT_EQ(x.Titles(), QStringList{QStringLiteral("Notes")});
    EXPECT_EQ(pindlo.state(), QProcess::Running);
}

} // namespace
} // namespace pindlo::e2e
