/*
 * Splits a message into X11 client messages for the root window, sent over Qt's own connection.
 * Without an X11 connection or the two atoms nothing is sent. The first piece's type differs from
 * that of the rest, so their order matters.
 */
#include "StartupNotification.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace pindlo {

namespace {

constexpr int kPieceBytes = 20;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // With 0 the server creates an atom it does not know. The reply is released with free(), and a
    // failed request gives XCB_ATOM_NONE.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

void StartupNotification::Send(const QByteArray& message) {
    const auto* x11 =
        qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t begin = Atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = Atom(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return;

    // The message ends with its NUL byte; the first piece says where a message begins.
    const QByteArray bytes = message + '\0';
    for (qsizetype sent = 0; sent < bytes.size(); sent += kPieceBytes) {
        // Zeroed for each piece, so the unused end of the last one holds NUL bytes.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? begin : more;
        // A message of 45 bytes and its NUL goes as 20, 20 and 6.
        const qsizetype count = std::min<qsizetype>(kPieceBytes, bytes.size() - sent);
        std::memcpy(event.data.data8, bytes.constData() + sent, size_t(count));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    // xcb queues requests; without the flush they could stay unsent.
    xcb_flush(connection);
}

} // namespace pindlo
