#pragma once
// The reading shared by the JSON bookmark formats (Chromium's Bookmarks file, Firefox's backups):
// a tree of objects whose folders hold their items in a "children" array. The text is read as it
// streams (JsonPullReader), each object's entry made as the object closes, so nothing but the
// list itself is held; the walk keeps its own stack, so no nesting makes it recurse. Each format
// only says what one object is.

#include "Bookmark.h"

#include <QByteArray>
#include <QByteArrayView>

#include <variant>

namespace pindlo {

// What the formats read of one object, as its members give them (the last, where a name repeats);
// a member of another type reads as empty.
struct JsonBookmarkFields {
    QByteArray type;
    QByteArray root;
    QByteArray name;
    QByteArray title;
    QByteArray url;
    QByteArray uri;
    QByteArray dateText;    // "date_added", a string
    qint64 dateNumber = 0;  // "dateAdded", a number; 0 unless a whole number within 64 bits
    qsizetype children = 0; // the items of its "children" array
    bool isRoot = false;    // one of the roots a Chromium file names
};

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

using JsonBookmarkNodeReader = JsonBookmarkNode (*)(const JsonBookmarkFields& node);

// What a JSON text's top object says it is.
struct JsonBookmarkTop {
    enum class Kind { Other, Chromium, Firefox };
    Kind kind = Kind::Other;
    // For Chromium, where in the text the objects of its roots begin, in the order they are read
    // (bookmark bar, other, synced); -1 for one it lacks.
    qsizetype roots[3] = {-1, -1, -1};
};

// Reads the whole text once: Damaged or TooDeep as the JSON is, else what its top says.
std::variant<JsonBookmarkTop, BookmarkProblem> ReadJsonBookmarkTop(QByteArrayView text);

// The bookmarks of the objects that begin at `starts` (each read as a node at the top, -1 passed
// over), or TooDeep. The text is known to be sound JSON.
std::variant<BookmarkList, BookmarkProblem> ReadJsonBookmarks(QByteArrayView text,
                                                              std::initializer_list<qsizetype> starts,
                                                              JsonBookmarkNodeReader read, bool roots);

} // namespace pindlo
