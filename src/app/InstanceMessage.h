#pragma once
// The messages a second launch sends to the running instance: "activate" or "open these
// files". A frame is a 4-byte big-endian payload length followed by the payload:
//   "PINDLO/1" | kind byte ('A' activate, 'O' open) | u32 count | count x (u32 length | UTF-8 path)
// Anything else (short, long, foreign, relative paths, bad UTF-8) is not a request.

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace pindlo {

class InstanceMessage {
public:
    struct Request {
        enum class Kind { Activate, Open };
        Kind kind = Kind::Activate;
        QStringList paths; // absolute; empty for Activate, at least one for Open

        bool operator==(const Request&) const = default;
    };

    static constexpr qsizetype kMaxFrameBytes = 1 << 20;
    static constexpr qsizetype kMaxPaths = 1024;
    static constexpr qsizetype kMaxPathBytes = 16 * 1024;

    static Request Activate() { return {Request::Kind::Activate, {}}; }
    static Request Open(const QStringList& absolutePaths) { return {Request::Kind::Open, absolutePaths}; }

    // The whole frame; an empty array when the request cannot be sent (too large, not absolute).
    static QByteArray Encode(const Request& request);
    // The request in one complete frame, or none for anything that is not exactly one valid frame.
    static std::optional<Request> ParseMessage(const QByteArray& frame);

    // How far a receiver has got: the size of the whole frame once its header has arrived,
    // 0 while the header is incomplete, -1 when the announced size is over the cap.
    static qsizetype FrameSize(const QByteArray& received);
};

} // namespace pindlo
