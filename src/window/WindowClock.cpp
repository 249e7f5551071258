/*
 * Reads the steady clock in whole milliseconds and hands out one shared instance, built on first
 * use.
 */
#include "WindowClock.h"

namespace pindlo {

std::chrono::milliseconds WindowClock::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

const WindowClock& WindowClock::Steady() {
    static const WindowClock steady;
    return steady;
}

} // namespace pindlo
