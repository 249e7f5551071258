#pragma once
// The time a link window measures its pauses by: between failed background checks, and before
// the wheel shows for a slow one. The steady clock in the application; a test moves a clock of
// its own by hand, so that it waits for events rather than for time.

#include <chrono>

namespace pindlo {

class WindowClock {
public:
    virtual ~WindowClock() = default;
    // Time since some start; it never goes back.
    virtual std::chrono::milliseconds Now() const;

    // The steady clock, shared: it holds no state.
    static const WindowClock& Steady();
};

} // namespace pindlo
