#pragma once

#include "LargeBlocks.h"
#include "TextEncoding.h"
#include "cHtmlElement.h"
#include "cHtmlScanner.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QByteArray>
#include <QString>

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
    // Bytes in a known encoding: the same list as reading `encoding.Decode(bytes)`, but head-only
    // reading decodes no more of the page than it needs.
    cHtml(const QByteArray& bytes, const TextEncoding& encoding, bool headOnly);
    // The elements view the text and the storage: moving keeps both where they are, copying
    // would not.
    cHtml(const cHtml&) = delete;
    cHtml& operator=(const cHtml&) = delete;
    cHtml(cHtml&&) = default;
    cHtml& operator=(cHtml&&) = default;

    int AntalElementer() const;
    // The n-th element, counted from 1; nullptr outside 1..AntalElementer() (nothing here throws).
    const cHtmlElement* NteElement(int n) const;

    // The decoded text of the title elements, joined, not trimmed; "" when none.
    QString Titel() const;
    // For a full reading of a page's start (`wholePage`: of all of it): the title a head-only
    // reading of the whole page finds, so one reading gives both. None when the start cannot
    // tell: it holds no "<head", or no tag that ends the head with more read after it.
    std::optional<QString> HeadTitel(bool wholePage) const;
    // The encoding declared by the last meta http-equiv Content-Type element, or none.
    std::optional<TextEncoding> ContentType() const;
    // The encoding the page declares for itself, as the HTML standard's prescan finds it (though
    // anywhere in the head): the first meta element whose charset attribute, or whose http-equiv
    // Content-Type, names an encoding a page may declare. A page whose charset attributes name
    // none keeps the older rule, ContentType, but never an encoding no page may declare.
    std::optional<TextEncoding> DeclaredEncoding() const;
    // Head-only reading stopped at the tag that ends the head, inside the text read: any longer
    // text that begins with this one gives the same elements (the same title and declaration).
    bool HeadIsComplete() const { return pHeadIsComplete; }

    // The name of a tag written as text ("</title>" gives "/title"); "" when it does not begin with "<".
    static QString Tagtype(QStringView tag);

private:
    // Reads `html` into the element list; true when head-only reading stopped at the tag that ends
    // the head and that tag ended before the end of `html`: any longer text that begins with `html`
    // then gives the same list.
    bool Read(QStringView html, bool headOnly);
    void Forget();
    // The title of the first `count` elements.
    QString TitleOf(std::size_t count) const;
    // Head-only reading of a page whose text `decode(n)` gives for a prefix of at least n bytes
    // (all of them when n >= size), as a prefix of the whole page's text.
    template <typename Decode> void ReadHead(QByteArrayView page, Decode decode);
    // A meta element's charset attribute as the prescan reads it.
    QStringView CharsetLabel(const cHtmlTag& meta) const;
    // The text of the first `size` bytes of `bytes` read one byte per character.
    QStringView Latin1Text(QByteArrayView bytes, qsizetype size);
    // The text of a prefix of `bytes` of at least `size` bytes, as TextEncoding::PrefixEnd cuts it.
    QStringView DecodedText(QByteArrayView bytes, const TextEncoding& encoding, qsizetype size);

    // The list in document order; the elements, their attributes and their folded texts live in
    // the store, and view the text.
    std::vector<const cHtmlElement*, BlockAllocator<const cHtmlElement*>> HtmlElementer;
    HtmlArena pArena;
    // The text read: the caller's, shared; or the bytes, decoded by the reading into its own
    // block, or by the encoding into a string.
    QString pSharedText;
    Block<char16_t> pDecodedText;
    qsizetype pDecodedTextRoom = 0; // units pDecodedText has room for
    qsizetype pLatin1Decoded = 0;   // bytes of a Latin-1 text already in pDecodedText
    bool pHeadIsComplete = false;
    QStringView pText; // the text the elements were read from
};

// The encoding named by a Content-Type value such as "text/html; charset=ISO-8859-1", or none.
std::optional<TextEncoding> EncodingFromContentType(QStringView value);

// CR, LF, TAB, space; also the empty text (end of input).
bool IsBlankCharacter(QStringView c);
// A-Z, a-z and the 56 listed accented letters; not the empty text.
bool IsLetter(QStringView c);

} // namespace pindlo
