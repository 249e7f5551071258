#pragma once

#include "cHtmlElement.h"

#include <QString>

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
    // The value, or "" when there is no such attribute.
    QString Attributvaerdi(QStringView name) const;
    // The tag written back: lower-case name and attribute names, values double-quoted.
    QString Html() const;
    const QString& Navn() const { return pNavn; }

    int AntalAttributter() const;

private:
    QString pNavn;
    // (implementation-defined attribute storage; linear time for many attributes)
    struct Attributes;
    std::shared_ptr<Attributes> pAttributter;
};

} // namespace pindlo
