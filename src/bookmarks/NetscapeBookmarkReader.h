#pragma once
// The Netscape bookmark file every browser exports: <DT><H3> folders, each followed by its <DL>
// list, <DT><A HREF ADD_DATE> links, <DD> descriptions and <HR> separators. Read as browsers
// write it and as people edit it: any letter case, quotes or none, closing tags missing.

#include "Bookmark.h"

#include <QByteArrayView>

#include <optional>
#include <variant>

namespace pindlo {

// A date attribute as seconds since 1970; milliseconds and microseconds are recognised by their
// size. 0 when it is no number.
qint64 SecondsOfDate(QByteArrayView digits);

// True when `bytes` look like a Netscape bookmark file (its document type, or a <DL> list of <DT> items).
bool LooksLikeNetscapeBookmarks(QByteArrayView bytes);

// The bookmarks of `bytes` (UTF-8; invalid sequences become U+FFFD), or why there are none.
std::variant<BookmarkList, BookmarkProblem> ReadNetscapeBookmarks(QByteArrayView bytes);

} // namespace pindlo
