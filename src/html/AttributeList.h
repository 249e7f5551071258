#pragma once

#include "LargeBlocks.h"

#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pindlo {

// One attribute of a tag: views of its name and value, which live elsewhere.
struct Attribute {
    QStringView name;
    QStringView value;
};

// The attributes of one tag while it is built: names compared without regard to case, each name
// once, in the order first added.
class AttributeList {
public:
    // Adds the attribute, or replaces the value of the one with an equal name.
    void Add(QStringView name, QStringView value);
    std::span<const Attribute> All() const { return pAttributter; }
    // Empties the list, keeping its room for the next tag.
    void Clear();

private:
    // The index of the attribute with an equal name, or -1.
    qsizetype Find(QStringView name, std::uint32_t key) const;
    // Puts attribute `i`, whose name hashes to `key`, into the index, which must have room for it.
    void AddToIndex(std::size_t i, std::uint32_t key);
    // A new, empty index with room for `count` attributes.
    void NewIndex(std::size_t count);

    std::vector<Attribute, BlockAllocator<Attribute>> pAttributter;
    // Kept once a tag has many attributes, so that adding stays constant time even for hostile
    // tags with huge numbers of attributes: an open-addressing table, at most half full, probed
    // from the hash of the case-folded name.
    struct Slot {
        std::uint32_t attribute = 0; // index + 1; 0 marks a free slot
        std::uint32_t key = 0;       // the name's hash, so that growing needs no rehashing of names
    };
    Block<Slot> pIndex;
    std::uint32_t pSlotCount = 0; // a power of two, or 0 while there is no index
};

// The attribute in `attributes` whose name is equal to `name`, or none.
const Attribute* FindAttribute(std::span<const Attribute> attributes, QStringView name);

} // namespace pindlo
