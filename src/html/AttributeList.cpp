#include "AttributeList.h"

#include "TextRules.h"

#include <QHashFunctions>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>

namespace pindlo {

namespace {

// Up to this many attributes a linear search is cheaper than hashing.
constexpr std::size_t kAttributesWithoutIndex = 8;

// Case folding keeps every character in its plane, so equal names have equal lengths.
bool SameName(QStringView a, QStringView b) {
    return a.size() == b.size() && Equal(a, b);
}

// Equal names have equal case-folded texts, so they hash alike. Attribute names are nearly always
// ASCII, where folding is only A-Z to a-z: they are folded into a buffer on the stack, and only
// other names pay for Qt's full folding into a new string. Qt's seeded hash keeps hostile names
// from being made to collide.
std::uint32_t FoldedHash(QStringView name) {
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
        return std::uint32_t(qHash(name.toString().toCaseFolded(), QHashSeed::globalSeed()));
    }
    QVarLengthArray<char16_t, 64> folded(name.size());
    std::transform(name.begin(), name.end(), folded.begin(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
    });
    return std::uint32_t(qHash(QStringView(folded.data(), folded.size()), QHashSeed::globalSeed()));
}

} // namespace

const Attribute* FindAttribute(std::span<const Attribute> attributes, QStringView name) {
    for (const Attribute& attribute : attributes) {
        if (SameName(attribute.name, name)) {
            return &attribute;
        }
    }
    return nullptr;
}

void AttributeList::Add(QStringView name, QStringView value) {
    if (!pIndex) {
        if (const Attribute* existing = FindAttribute(pAttributter, name)) {
            pAttributter[std::size_t(existing - pAttributter.data())].value = value;
            return;
        }
        pAttributter.push_back({name, value});
        const std::size_t count = pAttributter.size();
        if (count > kAttributesWithoutIndex) {
            NewIndex(count);
            for (std::size_t i = 0; i < count; ++i) {
                AddToIndex(i, FoldedHash(pAttributter[i].name));
            }
        }
        return;
    }
    const std::uint32_t key = FoldedHash(name);
    if (const qsizetype existing = Find(name, key); existing >= 0) {
        pAttributter[std::size_t(existing)].value = value;
        return;
    }
    pAttributter.push_back({name, value});
    const std::size_t count = pAttributter.size();
    // At most half full keeps probe runs short; growing moves the stored hashes, not the names.
    if (count * 2 > pSlotCount) {
        const Block<Slot> old = std::move(pIndex);
        const std::uint32_t oldSize = pSlotCount;
        NewIndex(count);
        for (std::uint32_t slot = 0; slot < oldSize; ++slot) {
            if (old[slot].attribute != 0) {
                AddToIndex(old[slot].attribute - 1, old[slot].key);
            }
        }
    }
    AddToIndex(count - 1, key);
}

void AttributeList::Clear() {
    pAttributter.clear();
    pIndex.reset();
    pSlotCount = 0;
}

qsizetype AttributeList::Find(QStringView name, std::uint32_t key) const {
    const std::uint32_t mask = pSlotCount - 1;
    for (std::uint32_t slot = key & mask; pIndex[slot].attribute != 0; slot = (slot + 1) & mask) {
        const std::size_t i = pIndex[slot].attribute - 1;
        if (pIndex[slot].key == key && SameName(pAttributter[i].name, name)) {
            return qsizetype(i);
        }
    }
    return -1;
}

void AttributeList::AddToIndex(std::size_t i, std::uint32_t key) {
    const std::uint32_t mask = pSlotCount - 1;
    std::uint32_t slot = key & mask;
    while (pIndex[slot].attribute != 0) {
        slot = (slot + 1) & mask;
    }
    pIndex[slot] = {std::uint32_t(i + 1), key};
}

void AttributeList::NewIndex(std::size_t count) {
    pSlotCount = std::uint32_t(std::bit_ceil(count * 4));
    pIndex = NewBlockOf<Slot>(pSlotCount);
    std::fill_n(pIndex.get(), pSlotCount, Slot{});
}

} // namespace pindlo
