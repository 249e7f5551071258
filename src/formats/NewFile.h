#pragma once
// Writing a file that must not exist yet: all of it or nothing, and never over another file.

#include "FileError.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace pindlo {

// Writes `bytes` as a new file at `path`: first into a hidden file beside it, then moved to its
// name only if no file has that name (AlreadyExists otherwise). A write that fails leaves nothing.
std::optional<FileError> WriteNewFile(const QString& path, const QByteArray& bytes);

// Where a new file or folder was made, or why none was.
struct NewFileWritten {
    QString path;
    std::optional<FileError> error;
};

// The path of the number-th try at a free name (none: pass this number over, a name already
// given), and what makes the file or folder there (AlreadyExists: the name is taken).
using PathForNumber = std::function<std::optional<QString>(int number)>;
using MakeAt = std::function<std::optional<FileError>(const QString& path)>;

// Makes something new at the first free path of `pathFor(1)`, `pathFor(2)`, ...: the one
// numbering of new files, whose names come from NumberedFileName or PortableFileName
// (SafeText.h). Gives up after more names taken than any folder holds of one link.
NewFileWritten MakeAtFreePath(const PathForNumber& pathFor, const MakeAt& make);

// Writes `bytes` as a new file named `base` + `ending` ("/folder/Name", ".url"); when that name is
// taken, as "/folder/Name 2.url", " 3", ... instead.
NewFileWritten WriteNewFileBesideOthers(const QString& base, const QString& ending, const QByteArray& bytes);

} // namespace pindlo
