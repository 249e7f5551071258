#pragma once
// Puts one connection's frames back together into the request a launch sent: parts first, then
// the frame that ends the request. Bounded like the request itself, so a peer that keeps sending
// parts is cut off, not kept.

#include "InstanceMessage.h"

namespace pindlo {

class InstanceAssembly {
public:
    enum class State {
        NeedMore, // a part arrived; the request goes on
        Complete, // the request is whole: Result() holds it
        Invalid,  // not a request: drop the connection
    };

    // Takes the next complete frame.
    State Add(const QByteArray& frame);
    const InstanceMessage::Request& Result() const { return pRequest; }

private:
    InstanceMessage::Request pRequest;
    qsizetype pBytes = 0;
    bool pStarted = false;
    bool pDone = false;
};

} // namespace pindlo
