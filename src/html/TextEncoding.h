#pragma once
// A text encoding known to ICU, identified by its internet (IANA charset) name.

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindlo {

class TextEncoding {
public:
    // The converter's internet name: its MIME standard name, else its IANA standard name.
    QString InternetName() const { return pInternetName; }

    // Bytes in this encoding as text; invalid bytes become U+FFFD. A page labelled
    // ISO-8859-1 or US-ASCII is decoded as windows-1252, as browsers do.
    QString Decode(const QByteArray& bytes) const;

    static TextEncoding Utf8();

    // The last known encoding whose internet name equals `name` (ignoring case), or none.
    static std::optional<TextEncoding> FromInternetName(QStringView name);

    // UTF-8 bytes as text, as files are read: a leading byte-order mark is dropped and
    // invalid bytes become U+FFFD.
    static QString DecodeUtf8(const QByteArray& bytes);

    bool operator==(const TextEncoding&) const = default;

private:
    TextEncoding(QString icuName, QString internetName);
    QString pIcuName;      // the ICU converter name used to open a converter
    QString pInternetName; // the name as the web calls it
};

} // namespace pindlo
