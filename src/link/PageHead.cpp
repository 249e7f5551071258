#include "PageHead.h"

#include "cHtml.h"

namespace pindlo {

TextEncoding PageHead::Encoding(const cHtml& rawHead, bool hasHeaders, const QString& contentType) {
    if (const std::optional<TextEncoding> declared = rawHead.ContentType())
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

} // namespace pindlo
