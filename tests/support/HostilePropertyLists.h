#pragma once
// Binary property lists put together byte by byte, in shapes no writer makes: objects that
// several references share, so that a list of a few hundred bytes stands for millions of
// objects once every reference is followed. Header-only, so that the benchmarks can use it.

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace pindlo::test {

// Object types (the high four bits of an object's first byte).
enum : std::uint8_t {
    kListString = 0x50,
    kListArray = 0xA0,
    kListDictionary = 0xD0,
};

// An object's first byte for `type` and `count` (below 65,536), with the count as an integer
// object behind it when it does not fit the low four bits.
inline QByteArray ListMarker(std::uint8_t type, std::uint64_t count) {
    if (count < 15)
        return QByteArray(1, char(type | count));
    QByteArray bytes(1, char(type | 0x0F));
    if (count < 0x100)
        return bytes + char(0x10) + char(count);
    const quint16 big = qToBigEndian(quint16(count));
    return bytes + char(0x11) + QByteArray(reinterpret_cast<const char*>(&big), 2);
}

inline QByteArray ListString(const QByteArray& text) {
    return ListMarker(kListString, std::uint64_t(text.size())) + text;
}

// An array of `references`, or a dictionary of `references` keys followed by as many values;
// references `width` bytes wide.
inline QByteArray ListContainer(std::uint8_t type, const std::vector<int>& references, int width = 1) {
    QByteArray bytes = ListMarker(type, type == kListDictionary ? references.size() / 2 : references.size());
    for (const int reference : references) {
        const quint16 big = qToBigEndian(quint16(reference));
        bytes += QByteArray(reinterpret_cast<const char*>(&big), 2).right(width);
    }
    return bytes;
}

// A whole list of `objects` (under 64 KiB), the first at the top, its references `width`
// bytes wide; offsets one byte wide when the objects fit in 256 bytes, else two.
inline QByteArray BinaryListOf(const std::vector<QByteArray>& objects, int width = 1) {
    QByteArray list = "bplist00";
    std::vector<qsizetype> offsets;
    for (const QByteArray& object : objects) {
        offsets.push_back(list.size());
        list += object;
    }
    const int offsetWidth = list.size() < 0x100 ? 1 : 2;
    const quint64 tableAt = quint64(list.size());
    for (const qsizetype offset : offsets) {
        const quint16 big = qToBigEndian(quint16(offset));
        list += QByteArray(reinterpret_cast<const char*>(&big), 2).right(offsetWidth);
    }
    list += QByteArray(6, '\0') + char(offsetWidth) + char(width);
    for (const quint64 field : {quint64(objects.size()), quint64(0), tableAt}) {
        const quint64 big = qToBigEndian(field);
        list += QByteArray(reinterpret_cast<const char*>(&big), 8);
    }
    return list;
}

constexpr char kHostileAddress[] = "https://hostile.example/x";

// A top-level dictionary with "URL" = kHostileAddress and "x" = the first of `levels` arrays
// (or dictionaries), each holding two references to the next; the last holds two to the
// address. Followed reference by reference that is 2^levels copies of the address: with 24
// arrays, 179 bytes.
inline QByteArray SharedReferenceList(int levels, std::uint8_t type = kListArray) {
    constexpr int kUrlKey = 1, kOtherKey = 2, kAddress = 3, kFirstLevel = 4;
    std::vector<QByteArray> objects{
        ListContainer(kListDictionary, {kUrlKey, kOtherKey, kAddress, kFirstLevel}), ListString("URL"),
        ListString("x"), ListString(kHostileAddress)};
    for (int level = 0; level < levels; ++level) {
        const int next = level + 1 < levels ? kFirstLevel + level + 1 : kAddress;
        objects.push_back(type == kListDictionary ? ListContainer(type, {kUrlKey, kOtherKey, next, next})
                                                  : ListContainer(type, {next, next}));
    }
    return BinaryListOf(objects);
}

// A top-level dictionary with "URL" = kHostileAddress and "x" = an array of `copies`
// references to one string of `length` bytes.
inline QByteArray SharedStringList(int copies, int length) {
    return BinaryListOf({ListContainer(kListDictionary, {1, 2, 3, 4}), ListString("URL"), ListString("x"),
                         ListString(kHostileAddress), ListContainer(kListArray, std::vector<int>(copies, 5)),
                         ListString(QByteArray(length, 'a'))});
}

// A top-level dictionary with "URL" = kHostileAddress and "x" = the first of `levels` arrays,
// each holding the next; the last holds the address.
inline QByteArray NestedList(int levels) {
    std::vector<QByteArray> objects{ListContainer(kListDictionary, {1, 2, 3, 4}, 2), ListString("URL"),
                                    ListString("x"), ListString(kHostileAddress)};
    for (int level = 0; level < levels; ++level)
        objects.push_back(ListContainer(kListArray, {level + 1 < levels ? 4 + level + 1 : 3}, 2));
    return BinaryListOf(objects, 2);
}

} // namespace pindlo::test
