#pragma once
// Chromium's own bookmarks file ("Bookmarks" in the profile, JSON): three roots (bookmark bar,
// other bookmarks, mobile bookmarks) of "folder" and "url" nodes, dates in microseconds since 1601.

#include "Bookmark.h"

#include <QJsonObject>

#include <variant>

namespace pindlo {

bool IsChromiumBookmarks(const QJsonObject& document);
// Each root that holds anything becomes a folder of its name.
std::variant<BookmarkList, BookmarkProblem> ReadChromiumBookmarks(const QJsonObject& document);

} // namespace pindlo
