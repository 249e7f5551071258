// A launch from the desktop that the running Pindlo takes over still finishes what the desktop
// shows for it: on X11 its start-up notification is removed, on Wayland the window it brings
// forward is activated with its token.
#include "StartupWatcher.h"
#include "WaylandSession.h"
#include "XSession.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pindlo::e2e {
namespace {

void WriteLink(const QString& path) {
    QFile link(path);
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("<html><head><meta http-equiv=\"refresh\" content=\"0; "
               "url='https://example.com/'\"></head></html>\n");
}

TEST(LaunchFeedback, ALaterLaunchsStartupNotificationIsRemovedOnX11) {
    XSession x;
    ASSERT_TRUE(x.Ready());
    ASSERT_NO_FATAL_FAILURE(WriteLink(QDir(x.Files()).filePath(QStringLiteral("Handed Over.html"))));
    x.Launch({});
    ASSERT_FALSE(x.WaitForWindow(QStringLiteral("Untitled Link")).isEmpty());
    StartupWatcher watcher(x.Display());
    ASSERT_TRUE(watcher.Ready());

    // As a launcher starts a program: the ID in the environment, a busy cursor until it is removed.
    const QString id = QStringLiteral("launcher-42-host-pindlo-0_TIME1234");
    QProcess& later =
        x.Launch({QStringLiteral("Handed Over.html")}, {}, {QStringLiteral("DESKTOP_STARTUP_ID=") + id});
    ASSERT_TRUE(later.waitForFinished(20000));
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_FALSE(x.WaitForWindow(QStringLiteral("Handed Over")).isEmpty());
    EXPECT_TRUE(watcher.WaitFor("remove: ID=" + id.toLatin1(), 10000))
        << "seen: " << QString::fromLatin1(watcher.Messages().join('|')).toStdString();

    // A bare later launch, which only brings a window forward, is finished the same way.
    QProcess& bare = x.Launch({}, {}, {QStringLiteral("DESKTOP_STARTUP_ID=launcher-43_TIME1235")});
    ASSERT_TRUE(bare.waitForFinished(20000));
    EXPECT_TRUE(watcher.WaitFor("remove: ID=launcher-43_TIME1235", 10000))
        << "seen: " << QString::fromLatin1(watcher.Messages().join('|')).toStdString();
}

TEST(LaunchFeedback, ALaterLaunchsWindowIsActivatedWithItsTokenOnWayland) {
    WaylandSession wayland;
    if (!wayland.Ready())
        GTEST_SKIP() << "no Wayland compositor here: " << wayland.Failure().toStdString();
    ASSERT_NO_FATAL_FAILURE(WriteLink(QDir(wayland.Files()).filePath(QStringLiteral("Handed Over.html"))));
    QProcess& first = wayland.Launch({});
    ASSERT_TRUE(wayland.WaitForLog(first, QStringLiteral(".set_title(\"Untitled Link\")")))
        << wayland.Log(first).right(3000).toStdString();
    if (!wayland.Log(first).contains(QStringLiteral("\"xdg_activation_v1\"")))
        GTEST_SKIP() << "the test compositor offers no xdg-activation";

    EXPECT_EQ(wayland.LaunchAndWait({QStringLiteral("Handed Over.html")},
                                    {QStringLiteral("XDG_ACTIVATION_TOKEN=pindlo-test-token")}),
              0);
    EXPECT_TRUE(wayland.WaitForLog(first, QStringLiteral(".activate(\"pindlo-test-token\"")))
        << wayland.Log(first).right(3000).toStdString();
}

} // namespace
} // namespace pindlo::e2e
