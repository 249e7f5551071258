#include "BinaryPropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace pindlo {

namespace {

constexpr QByteArrayView kSignature("bplist00");

// A .webloc list holds one address and is a few hundred bytes. libplist follows nested
// containers by recursion and checks each one against all that enclose it, so a list nested a
// hundred thousand levels deep takes seconds and overflows the stack; within this size a
// list nests at most about thirteen thousand levels, which it reads in well under a second.
constexpr qsizetype kLargestList = 64 * 1024;

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
// The root node owns the whole tree.
using Node = std::unique_ptr<void, NodeDeleter>;

} // namespace

bool BinaryPropertyList::HasSignature(QByteArrayView bytes) {
    return bytes.startsWith(kSignature);
}

QString BinaryPropertyList::Url(QByteArrayView bytes) {
    if (!HasSignature(bytes) || bytes.size() > kLargestList)
        return QString();
    plist_t parsed = nullptr;
    plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    const Node root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return QString();
    const plist_t url = plist_dict_get_item(root.get(), "URL");
    if (!url || plist_get_node_type(url) != PLIST_STRING)
        return QString();
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(url, &length);
    if (!text || length > std::uint64_t(std::numeric_limits<qsizetype>::max()))
        return QString();
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

} // namespace pindlo
