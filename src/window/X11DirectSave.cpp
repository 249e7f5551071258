/*
 * Passes a file name to a drop target and reads its answer through one property on the window that
 * owns the drag's selection. The factory takes Qt's X11 connection and builds a channel on it;
 * Propose() looks up the owner and writes the name there, and Destination() later reads the same
 * property back. Until Propose() has found an owner, reading, answering and cleaning up do
 * nothing. From construction to destruction the channel is also a native event filter, which
 * answers one kind of selection request itself.
 */
#include "X11DirectSave.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace pindlo {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so free() has to release them.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// Waits for the server's reply. The 0 asks it to create an unknown name, so XCB_ATOM_NONE comes
// back only when the request fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr),
                                                  &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Far more than any file URI; a larger property is no answer Pindlo takes.
constexpr uint32_t kLargestDestinationWords = 16 * 1024;

class Channel : public DirectSaveChannel, public QAbstractNativeEventFilter {
public:
    Channel(xcb_connection_t* connection, QByteArray mozUrl)
        : pConnection(connection), pSelection(Atom(connection, "XdndSelection")),
          pProperty(Atom(connection, LinkMimeData::kDirectSave)), pTextType(Atom(connection, "text/plain")),
          pMozUrlType(Atom(connection, "text/x-moz-url")), pMozUrl(std::move(mozUrl)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~Channel() override {
        // The channel may outlive the application object, and then there is no filter left to
        // remove.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        if (pOwner == XCB_WINDOW_NONE)
            return;
        // The window isn't the channel's own and may live on, so the property would stay behind on
        // it.
        xcb_delete_property(pConnection, pOwner, pProperty);
        xcb_flush(pConnection);
    }

    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    void Propose(const QString& name) override {
        if (pSelection == XCB_ATOM_NONE || pProperty == XCB_ATOM_NONE)
            return;
        const XcbReply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(pConnection, xcb_get_selection_owner(pConnection, pSelection),
                                          nullptr),
            &std::free);
        if (!owner || owner->owner == XCB_WINDOW_NONE)
            return;
        // Setting the owner switches on the other methods, so it waits until a real owner is
        // known.
        pOwner = owner->owner;
        pProposed = name.toUtf8();
        // Format 8 counts the length in bytes, not characters: "blå" is three characters but four
        // bytes in UTF-8.
        xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, pOwner, pProperty, pTextType, 8,
                            static_cast<uint32_t>(pProposed.size()), pProposed.constData());
        xcb_flush(pConnection);
    }

    std::optional<QByteArray> Destination() const override {
        if (pOwner == XCB_WINDOW_NONE)
            return std::nullopt;
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(pConnection,
                                   xcb_get_property(pConnection, 0, pOwner, pProperty,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, kLargestDestinationWords),
                                   nullptr),
            &std::free);
        // The limit counts four-byte words, so 16 * 1024 of them are 65536 bytes. Bytes left after
        // that mean a cut-off value, which is refused whole.
        if (!reply || reply->format != 8 || reply->bytes_after != 0)
            return std::nullopt;
        // Copies the bytes, because the reply is freed on return; its data has no terminating
        // zero, hence the explicit length.
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
        // Until the target answers, the property still holds the name Pindlo proposed.
        if (value.isEmpty() || value == pProposed)
            return std::nullopt;
        return value;
    }

    // Answers the drag's requests for text/x-moz-url before Qt does.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override {
        if (eventType != "xcb_generic_event_t" || pOwner == XCB_WINDOW_NONE || pMozUrlType == XCB_ATOM_NONE)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks an event sent by another client: 0x9e and 0x1e both give 30, a
        // selection request.
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            return false;
        const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
        if (request->owner != pOwner || request->selection != pSelection || request->target != pMozUrlType)
            return false;
        // A requestor of the old kind names no property: the target's name serves.
        const xcb_atom_t property = request->property == XCB_ATOM_NONE ? request->target : request->property;
        xcb_change_property(pConnection, XCB_PROP_MODE_REPLACE, request->requestor, property, pMozUrlType, 8,
                            static_cast<uint32_t>(pMozUrl.size()), pMozUrl.constData());
        // Sent after the data is written, since the requestor reads the property once notified.
        // The request's own time, selection and target are echoed so that it can match the answer.
        xcb_selection_notify_event_t notify{};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request->time;
        notify.requestor = request->requestor;
        notify.selection = request->selection;
        notify.target = request->target;
        notify.property = property;
        xcb_send_event(pConnection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        xcb_flush(pConnection);
        // Ends the handling here; otherwise Qt would answer the same request a second time.
        return true;
    }

private:
    xcb_connection_t* pConnection;
    xcb_atom_t pSelection;
    xcb_atom_t pProperty;
    xcb_atom_t pTextType;
    xcb_atom_t pMozUrlType;
    QByteArray pMozUrl;
    xcb_window_t pOwner = XCB_WINDOW_NONE;
    QByteArray pProposed;
};

} // namespace

std::shared_ptr<DirectSaveChannel> X11DirectSaveChannel(const QByteArray& mozUrl) {
    const auto* x11 =
        qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return nullptr;
    return std::make_shared<Channel>(connection, mozUrl);
}

} // namespace pindlo
