// The link check window and the bookmark import as a keyboard user meets them: the real pindlo
// under its own X server, keys sent with xdotool, the focus read as a screen reader reads it
// (AT-SPI), links checked against a server on 127.0.0.1 and the files read back; and Save of a
// title no file system takes as a name.
#include "AccessibleDesktop.h"
#include "E2eFiles.h"
#include "TestServer.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pindlo::e2e {
namespace {

using test::TestServer;
using namespace Qt::StringLiterals;

// Tab presses enough to go round the window, whatever buttons it gains.
constexpr int kMostTabs = 40;

class CheckWindowE2e : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
        for (int n = 1; n <= 20; ++n) {
            const std::string number = std::to_string(n);
            server.Page("/page/" + number, 200, "<title>Page " + number + "</title>");
            server.Redirect("/old/" + number, 301, [this, number] { return Url("/page/" + number); });
        }
        // A title with what FAT, Windows and sync services refuse in a file's name.
        server.Page("/odd", 200, "<html><head><title>Either:Or*News\"x\"&lt;&gt;|</title></head></html>");
        server.Start();
    }

    std::string Url(const std::string& path) const { return server.Url(path).toStdString(); }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A folder `name` of `count` link documents, "Link N.html" for the address `path`N; their bytes
    // by file.
    std::map<QString, QByteArray> LinkFolder(const QString& name, int count, const std::string& path) {
        std::map<QString, QByteArray> files;
        EXPECT_TRUE(QDir().mkpath(x.FilePath(name)));
        for (int n = 1; n <= count; ++n) {
            const QString address = server.Url(path + std::to_string(n));
            const QByteArray bytes = LinkDocument(QStringLiteral("Link %1").arg(n), address);
            files[WriteFile(x.FilePath(name + QStringLiteral("/Link %1.html").arg(n)), bytes)] = bytes;
        }
        return files;
    }

    // Starts pindlo on a session bus a screen reader reads, chooses File ▸ Check Links and the folder by
    // keys, and waits until every one of its `count` links was checked; the check window, or "".
    QString CheckFolder(const QString& name, int count) {
        if (!a11y.Start(x))
            return {};
        x.Launch({});
        const QString first = x.WaitForWindow(QStringLiteral("Untitled Link"));
        if (first.isEmpty())
            return {};
        x.Focus(first);
        x.Key(QStringLiteral("alt+f"));
        x.Key(QStringLiteral("l"));
        if (x.WaitForFocus(QStringLiteral("Check the Links in a Folder")).isEmpty())
            return {};
        x.Type(x.FilePath(name));
        x.Key(QStringLiteral("Return"));
        const QString window = x.WaitForFocus(QStringLiteral("Link Check – ") + name);
        const QString done = QStringLiteral("%1 of %1 checked").arg(count);
        if (window.isEmpty() || !XSession::WaitFor([&] { return Shows(done); }))
            return {};
        return window;
    }

    // Whether an object of pindlo's reads `text` (a label's words hold it), of `role` if given.
    bool Shows(const QString& text, const QString& role = {}) {
        for (const Accessible& object : a11y.Objects()) {
            if (object.name.contains(text) && (role.isEmpty() || object.role == role))
                return true;
        }
        return false;
    }

    // Every object of pindlo's as a screen reader lists it, to tell why a test failed.
    QString Dump() {
        QStringList all;
        for (const Accessible& object : a11y.Objects())
            all << object.role + u':' + object.name + (object.focused ? u"(F)"_s : QString()) +
                       (object.enabled ? QString() : u"(off)"_s);
        return all.join(u" | ");
    }

    static bool InTable(const std::optional<Accessible>& focus) { return focus && focus->role == u"table"; }

    // Presses `key` and waits for the focus to move on from `before`; where it is then.
    std::optional<Accessible> Press(const QString& key, const std::optional<Accessible>& before) {
        x.Key(key);
        std::optional<Accessible> now;
        XSession::WaitFor(
            [&] {
                now = a11y.Focused();
                return now && (!before || now->name != before->name || now->role != before->role);
            },
            5000);
        return now;
    }

    // Presses `key` until the focus is where `wanted` says; false when it never came there.
    bool PressUntil(const QString& key, bool (*wanted)(const std::optional<Accessible>&)) {
        std::optional<Accessible> focus = a11y.Focused();
        for (int press = 0; press < kMostTabs && !wanted(focus); ++press)
            focus = Press(key, focus);
        return wanted(focus);
    }

    AccessibleDesktop a11y; // first: its bus outlives the programs on it
    XSession x;
    TestServer server;
};

