#pragma once
// A .webloc property list in its XML form, written as macOS writes it and changed in place: the
// address is the only text that changes, every other byte of the file stays.

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindlo {

class XmlPropertyList {
public:
    // A new list whose dictionary holds `url` under "URL".
    static QByteArray Holding(const QString& url);
    // The list with `url` as the text of the string under the top-level "URL" key; none when the
    // list has no such string, holds that key more than once, or is not a list libplist reads
    // back to the same tree but for the address.
    static std::optional<QByteArray> WithUrl(const QByteArray& bytes, const QString& url);
};

} // namespace pindlo
