#include "AttributListe.h"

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

const Attribut* FindAttribut(std::span<const Attribut> attributter, QStringView navn) {
    for (const Attribut& attribut : attributter) {
        if (SameName(attribut.navn, navn)) {
            return &attribut;
        }
    }
    return nullptr;
}

void AttributListe::Tilfoej(QStringView navn, QStringView vaerdi) {
    if (!pIndeks) {
        if (const Attribut* existing = FindAttribut(pAttributter, navn)) {
            pAttributter[std::size_t(existing - pAttributter.data())].vaerdi = vaerdi;
            return;
        }
        pAttributter.push_back({navn, vaerdi});
        const std::size_t count = pAttributter.size();
        if (count > kAttributesWithoutIndex) {
            NytIndeks(count);
            for (std::size_t i = 0; i < count; ++i) {
                Indekser(i, FoldedHash(pAttributter[i].navn));
            }
        }
        return;
    }
    const std::uint32_t noegle = FoldedHash(navn);
    if (const qsizetype existing = Find(navn, noegle); existing >= 0) {
        pAttributter[std::size_t(existing)].vaerdi = vaerdi;
        return;
    }
    pAttributter.push_back({navn, vaerdi});
    const std::size_t count = pAttributter.size();
    // At most half full keeps probe runs short; growing moves the stored hashes, not the names.
    if (count * 2 > pPladser) {
        const Blok<Plads> old = std::move(pIndeks);
        const std::uint32_t oldSize = pPladser;
        NytIndeks(count);
        for (std::uint32_t slot = 0; slot < oldSize; ++slot) {
            if (old[slot].attribut != 0) {
                Indekser(old[slot].attribut - 1, old[slot].noegle);
            }
        }
    }
    Indekser(count - 1, noegle);
}

void AttributListe::Ryd() {
    pAttributter.clear();
    pIndeks.reset();
    pPladser = 0;
}

qsizetype AttributListe::Find(QStringView navn, std::uint32_t noegle) const {
    const std::uint32_t mask = pPladser - 1;
    for (std::uint32_t slot = noegle & mask; pIndeks[slot].attribut != 0; slot = (slot + 1) & mask) {
        const std::size_t i = pIndeks[slot].attribut - 1;
        if (pIndeks[slot].noegle == noegle && SameName(pAttributter[i].navn, navn)) {
            return qsizetype(i);
        }
    }
    return -1;
}

void AttributListe::Indekser(std::size_t i, std::uint32_t noegle) {
    const std::uint32_t mask = pPladser - 1;
    std::uint32_t slot = noegle & mask;
    while (pIndeks[slot].attribut != 0) {
        slot = (slot + 1) & mask;
    }
    pIndeks[slot] = {std::uint32_t(i + 1), noegle};
}

void AttributListe::NytIndeks(std::size_t count) {
    pPladser = std::uint32_t(std::bit_ceil(count * 4));
    pIndeks = NyBlokAf<Plads>(pPladser);
    std::fill_n(pIndeks.get(), pPladser, Plads{});
}

} // namespace pindlo
