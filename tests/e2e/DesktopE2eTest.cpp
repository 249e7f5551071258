// The real pindlo as a Linux desktop user meets it: the desktop's font and language, the command
// line, the keyboard (Alt+E, access keys), and drops from another application.
#include "E2eFiles.h"
#include "ForeignLinkFiles.h"
#include "TestServer.h"
#include "XSession.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace pindlo::e2e {
namespace {

struct Language {
    const char* code;
    const char* untitled;
    const char* label;
    const char* button;
};

const Language kEnglish{"en", "Untitled Link", "Url:", "Save and Close"};
const Language kDanish{"da", "Unavngiven henvisning", "Adresse:", "Gem og luk"};

QStringList In(const Language& language) {
    if (QByteArray(language.code) == "en")
        return {};
    return {QStringLiteral("LANG=da_DK.UTF-8"), QStringLiteral("LC_ALL=da_DK.UTF-8"),
            QStringLiteral("LANGUAGE=da")};
}

// The content area below the menu bar and its visible controls, measured from outside.
struct Layout {
    Geometry content;
    Geometry label;
    Geometry field;
    Geometry button;
};

std::optional<Layout> Measure(const XSession& x, const QString& window) {
    const Geometry frame = x.GeometryOf(window);
    for (const Geometry& content : x.ChildrenOf(window)) {
        if (content.width != frame.width || content.y <= 0 || content.y + content.height != frame.height)
            continue;
        Layout layout{content, {}, {}, {}};
        for (const Geometry& control : x.ChildrenOf(content.id)) {
            if (!control.viewable)
                continue;
            if (control.x == 20)
                layout.label = control;
            else if (control.x + control.width == content.width - 20 && control.y < 30)
                layout.field = control;
            else if (control.x + control.width == content.width - 20)
                layout.button = control;
        }
        if (layout.label.width > 0 && layout.field.width > 0 && layout.button.width > 0)
            return layout;
    }
    return std::nullopt;
}

// A local page titled `title` at `path`, and pindlo started without files in `language`: its
// untitled window, focused ("" when it did not come).
QString UntitledWindowBesidePage(XSession& x, test::TestServer& server, const std::string& path,
                                 const std::string& title, const Language& language = kEnglish) {
    server.Page(path, 200, "<html><head><title>" + title + "</title></head></html>");
    server.Start();
    x.Launch({}, {}, In(language));
    const QString window = x.WaitForWindow(QString::fromUtf8(language.untitled));
    if (!window.isEmpty())
        x.Focus(window);
    return window;
}

// Drags from the middle of the drag source's window onto the lower part of `target`.
void DragOnto(const XSession& x, const QString& source, const QString& target) {
    const QPoint from = x.Position(source) + QPoint(100, 60);
    const Geometry size = x.GeometryOf(target);
    const QPoint to = x.Position(target) + QPoint(size.width / 2, size.height - 30);
    x.Drag(from.x(), from.y(), to.x(), to.y());
}

TEST(DesktopE2e, LayoutFollowsTheDesktopsFontInEnglishAndDanish) {
    for (const Language& language : {kEnglish, kDanish}) {
        for (const int points : {10, 13, 16}) {
            SCOPED_TRACE(std::string(language.code) + " " + std::to_string(points) + " pt");
            XSession x;
            ASSERT_TRUE(x.Ready());
            QStringList environment =
                x.KdeSettings(QStringLiteral("font=DejaVu Sans,%1,-1,5,50,0,0,0,0,0").arg(points)) +
                In(language);
            environment << QStringLiteral("QT_USE_NATIVE_WINDOWS=1");
            x.Launch({}, {}, environment);
            const QString window = x.WaitForWindow(QString::fromUtf8(language.untitled));
            ASSERT_FALSE(window.isEmpty()) << x.Titles().join(u'|').toStdString();
            std::optional<Layout> layout;
            ASSERT_TRUE(XSession::WaitFor([&] { return (layout = Measure(x, window)).has_value(); }));

            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(points);
            const QFontMetrics metrics(font);
            // Every text fits its control; the window grew for it and keeps the arrangement.
            EXPECT_GE(layout->label.width, metrics.horizontalAdvance(QString::fromUtf8(language.label)));
            EXPECT_GE(layout->button.width,
                      metrics.horizontalAdvance(QString::fromUtf8(language.button)) + 8);
            EXPECT_GE(layout->button.height, metrics.height());
            EXPECT_GE(layout->field.height, metrics.height());
            EXPECT_LE(layout->label.x + layout->label.width, layout->field.x);
            EXPECT_GE(layout->button.y, layout->field.y + layout->field.height);
            EXPECT_GE(layout->content.height, 87);
            if (points >= 13) {
                EXPECT_GT(layout->content.height, 87);
            }
            EXPECT_GE(layout->content.width, 587);
        }
    }
}

TEST(DesktopE2e, HelpAndVersionPrintAndNeverReachTheRunningInstance) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty());
    x.Focus(window);
    x.Key(QStringLiteral("ctrl+w")); // no window left: a plain later launch would open one
    ASSERT_TRUE(XSession::WaitFor([&] { return x.Titles().isEmpty(); }));

    const XSession::Ended help = x.LaunchAndRead({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: pindlo [options] [FILE|ADDRESS…]")))
        << help.out.toStdString();
    const XSession::Ended version =
        x.LaunchAndRead({QStringLiteral("--version")}, {QStringLiteral("DISPLAY=")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Pindlo 1."))) << version.out.toStdString();
    const XSession::Ended wrong = x.LaunchAndRead({QStringLiteral("--bogus")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("bogus"))) << wrong.err.toStdString();
    // Without a display too: told before Qt's start-up, which would end the program.
    for (const char* option : {"--bogus", "--help-all"}) {
        const XSession::Ended undisplayed =
            x.LaunchAndRead({QString::fromLatin1(option)}, {QStringLiteral("DISPLAY=")});
        EXPECT_EQ(undisplayed.exitCode, 2) << option << ": " << undisplayed.err.toStdString();
        EXPECT_TRUE(undisplayed.err.contains(QStringLiteral("Usage: pindlo")))
            << undisplayed.err.toStdString();
    }

    // Give a wrongly delivered request time to open its window.
    EXPECT_FALSE(XSession::WaitFor([&] { return !x.Titles().isEmpty(); }, 2000))
        << x.Titles().join(u'|').toStdString();
}

TEST(DesktopE2e, AddressesOnTheCommandLineOpenCheckedWindows) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    test::TestServer server;
    server.Page("/first", 200, "<html><head><title>First Page</title></head></html>");
    server.Page("/second", 200, "<html><head><title>Second Page</title></head></html>");
    server.Start();
    const QString file = QDir(x.Files()).filePath(QStringLiteral("My Link.html"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<html><head><meta http-equiv=\"refresh\" content=\"0; "
                  "url='https://example.com/'\"></head></html>\n");
    }

    x.Launch({server.Url("/first")});
    // The address is the link's, as if typed: checked, titled, not saved; no untitled window.
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("First Page*")).isEmpty())
        << x.Titles().join(u'|').toStdString();
    EXPECT_EQ(x.Titles(), QStringList({QStringLiteral("First Page*")}));

    // A later launch, as a desktop passes things with %U: an address and a file: URL.
    EXPECT_EQ(x.LaunchAndWait({server.Url("/second"), QUrl::fromLocalFile(file).toString()}), 0);
    const QStringList expected = {QStringLiteral("First Page*"), QStringLiteral("My Link"),
                                  QStringLiteral("Second Page*")};
    EXPECT_TRUE(XSession::WaitFor([&] { return x.Titles() == expected; }))
        << x.Titles().join(u'|').toStdString();
}

