#pragma once
// A window clock that stands still until the test moves it.

#include "WindowClock.h"

#include <chrono>

namespace pindlo::test {

class ManualClock : public WindowClock {
public:
    std::chrono::milliseconds Now() const override { return pNow; }
    void Advance(std::chrono::milliseconds by) { pNow += by; }

private:
    std::chrono::milliseconds pNow{0};
};

} // namespace pindlo::test
