#pragma once
// A browser's bookmarks as Pindlo holds them between reading and writing: one flat list in
// document order, each entry naming its folder by index. Flat, so that no walk over the tree
// recurses, however deep a file nests its folders.

#include <QString>

#include <vector>

namespace pindlo {

struct BookmarkEntry {
    enum class Kind { Folder, Link };

    Kind kind = Kind::Link;
    QString title;
    QString address;  // links only
    qint64 added = 0; // seconds since 1970 (UTC); 0 = not known
    int folder = -1;  // index of the folder entry that holds it (always before it), -1 = the top
};

using BookmarkList = std::vector<BookmarkEntry>;

// What every reader and the folder walk hold to, so that no file makes them run away.
struct BookmarkLimits {
    // Folders within folders. Browsers nest a few levels; a path of 64 folders of long names
    // already passes what the file system allows.
    static constexpr int kDeepestFolder = 64;
    // A bookmark file read whole (HTML, JSON); a Firefox backup's unpacked size as well.
    static constexpr qint64 kLargestFile = 512LL * 1024 * 1024;
    // The JSON formats are parsed into a document that costs several times the text.
    static constexpr qint64 kLargestJson = 128LL * 1024 * 1024;
};

// Why a bookmark file gave no bookmarks.
enum class BookmarkProblem {
    CannotRead,   // the system refused to open or read it
    TooLarge,     // larger than BookmarkLimits allow
    NotBookmarks, // no bookmark format Pindlo knows
    Damaged,      // of a known format, but broken (JSON that does not parse, a backup that does not unpack)
    TooDeep,      // folders nested deeper than BookmarkLimits::kDeepestFolder
    TooLittleMemory, // larger than the memory this process may still take allows it to read
};

} // namespace pindlo
