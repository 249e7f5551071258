#pragma once

#include "cHtmlElement.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace pindlo {

// A tag as read: its name exactly as written and its attributes (names compared
// without regard to case, values exactly as written).
class cHtmlTag : public cHtmlElement {
public:
    cHtmlTag();
    explicit cHtmlTag(QString name);

    bool FindesAttribut(QStringView name) const;
    // Adds the attribute, or replaces the value of one with an equal name.
    void NyAttribut(const QString& name, const QString& value);
    void NyAttribut(QString&& name, QString&& value);
    // The value, or "" when there is no such attribute.
    QString Attributvaerdi(QStringView name) const;
    // The tag written back: lower-case name and attribute names, values double-quoted.
    QString Html() const;
    const QString& Navn() const { return pNavn; }

    int AntalAttributter() const;
    // The attribute names as first added, in that order (the order Html writes them).
    QStringList AttributNavne() const;

private:
    struct Attribut {
        QString navn;
        QString vaerdi;
    };
    // The index of the attribute with an equal name, or -1.
    qsizetype Find(QStringView name) const;
    qsizetype FindIIndeks(QStringView name, std::uint32_t noegle) const;
    // Puts attribute `i`, whose name hashes to `noegle`, into the index, which must have room for it.
    void Indekser(std::size_t i, std::uint32_t noegle);
    // A new, empty index with room for `count` attributes.
    void Indeks(std::size_t count);

    QString pNavn;
    std::vector<Attribut> pAttributter; // in the order first added
    // Kept once a tag has many attributes, so that adding stays constant time even for hostile
    // tags with huge numbers of attributes: an open-addressing table, at most half full, probed
    // from the hash of the case-folded name. Only a pointer and a size, as most tags never need it.
    struct Plads {
        std::uint32_t attribut = 0; // index + 1; 0 marks a free slot
        std::uint32_t noegle = 0;   // the name's hash, so that growing needs no rehashing of names
    };
    std::unique_ptr<Plads[]> pIndeks;
    std::uint32_t pPladser = 0; // a power of two, or 0 while there is no index
};

} // namespace pindlo
