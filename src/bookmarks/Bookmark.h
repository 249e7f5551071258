#pragma once
// A browser's bookmarks as Pindlo holds them between reading and writing: one flat list in
// document order, each entry naming its folder by index. Flat, so that no walk over the tree
// recurses, however deep a file nests its folders.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <iterator>

namespace pindlo {

struct BookmarkEntry {
    enum class Kind { Folder, Link };

    Kind kind = Kind::Link;
    QString title;
    QString address;  // links only
    qint64 added = 0; // seconds since 1970 (UTC); 0 = not known
    int folder = -1;  // index of the folder entry that holds it (always before it), -1 = the top
};

// The entries of a file, held compactly: a million bookmarks must fit in a few times the file's
// size, so the texts stand in one UTF-8 block and each entry is a small record of where its texts
// are. An entry is handed out as a BookmarkEntry made on the spot.
class BookmarkList {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = BookmarkEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = BookmarkEntry;
        Iterator(const BookmarkList* list, std::size_t at) : pList(list), pAt(at) {}
        BookmarkEntry operator*() const { return (*pList)[pAt]; }
        Iterator& operator++() {
            ++pAt;
            return *this;
        }
        bool operator==(const Iterator& other) const { return pAt == other.pAt; }

    private:
        const BookmarkList* pList;
        std::size_t pAt;
    };

    BookmarkList() = default;
    BookmarkList(std::initializer_list<BookmarkEntry> entries);

    std::size_t size() const { return pEntries.size(); }
    bool empty() const { return pEntries.empty(); }
    BookmarkEntry operator[](std::size_t index) const;
    BookmarkEntry front() const { return (*this)[0]; }
    BookmarkEntry back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    void push_back(const BookmarkEntry& entry);
    // For the readers that build the list as they go.
    // Puts `entry` in place of the entry at `index`; its texts are added at the end of the block.
    void Replace(std::size_t index, const BookmarkEntry& entry);
    // Forgets the entries from `count` on and the texts from `textSize` on.
    void Truncate(std::size_t count, qsizetype textSize);
    qsizetype TextSize() const { return pTexts.size(); }
    // Marks an entry to be taken out by Compact(), its items going to its own folder.
    void Dissolve(std::size_t index);
    void Compact();

private:
    struct Stored {
        qint64 added = 0;
        qsizetype title = 0;   // offset of the title in pTexts
        qsizetype address = 0; // offset of the address in pTexts
        int titleSize = 0;
        int addressSize = 0;
        int folder = -1;
        enum : char { Folder, Link, Dissolved } kind = Link;
    };
    Stored Store(const BookmarkEntry& entry);

    std::deque<Stored> pEntries; // in blocks, so that growing never copies it whole
    QByteArray pTexts;           // grows in place: a large block is moved by the system without a copy
    bool pDissolved = false;
};

// What every reader and the folder walk hold to, so that no file makes them run away.
struct BookmarkLimits {
    // Folders within folders. Browsers nest a few levels; a path of 64 folders of long names
    // already passes what the file system allows.
    static constexpr int kDeepestFolder = 64;
    // A bookmark file read whole (HTML, JSON); a Firefox backup's unpacked size as well.
    static constexpr qint64 kLargestFile = 512LL * 1024 * 1024;
    // JSON text (a Firefox backup's once unpacked): read as it streams, it costs what HTML costs.
    static constexpr qint64 kLargestJson = kLargestFile;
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
