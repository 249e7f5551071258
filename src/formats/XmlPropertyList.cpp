#include "XmlPropertyList.h"

#include "LinkFileText.h"
#include "PropertyListNode.h"

#include <cstdint>

namespace pindlo {

namespace {

// A .webloc is a few hundred bytes; anything far larger is not one Pindlo rewrites.
constexpr qsizetype kLargestList = 64 * 1024;

constexpr QByteArrayView kUrlKey("<key>URL</key>");
constexpr QByteArrayView kStringStart("<string>");
constexpr QByteArrayView kStringEnd("</string>");

using Node = PropertyListNode;

Node Parsed(const QByteArray& bytes) {
    plist_t parsed = nullptr;
    plist_from_xml(bytes.constData(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    return Node(parsed);
}

// The tree as libplist writes it: two trees are the same when these are.
QByteArray Written(const Node& root) {
    return WrittenPropertyList(root, &plist_to_xml, &plist_to_xml_free);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

QByteArray XmlPropertyList::Holding(const QString& url) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n"
           "<dict>\n"
           "\t<key>URL</key>\n"
           "\t<string>" +
           XmlEscaped(url) +
           "</string>\n"
           "</dict>\n"
           "</plist>\n";
}

std::optional<QByteArray> XmlPropertyList::WithUrl(const QByteArray& bytes, const QString& url) {
    if (bytes.size() > kLargestList)
        return std::nullopt;
    // The key once, followed by its string: a second one (in a comment, in a nested dictionary)
    // would leave it open which address the file holds.
    const qsizetype key = bytes.indexOf(kUrlKey);
    if (key < 0 || bytes.indexOf(kUrlKey, key + 1) >= 0)
        return std::nullopt;
    qsizetype at = key + kUrlKey.size();
    while (at < bytes.size() && IsBlank(bytes[at]))
        ++at;
    if (!QByteArrayView(bytes).sliced(at).startsWith(kStringStart))
        return std::nullopt;
    const qsizetype textAt = at + kStringStart.size();
    const qsizetype textEnd = bytes.indexOf(kStringEnd, textAt);
    // Plain text only: markup inside (a comment, a CDATA section) is not rewritten.
    if (textEnd < 0 || QByteArrayView(bytes).sliced(textAt, textEnd - textAt).contains('<'))
        return std::nullopt;
    QByteArray changed = bytes;
    changed.replace(textAt, textEnd - textAt, XmlEscaped(url));

    // The changed file must be the old tree with only the address changed, and the address must
    // be the top-level one.
    const Node before = Parsed(bytes);
    const Node after = Parsed(changed);
    if (!before || !after || plist_get_node_type(before.get()) != PLIST_DICT)
        return std::nullopt;
    const plist_t oldUrl = plist_dict_get_item(before.get(), "URL");
    if (!oldUrl || plist_get_node_type(oldUrl) != PLIST_STRING)
        return std::nullopt;
    plist_dict_set_item(before.get(), "URL", plist_new_string(url.toUtf8().constData()));
    const QByteArray expected = Written(before);
    if (expected.isEmpty() || expected != Written(after))
        return std::nullopt;
    return changed;
}

} // namespace pindlo
