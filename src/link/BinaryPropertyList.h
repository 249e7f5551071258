#pragma once
// A property list in the binary form ("bplist00..."), as macOS writes .webloc files today.
// Read with libplist; nothing here parses the binary form itself.

#include <QByteArrayView>
#include <QString>

namespace pindlo {

class BinaryPropertyList {
public:
    // Whether `bytes` begin with the binary form's signature.
    static bool HasSignature(QByteArrayView bytes);

    // The string stored under "URL" in the list's top-level dictionary; "" when the list
    // cannot be read, is not a dictionary, or has no such string.
    static QString Url(QByteArrayView bytes);
};

} // namespace pindlo
