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

// Writes `bytes` as a new file named `base` + `ending` ("/folder/Name", ".url"); when that name is
// taken, as "/folder/Name 2.url", " 3", ... instead. The path written, or why nothing was.
struct NewFileWritten {
    QString path;
    std::optional<FileError> error;
};
NewFileWritten WriteNewFileBesideOthers(const QString& base, const QString& ending, const QByteArray& bytes);

} // namespace pindlo
