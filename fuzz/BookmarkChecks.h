#pragma once
// What every bookmark reader promises of what it gives: each entry's folder is a folder that
// stands before it, no folder lies deeper than the limit, and the Netscape file written of the
// entries reads back as the same tree.

#include "Bookmark.h"
#include "BookmarkFileReader.h"
#include "FuzzCheck.h"
#include "NetscapeBookmarkWriter.h"

#include <variant>
#include <vector>

namespace pindlo::fuzz {

inline void CheckBookmarks(const BookmarkRead& read) {
    const auto* entries = std::get_if<BookmarkList>(&read);
    if (entries == nullptr)
        return;
    std::vector<int> depth(entries->size(), 0);
    for (size_t i = 0; i < entries->size(); ++i) {
        const BookmarkEntry& entry = (*entries)[i];
        Require(entry.folder >= -1 && entry.folder < int(i), "an entry's folder stands before it");
        if (entry.folder >= 0) {
            Require((*entries)[size_t(entry.folder)].kind == BookmarkEntry::Kind::Folder,
                    "an entry's folder is a folder");
            depth[i] = depth[size_t(entry.folder)] + 1;
        }
        Require(depth[i] <= BookmarkLimits::kDeepestFolder, "no folder lies deeper than the limit");
    }
    const BookmarkRead again = ReadBookmarkBytes(NetscapeBookmarkText(*entries));
    const auto* reread = std::get_if<BookmarkList>(&again);
    Require(reread != nullptr && reread->size() == entries->size(), "the written file reads back whole");
    for (size_t i = 0; i < entries->size(); ++i) {
        Require((*reread)[i].folder == (*entries)[i].folder && (*reread)[i].kind == (*entries)[i].kind,
                "the written file reads back as the same tree");
    }
}

} // namespace pindlo::fuzz
