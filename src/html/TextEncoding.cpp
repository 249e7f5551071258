#include "TextEncoding.h"

#include "TextRules.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <QHash>
#include <QStringDecoder>

#include <memory>
#include <vector>

namespace pindlo {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(const char* icuName) {
    UErrorCode error = U_ZERO_ERROR;
    Converter converter(ucnv_open(icuName, &error));
    if (U_FAILURE(error)) {
        return nullptr;
    }
    return converter;
}

// ICU's own substitute for an unmappable single byte is U+001A; the web wants U+FFFD everywhere.
void WriteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                               UConverterCallbackReason reason, UErrorCode* error) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) {
        return;
    }
    static const UChar kReplacement = 0xFFFD;
    *error = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
}

const char* StandardName(const char* icuName, const char* standard) {
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getStandardName(icuName, standard, &error);
    return U_FAILURE(error) ? nullptr : name;
}

struct KnownEncoding {
    QString icuName;
    QString internetName;
};

// ICU's converters in ICU's order, and for each case-folded internet name the last one bearing it.
struct KnownEncodings {
    std::vector<KnownEncoding> list;
    QHash<QString, qsizetype> lastByName;

    KnownEncodings() {
        const int32_t count = ucnv_countAvailable();
        for (int32_t i = 0; i < count; ++i) {
            const char* icuName = ucnv_getAvailableName(i);
            const char* internetName = StandardName(icuName, "MIME");
            if (internetName == nullptr || *internetName == '\0') {
                internetName = StandardName(icuName, "IANA");
            }
            if (internetName == nullptr || *internetName == '\0') {
                continue;
            }
            list.push_back({QString::fromLatin1(icuName), QString::fromLatin1(internetName)});
            lastByName.insert(list.back().internetName.toCaseFolded(), qsizetype(list.size()) - 1);
        }
    }
};

const KnownEncodings& Known() {
    static const KnownEncodings known; // built once, thread-safely
    return known;
}

// Browsers read these labels as windows-1252: real pages use its quotes and dashes in 0x80-0x9F.
bool ReadAsWindows1252(const QString& internetName) {
    return Equal(internetName, u"ISO-8859-1") || Equal(internetName, u"US-ASCII");
}

// Decodes as QString::fromUtf8 does: a leading byte-order mark is dropped, and a sequence cut off
// at the end is replaced like any other invalid one.
QStringDecoder Utf8Decoder() {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
}

} // namespace

TextEncoding::TextEncoding(QString icuName, QString internetName)
    : pIcuName(std::move(icuName)), pInternetName(std::move(internetName)) {}

TextEncoding TextEncoding::Utf8() {
    return TextEncoding(QStringLiteral("UTF-8"), QStringLiteral("UTF-8"));
}

std::optional<TextEncoding> TextEncoding::FromInternetName(QStringView name) {
    const KnownEncodings& known = Known();
    const auto found = known.lastByName.constFind(name.toString().toCaseFolded());
    if (found == known.lastByName.cend()) {
        return std::nullopt;
    }
    const KnownEncoding& encoding = known.list[std::size_t(*found)];
    return TextEncoding(encoding.icuName, encoding.internetName);
}

QString TextEncoding::DecodeUtf8(const QByteArray& bytes) {
    // Qt's decoder drops exactly one leading byte-order mark itself; a second one is text.
    return QString::fromUtf8(bytes);
}

QByteArray TextEncoding::ConverterName() const {
    return ReadAsWindows1252(pInternetName) ? QByteArray("windows-1252") : pIcuName.toLatin1();
}

qsizetype TextEncoding::PrefixEnd(QByteArrayView bytes, qsizetype atLeast) const {
    if (atLeast >= bytes.size()) {
        return bytes.size();
    }
    if (atLeast <= 0) {
        return 0;
    }
    if (pIcuName == u"UTF-8") {
        // After an ASCII byte the decoder has finished every earlier sequence, valid or not.
        qsizetype end = atLeast;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end - 1]) >= 0x80) {
            ++end;
        }
        return end;
    }
    return IsSingleByte() ? atLeast : bytes.size();
}

qsizetype TextEncoding::ReceivedPrefixEnd(QByteArrayView received) const {
    if (pIcuName == u"UTF-8") {
        qsizetype end = received.size();
        while (end > 0 && static_cast<unsigned char>(received[end - 1]) >= 0x80) {
            --end;
        }
        return end;
    }
    return IsSingleByte() ? received.size() : -1;
}

bool TextEncoding::IsSingleByte() const {
    // One byte, one character, no state.
    const Converter converter = OpenConverter(ConverterName().constData());
    if (!converter) {
        return false;
    }
    const UConverterType type = ucnv_getType(converter.get());
    return type == UCNV_SBCS || type == UCNV_LATIN_1 || type == UCNV_US_ASCII;
}

qsizetype TextEncoding::DecodesInto(qsizetype byteCount) const {
    if (pIcuName != u"UTF-8") {
        return 0;
    }
    return Utf8Decoder().requiredSpace(byteCount);
}

qsizetype TextEncoding::DecodeInto(QByteArrayView bytes, char16_t* out, qsizetype room) const {
    if (pIcuName != u"UTF-8") {
        return -1;
    }
    QStringDecoder decoder = Utf8Decoder();
    if (room < decoder.requiredSpace(bytes.size())) {
        return -1;
    }
    QChar* const start = reinterpret_cast<QChar*>(out);
    return decoder.appendToBuffer(start, bytes) - start;
}

QString TextEncoding::Decode(QByteArrayView bytes) const {
    if (bytes.isEmpty()) {
        return QString();
    }
    if (pIcuName == u"UTF-8") {
        return QString::fromUtf8(bytes); // Qt's decoder is fast and also replaces invalid bytes by U+FFFD
    }
    Converter converter = OpenConverter(ConverterName().constData());
    if (!converter) {
        return QString::fromLatin1(bytes); // cannot happen for a converter ICU listed itself
    }
    UErrorCode error = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), WriteReplacementCharacter, nullptr, nullptr, nullptr, &error);

    // Most encodings need at most two UTF-16 units per byte; the loop grows the buffer for the rest.
    QString text(2 * bytes.size() + 16, Qt::Uninitialized);
    const char* source = bytes.data();
    const char* sourceEnd = source + bytes.size();
    qsizetype written = 0;
    for (;;) {
        UChar* targetStart = reinterpret_cast<UChar*>(text.data()) + written;
        UChar* target = targetStart;
        UChar* targetEnd = reinterpret_cast<UChar*>(text.data()) + text.size();
        error = U_ZERO_ERROR;
        ucnv_toUnicode(converter.get(), &target, targetEnd, &source, sourceEnd, nullptr, true, &error);
        written += target - targetStart;
        if (error != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        text.resize(text.size() * 2);
    }
    text.truncate(written);
    return text;
}

} // namespace pindlo
