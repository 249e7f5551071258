#pragma once
// Messages of the X11 start-up notification protocol, sent to the root window of the X server
// the application runs on (nothing on another platform).

#include <QByteArray>

namespace pindlo {

class StartupNotification {
public:
    // Sends `message` ("remove: ID=...") in the protocol's pieces of 20 bytes.
    static void Send(const QByteArray& message);
};

} // namespace pindlo
