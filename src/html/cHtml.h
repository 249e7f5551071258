#pragma once

#include "TextEncoding.h"
#include "cHtmlElement.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace pindlo {

// A tolerant HTML tokenizer: reads a text once, at construction, into a flat list of
// tags and texts in document order. Never fails, whatever the input.
class cHtml {
public:
    cHtml(const QString& html, bool headOnly);
    // Raw bytes of unknown encoding, read one byte per character (Latin-1).
    cHtml(const QByteArray& rawBytes, bool headOnly);
    // The list points into the element storage: moving keeps the elements where they are, copying
    // would not.
    cHtml(const cHtml&) = delete;
    cHtml& operator=(const cHtml&) = delete;
    cHtml(cHtml&&) = default;
    cHtml& operator=(cHtml&&) = default;

    int AntalElementer() const;
    // The n-th element, counted from 1; throws std::out_of_range outside 1..AntalElementer().
    const cHtmlElement& NteElement(int n) const;

    // The decoded text of the title elements, joined, not trimmed; "" when none.
    QString Titel() const;
    // The encoding declared by the last meta http-equiv Content-Type element, or none.
    std::optional<TextEncoding> ContentType() const;

    // The name of a tag written as text ("</title>" gives "/title"); "" when it does not begin with "<".
    static QString Tagtype(QStringView tag);

private:
    // Reads `html` into the element list; true when head-only reading stopped at the tag that ends
    // the head and that tag ended before the end of `html`: any longer text that begins with `html`
    // then gives the same list.
    bool Laes(QStringView html, bool headOnly);
    void Glem();

    // The elements live in chunked storage (few allocations, fixed addresses); the list holds
    // them in document order.
    std::vector<const cHtmlElement*> HtmlElementer;
    std::deque<cHtmlTag> pTags;
    std::deque<cHtmlTekst> pTekster;
};

// The encoding named by a Content-Type value such as "text/html; charset=ISO-8859-1", or none.
std::optional<TextEncoding> EncodingFromContentType(QStringView value);

// CR, LF, TAB, space; also the empty text (end of input).
bool IsBlankCharacter(QStringView c);
// A-Z, a-z and the 56 listed accented letters; not the empty text.
bool IsLetter(QStringView c);

} // namespace pindlo
