#pragma once
// A property-list tree as libplist builds it, owned, and written back in either form.

#include <QByteArray>

#include <plist/plist.h>

#include <cstdint>
#include <memory>

namespace pindlo {

struct PropertyListNodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
// The root node owns the whole tree.
using PropertyListNode = std::unique_ptr<void, PropertyListNodeDeleter>;

// The tree as `write` (plist_to_bin, plist_to_xml) gives it, its buffer freed by `release`; ""
// when libplist wrote nothing.
inline QByteArray WrittenPropertyList(const PropertyListNode& root,
                                      void (*write)(plist_t, char**, std::uint32_t*),
                                      void (*release)(char*)) {
    char* written = nullptr;
    std::uint32_t length = 0;
    write(root.get(), &written, &length);
    const std::unique_ptr<char, void (*)(char*)> owned(written, release);
    return owned ? QByteArray(owned.get(), qsizetype(length)) : QByteArray();
}

} // namespace pindlo
