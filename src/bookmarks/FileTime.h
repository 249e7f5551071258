#pragma once
// A file's or folder's modification time, which carries a bookmark's date on disk.

#include <QString>

namespace pindlo {

// Sets the modification time (and the access time) of `path` to `seconds` since 1970; false
// when the system refuses. Works on folders too, which Qt's file classes cannot open.
bool SetModificationTime(const QString& path, qint64 seconds);

} // namespace pindlo
