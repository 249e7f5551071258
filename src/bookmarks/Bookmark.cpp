/*
 * Keeps the texts of all entries in one UTF-8 buffer, pTexts, and in pEntries only offsets and
 * sizes into it, so entries are put together on reading. New text is appended, which leaves the
 * offsets of the others valid. Dissolve() only marks an entry; Compact() then removes the marked
 * ones and renumbers the folder indexes.
 */
#include "Bookmark.h"

#include <vector>

namespace pindlo {

BookmarkList::BookmarkList(std::initializer_list<BookmarkEntry> entries) {
    for (const BookmarkEntry& entry : entries)
        push_back(entry);
}

BookmarkEntry BookmarkList::operator[](std::size_t index) const {
    const Stored& stored = pEntries[index];
    return {stored.kind == Stored::Link ? BookmarkEntry::Kind::Link : BookmarkEntry::Kind::Folder,
            QString::fromUtf8(pTexts.constData() + stored.title, stored.titleSize),
            QString::fromUtf8(pTexts.constData() + stored.address, stored.addressSize), stored.added,
            stored.folder};
}

BookmarkList::Stored BookmarkList::Store(const BookmarkEntry& entry) {
    Stored stored;
    stored.kind = entry.kind == BookmarkEntry::Kind::Link ? Stored::Link : Stored::Folder;
    stored.added = entry.added;
    stored.folder = entry.folder;
    stored.title = pTexts.size();
    pTexts += entry.title.toUtf8();
    stored.titleSize = int(pTexts.size() - stored.title);
    stored.address = pTexts.size();
    pTexts += entry.address.toUtf8();
    stored.addressSize = int(pTexts.size() - stored.address);
    return stored;
}

void BookmarkList::push_back(const BookmarkEntry& entry) {
    pEntries.push_back(Store(entry));
}

void BookmarkList::Replace(std::size_t index, const BookmarkEntry& entry) {
    pEntries[index] = Store(entry);
}

// `textSize` must cover the texts of the `count` entries kept, or their offsets would point past
// the end.
void BookmarkList::Truncate(std::size_t count, qsizetype textSize) {
    pEntries.resize(count);
    pTexts.truncate(textSize);
}

void BookmarkList::Dissolve(std::size_t index) {
    pEntries[index].kind = Stored::Dissolved;
    pDissolved = true;
}

void BookmarkList::Compact() {
    if (!pDissolved)
        return;
    pDissolved = false;
    // A folder always stands before its items, so one pass forward knows each folder's new place.
    std::vector<int> moved(pEntries.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pEntries.size(); ++i) {
        Stored stored = pEntries[i];
        const int folder = stored.folder < 0 ? -1 : moved[std::size_t(stored.folder)];
        if (stored.kind == Stored::Dissolved) {
            // The items of a dissolved folder go to the folder around it: with A at 0, dissolved B
            // in A at 1 and a link in B at 2, moved[1] is 0, so the link ends at 1 inside A.
            moved[i] = folder;
            continue;
        }
        stored.folder = folder;
        moved[i] = int(kept);
        pEntries[kept++] = stored;
    }
    pEntries.resize(kept);
}

} // namespace pindlo