bool OnSaveReport(const std::optional<Accessible>& focus) {
    return focus && focus->role == u"push button" && focus->name == u"Save Report…";
}

// From the window's start Tab reaches Save Report through the table; Shift+Tab and Ctrl+Tab
// leave the table again, so that the keyboard is never caught in it.
TEST_F(CheckWindowE2e, TabReachesSaveReportAndNoKeyIsCaughtInTheTable) {
    LinkFolder(QStringLiteral("walk"), 3, "/page/");
    const QString window = CheckFolder(QStringLiteral("walk"), 3);
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();

    std::optional<Accessible> focus = a11y.Focused();
    QStringList walked;
    bool passedTable = false;
    for (int press = 0; press < kMostTabs && !OnSaveReport(focus); ++press) {
        focus = Press(QStringLiteral("Tab"), focus);
        passedTable = passedTable || InTable(focus);
        walked << (focus ? focus->role + u':' + focus->name : QStringLiteral("nothing"));
    }
    ASSERT_TRUE(OnSaveReport(focus)) << walked.join(u" | ").toStdString();
    EXPECT_TRUE(passedTable) << walked.join(u" | ").toStdString();

    // Each pressed in the table, reached back from Save Report with Shift+Tab.
    for (const char* keys : {"shift+Tab", "ctrl+Tab", "ctrl+shift+Tab"}) {
        SCOPED_TRACE(keys);
        ASSERT_TRUE(PressUntil(QStringLiteral("shift+Tab"), InTable));
        focus = Press(QLatin1String(keys), a11y.Focused());
        EXPECT_FALSE(InTable(focus)) << (focus ? focus->role + u':' + focus->name : QString()).toStdString();
    }
}

// Shift+F10 and the Menu key show the row commands; an entry chosen by its key acts on the row.
TEST_F(CheckWindowE2e, TheRowMenuOpensByKeysAndItsEntriesAreChosenByKeys) {
    LinkFolder(QStringLiteral("menu"), 1, "/page/");
    const QString window = CheckFolder(QStringLiteral("menu"), 1);
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
    for (const char* keys : {"shift+F10", "Menu"}) {
        SCOPED_TRACE(keys);
        x.Focus(window);
        ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Link Check – menu")).isEmpty());
        ASSERT_TRUE(PressUntil(QStringLiteral("Tab"), InTable));
        x.Key(QStringLiteral("ctrl+a"));
        x.Key(QLatin1String(keys));
        // The row menu, a popup of its own.
        ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Pindlo")).isEmpty())
            << x.Titles().join(u'|').toStdString();
        x.Key(QStringLiteral("o")); // Open: the link's own window
        ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Link 1")).isEmpty())
            << x.Titles().join(u'|').toStdString();
        x.Key(QStringLiteral("ctrl+w"));
        ASSERT_TRUE(XSession::WaitFor([&] { return !x.Titles().contains(QStringLiteral("Link 1")); }));
    }
}

