#include "FirefoxBackup.h"

#include "JsonBookmarkTree.h"
#include "TextRules.h"

#include <QtEndian>

#include <lz4.h>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

constexpr QByteArrayView kMozLz4Mark("mozLz40\0", 8);

// The roots other than the menu, named as Firefox's HTML export names them when the backup
// gives only their short internal title.
QString RootTitle(const QString& root, const QString& title) {
    if (root == "toolbarFolder"_L1 && (title.isEmpty() || title == "toolbar"_L1))
        return u"Bookmarks Toolbar"_s;
    if (root == "unfiledBookmarksFolder"_L1 && (title.isEmpty() || title == "unfiled"_L1))
        return u"Other Bookmarks"_s;
    if (root == "mobileFolder"_L1 && (title.isEmpty() || title == "mobile"_L1))
        return u"Mobile Bookmarks"_s;
    return title;
}

JsonBookmarkNode ReadNode(const JsonBookmarkFields& node) {
    const QByteArray& type = node.type;
    const QString root = QString::fromUtf8(node.root);
    BookmarkEntry entry;
    entry.title = Trimmed(QString::fromUtf8(node.title));
    entry.added = qMax<qint64>(0, node.dateNumber / 1'000'000);
    if (type == "text/x-moz-place") {
        entry.kind = BookmarkEntry::Kind::Link;
        entry.address = Trimmed(QString::fromUtf8(node.uri));
        return {JsonBookmarkNode::Role::Link, std::move(entry)};
    }
    if (type != "text/x-moz-place-container")
        return {};
    if (root == "placesRoot"_L1 || root == "bookmarksMenuFolder"_L1)
        return {JsonBookmarkNode::Role::Transparent, {}};
    if (!root.isEmpty()) {
        if (node.children == 0)
            return {};
        entry.title = RootTitle(root, entry.title);
    }
    entry.kind = BookmarkEntry::Kind::Folder;
    return {JsonBookmarkNode::Role::Folder, std::move(entry)};
}

} // namespace

std::variant<BookmarkList, BookmarkProblem> ReadFirefoxBackup(QByteArrayView text) {
    return ReadJsonBookmarks(text, {0}, &ReadNode, false);
}

bool IsMozLz4(QByteArrayView bytes) {
    return bytes.startsWith(kMozLz4Mark);
}

std::variant<QByteArray, BookmarkProblem> UnpackMozLz4(QByteArrayView bytes) {
    constexpr qsizetype kHeader = 12;
    if (bytes.size() < kHeader || bytes.size() > BookmarkLimits::kLargestFile)
        return BookmarkProblem::Damaged;
    const quint32 size = qFromLittleEndian<quint32>(bytes.data() + kMozLz4Mark.size());
    if (size > BookmarkLimits::kLargestJson)
        return BookmarkProblem::TooLarge;
    // LZ4 turns no byte into more than 255: a size beyond that is a lie, refused before the
    // memory for it is taken.
    constexpr qint64 kLargestExpansion = 255;
    if (qint64(size) > (bytes.size() - kHeader) * kLargestExpansion + 16)
        return BookmarkProblem::Damaged;
    // The stated size bounds the output: a block that claims less than it holds fails here
    // instead of writing past it, one that claims more unpacks short and is refused.
    QByteArray text(qsizetype(size), Qt::Uninitialized);
    const int unpacked =
        LZ4_decompress_safe(bytes.data() + kHeader, text.data(), int(bytes.size() - kHeader), int(size));
    if (unpacked < 0 || quint32(unpacked) != size)
        return BookmarkProblem::Damaged;
    return text;
}

} // namespace pindlo
