/*
 * Turns JSON bookmark text into a flat BookmarkList in two separate passes. The first walks the
 * top object, decides which format it is and notes the offsets where the Chromium roots begin. The
 * second starts a fresh pull reader at each offset it is given and walks that object with an
 * explicit stack of open nodes. An object gets a placeholder entry when it opens, so a parent
 * comes before its children, and the format's callback decides at the closing brace whether the
 * entry is filled, dropped or dissolved.
 */
#include "JsonBookmarkTree.h"

#include "BookmarkFileReader.h"
#include "JsonPullReader.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace pindlo {

namespace {

using Token = JsonPullReader::Token;

// The position here is the index into JsonBookmarkTop::roots, so the two orders must stay the
// same.
const QByteArrayView kRootNames[] = {"bookmark_bar", "other", "synced"};

// Anything but TooDeep comes out as Damaged, so this also serves for a sound token that stands
// where it may not.
BookmarkProblem ProblemOf(Token token) {
    return token == Token::TooDeep ? BookmarkProblem::TooDeep : BookmarkProblem::Damaged;
}

bool Failed(Token token) {
    return token == Token::Damaged || token == Token::TooDeep;
}

// A number as Qt's QJsonValue::toInteger() reads it: a whole number that 64 bits hold, else 0.
qint64 WholeNumber(QByteArrayView text) {
    const char* end = text.data() + text.size();
    qint64 whole = 0;
    // The integer parse must use up the whole text: "12" ends here, while "1.0" stops at the point
    // and goes on to the double parse, which gives 1.
    if (const auto [at, error] = std::from_chars(text.data(), end, whole); error == std::errc() && at == end)
        return whole;
    double value = 0;
    const auto [at, error] = std::from_chars(text.data(), end, value);
    constexpr double kBeyond = 9223372036854775808.0; // 2^63
    // The range is tested before the cast because converting a double outside 64 bits is
    // undefined. The lower bound is allowed, as -2^63 fits, and the upper one is not:
    // 9223372036854775808 gives 0.
    if (error != std::errc() || at != end || !std::isfinite(value) || value != std::trunc(value) ||
        value < -kBeyond || value >= kBeyond)
        return 0;
    return qint64(value);
}

// An object of the tree whose end has not come yet.
struct OpenNode {
    std::size_t entry;  // its place in the list, held until it closes
    qsizetype textSize; // the list's texts when it began, where its items' texts begin
    int folder;         // the folder it stands in
    int height = 0;     // the most folders within each other among its items
    bool inChildren = false;
    JsonBookmarkFields fields;
};

// The members read as text, by name.
QByteArray* StringMember(JsonBookmarkFields& fields, QByteArrayView name) {
    // The pointer returned leads into the caller's fields, so it holds only while that node stays
    // where it is; null means the member is not kept as text.
    const std::pair<QByteArrayView, QByteArray JsonBookmarkFields::*> members[] = {
        {"type", &JsonBookmarkFields::type},
        {"root", &JsonBookmarkFields::root},
        {"name", &JsonBookmarkFields::name},
        {"title", &JsonBookmarkFields::title},
        {"url", &JsonBookmarkFields::url},
        {"uri", &JsonBookmarkFields::uri},
        {"date_added", &JsonBookmarkFields::dateText}};
    for (const auto& [memberName, member] : members) {
        if (name == memberName)
            return &(fields.*member);
    }
    return nullptr;
}

} // namespace

std::variant<JsonBookmarkTop, BookmarkProblem> ReadJsonBookmarkTop(QByteArrayView text) {
    JsonPullReader reader(text);
    JsonBookmarkTop top;
    bool firefox = false;
    // Sound JSON with another value at the top, such as an array, is NotBookmarks; empty text is
    // Damaged, since the reader finds no value.
    if (const Token first = reader.Next(); first != Token::BeginObject)
        return Failed(first) ? ProblemOf(first) : BookmarkProblem::NotBookmarks;
    for (Token token = reader.Next(); token != Token::EndObject; token = reader.Next()) {
        if (token != Token::Key)
            return ProblemOf(token);
        // Both names are compared before the value is read, because the next token replaces
        // Text().
        const bool isType = reader.Text() == "type";
        const bool isRoots = reader.Text() == "roots";
        Token value = reader.Next();
        if (isType)
            firefox = value == Token::String && reader.Text() == "text/x-moz-place-container";
        if (isRoots) {
            // The last "roots" counts, as the last of any name does.
            top.kind =
                value == Token::BeginObject ? JsonBookmarkTop::Kind::Chromium : JsonBookmarkTop::Kind::Other;
            // Offsets from an earlier "roots" must not survive into a later one that lacks those
            // members.
            std::fill(std::begin(top.roots), std::end(top.roots), -1);
            if (value == Token::BeginObject) {
                for (token = reader.Next(); token == Token::Key; token = reader.Next()) {
                    int root = 0;
                    // An unknown name leaves root at 3, and its value is then only skipped.
                    while (root < 3 && reader.Text() != kRootNames[root])
                        ++root;
                    const Token rootValue = reader.Next();
                    if (root < 3)
                        top.roots[root] = rootValue == Token::BeginObject ? reader.TokenStart() : -1;
                    // A failed rootValue passes through here as "nothing to skip"; the loop's next
                    // read gives the same failure again and ends in the check below.
                    if (!reader.SkipContainer(rootValue))
                        return ProblemOf(reader.Next());
                }
                if (token != Token::EndObject)
                    return ProblemOf(token);
                // The object's end has already been read, so the skipping below must not run for
                // it.
                continue;
            }
        }
        // A failure is final in the reader, so asking for one more token returns the reason.
        if (Failed(value) || !reader.SkipContainer(value))
            return ProblemOf(reader.Next());
    }
    if (const Token end = reader.Next(); end != Token::End)
        return ProblemOf(end);
    // An object under "roots" wins over the Firefox type, wherever the two stand in the text.
    if (top.kind == JsonBookmarkTop::Kind::Other && firefox)
        top.kind = JsonBookmarkTop::Kind::Firefox;
    return top;
}

