#pragma once
// Writing the exported bookmark file: whole or not at all.

#include "Bookmark.h"

#include <QString>

#include <optional>

namespace pindlo {

// Writes `entries` as a Netscape bookmark file at `path` (replacing a file there only once the
// new one is complete); the system's reason when it cannot.
std::optional<QString> WriteBookmarkFile(const QString& path, const BookmarkList& entries);

} // namespace pindlo