TEST(DesktopE2e, EditMenuOpenedWithAltEActsOnTheSelection) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    test::TestServer server;
    ASSERT_FALSE(UntitledWindowBesidePage(x, server, "/page", "Local Page").isEmpty());
    x.Type(server.Url("/page"));
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Local Page*")).isEmpty());

    x.Key(QStringLiteral("shift+Home")); // select the address
    x.Key(QStringLiteral("alt+e"));
    x.Key(QStringLiteral("t")); // Cu&t: the field is empty, the link untitled again
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty())
        << x.Titles().join(u'|').toStdString();
    x.Key(QStringLiteral("alt+e"));
    x.Key(QStringLiteral("p")); // &Paste: the address is back
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Local Page*")).isEmpty())
        << x.Titles().join(u'|').toStdString();
}

TEST(DesktopE2e, AccessKeysReachTheFieldAndTheButtonInEnglishAndDanish) {
    for (const Language& language : {kEnglish, kDanish}) {
        SCOPED_TRACE(language.code);
        XSession x;
        ASSERT_TRUE(x.Ready());
        test::TestServer server;
        ASSERT_FALSE(UntitledWindowBesidePage(x, server, "/page", "Local Page", language).isEmpty());
        x.Type(server.Url("/pag"));
        x.Key(QStringLiteral("Tab")); // to the button
        const bool english = QByteArray(language.code) == "en";
        x.Key(english ? QStringLiteral("alt+u") : QStringLiteral("alt+a")); // back to the field
        x.Key(QStringLiteral("End"));
        x.Type(QStringLiteral("e"));
        ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Local Page*")).isEmpty())
            << x.Titles().join(u'|').toStdString();
        x.Key(english ? QStringLiteral("alt+s") : QStringLiteral("alt+g")); // "Save and Close"
        EXPECT_FALSE(x.WaitForWindow(english ? QStringLiteral("Save Link") : QStringLiteral("Gem henvisning"))
                         .isEmpty())
            << x.Titles().join(u'|').toStdString();
    }
}

