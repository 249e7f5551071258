#include "JsonBookmarkTree.h"

#include <QJsonArray>

namespace pindlo {

std::variant<BookmarkList, BookmarkProblem> WalkJsonBookmarks(const QJsonObject& top,
                                                              JsonBookmarkNodeReader read) {
    struct Waiting {
        QJsonObject node;
        int folder;
        int depth;
    };
    BookmarkList entries;
    std::vector<Waiting> stack{{top, -1, 0}};
    while (!stack.empty()) {
        const Waiting waiting = std::move(stack.back());
        stack.pop_back();
        JsonBookmarkNode node = read(waiting.node);
        int childFolder = waiting.folder;
        int childDepth = waiting.depth;
        switch (node.role) {
        case JsonBookmarkNode::Role::Skip:
            continue;
        case JsonBookmarkNode::Role::Link:
            node.entry.folder = waiting.folder;
            entries.push_back(std::move(node.entry));
            continue;
        case JsonBookmarkNode::Role::Folder:
            if (waiting.depth >= BookmarkLimits::kDeepestFolder)
                return BookmarkProblem::TooDeep;
            node.entry.folder = waiting.folder;
            entries.push_back(std::move(node.entry));
            childFolder = int(entries.size() - 1);
            childDepth = waiting.depth + 1;
            break;
        case JsonBookmarkNode::Role::Transparent:
            break;
        }
        // Last child first on the stack, so that the items come out in their order.
        const QJsonArray children = waiting.node.value(QLatin1String("children")).toArray();
        for (qsizetype i = children.size() - 1; i >= 0; --i) {
            if (children.at(i).isObject())
                stack.push_back({children.at(i).toObject(), childFolder, childDepth});
        }
    }
    return entries;
}

} // namespace pindlo
