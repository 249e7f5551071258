#pragma once
// A text encoding known to ICU, identified by its internet (IANA charset) name.

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace pindlo {

class TextEncoding {
public:
    // The converter's internet name: its MIME standard name, else its IANA standard name.
    QString InternetName() const { return pInternetName; }

    // Bytes in this encoding as text; invalid bytes become U+FFFD. A page labelled
    // ISO-8859-1 or US-ASCII is decoded as windows-1252, as browsers do.
    QString Decode(QByteArrayView bytes) const;
    // The end of a prefix of `bytes` at least `atLeast` bytes long (all of them when they are
    // fewer), cut where its text is the start of Decode(bytes): after any byte in a single-byte
    // encoding, after an ASCII byte in UTF-8; other encodings are decoded whole.
    qsizetype PrefixEnd(QByteArrayView bytes, qsizetype atLeast) const;
    // For bytes still arriving: the end of their longest prefix whose text is the start of the
    // text of any longer bytes that begin with them; -1 when this encoding is only decoded whole.
    qsizetype ReceivedPrefixEnd(QByteArrayView received) const;

    // The room DecodeInto needs for `byteCount` bytes, or 0 when this encoding is only decoded
    // into a string (Decode).
    qsizetype DecodesInto(qsizetype byteCount) const;
    // Decode(bytes), written to `out`; answers the units written, or -1 when there is not `room`
    // for them or the encoding is only decoded into a string.
    qsizetype DecodeInto(QByteArrayView bytes, char16_t* out, qsizetype room) const;

    static TextEncoding Utf8();

    // The last known encoding whose internet name equals `name` (ignoring case), or none.
    static std::optional<TextEncoding> FromInternetName(QStringView name);
    // The encoding a page names by `label` in a meta element's charset attribute, as browsers read
    // labels ("latin1", "sjis", " UTF8 "); none for a label they do not know and for the labels
    // they read as no text at all (ISO-2022-KR, HZ...). A page read for its declaration is no
    // UTF-16 page, so the UTF-16 labels give UTF-8, as browsers take them there.
    static std::optional<TextEncoding> FromWebLabel(QStringView label);

    // Whether a page may declare this encoding for itself: ASCII bytes read as ASCII in it (the
    // declaration itself was read so), and it is none of the encodings the HTML standard forbids
    // (UTF-7, UTF-32, CESU-8, SCSU, BOCU-1, EBCDIC) or reads as garbage (ISO-2022-KR and -CN, HZ).
    bool MayBeDeclaredByAPage() const;

    // UTF-8 bytes as text, as files are read: a leading byte-order mark is dropped and
    // invalid bytes become U+FFFD.
    static QString DecodeUtf8(const QByteArray& bytes);

    bool operator==(const TextEncoding&) const = default;

private:
    TextEncoding(QString icuName, QString internetName);
    // The encoding FromInternetName knows by `name`, else the ICU converter that has it as an alias.
    static std::optional<TextEncoding> FromConverterName(QLatin1StringView name);
    // The name of the ICU converter that decodes this encoding.
    QByteArray ConverterName() const;
    bool IsSingleByte() const;
    QString pIcuName;      // the ICU converter name used to open a converter
    QString pInternetName; // the name as the web calls it
};

} // namespace pindlo
