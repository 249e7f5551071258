#pragma once
// A property list in the binary form ("bplist00..."), as macOS writes .webloc files today.
// Read with libplist; only the trailer and the objects' first bytes are looked at beforehand, to
// refuse a list whose shared references would make libplist build millions of nodes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace pindlo {

class BinaryPropertyList {
public:
    // Whether `bytes` begin with the binary form's signature.
    static bool HasSignature(QByteArrayView bytes);

    // The string stored under "URL" in the list's top-level dictionary; "" when the list
    // cannot be read, is not a dictionary, has no such string, or would take more than a few
    // thousand nodes to build.
    static QString Url(QByteArrayView bytes);

    // A new list whose top-level dictionary holds `url` under "URL", as a .webloc does.
    static QByteArray Holding(const QString& url);
    // The list with `url` in place of the string under "URL", every other object kept; none when
    // Url() could not read the list's address.
    static std::optional<QByteArray> WithUrl(QByteArrayView bytes, const QString& url);
};

} // namespace pindlo
