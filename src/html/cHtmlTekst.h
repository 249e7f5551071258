#pragma once

#include "cHtmlElement.h"

#include <QString>

namespace pindlo {

// A run of text between tags, as read (blank runs folded to one space).
class cHtmlTekst : public cHtmlElement {
public:
    explicit cHtmlTekst(QString tekst);

    const QString& Tekst() const { return pTekst; }
    // The text with every recognised character reference decoded.
    QString TekstUdenHtmlentiteter() const;

private:
    // One complete reference, "&" to ";", as its character, or "" when not recognised.
    static QString SymboltegnAfHtmltegn(QStringView reference);
    QString pTekst;
};

// True when both texts have the same length and the same code at every position.
bool EqualsCaseSensitive(QStringView a, QStringView b);

} // namespace pindlo
