#include "ChromiumBookmarks.h"

#include "JsonBookmarkTree.h"
#include "TextRules.h"

namespace pindlo {

namespace {

// Microseconds since 1601 as a decimal text, the way Chromium stores them.
qint64 SecondsSince1970(const QByteArray& value) {
    bool ok = false;
    const qint64 microseconds = QString::fromUtf8(value).toLongLong(&ok);
    constexpr qint64 kSecondsFrom1601To1970 = 11'644'473'600LL;
    if (!ok || microseconds / 1'000'000 <= kSecondsFrom1601To1970)
        return 0;
    return microseconds / 1'000'000 - kSecondsFrom1601To1970;
}

JsonBookmarkNode ReadNode(const JsonBookmarkFields& node) {
    BookmarkEntry entry;
    entry.title = Trimmed(QString::fromUtf8(node.name));
    entry.added = SecondsSince1970(node.dateText);
    if (node.type == "url") {
        entry.kind = BookmarkEntry::Kind::Link;
        entry.address = Trimmed(QString::fromUtf8(node.url));
        return {JsonBookmarkNode::Role::Link, std::move(entry)};
    }
    if (node.type == "folder") {
        // A root with nothing in it is left out rather than made an empty folder.
        if (node.children == 0 && node.isRoot)
            return {};
        entry.kind = BookmarkEntry::Kind::Folder;
        return {JsonBookmarkNode::Role::Folder, std::move(entry)};
    }
    return {};
}

} // namespace

std::variant<BookmarkList, BookmarkProblem> ReadChromiumBookmarks(QByteArrayView text,
                                                                  const JsonBookmarkTop& top) {
    return ReadJsonBookmarks(text, {top.roots[0], top.roots[1], top.roots[2]}, &ReadNode, true);
}

} // namespace pindlo