std::variant<BookmarkList, BookmarkProblem> ReadJsonBookmarks(QByteArrayView text,
                                                              std::initializer_list<qsizetype> starts,
                                                              JsonBookmarkNodeReader read, bool roots) {
    BookmarkList list;
    for (const qsizetype start : starts) {
        if (start < 0)
            continue;
        // The reader sees the text from this object on and is dropped when the object closes, so
        // what follows the object is never read.
        JsonPullReader reader(text.sliced(start));
        std::vector<OpenNode> open;
        const auto begin = [&](int folder) {
            // The list's size before the push is the index the placeholder will get.
            open.push_back({list.size(), list.TextSize(), folder, 0, false, {}});
            // Only the outermost object of each start can be a root; the stack holds just that one
            // at this moment.
            open.back().fields.isRoot = roots && open.size() == 1;
            BookmarkEntry place; // its place, filled when it closes
            place.folder = folder;
            list.push_back(place);
        };
        if (reader.Next() != Token::BeginObject)
            return BookmarkProblem::Damaged;
        begin(-1);
        while (!open.empty()) {
            OpenNode& node = open.back();
            Token token = reader.Next();
            if (Failed(token))
                return ProblemOf(token);
            if (node.inChildren) {
                if (token == Token::EndArray) {
                    node.inChildren = false;
                } else {
                    // Every item counts, even one that is no object. It is counted before begin(),
                    // which may move the stack's storage and leave `node` dangling.
                    ++node.fields.children;
                    if (token == Token::BeginObject) {
                        begin(int(node.entry));
                        if (!MemoryHoldsEntries(list.size()))
                            return BookmarkProblem::TooLittleMemory;
                    } else
                        reader.SkipContainer(token);
                }
                continue;
            }
            if (token == Token::Key) {
                const QByteArrayView name = reader.Text();
                const bool isChildren = name == "children";
                const bool isDate = name == "dateAdded";
                // The key is matched before the value is read, as `name` views text that the next
                // call may overwrite.
                QByteArray* member = StringMember(node.fields, name);
                token = reader.Next();
                if (isChildren) {
                    // Another "children" takes the place of the one before it.
                    list.Truncate(node.entry + 1, node.textSize);
                    node.fields.children = 0;
                    node.height = 0;
                    node.inChildren = token == Token::BeginArray;
                    if (node.inChildren)
                        continue;
                } else if (isDate) {
                    node.fields.dateNumber = token == Token::Number ? WholeNumber(reader.Text()) : 0;
                } else if (member) {
                    *member = token == Token::String ? reader.Text().toByteArray() : QByteArray();
                }
                // Scalars pass straight through. A container under a name not wanted here is read
                // to its end, so its own members are not taken for this node's.
                if (!reader.SkipContainer(token))
                    return ProblemOf(reader.Next());
                continue;
            }
            // The object ends: now it is known what it is.
            JsonBookmarkNode made = read(node.fields);
            // Height counts folders from the bottom up: a folder of links has 1, a folder around
            // it 2. Links and skipped objects add nothing, and a transparent node passes on what
            // it holds.
            int height = 0;
            made.entry.folder = node.folder;
            switch (made.role) {
            case JsonBookmarkNode::Role::Skip:
                // Cutting at the node's own index removes its placeholder along with everything
                // read inside it.
                list.Truncate(node.entry, node.textSize);
                break;
            case JsonBookmarkNode::Role::Link:
                // One more than the index keeps the placeholder and drops whatever a link held in
                // "children".
                list.Truncate(node.entry + 1, node.textSize);
                list.Replace(node.entry, made.entry);
                break;
            case JsonBookmarkNode::Role::Folder:
                list.Replace(node.entry, made.entry);
                height = node.height + 1;
                break;
            case JsonBookmarkNode::Role::Transparent:
                list.Dissolve(node.entry);
                height = node.height;
                break;
            }
            if (height > BookmarkLimits::kDeepestFolder)
                return BookmarkProblem::TooDeep;
            open.pop_back();
            // The parent takes the tallest of its items, so the order of siblings does not matter.
            if (!open.empty())
                open.back().height = std::max(open.back().height, height);
        }
    }
    list.Compact();
    return list;
}

} // namespace pindlo
