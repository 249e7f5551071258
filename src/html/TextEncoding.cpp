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

// The labels browsers know for each encoding (the WHATWG Encoding Standard), the encoding's own
// name first. A page read for its declaration cannot be UTF-16, so its labels read as UTF-8, and
// x-user-defined as windows-1252, as the HTML standard reads a declaration. The labels that
// browsers decode as no text at all (ISO-2022-KR and -CN, HZ) are left out: such a page gives
// no declaration.
struct WebEncoding {
    const char* name;   // its internet name, as FromInternetName knows it
    const char* labels; // lower case, separated by one space
};
constexpr WebEncoding kWebEncodings[] = {
    {"UTF-8", "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8 "
              "unicodefffe utf-16be csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {"IBM866", "866 cp866 csibm866 ibm866"},
    {"ISO-8859-2",
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {"ISO-8859-3",
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {"ISO-8859-4",
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {"ISO-8859-5", "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 "
                   "iso_8859-5:1988"},
    {"ISO-8859-6",
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e "
     "iso-8859-6-i iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {"ISO-8859-7", "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 "
                   "iso_8859-7 iso_8859-7:1987 sun_eu_greek"},
    {"ISO-8859-8",
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 "
     "iso_8859-8 iso_8859-8:1988 visual"},
    {"ISO-8859-8-I", "csiso88598i iso-8859-8-i logical"},
    {"ISO-8859-10", "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {"ISO-8859-13", "iso-8859-13 iso8859-13 iso885913"},
    {"ISO-8859-14", "iso-8859-14 iso8859-14 iso885914"},
    {"ISO-8859-15", "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {"ISO-8859-16", "iso-8859-16"},
    {"KOI8-R", "cskoi8r koi koi8 koi8-r koi8_r"},
    {"KOI8-U", "koi8-ru koi8-u"},
    {"macintosh", "csmacintosh mac macintosh x-mac-roman"},
    {"windows-874", "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {"windows-1250", "cp1250 windows-1250 x-cp1250"},
    {"windows-1251", "cp1251 windows-1251 x-cp1251"},
    {"windows-1252", "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 "
                     "iso88591 iso_8859-1 iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252 "
                     "x-user-defined"},
    {"windows-1253", "cp1253 windows-1253 x-cp1253"},
    {"windows-1254", "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 "
                     "l5 latin5 windows-1254 x-cp1254"},
    {"windows-1255", "cp1255 windows-1255 x-cp1255"},
    {"windows-1256", "cp1256 windows-1256 x-cp1256"},
    {"windows-1257", "cp1257 windows-1257 x-cp1257"},
    {"windows-1258", "cp1258 windows-1258 x-cp1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic x-mac-ukrainian"},
    {"GBK", "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {"gb18030", "gb18030"},
    {"Big5", "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {"EUC-JP", "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {"ISO-2022-JP", "csiso2022jp iso-2022-jp"},
    {"Shift_JIS", "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {"windows-949", "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 "
                    "ksc_5601 windows-949"},
};

// Whether `label`, lower case, is one of the space-separated `labels`.
bool IsOneOf(const QString& label, QLatin1StringView labels) {
    for (qsizetype start = 0; start < labels.size();) {
        qsizetype end = labels.indexOf(u' ', start);
        if (end < 0)
            end = labels.size();
        if (labels.sliced(start, end - start) == label)
            return true;
        start = end + 1;
    }
    return false;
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

std::optional<TextEncoding> TextEncoding::FromWebLabel(QStringView label) {
    // Browsers take the label trimmed of ASCII white space and compare it in ASCII lower case.
    QString key = Trimmed(label);
    for (QChar& c : key) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    if (key.isEmpty())
        return std::nullopt;
    for (const WebEncoding& encoding : kWebEncodings) {
        if (IsOneOf(key, QLatin1StringView(encoding.labels)))
            return FromConverterName(QLatin1StringView(encoding.name));
    }
    return std::nullopt;
}

std::optional<TextEncoding> TextEncoding::FromConverterName(QLatin1StringView name) {
    if (name == QLatin1StringView("UTF-8"))
        return Utf8();
    if (std::optional<TextEncoding> known = FromInternetName(QString(name)))
        return known;
    // Some names are only one of a converter's aliases: ICU opens it by any of them.
    if (!OpenConverter(QByteArray(name.data(), name.size()).constData()))
        return std::nullopt;
    return TextEncoding(QString(name), QString(name));
}

bool TextEncoding::MayBeDeclaredByAPage() const {
    if (pIcuName == u"UTF-8")
        return true;
    const Converter converter = OpenConverter(ConverterName().constData());
    if (!converter)
        return false;
    switch (ucnv_getType(converter.get())) {
    case UCNV_UTF7:
    case UCNV_IMAP_MAILBOX:
    case UCNV_UTF16:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
    case UCNV_UTF32:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian:
    case UCNV_CESU8:
    case UCNV_SCSU:
    case UCNV_BOCU1:
    case UCNV_HZ:
    case UCNV_EBCDIC_STATEFUL:
        return false;
    case UCNV_ISO_2022:
        return Equal(pInternetName, u"ISO-2022-JP"); // the one browsers read
    default:
        break;
    }
    // EBCDIC and its like share a converter type with the ASCII code pages: ask the bytes.
    QByteArray ascii;
    for (char c = ' '; c < 0x7F; ++c)
        ascii += c;
    return Decode(ascii) == QLatin1StringView(ascii);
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
