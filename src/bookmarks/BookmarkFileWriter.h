#pragma once
// Writing the exported bookmark file: whole or not at all.

#include "Bookmark.h"
#include "FileError.h"

#include <QString>

#include <optional>

namespace pindlo {

// Writes `entries` as a Netscape bookmark file at `path` (replacing a file there only once the
// new one is complete); the system's reason when it cannot.
std::optional<QString> WriteBookmarkFile(const QString& path, const BookmarkList& entries);
// Writes `entries` as a new file at `path`, never through or over anything that has the name (a
// symbolic link to nowhere included): AlreadyExists then.
std::optional<FileError> WriteNewBookmarkFile(const QString& path, const BookmarkList& entries);

} // namespace pindlo