// Update Address on 20 Moved rows writes 20 files; one Edit ▸ Undo gives every one its bytes back.
TEST_F(CheckWindowE2e, OneUndoTakesBackAnUpdateOfTwentyFiles) {
    const std::map<QString, QByteArray> files = LinkFolder(QStringLiteral("moved"), 20, "/old/");
    const QString window = CheckFolder(QStringLiteral("moved"), 20);
    ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
    ASSERT_TRUE(PressUntil(QStringLiteral("Tab"), InTable));
    x.Key(QStringLiteral("ctrl+a"));
    x.Key(QStringLiteral("alt+u"));
    const auto all = [&](auto&& holds) {
        for (const auto& [path, bytes] : files) {
            if (!holds(Contents(path), bytes))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(XSession::WaitFor([&] {
        return all([](const QByteArray& now, const QByteArray&) { return now.contains("/page/"); });
    })) << Contents(files.begin()->first).toStdString()
        << Dump().toStdString();
    x.Key(QStringLiteral("ctrl+z"));
    EXPECT_TRUE(XSession::WaitFor([&] {
        return all([](const QByteArray& now, const QByteArray& before) { return now == before; });
    })) << Contents(files.begin()->first).toStdString();
}

// An import chosen from the menu and answered by keys, then taken back from Edit ▸ Undo of the
// window it was started in: what it made goes to the trash, the user's own file stays.
TEST_F(CheckWindowE2e, AnImportIsTakenBackFromEditUndo) {
    const QString chosen = x.FilePath(QStringLiteral("chosen"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    WriteFile(chosen + QStringLiteral("/mine.txt"), "mine");
    const QString bookmarks =
        WriteFile(x.FilePath(QStringLiteral("bookmarks.html")),
                  QStringLiteral("<DL><DT><A HREF=\"%1\">One</A><DT><A HREF=\"%2\">Two</A></DL>")
                      .arg(server.Url("/page/1"), server.Url("/page/2"))
                      .toUtf8());
    ASSERT_TRUE(a11y.Start(x)) << "no session bus";
    x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    x.Key(QStringLiteral("alt+f"));
    x.Key(QStringLiteral("i"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Import Bookmarks From")).isEmpty())
        << x.Titles().join(u'|').toStdString();
    x.Type(bookmarks);
    x.Key(QStringLiteral("Return"));
    ASSERT_TRUE(XSession::WaitFor([&] { return Shows(QStringLiteral("Make each bookmark a:")); }));
    x.Key(QStringLiteral("Return")); // a link document, as the choice starts
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Make the Bookmarks' Folders In")).isEmpty())
        << x.Titles().join(u'|').toStdString();
    x.Type(chosen);
    x.Key(QStringLiteral("Return"));
    ASSERT_TRUE(
        XSession::WaitFor([&] { return Shows(QStringLiteral("2 bookmarks in 0 folders were made")); }));
    x.Key(QStringLiteral("Return")); // OK
    ASSERT_TRUE(QFileInfo::exists(chosen + QStringLiteral("/bookmarks/One.html")));

    x.Focus(window);
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Untitled Link")).isEmpty());
    x.Key(QStringLiteral("alt+e"));
    ASSERT_TRUE(
        XSession::WaitFor([&] { return Shows(QStringLiteral("Undo Import (2 files)"), u"menu item"_s); }));
    x.Key(QStringLiteral("u"));
    ASSERT_TRUE(XSession::WaitFor([&] { return Shows(QStringLiteral("The import was taken back")); }));
    x.Key(QStringLiteral("Return"));
    EXPECT_EQ(QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("mine.txt")});
    EXPECT_TRUE(QFileInfo::exists(x.Home() + QStringLiteral("/.local/share/Trash/files/bookmarks/Two.html")));
}

// A page titled with what FAT, Windows and sync services refuse in names: Save suggests a
// portable name, writes it, and the file opens again with its title.
TEST_F(CheckWindowE2e, SaveOfATitleWithForbiddenCharactersWritesAPortableNameThatOpens) {
    x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Untitled Link")).isEmpty());
    x.Type(server.Url("/odd"));
    // The title as the window bar has it (xprop escapes its quotes, so it is told by its start).
    const auto titled = [this] { return x.Titles().filter(QStringLiteral("Either:Or*News")).size() == 1; };
    ASSERT_TRUE(XSession::WaitFor(titled)) << x.Titles().join(u'|').toStdString();
    x.Key(QStringLiteral("ctrl+s"));
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Save Link")).isEmpty());
    x.Key(QStringLiteral("Return")); // the suggested name in the Desktop folder
    QStringList written;
    ASSERT_TRUE(XSession::WaitFor([&] {
        written = QDir(x.DesktopFolder()).entryList(QDir::Files);
        return written.size() == 1;
    }));
    for (const QChar refused : QStringLiteral(":*\"<>|\\?"))
        EXPECT_FALSE(written[0].contains(refused)) << written[0].toStdString();
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("Either"))) << written[0].toStdString();
    EXPECT_TRUE(written[0].endsWith(QStringLiteral(".html"))) << written[0].toStdString();
    const QByteArray saved = Contents(QDir(x.DesktopFolder()).filePath(written[0]));
    EXPECT_TRUE(saved.contains(server.Url("/odd").toUtf8())) << saved.toStdString();

    // Saved, the window is named by its file; closed and opened again, the file gives the same.
    const QString named = QFileInfo(written[0]).completeBaseName();
    ASSERT_FALSE(x.WaitForWindow(named).isEmpty()) << x.Titles().join(u'|').toStdString();
    x.Focus(window);
    ASSERT_FALSE(x.WaitForFocus(named).isEmpty());
    x.Key(QStringLiteral("ctrl+w"));
    ASSERT_TRUE(XSession::WaitFor([&] { return x.Titles().isEmpty(); }))
        << x.Titles().join(u'|').toStdString();
    x.Launch({QDir(x.DesktopFolder()).filePath(written[0])});
    EXPECT_FALSE(x.WaitForWindow(named).isEmpty()) << x.Titles().join(u'|').toStdString();
}

} // namespace
} // namespace pindlo::e2e
