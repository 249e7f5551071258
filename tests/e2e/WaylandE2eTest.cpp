// Pindlo on a Wayland compositor (headless Weston), natively through Qt's Wayland platform: its
// window is mapped by the compositor, and later launches hand their requests to the first one.
#include "WaylandSession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace pindlo::e2e {
namespace {

class PindloWayland : public ::testing::Test {
protected:
    void SetUp() override {
        if (!wayland.Ready())
            GTEST_SKIP() << "no Wayland compositor here: " << wayland.Failure().toStdString();
    }

    // The compositor has configured the toplevel titled `title` and shows a surface on its output.
    bool WindowAppears(QProcess& pindlo, const QString& title) {
        return wayland.WaitForLog(pindlo, QStringLiteral("xdg_toplevel@")) &&
               wayland.WaitForLog(pindlo, QStringLiteral(".set_title(\"%1\")").arg(title)) &&
               wayland.WaitForLog(pindlo, QStringLiteral(".configure(")) &&
               wayland.WaitForLog(pindlo, QStringLiteral(".enter(wl_output@"));
    }

    WaylandSession wayland;
};

TEST_F(PindloWayland, TheWindowAppearsOnTheCompositor) {
    QProcess& pindlo = wayland.Launch({});
    EXPECT_TRUE(WindowAppears(pindlo, QStringLiteral("Untitled Link")))
        << wayland.Log(pindlo).right(3000).toStdString();
    // The compositor knows the window by the desktop entry's id.
    EXPECT_TRUE(wayland.Log(pindlo).contains(QStringLiteral(".set_app_id(\"dk.pindlo.pindlo\")")));
    EXPECT_EQ(pindlo.state(), QProcess::Running);
}

TEST_F(PindloWayland, ALaterLaunchHandsItsFileToTheFirstWhichAsksToBeActivated) {
    QFile link(QDir(wayland.Files()).filePath(QStringLiteral("First Link.html")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("<html><head><meta http-equiv=\"refresh\" content=\"0; "
               "url='https://example.com/'\"></head></html>\n");
    link.close();

    QProcess& first = wayland.Launch({});
    ASSERT_TRUE(WindowAppears(first, QStringLiteral("Untitled Link")))
        << wayland.Log(first).right(3000).toStdString();

    EXPECT_EQ(wayland.LaunchAndWait({QStringLiteral("First Link.html")}), 0);
    EXPECT_TRUE(wayland.WaitForLog(first, QStringLiteral(".set_title(\"First Link\")")))
        << wayland.Log(first).right(3000).toStdString();

    // A bare launch: the first brings its window forward. Where the compositor offers
    // xdg-activation the window asks through it; where it does not, nothing breaks.
    const qsizetype before = wayland.Log(first).size();
    EXPECT_EQ(wayland.LaunchAndWait({}), 0);
    if (wayland.Log(first).contains(QStringLiteral("\"xdg_activation_v1\""))) {
        EXPECT_TRUE(wayland.WaitForLog(first, QStringLiteral("xdg_activation_v1@")));
        EXPECT_TRUE(wayland.Log(first).mid(before).contains(QStringLiteral(".activate(")));
    }
    QThread::msleep(500);
    EXPECT_EQ(first.state(), QProcess::Running);
    static const QRegularExpression closed(QStringLiteral("xdg_toplevel@\\d+\\.destroy\\(\\)"));
    EXPECT_FALSE(wayland.Log(first).mid(before).contains(closed)) << "a window went away";
}

} // namespace
} // namespace pindlo::e2e
