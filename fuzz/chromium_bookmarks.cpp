// Any bytes read as Chromium's Bookmarks JSON: the tree is sound, and writing it gives it back; the
// streaming reader takes and refuses the JSON that Qt's parser, the reader before it, took and
// refused.

#include "BookmarkChecks.h"
#include "ChromiumBookmarks.h"
#include "JsonBookmarkTree.h"

#include <QJsonDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto top = pindlo::ReadJsonBookmarkTop(bytes);
    if (bytes.startsWith('{')) {
        QJsonParseError error;
        QJsonDocument::fromJson(bytes, &error);
        const auto* problem = std::get_if<pindlo::BookmarkProblem>(&top);
        const bool qtDeep = error.error == QJsonParseError::DeepNesting;
        pindlo::fuzz::Require((error.error == QJsonParseError::NoError) == !problem,
                              "JSON is read where Qt read it, refused where Qt refused it");
        pindlo::fuzz::Require(!problem || qtDeep == (*problem == pindlo::BookmarkProblem::TooDeep),
                              "nesting too deep where Qt found it too deep");
    }
    if (const auto* chromium = std::get_if<pindlo::JsonBookmarkTop>(&top))
        pindlo::fuzz::CheckBookmarks(pindlo::ReadChromiumBookmarks(bytes, *chromium));
    // The same bytes through the reader that picks the format.
    pindlo::fuzz::CheckBookmarks(pindlo::ReadBookmarkBytes(bytes));
    return 0;
}
