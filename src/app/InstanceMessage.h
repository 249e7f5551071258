#pragma once
// The messages a second launch sends to the running instance: "activate" or "open these
// files and addresses". A frame is a 4-byte big-endian payload length followed by the payload:
//   "PINDLO/1" | kind byte ('A' activate, 'O' open) | u32 count | count x (u32 length | UTF-8 entry)
// An entry is an absolute path (it starts with "/") or a web address (it never does); the paths
// come first. Messages with paths only are read as they always were. Anything else (short, long,
// foreign, relative paths, words, addresses before paths, bad UTF-8) is not a request.

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace pindlo {

class InstanceMessage {
public:
    struct Request {
        enum class Kind { Activate, Open };
        Kind kind = Kind::Activate;
        QStringList paths;     // absolute
        QStringList addresses; // web addresses, as given; Open has at least one entry, Activate none

        bool operator==(const Request&) const = default;
    };

    static constexpr qsizetype kMaxFrameBytes = 1 << 20;
    static constexpr qsizetype kMaxPaths = 1024; // paths and addresses together
    static constexpr qsizetype kMaxPathBytes = 16 * 1024;

    static Request Activate() { return {Request::Kind::Activate, {}, {}}; }
    static Request Open(const QStringList& absolutePaths, const QStringList& addresses = {}) {
        return {Request::Kind::Open, absolutePaths, addresses};
    }

    // The whole frame; an empty array when the request cannot be sent (too large, not absolute).
    static QByteArray Encode(const Request& request);
    // The request in one complete frame, or none for anything that is not exactly one valid frame.
    static std::optional<Request> ParseMessage(const QByteArray& frame);

    // How far a receiver has got: the size of the whole frame once its header has arrived,
    // 0 while the header is incomplete, -1 when the announced size is over the cap.
    static qsizetype FrameSize(const QByteArray& received);
};

} // namespace pindlo
