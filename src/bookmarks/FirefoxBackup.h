#pragma once
// Firefox's bookmark backups (bookmarks-*.json and the compressed .jsonlz4 of its profile):
// "text/x-moz-place-container" folders and "text/x-moz-place" links under the places root,
// dates in microseconds since 1970.

#include "Bookmark.h"

#include <QByteArray>
#include <QByteArrayView>

#include <variant>

namespace pindlo {

// The menu's items stand at the top, as in Firefox's own HTML export; the toolbar and the other
// roots that hold anything become folders. `text` is JSON that ReadJsonBookmarkTop() found to be
// a backup.
std::variant<BookmarkList, BookmarkProblem> ReadFirefoxBackup(QByteArrayView text);

// A .jsonlz4 file: the "mozLz40\0" mark, the unpacked size (32 bits, little-endian) and one LZ4
// block.
bool IsMozLz4(QByteArrayView bytes);
// The unpacked text; TooLarge when the size it states passes BookmarkLimits::kLargestJson,
// Damaged when the block does not unpack to exactly that size.
std::variant<QByteArray, BookmarkProblem> UnpackMozLz4(QByteArrayView bytes);

} // namespace pindlo
