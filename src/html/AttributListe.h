#pragma once

#include "StoreBlokke.h"

#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pindlo {

// One attribute of a tag: views of its name and value, which live elsewhere.
struct Attribut {
    QStringView navn;
    QStringView vaerdi;
};

// The attributes of one tag while it is built: names compared without regard to case, each name
// once, in the order first added.
class AttributListe {
public:
    // Adds the attribute, or replaces the value of the one with an equal name.
    void Tilfoej(QStringView navn, QStringView vaerdi);
    std::span<const Attribut> Alle() const { return pAttributter; }
    // Empties the list, keeping its room for the next tag.
    void Ryd();

private:
    // The index of the attribute with an equal name, or -1.
    qsizetype Find(QStringView navn, std::uint32_t noegle) const;
    // Puts attribute `i`, whose name hashes to `noegle`, into the index, which must have room for it.
    void Indekser(std::size_t i, std::uint32_t noegle);
    // A new, empty index with room for `count` attributes.
    void NytIndeks(std::size_t count);

    std::vector<Attribut, BlokAllokator<Attribut>> pAttributter;
    // Kept once a tag has many attributes, so that adding stays constant time even for hostile
    // tags with huge numbers of attributes: an open-addressing table, at most half full, probed
    // from the hash of the case-folded name.
    struct Plads {
        std::uint32_t attribut = 0; // index + 1; 0 marks a free slot
        std::uint32_t noegle = 0;   // the name's hash, so that growing needs no rehashing of names
    };
    Blok<Plads> pIndeks;
    std::uint32_t pPladser = 0; // a power of two, or 0 while there is no index
};

// The attribute in `attributter` whose name is equal to `navn`, or none.
const Attribut* FindAttribut(std::span<const Attribut> attributter, QStringView navn);

} // namespace pindlo
