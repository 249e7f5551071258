#pragma once
// How long the background check of one address waits after it failed: 1, 2, 4 ... up to 60
// seconds, so a page that never yields a title is not fetched again twice a second for as long
// as its window is open. A failure that the next check would only repeat at a cost to the
// server (a redirection loop, a page whose head never comes) waits the longest pause at once.
// A new address starts again without a pause.

#include "WindowClock.h"

#include <chrono>

namespace pindlo {

class CheckBackoff {
public:
    static constexpr std::chrono::milliseconds kFirstPause{1000};
    static constexpr std::chrono::milliseconds kLongestPause{60000};

    // The pauses are measured by `clock`, which outlives the back-off.
    explicit CheckBackoff(const WindowClock& clock = WindowClock::Steady()) : pClock(&clock) {}

    // Whether a background check may start now: no failure since the last reset, or the pause
    // after the last one has passed.
    bool MayStart() const;
    // The background check of the current address failed: the next one waits twice as long as
    // the last pause (the first pause after the first failure), or the longest pause when the
    // failure is `lasting`.
    void Failed(bool lasting = false);
    // The address changed: its first check starts at once.
    void Reset();

    // Tests only: the first pause (the later ones double it, up to the same longest pause).
    void SetFirstPauseForTests(std::chrono::milliseconds pause) { pFirstPause = pause; }

private:
    const WindowClock* pClock;
    std::chrono::milliseconds pFirstPause = kFirstPause;
    std::chrono::milliseconds pPause{0};
    std::chrono::milliseconds pNextStart{0}; // on pClock; none before the first failure
};

} // namespace pindlo
