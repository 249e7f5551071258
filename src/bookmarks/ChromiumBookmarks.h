#pragma once
// Chromium's own bookmarks file ("Bookmarks" in the profile, JSON): three roots (bookmark bar,
// other bookmarks, mobile bookmarks) of "folder" and "url" nodes, dates in microseconds since 1601.

#include "Bookmark.h"
#include "JsonBookmarkTree.h"

#include <variant>

namespace pindlo {

// Each root that holds anything becomes a folder of its name. `top` is what ReadJsonBookmarkTop()
// found in `text`.
std::variant<BookmarkList, BookmarkProblem> ReadChromiumBookmarks(QByteArrayView text,
                                                                  const JsonBookmarkTop& top);

} // namespace pindlo
