#pragma once
// Reading a bookmark file of any format Pindlo knows: a Netscape bookmark file, Chromium's
// Bookmarks JSON, a Firefox backup (.json or .jsonlz4). The content decides, not the name.

#include "Bookmark.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <variant>

namespace pindlo {

using BookmarkRead = std::variant<BookmarkList, BookmarkProblem>;

BookmarkRead ReadBookmarkBytes(QByteArrayView bytes);
// Refuses what is no regular file, anything larger than BookmarkLimits::kLargestFile, and a file
// larger than the memory this process may still take can read (TooLittleMemory), before reading it.
BookmarkRead ReadBookmarkFile(const QString& path);
// The memory this process may still take: what the system has available, and no more than its
// limits (ulimit -v, -d) leave.
qint64 BookmarkMemoryLeft();
// For a reader as its list grows: whether the memory left still holds `entries` entries. A file
// of bookmarks packed close costs more per byte than the size check before reading allows for;
// looked at only every 65,536 entries, so it costs nothing.
bool MemoryHoldsEntries(std::size_t entries);

} // namespace pindlo
