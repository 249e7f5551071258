#pragma once
// How a link window keeps time: how often its background tick comes, and the clock it measures
// its pauses by. The application uses the defaults; a test gives quick ticks and a clock it
// moves itself.

#include "WindowClock.h"

#include <chrono>

namespace pindlo {

struct WindowTiming {
    std::chrono::milliseconds tick{500};
    const WindowClock* clock = &WindowClock::Steady(); // outlives the window
};

} // namespace pindlo
