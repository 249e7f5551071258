// The pauses between failed background checks, measured by a clock the test moves.

#include "CheckBackoff.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pindlo::test {
namespace {

using namespace std::chrono_literals;

TEST(CheckBackoff, EachFailureDoublesThePauseUpToTheLongest) {
    ManualClock clock;
    CheckBackoff backoff(clock);
    EXPECT_TRUE(backoff.MayStart()) << "no failure yet";

    // Doubling 32 s would give 64 s, so the seventh pause is cut to 60 s. The eighth shows that
    // the cap holds.
    const std::chrono::milliseconds pauses[] = {1s, 2s, 4s, 8s, 16s, 32s, 60s, 60s};
    // The clock stops exactly where one pause ends, and the next failure counts from there. In the
    // third pass MayStart() refuses at 3.999 s and agrees at 4 s.
    for (const std::chrono::milliseconds pause : pauses) {
        backoff.Failed();
        clock.Advance(pause - 1ms);
        EXPECT_FALSE(backoff.MayStart()) << pause.count();
        clock.Advance(1ms);
        EXPECT_TRUE(backoff.MayStart()) << pause.count();
    }
}

TEST(CheckBackoff, ANewAddressStartsAtOnceAndWithTheFirstPauseAgain) {
    ManualClock clock;
    CheckBackoff backoff(clock);
    backoff.Failed();
    backoff.Failed();
    ASSERT_FALSE(backoff.MayStart());

    backoff.Reset();
    EXPECT_TRUE(backoff.MayStart());
    backoff.Failed();
    // A count kept across Reset() would make this the third failure, with a pause of four first
    // pauses, and one would not be enough.
    clock.Advance(CheckBackoff::kFirstPause);
    EXPECT_TRUE(backoff.MayStart());
}

TEST(CheckBackoff, TheFirstPauseCanBeSetForTests) {
    ManualClock clock;
    CheckBackoff backoff(clock);
    backoff.SetFirstPauseForTests(10min);
    backoff.Failed();
    clock.Advance(10min - 1ms);
    EXPECT_FALSE(backoff.MayStart());
    clock.Advance(1ms);
    EXPECT_TRUE(backoff.MayStart());
}

} // namespace
} // namespace pindlo::test
