#pragma once
// Putting a checked link's new address into its file, and taking it out again: the bytes before
// and after are kept, so that the change can be undone exactly, and only while the file still
// holds what Pindlo wrote.

#include "FileError.h"

#include <QByteArray>
#include <QString>

#include <variant>

namespace pindlo {

struct AddressUpdate {
    QString path;
    QByteArray before; // the file as it was
    QByteArray after;  // the file as Pindlo wrote it
};

// Writes `address` into the file in its own format, its title and every other byte kept; the
// file's bytes before and after, or why the file was left as it was.
std::variant<AddressUpdate, FileError> UpdateAddress(const QString& path, const QString& address);

// Puts the earlier bytes back when the file still holds what Pindlo wrote; false, and the file
// untouched, when it does not (or cannot be written).
bool UndoAddressUpdate(const AddressUpdate& update);

} // namespace pindlo
