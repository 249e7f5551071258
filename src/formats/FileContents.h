#pragma once
// A link file's whole contents, read with the care a path from anywhere needs: only a regular
// file is read, never a pipe or a device, and never past a size limit.

#include "FileError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pindlo {

// A file's bytes, or what kept them from being read.
struct FileContents {
    QByteArray bytes;
    std::optional<FileError> error;
};

// The whole file at `path`; a FileError (TooLarge) when it holds more than `largest` bytes.
FileContents ReadFileContents(const QString& path, qint64 largest);

} // namespace pindlo
