#pragma once

#include "cHtmlElement.h"

#include <QString>

#include <memory>

namespace pindlo {

// A run of text between tags, as read (blank runs folded to one space).
//
// A text read from a page only views the page's text or the reading's storage, which its cHtml
// keeps for it; a text made by hand, or copied, owns its characters.
class cHtmlTekst : public cHtmlElement {
public:
    explicit cHtmlTekst(QString text);
    // A text read from a page: a view that the caller keeps alive as long as the element.
    struct View {};
    cHtmlTekst(QStringView text, View);
    cHtmlTekst(const cHtmlTekst& other);
    cHtmlTekst& operator=(const cHtmlTekst& other);

    QString Tekst() const { return pTekst.toString(); }
    // The text with every recognised character reference decoded.
    QString TekstUdenHtmlentiteter() const;
    // The same, appended to `result`.
    void AppendDecodedText(QString& result) const;

private:
    // One complete reference, "&" to ";", as its character, or "" when not recognised.
    static QString SymboltegnAfHtmltegn(QStringView reference);
    std::unique_ptr<const QString> pOwnedText; // the characters of a text that owns them, else none
    QStringView pTekst;                        // into pOwnedText, or into the page
};

// True when both texts have the same length and the same code at every position.
bool EqualsCaseSensitive(QStringView a, QStringView b);

} // namespace pindlo
