#include "BinaryPropertyList.h"

#include "PropertyListNode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace pindlo {

namespace {

constexpr QByteArrayView kSignature("bplist00");

// A .webloc list holds one address and is a few hundred bytes. libplist follows nested
// containers by recursion and checks each one against all that enclose it, so a list nested a
// hundred thousand levels deep takes seconds and overflows the stack.
constexpr qsizetype kLargestList = 64 * 1024;

// libplist builds a node for every reference it follows, so an object that is referenced twice
// is built twice: a list of 179 bytes whose arrays each hold two references to the next one
// becomes 2^24 nodes and gigabytes. What it would build is counted first, and a list that
// would grow past these bounds is refused like a damaged one. A .webloc builds a handful of
// nodes and a few hundred bytes.
constexpr std::uint64_t kMostNodes = 4096;
// The bytes libplist allocates for the strings and data of those nodes.
constexpr std::uint64_t kMostTextBytes = 1024 * 1024;
// libplist checks every container against all that enclose it, so a chain of a few thousand
// nested arrays takes it a second; a .webloc nests one or two levels.
constexpr std::uint64_t kDeepest = 32;

// The last 32 bytes of a list: the widths of offsets and references, the number of objects, the
// top object and where the table of object offsets begins.
constexpr std::uint64_t kTrailerSize = 32;

// Object types, the high four bits of an object's first byte.
enum : std::uint8_t {
    kData = 0x40,
    kAsciiString = 0x50,
    kUtf16String = 0x60,
    kArray = 0xA0,
    kSet = 0xC0,
    kDictionary = 0xD0,
};

struct Trailer {
    unsigned offsetWidth = 0;
    unsigned referenceWidth = 0;
    std::uint64_t objectCount = 0;
    std::uint64_t top = 0;
    std::uint64_t tableAt = 0; // objects lie between the signature and here
};

struct Object {
    std::uint8_t type = 0;
    std::uint64_t count = 0;     // elements, entries, characters or bytes
    std::uint64_t contentAt = 0; // where its references or bytes begin
};

using Node = PropertyListNode;

// The big-endian number of `width` bytes at `at`; the caller has checked that they are there.
std::uint64_t Number(QByteArrayView bytes, std::uint64_t at, unsigned width) {
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i)
        value = value << 8 | std::uint8_t(bytes[qsizetype(at + i)]);
    return value;
}

// The trailer, when its table of offsets lies whole between the objects and the trailer.
// Widths beyond eight bytes are refused: no writer makes them and they would not fit a number.
std::optional<Trailer> ReadTrailer(QByteArrayView bytes) {
    if (std::uint64_t(bytes.size()) < std::uint64_t(kSignature.size()) + kTrailerSize)
        return std::nullopt;
    const std::uint64_t end = std::uint64_t(bytes.size()) - kTrailerSize;
    Trailer trailer;
    trailer.offsetWidth = std::uint8_t(bytes[qsizetype(end + 6)]);
    trailer.referenceWidth = std::uint8_t(bytes[qsizetype(end + 7)]);
    trailer.objectCount = Number(bytes, end + 8, 8);
    trailer.top = Number(bytes, end + 16, 8);
    trailer.tableAt = Number(bytes, end + 24, 8);
    if (trailer.offsetWidth < 1 || trailer.offsetWidth > 8 || trailer.referenceWidth < 1 ||
        trailer.referenceWidth > 8)
        return std::nullopt;
    if (trailer.tableAt < std::uint64_t(kSignature.size()) || trailer.tableAt >= end)
        return std::nullopt;
    if (trailer.objectCount == 0 || trailer.objectCount > (end - trailer.tableAt) / trailer.offsetWidth ||
        trailer.top >= trailer.objectCount)
        return std::nullopt;
    return trailer;
}

bool HasCount(std::uint8_t type) {
    return type == kData || type == kAsciiString || type == kUtf16String || type == kArray || type == kSet ||
           type == kDictionary;
}

// Object `index` (below the trailer's count): its type, its count (the low four bits, or an
// integer object after the first byte when they are all set) and where its content begins.
std::optional<Object> ReadObject(QByteArrayView bytes, const Trailer& trailer, std::uint64_t index) {
    const std::uint64_t offset =
        Number(bytes, trailer.tableAt + index * trailer.offsetWidth, trailer.offsetWidth);
    if (offset < std::uint64_t(kSignature.size()) || offset >= trailer.tableAt)
        return std::nullopt;
    const std::uint8_t marker = std::uint8_t(bytes[qsizetype(offset)]);
    Object object{std::uint8_t(marker & 0xF0), std::uint64_t(marker & 0x0F), offset + 1};
    if (object.count == 0x0F && HasCount(object.type)) {
        if (object.contentAt >= trailer.tableAt)
            return std::nullopt;
        const std::uint8_t countMarker = std::uint8_t(bytes[qsizetype(object.contentAt)]);
        if ((countMarker & 0xF0) != 0x10 || (countMarker & 0x0F) > 3)
            return std::nullopt;
        const unsigned width = 1u << (countMarker & 0x0F);
        if (trailer.tableAt - object.contentAt - 1 < width)
            return std::nullopt;
        object.count = Number(bytes, object.contentAt + 1, width);
        object.contentAt += 1 + width;
    }
    return object;
}