// By keyboard alone: File ▸ Close by its access key, then the question's Don't Save by its own.
TEST(DesktopE2e, MenuEntriesAndTheQuestionsButtonsAnswerTheirAccessKeys) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    test::TestServer server;
    ASSERT_FALSE(UntitledWindowBesidePage(x, server, "/page", "Local Page").isEmpty());
    x.Type(server.Url("/page"));
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Local Page*")).isEmpty());

    x.Key(QStringLiteral("alt+f"));
    x.Key(QStringLiteral("c")); // Close
    ASSERT_FALSE(x.WaitForFocus(QStringLiteral("Pindlo")).isEmpty()) << x.Titles().join(u'|').toStdString();
    x.Key(QStringLiteral("alt+d")); // Don't Save
    EXPECT_TRUE(XSession::WaitFor([&] { return x.Titles().isEmpty(); }))
        << x.Titles().join(u'|').toStdString();
    EXPECT_TRUE(QDir(x.DesktopFolder()).isEmpty());
}

// A name that is no file is told, naming it, instead of showing an empty window.
TEST(DesktopE2e, AFileThatIsNotThereIsToldByName) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    x.Launch({QStringLiteral("typo.webloc")});
    const QString message = x.WaitForWindow(QStringLiteral("Pindlo"));
    ASSERT_FALSE(message.isEmpty()) << x.Titles().join(u'|').toStdString();
    EXPECT_EQ(x.Titles(), QStringList{QStringLiteral("Pindlo")});
    x.Focus(message);
    x.Key(QStringLiteral("Return"));
    // Then the new document a bare start shows: Pindlo is never left running without a window.
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty())
        << x.Titles().join(u'|').toStdString();
}

TEST(DesktopE2e, ALinkDroppedFromAnotherApplicationBecomesTheAddress) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    test::TestServer server;
    const QString window = UntitledWindowBesidePage(x, server, "/dropped", "Dropped Page");
    ASSERT_FALSE(window.isEmpty());
    x.Start(QStringLiteral(DRAG_SOURCE_BINARY), {QStringLiteral("--urls"), server.Url("/dropped")});
    const QString source = x.WaitForAnyWindow(QStringLiteral("Drag source"));
    ASSERT_FALSE(source.isEmpty());

    DragOnto(x, source, window);
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Dropped Page*")).isEmpty())
        << x.Titles().join(u'|').toStdString();
}

TEST(DesktopE2e, BinaryWeblocAndLinkEntryDroppedFromAFileManagerOpen) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    test::TestServer server;
    const QString window = UntitledWindowBesidePage(x, server, "/unused", "Unused");
    ASSERT_FALSE(window.isEmpty());
    const auto write = [&x](const QString& name, const QByteArray& bytes) {
        return QUrl::fromLocalFile(WriteFile(x.FilePath(name), bytes)).toString();
    };
    // Addresses nobody answers, so the windows keep the titles the files gave them.
    const QString webloc = write(QStringLiteral("From a Mac.webloc"),
                                 test::BinaryPropertyList(test::XmlPropertyList(
                                     "<key>URL</key><string>http://127.0.0.1:1/mac</string>")));
    const QString entry =
        write(QStringLiteral("entry.desktop"),
              test::DesktopEntryFile({{"Type", nullptr, QStringLiteral("Link")},
                                      {"Name", nullptr, QStringLiteral("Dropped entry")},
                                      {"URL", nullptr, QStringLiteral("http://127.0.0.1:1/kde")}}));
    x.Start(QStringLiteral(DRAG_SOURCE_BINARY), {QStringLiteral("--urls"), webloc, entry});
    const QString source = x.WaitForAnyWindow(QStringLiteral("Drag source"));
    ASSERT_FALSE(source.isEmpty());

    DragOnto(x, source, window);
    // Each shortcut is its own saved document; the untouched untitled window made way for them.
    const QStringList expected = {QStringLiteral("Dropped entry"), QStringLiteral("From a Mac")};
    EXPECT_TRUE(XSession::WaitFor([&] { return x.Titles() == expected; }))
        << x.Titles().join(u'|').toStdString();
}

} // namespace
} // namespace pindlo::e2e
