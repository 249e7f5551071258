// A check the user waits for: the application keeps running its events, takes no input but
// Escape, and remembers a close that arrived meanwhile.

#include "BlockingCheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace pindlo::test {
namespace {

// Work that runs until stopped (or, failing that, for ten seconds) and says how it ended.
QString UntilStopped(StopSignal* stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stop->Stopped() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return stop->Stopped() ? QStringLiteral("stopped") : QStringLiteral("ran out");
}

void PressKey(QWidget* target, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

TEST(BlockingCheck, ReturnsWhatTheWorkReturnedOnceItHasEnded) {
    BlockingCheck check;
    std::atomic<bool> ran{false};
    const QString result = check.Run([&ran](StopSignal*) {
        ran = true;
        return QStringLiteral("no title");
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, "no title");
    EXPECT_FALSE(check.Stopped());
    EXPECT_FALSE(check.TakeClose());
}

TEST(BlockingCheck, EventsRunAndInputWaitsUntilEscapeStopsTheWork) {
    QLineEdit field;
    field.show();
    BlockingCheck check;
    bool timerRan = false;
    QString typedMeanwhile;
    QTimer::singleShot(0, [&] {
        timerRan = true;
        PressKey(&field, Qt::Key_A, QStringLiteral("a"));
        typedMeanwhile = field.text();
        PressKey(&field, Qt::Key_Escape);
    });

    const QString result = check.Run(UntilStopped);

    EXPECT_TRUE(timerRan) << "the nested loop runs the application's events";
    EXPECT_TRUE(typedMeanwhile.isEmpty()) << "a key other than Escape reaches nothing";
    EXPECT_EQ(result, "stopped");
    EXPECT_TRUE(check.Stopped());
    EXPECT_FALSE(check.TakeClose()) << "Escape is no close";

    // Once the check has ended, input reaches the field again.
    PressKey(&field, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(field.text(), "a");
}

TEST(BlockingCheck, ACloseMeanwhileStopsTheWorkAndIsRememberedOnce) {
    BlockingCheck check;
    QTimer::singleShot(0, [&check] { check.StopForClose(); });

    EXPECT_EQ(check.Run(UntilStopped), "stopped");
    EXPECT_TRUE(check.TakeClose());
    EXPECT_FALSE(check.TakeClose());

    // The next run starts unstopped.
    EXPECT_EQ(
        check.Run([](StopSignal* stop) { return stop->Stopped() ? QString("stopped") : QString("ran"); }),
        "ran");
    EXPECT_FALSE(check.Stopped());
}

TEST(BlockingCheck, ResetForgetsAStopOfTheLastRun) {
    BlockingCheck check;
    QTimer::singleShot(0, [&check] { check.StopForClose(); });
    check.Run(UntilStopped);
    ASSERT_TRUE(check.Stopped());
    check.Reset();
    EXPECT_FALSE(check.Stopped());
}

} // namespace
} // namespace pindlo::test
