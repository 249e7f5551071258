#pragma once
// Writing a file that must not exist yet: all of it or nothing, and never over another file.

#include "FileError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindlo {

// Writes `bytes` as a new file at `path`: first into a hidden file beside it, then moved to its
// name only if no file has that name (AlreadyExists otherwise). A write that fails leaves nothing.
std::optional<FileError> WriteNewFile(const QString& path, const QByteArray& bytes);

} // namespace pindlo
