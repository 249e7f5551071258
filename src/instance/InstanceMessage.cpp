/*
 * Turns a launch's request into length-prefixed binary frames and back. A payload holds the magic,
 * a kind byte, an entry count, the entries and, in the last frame only, an optional context. Kind
 * A activates, O ends an open request and P is a part with more to follow. EncodeFrames splits
 * what does not fit one frame; the receiver uses FrameSize to find where a frame ends and
 * ParsePart to read it. Both directions apply the same entry and context checks.
 */
#include "InstanceMessage.h"

#include "TextRules.h"
#include "WebAddress.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>

namespace pindlo {

namespace {

constexpr char kMagic[] = "PINDLO/1";
// Without the terminating zero, so 8 bytes.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr qsizetype kHeaderSize = 4;

// Highest byte first, whatever the machine's own order: 300 becomes 00 00 01 2C.
void AppendU32(QByteArray& out, quint32 value) {
    out.append(static_cast<char>((value >> 24) & 0xFF));
    out.append(static_cast<char>((value >> 16) & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
    out.append(static_cast<char>(value & 0xFF));
}

// Reads the frame front to back; every read says whether the bytes were there.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : pBytes(bytes) {}

    bool AtEnd() const { return pPos == pBytes.size(); }
    qsizetype Left() const { return pBytes.size() - pPos; }

    std::optional<quint32> U32() {
        if (Left() < 4)
            return std::nullopt;
        // Unsigned, so that a byte of 0x80 or more is not sign-extended when widened.
        const auto* p = reinterpret_cast<const unsigned char*>(pBytes.constData() + pPos);
        pPos += 4;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }

    // Comparing with Left() avoids a sum of position and count that could overflow. A failed read
    // leaves the position where it was.
    std::optional<QByteArray> Bytes(qsizetype count) {
        if (count < 0 || Left() < count)
            return std::nullopt;
        QByteArray out = pBytes.mid(pPos, count);
        pPos += count;
        return out;
    }

private:
    // A reference, so the bytes must outlive the reader.
    const QByteArray& pBytes;
    qsizetype pPos = 0;
};

// A relative path would be resolved against the running instance's working directory, not the
// launch's. The limit counts UTF-8 bytes as sent, so "é" counts as two.
bool IsSendablePath(const QString& path) {
    return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(0)) &&
           path.toUtf8().size() <= InstanceMessage::kMaxPathBytes;
}

// An address travels as given, so it must not need trimming to be read back the same.
bool IsSendableAddress(const QString& address) {
    return WebAddress::Is(address) && Trimmed(address) == address &&
           address.toUtf8().size() <= InstanceMessage::kMaxPathBytes;
}

std::optional<QString> DecodeEntry(const QByteArray& utf8) {
    // A leading byte-order mark is part of the name, not something to drop: what is
    // received must be exactly what was sent.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The conversion runs when the result becomes a QString, so the type must stay spelled out:
    // with auto, hasError would be asked before anything was decoded. Stateless also makes a
    // sequence cut off at the end an error.
    QString entry = decoder.decode(utf8);
    if (decoder.hasError())
        return std::nullopt;
    return entry;
}

// The length, the magic, the kind and the count.
constexpr qsizetype kFrameOverhead = kHeaderSize + kMagicSize + 1 + 4;

// The launch's context after the entries of the last frame; nothing when it has none.
QByteArray ContextOf(const InstanceMessage::Request& request) {
    if (request.startupId.isEmpty() && request.activationToken.isEmpty())
        return {};
    // When either text is set both are written, an empty one as length 0, so the reader can tell
    // them apart by position. "ab" and an empty token take 4 + 2 + 4 = 10 bytes.
    QByteArray context;
    for (const QByteArray& text : {request.startupId, request.activationToken}) {
        AppendU32(context, static_cast<quint32>(text.size()));
        context.append(text);
    }
    return context;
}

QByteArray FrameOf(char kind, const QList<QByteArray>& entries, const QByteArray& context = {}) {
    QByteArray payload(kMagic, kMagicSize);
    payload.append(kind);
    AppendU32(payload, static_cast<quint32>(entries.size()));
    for (const QByteArray& entry : entries) {
        AppendU32(payload, static_cast<quint32>(entry.size()));
        payload.append(entry);
    }
    payload.append(context);
    QByteArray frame;
    // The length leaves out its own four bytes: an activation without context has a payload of 8 +
    // 1 + 4 = 13 and a frame of 17.
    AppendU32(frame, static_cast<quint32>(payload.size()));
    frame.append(payload);
    return frame;
}

// One text of the context, or none when it is not one.
std::optional<QByteArray> ContextText(Reader& reader) {
    const std::optional<quint32> length = reader.U32();
    if (!length || *length > quint32(InstanceMessage::kMaxContextBytes))
        return std::nullopt;
    std::optional<QByteArray> text = reader.Bytes(qsizetype(*length));
    if (!text || !InstanceMessage::IsSendableContext(*text))
        return std::nullopt;
    return text;
}

} // namespace

// Accepts the codes 0x21 to 0x7E. Bytes from 0x80 up fail one of the two comparisons whether char
// is signed or not. An empty text passes, as it must, because it stands for a value that is not
// set.
bool InstanceMessage::IsSendableContext(const QByteArray& text) {
    if (text.size() > kMaxContextBytes)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// An empty list means the request was refused; a single bad entry refuses all of it.
QList<QByteArray> InstanceMessage::EncodeFrames(const Request& request) {
    const bool open = request.kind == Request::Kind::Open;
    const qsizetype count = request.paths.size() + request.addresses.size();
    // Refuses an open request with no entries and an activation that has some.
    if (open == (count == 0) || count > kMaxEntries)
        return {};
    if (!IsSendableContext(request.startupId) || !IsSendableContext(request.activationToken))
        return {};
    const QByteArray context = ContextOf(request);
    if (!open)
        return {FrameOf('A', {}, context)};
    QList<QByteArray> entries;
    // Paths go before addresses; ParsePart and InstanceAssembly rely on that order.
    for (const QString& path : request.paths) {
        if (!IsSendablePath(path))
            return {};
        entries << path.toUtf8();
    }
    for (const QString& address : request.addresses) {
        if (!IsSendableAddress(address))
            return {};
        entries << address.toUtf8();
    }
    // As many entries to a frame as fit; every entry fits in a frame of its own.
    QList<QList<QByteArray>> groups(1);
    // Which group will be last is not known yet, so every frame reserves room for the context.
    // With no context, a 20-byte entry takes a new frame from 17 to 41 bytes.
    qsizetype frameSize = kFrameOverhead + context.size();
    qsizetype total = 0;
    for (const QByteArray& entry : entries) {
        const qsizetype size = kHeaderSize + entry.size();
        if (frameSize + size > kMaxFrameBytes) {
            total += frameSize;
            groups.append(QList<QByteArray>());
            frameSize = kFrameOverhead + context.size();
        }
        groups.last() << entry;
        frameSize += size;
    }
    // The reserved context makes this sum at least the bytes really sent, which is what
    // InstanceAssembly counts against the same limit.
    if (total + frameSize > kMaxRequestBytes)
        return {};
    QList<QByteArray> frames;
    // Three groups go out as P, P, O.
    for (qsizetype i = 0; i < groups.size(); ++i)
        frames << (i + 1 < groups.size() ? FrameOf('P', groups.at(i)) : FrameOf('O', groups.at(i), context));
    return frames;
}

// A request that needs several frames gives an empty array too, just like a refused one;
// EncodeFrames handles both cases.
QByteArray InstanceMessage::Encode(const Request& request) {
    const QList<QByteArray> frames = EncodeFrames(request);
    return frames.size() == 1 ? frames.constFirst() : QByteArray();
}

// Answers 0 while the four length bytes are incomplete, -1 for a length over the limit, else the
// whole frame's size, which may exceed what has arrived. 00 00 00 0D gives 17.
qsizetype InstanceMessage::FrameSize(const QByteArray& received) {
    Reader reader(received);
    const std::optional<quint32> length = reader.U32();
    if (!length)
        return 0;
    if (*length > quint32(kMaxFrameBytes - kHeaderSize))
        return -1;
    return kHeaderSize + qsizetype(*length);
}

std::optional<InstanceMessage::Request> InstanceMessage::ParseMessage(const QByteArray& frame) {
    const std::optional<Part> part = ParsePart(frame);
    if (!part || part->more)
        return std::nullopt;
    return part->request;
}

std::optional<InstanceMessage::Part> InstanceMessage::ParsePart(const QByteArray& frame) {
    // An empty frame gets past this, since 0 equals 0, and is refused when the magic cannot be
    // read.
    if (frame.size() > kMaxFrameBytes || FrameSize(frame) != frame.size())
        return std::nullopt;
    Reader reader(frame);
    reader.U32(); // the length, checked above
    const std::optional<QByteArray> magic = reader.Bytes(kMagicSize);
    if (!magic || *magic != QByteArray(kMagic, kMagicSize))
        return std::nullopt;
    const std::optional<QByteArray> kind = reader.Bytes(1);
    if (!kind || (kind->at(0) != 'A' && kind->at(0) != 'O' && kind->at(0) != 'P'))
        return std::nullopt;
    const std::optional<quint32> count = reader.U32();
    if (!count || *count > quint32(kMaxEntries))
        return std::nullopt;

    Part part;
    part.more = kind->at(0) == 'P';
    Request& request = part.request;
    // P counts as Open, since an activation is always a single frame.
    request.kind = kind->at(0) == 'A' ? Request::Kind::Activate : Request::Kind::Open;
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<quint32> length = reader.U32();
        if (!length || *length > quint32(kMaxPathBytes))
            return std::nullopt;
        const std::optional<QByteArray> bytes = reader.Bytes(qsizetype(*length));
        if (!bytes)
            return std::nullopt;
        const std::optional<QString> entry = DecodeEntry(*bytes);
        if (!entry)
            return std::nullopt;
        // The frame does not mark which entries are paths, so the text itself decides. Once an
        // address has been taken, each later entry must pass as an address.
        if (IsSendablePath(*entry) && request.addresses.isEmpty())
            request.paths << *entry;
        else if (IsSendableAddress(*entry))
            request.addresses << *entry;
        else
            return std::nullopt;
    }
    // The launch's context, which only the last frame of a request carries.
    if (!reader.AtEnd()) {
        if (part.more)
            return std::nullopt;
        const std::optional<QByteArray> startupId = ContextText(reader);
        const std::optional<QByteArray> activationToken = startupId ? ContextText(reader) : std::nullopt;
        // The sender leaves the context out when both texts are empty, so two empty texts are
        // refused here.
        if (!activationToken || (startupId->isEmpty() && activationToken->isEmpty()))
            return std::nullopt;
        request.startupId = *startupId;
        request.activationToken = *activationToken;
    }
    const bool open = request.kind == Request::Kind::Open;
    // Refuses leftover bytes, an activation with entries, and an O or P frame without any.
    if (!reader.AtEnd() || open == (request.paths.isEmpty() && request.addresses.isEmpty()))
        return std::nullopt;
    return part;
}

} // namespace pindlo
