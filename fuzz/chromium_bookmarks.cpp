// Any bytes read as Chromium's Bookmarks JSON: the tree is sound, and writing it gives it back.

#include "BookmarkChecks.h"
#include "ChromiumBookmarks.h"
#include "JsonBookmarkTree.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto top = pindlo::ReadJsonBookmarkTop(bytes);
    if (const auto* chromium = std::get_if<pindlo::JsonBookmarkTop>(&top))
        pindlo::fuzz::CheckBookmarks(pindlo::ReadChromiumBookmarks(bytes, *chromium));
    // The same bytes through the reader that picks the format.
    pindlo::fuzz::CheckBookmarks(pindlo::ReadBookmarkBytes(bytes));
    return 0;
}
