/*
 * Keeps one connection to the X server and counts the map events that reach it from the root
 * window. Events queue up from construction on, so a caller runs Drain before starting a program;
 * otherwise earlier maps would count in the next WaitForMaps.
 */
#include "XWindowWatcher.h"

#include <poll.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace pindlo::bench {

XWindowWatcher::XWindowWatcher() {
    pConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(pConnection)) {
        // A failed connection must be freed too, and the destructor does not run when the
        // constructor throws.
        xcb_disconnect(pConnection);
        throw std::runtime_error("no X display (set DISPLAY, e.g. run under Xvfb)");
    }
    pRoot = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    // Without a window manager, top-level windows are the root's children: their map
    // notifications reach whoever selects SubstructureNotify on the root.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(pConnection, pRoot, XCB_CW_EVENT_MASK, &mask);
    // Polling for events does not send buffered requests, so without this the selection could stay
    // unsent.
    xcb_flush(pConnection);
}

XWindowWatcher::~XWindowWatcher() {
    xcb_disconnect(pConnection);
}

void XWindowWatcher::Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(pConnection)) {
        std::free(event);
    }
}

std::optional<std::chrono::steady_clock::time_point>
XWindowWatcher::WaitForMaps(int count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int seen = 0;
    while (true) {
        // Empties xcb's own queue before sleeping, since poll sees only the socket.
        while (xcb_generic_event_t* raw = xcb_poll_for_event(pConnection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, std::free);
            // The top bit marks events sent by another client.
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                continue;
            }
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(raw);
            // Menus and tooltips usually set override_redirect and are not counted. With count 6,
            // the sixth match returns and later events stay queued.
            if (map->event == pRoot && !map->override_redirect && ++seen == count) {
                return std::chrono::steady_clock::now();
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(pConnection)) {
            return std::nullopt;
        }
        pollfd descriptor{xcb_get_file_descriptor(pConnection), POLLIN, 0};
        // The result is not needed: after a timeout, signal or event the loop checks the queue and
        // remaining time again.
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
}

} // namespace pindlo::bench
