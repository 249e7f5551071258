/*
 * Turns requests into length-prefixed frames and back, with the same entry checks in both
 * directions, so the receiver relies on nothing the sender claims. Encode builds the payload
 * first, because its length has to stand in front of it. A receiver collects bytes until FrameSize
 * gives the size of a whole frame, then passes exactly that many to ParseMessage, which reads them
 * in order and gives up at the first mismatch.
 */
#include "InstanceMessage.h"

#include "TextRules.h"
#include "WebAddress.h"

#include <QDir>
#include <QStringDecoder>

namespace pindlo {

namespace {

constexpr char kMagic[] = "PINDLO/1";
// Leaves out the terminating zero that sizeof counts: 9 - 1 = 8 bytes travel.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr qsizetype kHeaderSize = 4;

// Highest byte first, whatever the machine's own order: 300 is 0x0000012C and goes out as 00 00 01
// 2C.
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
        // Read as unsigned, since a signed char of 0x80 or more would become negative and set the
        // higher bits of the result.
        const auto* p = reinterpret_cast<const unsigned char*>(pBytes.constData() + pPos);
        pPos += 4;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }

    std::optional<QByteArray> Bytes(qsizetype count) {
        // Compared with what is left rather than by adding to the position, so a huge count cannot
        // overflow. A failed read leaves the position where it was.
        if (count < 0 || Left() < count)
            return std::nullopt;
        QByteArray out = pBytes.mid(pPos, count);
        pPos += count;
        return out;
    }

private:
    // Held by reference: the array must outlive the reader.
    const QByteArray& pBytes;
    qsizetype pPos = 0;
};

bool IsSendablePath(const QString& path) {
    // The limit is on encoded bytes, not characters: 6000 characters of three bytes each make
    // 18000, over the 16384 allowed.
    return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(0)) &&
           path.toUtf8().size() <= InstanceMessage::kMaxPathBytes;
}

// An address travels as given, so it must not need trimming to be read back the same.
bool IsSendableAddress(const QString& address) {
    return WebAddress::Is(address) && Trimmed(address) == address &&
           address.toUtf8().size() <= InstanceMessage::kMaxPathBytes;
}

// Stateless decoding also makes a sequence cut off at the end an error, instead of keeping it for
// a later call.
std::optional<QString> DecodeEntry(const QByteArray& utf8) {
    // A leading byte-order mark is part of the name, not something to drop: what is
    // received must be exactly what was sent.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString entry = decoder.decode(utf8);
    if (decoder.hasError())
        return std::nullopt;
    return entry;
}

void AppendEntry(QByteArray& payload, const QString& entry) {
    const QByteArray utf8 = entry.toUtf8();
    AppendU32(payload, static_cast<quint32>(utf8.size()));
    payload.append(utf8);
}

} // namespace

QByteArray InstanceMessage::Encode(const Request& request) {
    const bool open = request.kind == Request::Kind::Open;
    const qsizetype count = request.paths.size() + request.addresses.size();
    // Refuses an Open without entries (true == true) and an Activate with some (false == false).
    if (open == (count == 0) || count > kMaxPaths)
        return {};
    QByteArray payload(kMagic, kMagicSize);
    payload.append(open ? 'O' : 'A');
    AppendU32(payload, static_cast<quint32>(count));
    for (const QString& path : request.paths) {
        if (!IsSendablePath(path))
            return {};
        AppendEntry(payload, path);
    }
    for (const QString& address : request.addresses) {
        if (!IsSendableAddress(address))
            return {};
        AppendEntry(payload, address);
    }
    // The limits on count and entry size do not ensure this one: 1024 entries of 16 KiB would be
    // 16 MiB, while a frame may hold 1 MiB with its header.
    if (payload.size() + kHeaderSize > kMaxFrameBytes)
        return {};
    QByteArray frame;
    AppendU32(frame, static_cast<quint32>(payload.size()));
    frame.append(payload);
    return frame;
}

qsizetype InstanceMessage::FrameSize(const QByteArray& received) {
    Reader reader(received);
    const std::optional<quint32> length = reader.U32();
    if (!length)
        return 0;
    // Checked while still unsigned, so a length with its top bit set is refused rather than
    // turning negative.
    if (*length > quint32(kMaxFrameBytes - kHeaderSize))
        return -1;
    return kHeaderSize + qsizetype(*length);
}

std::optional<InstanceMessage::Request> InstanceMessage::ParseMessage(const QByteArray& frame) {
    // An incomplete header (0) or an oversized length (-1) differs from the real size. An empty
    // frame passes, as both sides are 0, and is turned down when the magic cannot be read.
    if (frame.size() > kMaxFrameBytes || FrameSize(frame) != frame.size())
        return std::nullopt;
    Reader reader(frame);
    reader.U32(); // the length, checked above
    const std::optional<QByteArray> magic = reader.Bytes(kMagicSize);
    if (!magic || *magic != QByteArray(kMagic, kMagicSize))
        return std::nullopt;
    const std::optional<QByteArray> kind = reader.Bytes(1);
    if (!kind || (kind->at(0) != 'A' && kind->at(0) != 'O'))
        return std::nullopt;
    const std::optional<quint32> count = reader.U32();
    if (!count || *count > quint32(kMaxPaths))
        return std::nullopt;

    Request request;
    request.kind = kind->at(0) == 'O' ? Request::Kind::Open : Request::Kind::Activate;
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
        // Once an address has been read, a later path fails this test and, being no address
        // either, ends the parse.
        if (IsSendablePath(*entry) && request.addresses.isEmpty())
            request.paths << *entry;
        else if (IsSendableAddress(*entry))
            request.addresses << *entry;
        else
            return std::nullopt;
    }
    const bool open = request.kind == Request::Kind::Open;
    // Bytes left over inside the announced length, such as a second entry when the count says 1,
    // make the frame invalid.
    if (!reader.AtEnd() || open == (request.paths.isEmpty() && request.addresses.isEmpty()))
        return std::nullopt;
    return request;
}

} // namespace pindlo
