/*
 * Joins the 20-byte pieces of text that X clients send to the root window into whole messages, and
 * lets a caller wait for one of them. The constructor connects and registers on the root window.
 * WaitFor then drains the event queue, hands client messages to Take, and searches the list Take
 * fills. Nothing is read outside WaitFor, so the list grows only during that call.
 */
#include "StartupWatcher.h"

#include <QElapsedTimer>
#include <QThread>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace pindlo::e2e {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

StartupWatcher::StartupWatcher(const QString& display) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        // xcb_connect returns an object even on failure, and it must still be released;
        // pConnection stays null, which Ready() and WaitFor test.
        xcb_disconnect(connection);
        return;
    }
    pConnection = connection;
    pBegin = Atom(pConnection, "_NET_STARTUP_INFO_BEGIN");
    pMore = Atom(pConnection, "_NET_STARTUP_INFO");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(pConnection)).data->root;
    // The protocol's messages go to the clients that listen for property changes on the root.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(pConnection, root, XCB_CW_EVENT_MASK, &mask);
    // Requests are buffered; unflushed, the event mask could reach the server after the first
    // messages were sent.
    xcb_flush(pConnection);
}

StartupWatcher::~StartupWatcher() {
    if (pConnection != nullptr)
        xcb_disconnect(pConnection);
}

void StartupWatcher::Take(const xcb_client_message_event_t& event) {
    if (event.format != 8 || (event.type != pBegin && event.type != pMore))
        return;
    if (event.type == pBegin)
        pPartial.clear();
    const char* data = reinterpret_cast<const char*>(event.data.data8);
    // A piece with no zero byte in its 20 bytes has more to follow: 25 characters come as 20, then
    // 5, which ends the message. Exactly 20 characters need a further piece that starts with zero.
    const size_t length = strnlen(data, 20);
    pPartial.append(data, qsizetype(length));
    if (length < 20) {
        pMessages << pPartial;
        pPartial.clear();
    }
}

bool StartupWatcher::WaitFor(const QByteArray& message, int timeoutMs) {
    if (pConnection == nullptr)
        return false;
    QElapsedTimer timer;
    timer.start();
    do {
        while (xcb_generic_event_t* event = xcb_poll_for_event(pConnection)) {
            // The top bit only marks events sent by another client, so it is masked off before
            // comparing.
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE)
                Take(*reinterpret_cast<const xcb_client_message_event_t*>(event));
            std::free(event);
        }
        if (pMessages.contains(message))
            return true;
        QThread::msleep(20);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

} // namespace pindlo::e2e
