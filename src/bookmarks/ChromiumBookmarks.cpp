#include "ChromiumBookmarks.h"

#include "JsonBookmarkTree.h"
#include "TextRules.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

// Microseconds since 1601 as a decimal text, the way Chromium stores them.
qint64 SecondsSince1970(const QJsonValue& value) {
    bool ok = false;
    const qint64 microseconds = value.toString().toLongLong(&ok);
    constexpr qint64 kSecondsFrom1601To1970 = 11'644'473'600LL;
    if (!ok || microseconds / 1'000'000 <= kSecondsFrom1601To1970)
        return 0;
    return microseconds / 1'000'000 - kSecondsFrom1601To1970;
}

JsonBookmarkNode ReadNode(const QJsonObject& node) {
    const QString type = node.value("type"_L1).toString();
    BookmarkEntry entry;
    entry.title = Trimmed(node.value("name"_L1).toString());
    entry.added = SecondsSince1970(node.value("date_added"_L1));
    if (type == "url"_L1) {
        entry.kind = BookmarkEntry::Kind::Link;
        entry.address = Trimmed(node.value("url"_L1).toString());
        return {JsonBookmarkNode::Role::Link, std::move(entry)};
    }
    if (type == "folder"_L1) {
        // A root with nothing in it is left out rather than made an empty folder.
        if (node.value("children"_L1).toArray().isEmpty() && node.contains("__root"_L1))
            return {};
        entry.kind = BookmarkEntry::Kind::Folder;
        return {JsonBookmarkNode::Role::Folder, std::move(entry)};
    }
    // The top of the walk, made below from the roots.
    if (node.contains("__top"_L1))
        return {JsonBookmarkNode::Role::Transparent, {}};
    return {};
}

} // namespace

bool IsChromiumBookmarks(const QJsonObject& document) {
    return document.value("roots"_L1).isObject();
}

std::variant<BookmarkList, BookmarkProblem> ReadChromiumBookmarks(const QJsonObject& document) {
    const QJsonObject roots = document.value("roots"_L1).toObject();
    QJsonArray children;
    for (const char* name : {"bookmark_bar", "other", "synced"}) {
        QJsonObject root = roots.value(QLatin1String(name)).toObject();
        if (root.isEmpty())
            continue;
        root.insert("__root"_L1, true);
        children.append(root);
    }
    return WalkJsonBookmarks(QJsonObject{{"__top"_L1, true}, {"children"_L1, children}}, &ReadNode);
}

} // namespace pindlo
