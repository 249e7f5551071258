#include "cHtmlTag.h"

#include "TextRules.h"

#include <QHashFunctions>
#include <QVarLengthArray>

#include <algorithm>
#include <bit>

namespace pindlo {

namespace {

// Up to this many attributes a linear search is cheaper than hashing.
constexpr std::size_t kAttributesWithoutIndex = 8;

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

cHtmlTag::cHtmlTag() : cHtmlElement(true) {}

cHtmlTag::cHtmlTag(QString name) : cHtmlElement(true), pNavn(std::move(name)) {}

qsizetype cHtmlTag::Find(QStringView name) const {
    if (pIndeks) {
        return FindIIndeks(name, FoldedHash(name));
    }
    for (std::size_t i = 0; i < pAttributter.size(); ++i) {
        // Case folding keeps every character in its plane, so equal names have equal lengths.
        if (pAttributter[i].navn.size() == name.size() && Equal(pAttributter[i].navn, name)) {
            return qsizetype(i);
        }
    }
    return -1;
}

qsizetype cHtmlTag::FindIIndeks(QStringView name, std::uint32_t noegle) const {
    const std::uint32_t mask = pPladser - 1;
    for (std::uint32_t slot = noegle & mask; pIndeks[slot].attribut != 0; slot = (slot + 1) & mask) {
        const std::size_t i = pIndeks[slot].attribut - 1;
        if (pIndeks[slot].noegle == noegle && pAttributter[i].navn.size() == name.size() &&
            Equal(pAttributter[i].navn, name)) {
            return qsizetype(i);
        }
    }
    return -1;
}

void cHtmlTag::Indekser(std::size_t i, std::uint32_t noegle) {
    const std::uint32_t mask = pPladser - 1;
    std::uint32_t slot = noegle & mask;
    while (pIndeks[slot].attribut != 0) {
        slot = (slot + 1) & mask;
    }
    pIndeks[slot] = {std::uint32_t(i + 1), noegle};
}

bool cHtmlTag::FindesAttribut(QStringView name) const {
    return Find(name) >= 0;
}

void cHtmlTag::NyAttribut(const QString& name, const QString& value) {
    NyAttribut(QString(name), QString(value));
}

void cHtmlTag::NyAttribut(QString&& name, QString&& value) {
    const std::uint32_t noegle = pIndeks ? FoldedHash(name) : 0;
    const qsizetype existing = pIndeks ? FindIIndeks(name, noegle) : Find(name);
    if (existing >= 0) {
        pAttributter[std::size_t(existing)].vaerdi = std::move(value);
        return;
    }
    if (pAttributter.empty()) {
        pAttributter.reserve(4); // most tags have a few attributes; spare the regrowth
    }
    pAttributter.push_back({std::move(name), std::move(value)});
    const std::size_t count = pAttributter.size();
    if (count <= kAttributesWithoutIndex) {
        return;
    }
    if (!pIndeks) {
        Indeks(count);
        for (std::size_t i = 0; i < count; ++i) {
            Indekser(i, FoldedHash(pAttributter[i].navn));
        }
        return;
    }
    // At most half full keeps probe runs short; growing moves the stored hashes, not the names.
    if (count * 2 > pPladser) {
        const std::unique_ptr<Plads[]> old = std::move(pIndeks);
        const std::uint32_t oldSize = pPladser;
        Indeks(count);
        for (std::uint32_t slot = 0; slot < oldSize; ++slot) {
            if (old[slot].attribut != 0) {
                Indekser(old[slot].attribut - 1, old[slot].noegle);
            }
        }
    }
    Indekser(count - 1, noegle);
}

void cHtmlTag::Indeks(std::size_t count) {
    pPladser = std::uint32_t(std::bit_ceil(count * 4));
    pIndeks = std::make_unique<Plads[]>(pPladser);
}

QString cHtmlTag::Attributvaerdi(QStringView name) const {
    const qsizetype found = Find(name);
    return found >= 0 ? pAttributter[std::size_t(found)].vaerdi : QString();
}

QString cHtmlTag::Html() const {
    QString html = u'<' + pNavn.toLower();
    for (const Attribut& attribut : pAttributter) {
        html += u' ' + attribut.navn.toLower();
        if (!attribut.vaerdi.isEmpty()) {
            html += u"=\"" + attribut.vaerdi + u'"';
        }
    }
    html += u'>';
    return html;
}

int cHtmlTag::AntalAttributter() const {
    return int(pAttributter.size());
}

QStringList cHtmlTag::AttributNavne() const {
    QStringList names;
    names.reserve(qsizetype(pAttributter.size()));
    for (const Attribut& attribut : pAttributter) {
        names.append(attribut.navn);
    }
    return names;
}

} // namespace pindlo
