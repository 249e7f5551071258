// Any bytes read as a Netscape bookmark file: the tree is sound, and writing it gives it back.

#include "BookmarkChecks.h"
#include "NetscapeBookmarkReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    pindlo::fuzz::CheckBookmarks(pindlo::ReadNetscapeBookmarks(bytes));
    return 0;
}
