#pragma once
// The messages a second launch sends to the running instance: "activate" or "open these
// files and addresses". A frame is a 4-byte big-endian payload length followed by the payload:
//   "PINDLO/1" | kind byte | u32 count | count x (u32 length | UTF-8 entry)
// The kind is 'A' (activate), 'O' (open) or 'P' (part of an open request: more frames follow on
// the same connection, the last one an 'O'). An open request too large for one frame goes as
// parts, so a launch is never too large to hand over. An entry is an absolute path (it starts
// with "/") or a web address (it never does); the paths come first, across all parts. Messages
// with paths only are read as they always were. The last frame ('A' or 'O') may end in the
// launch's context: u32 length | start-up ID, u32 length | activation token, both printable ASCII
// without blanks; a launch with neither sends no context, so its frames are those older Pindlos
// send. Anything else (short, long, foreign, relative paths, words, addresses before paths, bad
// UTF-8) is not a request.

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
        // What the launcher gave the launch, for finishing its start-up feedback: the X11
        // start-up ID (DESKTOP_STARTUP_ID) and the Wayland activation token (XDG_ACTIVATION_TOKEN).
        QByteArray startupId;
        QByteArray activationToken;

        bool operator==(const Request&) const = default;
    };

    // What one frame may hold.
    static constexpr qsizetype kMaxFrameBytes = 1 << 20;
    // One entry: a command-line argument is at most 128 KiB on Linux, and a relative one grows by
    // the working folder.
    static constexpr qsizetype kMaxPathBytes = 256 * 1024;
    // What one request may hold in all its frames: far more windows than anyone opens at once,
    // and few enough that a launch cannot make the running instance hold much.
    static constexpr qsizetype kMaxEntries = 2000; // paths and addresses together
    static constexpr qsizetype kMaxRequestBytes = 16 << 20;
    // A start-up ID or an activation token is a short text; anything longer is not sent.
    static constexpr qsizetype kMaxContextBytes = 4096;

    static Request Activate() { return {Request::Kind::Activate, {}, {}, {}, {}}; }
    static Request Open(const QStringList& absolutePaths, const QStringList& addresses = {}) {
        return {Request::Kind::Open, absolutePaths, addresses, {}, {}};
    }
    // Whether `text` can travel as a start-up ID or activation token: printable ASCII without
    // blanks, at most kMaxContextBytes long.
    static bool IsSendableContext(const QByteArray& text);

    // One frame of a request: its entries, and whether more frames follow.
    struct Part {
        Request request;
        bool more = false;
    };

    // The request in one frame; an empty array when it cannot be sent in one (too large, not absolute).
    static QByteArray Encode(const Request& request);
    // The request in as many frames as it needs, in order; none when it cannot be sent at all
    // (not absolute, more than kMaxEntries entries or kMaxRequestBytes bytes).
    static QList<QByteArray> EncodeFrames(const Request& request);
    // The request in one complete frame, or none for anything that is not exactly one valid frame.
    static std::optional<Request> ParseMessage(const QByteArray& frame);
    // One frame of a request, a part ('P') or a whole one; none for anything else.
    static std::optional<Part> ParsePart(const QByteArray& frame);

    // How far a receiver has got: the size of the whole frame once its header has arrived,
    // 0 while the header is incomplete, -1 when the announced size is over the cap.
    static qsizetype FrameSize(const QByteArray& received);
};

} // namespace pindlo
