#pragma once

#include "cHtmlElement.h"

#include <QHash>
#include <QString>
#include <QStringList>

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

    QString pNavn;
    std::vector<Attribut> pAttributter; // in the order first added
    // Case-folded name -> index, kept once a tag has many attributes, so that adding stays
    // constant time even for hostile tags with huge numbers of attributes.
    QHash<QString, qsizetype> pIndeks;
};

} // namespace pindlo
