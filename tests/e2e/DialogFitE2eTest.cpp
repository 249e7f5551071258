// The save dialog and the questions stay on a laptop's screen whatever the page's title: with a
// title of 2,000 characters on a 1280×800 screen, each dialog, and so every button in it, is on
// the screen.
#include "TestServer.h"
#include "XSession.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace pindlo::e2e {
namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;

void ExpectOnScreen(const XSession& x, const QString& id, const char* what) {
    const Geometry shown = x.GeometryOf(id);
    EXPECT_GT(shown.width, 0) << what;
    EXPECT_GE(shown.x, 0) << what;
    EXPECT_GE(shown.y, 0) << what;
    EXPECT_LE(shown.x + shown.width, kScreenWidth) << what << " is " << shown.width << " wide at " << shown.x;
    EXPECT_LE(shown.y + shown.height, kScreenHeight)
        << what << " is " << shown.height << " high at " << shown.y;
}

TEST(DialogFitE2e, ALongTitleKeepsTheSaveDialogAndTheQuestionOnScreen) {
    XSession x(QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight));
    ASSERT_TRUE(x.Ready());
    const QByteArray title = QByteArray("A title of many words ").repeated(91).left(2000);
    test::TestServer server;
    const QByteArray page = QByteArray("<html><head><title>") + title + QByteArray("</title></head></html>");
    server.Page("/long", 200, page.toStdString());
    server.Start();

    x.Launch({server.Url("/long")});
    QString window;
    ASSERT_TRUE(XSession::WaitFor([&] {
        for (const XWindow& shown : x.Windows()) {
            if (shown.title.startsWith(QStringLiteral("A title of many words")))
                window = shown.id;
        }
        return !window.isEmpty();
    })) << x.Titles().join(u'|').toStdString();

    x.Focus(window);
    x.Key(QStringLiteral("ctrl+s"));
    const QString save = x.WaitForFocus(QStringLiteral("Save Link"));
    ASSERT_FALSE(save.isEmpty());
    ExpectOnScreen(x, save, "the save dialog");
    x.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(XSession::WaitFor([&] { return x.WaitForWindow(QStringLiteral("Save Link"), 0).isEmpty(); }));

    // Closing the unsaved link asks first.
    x.Focus(window);
    x.Key(QStringLiteral("ctrl+w"));
    const QString question = x.WaitForFocus(QStringLiteral("Pindlo"));
    ASSERT_FALSE(question.isEmpty()) << x.Titles().join(u'|').toStdString();
    ExpectOnScreen(x, question, "the question");
    x.Key(QStringLiteral("Escape"));
    ASSERT_TRUE(XSession::WaitFor([&] { return x.WaitForWindow(QStringLiteral("Pindlo"), 0).isEmpty(); }));

    // The save dialog, long gone, has kept nothing of the user's in Qt's settings file.
    EXPECT_FALSE(QFileInfo::exists(x.Home() + QStringLiteral("/.config/QtProject.conf")));
}

} // namespace
} // namespace pindlo::e2e
