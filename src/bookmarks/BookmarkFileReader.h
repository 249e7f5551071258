#pragma once
// Reading a bookmark file of any format Pindlo knows: a Netscape bookmark file, Chromium's
// Bookmarks JSON, a Firefox backup (.json or .jsonlz4). The content decides, not the name.

#include "Bookmark.h"

#include <QByteArrayView>
#include <QString>

#include <variant>

namespace pindlo {

using BookmarkRead = std::variant<BookmarkList, BookmarkProblem>;

BookmarkRead ReadBookmarkBytes(QByteArrayView bytes);
// Refuses what is no regular file and anything larger than BookmarkLimits::kLargestFile before
// reading it.
BookmarkRead ReadBookmarkFile(const QString& path);

} // namespace pindlo