// Whether libplist would build the list within the bounds above. Walks the objects from the
// top as libplist does, following every reference as often as it is met, but stops as soon as
// a count passes its bound: a list that holds itself is refused here too, as endless.
bool BuildsWithinBounds(QByteArrayView bytes) {
    const std::optional<Trailer> trailer = ReadTrailer(bytes);
    if (!trailer)
        return false;
    struct Pending {
        std::uint64_t index;
        std::uint64_t depth;
    };
    std::vector<Pending> pending{{trailer->top, 1}};
    std::uint64_t nodes = 1;
    std::uint64_t textBytes = 0;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const std::optional<Object> object = ReadObject(bytes, *trailer, next.index);
        if (!object)
            return false;
        const std::uint64_t room = trailer->tableAt - object->contentAt;
        switch (object->type) {
        case kData:
        case kAsciiString:
            if (object->count > room)
                return false;
            textBytes += object->count + 1;
            break;
        case kUtf16String:
            // Converted to UTF-8 in a buffer of four bytes a character.
            if (object->count > room / 2)
                return false;
            textBytes += 4 * (object->count + 1);
            break;
        case kArray:
        case kSet:
        case kDictionary: {
            if (next.depth == kDeepest)
                return false;
            const std::uint64_t perElement = object->type == kDictionary ? 2 : 1;
            if (object->count > room / trailer->referenceWidth / perElement)
                return false;
            const std::uint64_t references = object->count * perElement;
            if (references > kMostNodes - nodes)
                return false;
            nodes += references;
            for (std::uint64_t i = 0; i < references; ++i) {
                const std::uint64_t index =
                    Number(bytes, object->contentAt + i * trailer->referenceWidth, trailer->referenceWidth);
                if (index >= trailer->objectCount)
                    return false;
                pending.push_back({index, next.depth + 1});
            }
            break;
        }
        default:
            break; // numbers, dates, booleans: one node of fixed size
        }
        if (textBytes > kMostTextBytes)
            return false;
    }
    return true;
}

} // namespace

bool BinaryPropertyList::HasSignature(QByteArrayView bytes) {
    return bytes.startsWith(kSignature);
}

namespace {

// The list's tree, when it is one the bounds above allow.
Node Parsed(QByteArrayView bytes) {
    if (!BinaryPropertyList::HasSignature(bytes) || bytes.size() > kLargestList || !BuildsWithinBounds(bytes))
        return Node();
    plist_t parsed = nullptr;
    plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    return Node(parsed);
}

// The list in binary form; "" when libplist could not write it.
QByteArray Binary(const Node& root) {
    return WrittenPropertyList(root, &plist_to_bin, &plist_to_bin_free);
}

// The value under the top-level "URL" key. libplist keeps every entry of a binary dictionary
// and finds the first; a dictionary is what the list means, so the last entry of a key written
// twice is its value, as other property-list readers take it.
struct UrlEntries {
    plist_t last = nullptr;
    int count = 0;
};

UrlEntries UrlEntriesOf(const Node& root) {
    UrlEntries found;
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return found;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(root.get(), &iterator);
    const std::unique_ptr<void, void (*)(void*)> owned(iterator, &std::free);
    for (;;) {
        // The key is compared where it stands: libplist's copy of a key asserts (and aborts) when
        // the key holds a NUL byte, which a hostile list may give it.
        plist_t value = nullptr;
        plist_dict_next_item(root.get(), iterator, nullptr, &value);
        if (!value)
            break;
        const plist_t key = plist_dict_item_get_key(value);
        if (key && plist_key_val_compare(key, "URL") == 0) {
            found.last = value;
            ++found.count;
        }
    }
    return found;
}

} // namespace

QString BinaryPropertyList::Url(QByteArrayView bytes) {
    const Node root = Parsed(bytes);
    const plist_t url = UrlEntriesOf(root).last;
    if (!url || plist_get_node_type(url) != PLIST_STRING)
        return QString();
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(url, &length);
    if (!text || length > std::uint64_t(std::numeric_limits<qsizetype>::max()))
        return QString();
    return QString::fromUtf8(text, static_cast<qsizetype>(length));
}

QByteArray BinaryPropertyList::Holding(const QString& url) {
    const Node root(plist_new_dict());
    plist_dict_set_item(root.get(), "URL", plist_new_string(url.toUtf8().constData()));
    return Binary(root);
}

std::optional<QByteArray> BinaryPropertyList::WithUrl(QByteArrayView bytes, const QString& url) {
    if (Url(bytes).isEmpty())
        return std::nullopt;
    const Node root = Parsed(bytes);
    // A key written twice cannot take one address without the other one changing or going.
    if (UrlEntriesOf(root).count != 1)
        return std::nullopt;
    plist_dict_set_item(root.get(), "URL", plist_new_string(url.toUtf8().constData()));
    QByteArray written = Binary(root);
    if (written.isEmpty())
        return std::nullopt;
    return written;
}

} // namespace pindlo
