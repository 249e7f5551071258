/*
 * Merges the frames of one connection, passed to Add in order of arrival, into pRequest. ParsePart
 * checks each frame by itself; the limits and the order that span frames are checked here. After
 * Complete, a further frame is Invalid and leaves pRequest as it was.
 */
#include "InstanceAssembly.h"

namespace pindlo {

InstanceAssembly::State InstanceAssembly::Add(const QByteArray& frame) {
    if (pDone)
        return State::Invalid;
    const std::optional<InstanceMessage::Part> part = InstanceMessage::ParsePart(frame);
    pBytes += frame.size();
    if (!part || pBytes > InstanceMessage::kMaxRequestBytes)
        return State::Invalid;
    const InstanceMessage::Request& next = part->request;
    if (pStarted) {
        // Only an open request has parts; its paths come before all its addresses.
        if (next.kind != InstanceMessage::Request::Kind::Open ||
            (!pRequest.addresses.isEmpty() && !next.paths.isEmpty()))
            return State::Invalid;
        pRequest.paths += next.paths;
        pRequest.addresses += next.addresses;
        // The last frame carries the launch's context.
        pRequest.startupId = next.startupId;
        pRequest.activationToken = next.activationToken;
    } else {
        pRequest = next;
        pStarted = true;
    }
    // ParsePart bounds the entries of one frame; this bounds their sum over the frames.
    if (pRequest.paths.size() + pRequest.addresses.size() > InstanceMessage::kMaxEntries)
        return State::Invalid;
    if (part->more)
        return State::NeedMore;
    pDone = true;
    return State::Complete;
}

} // namespace pindlo
