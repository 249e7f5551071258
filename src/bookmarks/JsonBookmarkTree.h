#pragma once
// The walk shared by the JSON bookmark formats (Chromium's Bookmarks file, Firefox's backups):
// a tree of objects whose folders hold their items in a "children" array. The walk keeps its own
// stack, so no nesting makes it recurse; each format only says what one object is.

#include "Bookmark.h"

#include <QJsonObject>

#include <variant>

namespace pindlo {

struct JsonBookmarkNode {
    enum class Role {
        Skip,        // a separator or anything unknown, with whatever it holds
        Link,        // `entry` is a link
        Folder,      // `entry` is a folder; its children go into it
        Transparent, // no entry; its children go where it stands
    };
    Role role = Role::Skip;
    BookmarkEntry entry;
};

using JsonBookmarkNodeReader = JsonBookmarkNode (*)(const QJsonObject& node);

// The bookmarks below `top` (which is read as well), or TooDeep.
std::variant<BookmarkList, BookmarkProblem> WalkJsonBookmarks(const QJsonObject& top,
                                                              JsonBookmarkNodeReader read);

} // namespace pindlo
