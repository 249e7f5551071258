#include "PageHead.h"

#include "cHtml.h"

#include <QLatin1StringView>

namespace pindlo {
namespace {

// Media types whose bodies never hold an HTML head: whole families, then single types.
constexpr QLatin1StringView kNotHtmlFamilies[] = {QLatin1StringView("image/"), QLatin1StringView("audio/"),
                                                  QLatin1StringView("video/"), QLatin1StringView("font/"),
                                                  QLatin1StringView("model/")};
constexpr QLatin1StringView kNotHtmlTypes[] = {QLatin1StringView("application/pdf"),
                                               QLatin1StringView("application/zip"),
                                               QLatin1StringView("application/gzip"),
                                               QLatin1StringView("application/x-gzip"),
                                               QLatin1StringView("application/x-tar"),
                                               QLatin1StringView("application/x-7z-compressed"),
                                               QLatin1StringView("application/vnd.rar"),
                                               QLatin1StringView("application/x-rar-compressed"),
                                               QLatin1StringView("application/x-bzip2"),
                                               QLatin1StringView("application/x-xz"),
                                               QLatin1StringView("application/zstd"),
                                               QLatin1StringView("application/wasm"),
                                               QLatin1StringView("application/x-msdownload"),
                                               QLatin1StringView("application/vnd.debian.binary-package")};

// The first bytes of formats that servers send under any type, often a wrong one.
struct Signature {
    qsizetype offset;
    QByteArrayView bytes;
};
constexpr Signature kNotHtmlSignatures[] = {
    {0, QByteArrayView("%PDF-")},
    {0, QByteArrayView("\x89PNG\r\n\x1a\n")},
    {0, QByteArrayView("GIF87a")},
    {0, QByteArrayView("GIF89a")},
    {0, QByteArrayView("\xff\xd8\xff")},       // JPEG
    {0, QByteArrayView("PK\x03\x04")},         // ZIP and the office formats built on it
    {0, QByteArrayView("\x1f\x8b")},           // gzip
    {0, QByteArrayView("7z\xbc\xaf\x27\x1c")}, // 7-Zip
    {0, QByteArrayView("Rar!\x1a\x07")},       // RAR
    {0, QByteArrayView("\x7f"
                       "ELF")},  // a program
    {0, QByteArrayView("OggS")}, // Ogg audio and video
    {0, QByteArrayView("wOFF")}, // web fonts
    {0, QByteArrayView("wOF2")},
    {0, QByteArrayView("\x1a\x45\xdf\xa3")},                 // Matroska, WebM
    {4, QByteArrayView("ftyp")},                             // MP4, QuickTime, HEIF
    {0, QByteArrayView("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1")}, // old office documents
};

bool HasNotHtmlType(const QString& contentType) {
    const QString type = contentType.section(u';', 0, 0).trimmed().toLower();
    for (const QLatin1StringView family : kNotHtmlFamilies) {
        if (type.startsWith(family))
            return true;
    }
    for (const QLatin1StringView single : kNotHtmlTypes) {
        if (type == single)
            return true;
    }
    return false;
}

bool HasNotHtmlSignature(const QByteArray& start) {
    for (const Signature& signature : kNotHtmlSignatures) {
        if (start.size() >= signature.offset + signature.bytes.size() &&
            QByteArrayView(start).sliced(signature.offset, signature.bytes.size()) == signature.bytes)
            return true;
    }
    return false;
}

} // namespace

TextEncoding PageHead::Encoding(const cHtml& rawHead, bool hasHeaders, const QString& contentType) {
    if (const std::optional<TextEncoding> declared = rawHead.DeclaredEncoding())
        return *declared;
    if (hasHeaders) {
        if (const std::optional<TextEncoding> named = EncodingFromContentType(contentType))
            return *named;
    }
    return TextEncoding::Utf8();
}

bool PageHead::IsReceived(long status, const QString& contentType, const QByteArray& received) {
    if (status != 200)
        return true;
    if (IsPlainlyNotHtml(contentType, received))
        return true;
    // A reading that ended at the end of the head, inside the bytes, is that of every longer page.
    const cHtml rawHead(received, true);
    if (!rawHead.HeadIsComplete())
        return false;
    // Only a prefix whose text cannot change with the bytes still to come is read in the encoding.
    const TextEncoding encoding = Encoding(rawHead, true, contentType);
    const qsizetype end = encoding.ReceivedPrefixEnd(received);
    if (end < 0)
        return false;
    return cHtml(QByteArray::fromRawData(received.constData(), end), encoding, true).HeadIsComplete();
}

bool PageHead::IsPlainlyNotHtml(const QString& contentType, const QByteArray& start) {
    return HasNotHtmlType(contentType) || HasNotHtmlSignature(start);
}

} // namespace pindlo
