// The one question a window's entry points ask, for each thing the window can be busy with.

#include "WindowState.h"

#include <gtest/gtest.h>

#include <string>

namespace pindlo::test {
namespace {

// CheckingWhileAsking is two of these at once: a check that runs while the question about closing
// is open.
enum class Doing { Nothing, Checking, WaitingForAnswer, AskingToClose, CheckingWhileAsking, Closed };

// What the window does, whether it is in front, and the five answers expected then. Being in front
// matters to commands only: behind, an idle window refuses them but still takes a drop, a tick or
// a close.
struct Row {
    Doing doing;
    bool inFront;
    WindowAnswer command, drop, saveAndClose, tick, close;
};

constexpr WindowAnswer Y = WindowAnswer::Yes;
constexpr WindowAnswer N = WindowAnswer::No;
// Only closing gets this answer, while a check runs; the other acts get a plain No.
constexpr WindowAnswer After = WindowAnswer::AfterCheck;
constexpr WindowAnswer Gone = WindowAnswer::AlreadyClosed;

// command, drop, save-and-close, tick, close
const Row kRows[] = {
    {Doing::Nothing, true, Y, Y, Y, Y, Y},       {Doing::Nothing, false, N, Y, Y, Y, Y},
    {Doing::Checking, true, N, N, N, N, After},  {Doing::WaitingForAnswer, true, N, N, N, Y, N},
    {Doing::AskingToClose, true, N, N, N, Y, N}, {Doing::CheckingWhileAsking, true, N, N, N, N, After},
    {Doing::Closed, true, N, N, N, N, Gone},     {Doing::Closed, false, N, N, N, N, Gone},
};

// The label names the row in a failure, such as "doing 1 in front" for Checking.
void ExpectAnswers(const WindowState& state, const Row& row) {
    const std::string what =
        "doing " + std::to_string(static_cast<int>(row.doing)) + (row.inFront ? " in front" : " behind");
    EXPECT_EQ(state.May(WindowAct::Command, row.inFront), row.command) << what;
    EXPECT_EQ(state.May(WindowAct::Drop, row.inFront), row.drop) << what;
    EXPECT_EQ(state.May(WindowAct::SaveAndClose, row.inFront), row.saveAndClose) << what;
    EXPECT_EQ(state.May(WindowAct::Tick, row.inFront), row.tick) << what;
    EXPECT_EQ(state.May(WindowAct::Close, row.inFront), row.close) << what;
    EXPECT_EQ(state.Closed(), row.doing == Doing::Closed) << what;
}

TEST(WindowState, EachEntryPointGetsItsAnswerForWhatTheWindowIsDoing) {
    for (const Row& row : kRows) {
        WindowState state;
        switch (row.doing) {
        case Doing::Nothing:
            ExpectAnswers(state, row);
            break;
        case Doing::Checking: {
            // The returned object keeps the state busy for as long as it lives, so it needs a name
            // and the answers must be asked for inside its block.
            const auto checking = state.Checking();
            ExpectAnswers(state, row);
            break;
        }
        case Doing::WaitingForAnswer: {
            const auto waiting = state.WaitingForAnswer();
            ExpectAnswers(state, row);
            break;
        }
        case Doing::AskingToClose: {
            const auto asking = state.AskingToClose();
            ExpectAnswers(state, row);
            break;
        }
        case Doing::CheckingWhileAsking: {
            // With both alive the check decides: a tick gets No and a close AfterCheck, where
            // asking alone gives Yes and No.
            const auto asking = state.AskingToClose();
            const auto checking = state.Checking();
            ExpectAnswers(state, row);
            break;
        }
        case Doing::Closed:
            // Closing has no object that ends it.
            state.MarkClosed();
            ExpectAnswers(state, row);
            break;
        }
    }
}

// Waits nest, so the end of the inner one must not free the window while the outer one lives.
TEST(WindowState, TheWindowIsFreeAgainWhenEveryWaitHasEnded) {
    WindowState state;
    {
        const auto outer = state.WaitingForAnswer();
        { const auto inner = state.WaitingForAnswer(); }
        EXPECT_EQ(state.May(WindowAct::Command, true), WindowAnswer::No) << "one sheet still waits";
        const auto checking = state.Checking();
        // A check begun during the wait turns the answer for closing from No into AfterCheck.
        EXPECT_EQ(state.May(WindowAct::Close, true), WindowAnswer::AfterCheck);
    }
    EXPECT_EQ(state.May(WindowAct::Command, true), WindowAnswer::Yes);
    EXPECT_EQ(state.May(WindowAct::Close, true), WindowAnswer::Yes);
}

} // namespace
} // namespace pindlo::test
