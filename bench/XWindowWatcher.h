#pragma once
// Watches the X server for top-level windows being mapped, so a benchmark can tell when a
// program it started has shown its first window without changing that program.

#include <xcb/xcb.h>

#include <chrono>
#include <optional>

namespace pindlo::bench {

class XWindowWatcher {
public:
    XWindowWatcher(); // connects to $DISPLAY; throws std::runtime_error without one
    ~XWindowWatcher();
    XWindowWatcher(const XWindowWatcher&) = delete;
    XWindowWatcher& operator=(const XWindowWatcher&) = delete;

    // Forgets the events seen so far.
    void Drain();
    // Waits until `count` more top-level windows have been mapped; the moment the last one
    // was seen, or none when `limit` passed first.
    std::optional<std::chrono::steady_clock::time_point> WaitForMaps(int count,
                                                                     std::chrono::milliseconds limit);

private:
    xcb_connection_t* pConnection = nullptr;
    xcb_window_t pRoot = 0;
};

} // namespace pindlo::bench
