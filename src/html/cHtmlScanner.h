#pragma once
// The tokenizer's scanner: reads one HTML text from its start, item by item.

#include "Arena.h"
#include "AttributeList.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QStringView>

namespace pindlo {

// Everything one reading makes: elements, attributes and folded texts, each kind in a few large
// blocks. The elements view the page's text and these stores, so all of it lives as one.
struct HtmlArena {
    Arena<cHtmlTag> tags;
    Arena<cHtmlTekst> texts;
    Arena<Attribute> attributes;
    Arena<char16_t> foldedTexts; // texts whose blank runs were folded; the rest are views of the page

    void Clear() {
        tags.Clear();
        texts.Clear();
        attributes.Clear();
        foldedTexts.Clear();
    }
};

class cHtmlScanner {
public:
    // `html` and `arena` must outlive the elements read.
    cHtmlScanner(QStringView html, HtmlArena& arena) : Html(html), pArena(arena) {}

    bool IsAtEnd() const { return P >= Html.size(); }

    void SkipBlanktegn();
    // Skips one comment starting at the reading position, if there is one.
    void SkipKommentar();
    // Reads the tag starting at the reading position and answers it; answers none (position
    // unchanged) when there is no "<".
    const cHtmlTag* LaesTag();
    // Text up to the next "<" or the end, every run of blanks folded to one space.
    QStringView LaesAlmindeligTekst();

private:
    // The first blank at or after `from`, before `end`, that starts a run of blanks other than
    // one plain space; `end` when there is none.
    qsizetype NextBlankToFold(qsizetype from, qsizetype end) const;
    QStringView LaesNavn();
    QStringView LaesVaerdi();
    // The unit at the reading position; 0 at the end (no class contains 0, and callers that
    // look for a particular character never look for 0).
    char16_t CurrentChar() const { return P < Html.size() ? Html[P].unicode() : char16_t(0); }

    QStringView Html;
    HtmlArena& pArena;
    qsizetype P = 0;            // reading position, a 0-based index of UTF-16 units
    AttributeList pAttributter; // of the tag being read; its room is reused by the next tag
};

} // namespace pindlo
