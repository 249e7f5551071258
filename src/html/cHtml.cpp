#include "cHtml.h"

#include "CharacterClasses.h"
#include "TextRules.h"
#include "cHtmlLaeser.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <stdexcept>
#include <string_view>

namespace pindlo {

namespace {

// Head-only reading of raw bytes starts with this much of the page and widens it fourfold at a time.
constexpr qsizetype kFirstPrefix = 32 * 1024;

// Equal(tag name, `lowerName`) for a lower-case ASCII `lowerName`, asked of every tag of a page:
// case folding keeps lengths, so most names are told apart by length alone, and an ASCII name
// only needs A-Z folded. Other names are left to Equal.
bool HasName(const cHtmlTag& tag, QStringView lowerName) {
    const QString& name = tag.Navn();
    if (name.size() != lowerName.size()) {
        return false;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t u = name[i].unicode();
        if (u >= 0x80) {
            return Equal(name, lowerName);
        }
        if (u >= u'A' && u <= u'Z') {
            u += u'a' - u'A';
        }
        if (u != lowerName[i].unicode()) {
            return false;
        }
    }
    return true;
}

// Whether `bytes` begins with `lowerAscii` in any letter case; `lowerAscii` holds only lower-case
// letters and "/".
bool StartsWithAnyCase(QByteArrayView bytes, std::string_view lowerAscii) {
    if (bytes.size() < qsizetype(lowerAscii.size())) {
        return false;
    }
    for (std::size_t i = 0; i < lowerAscii.size(); ++i) {
        const char c = bytes[qsizetype(i)];
        if ((lowerAscii[i] == '/' ? c : char(c | 0x20)) != lowerAscii[i]) {
            return false;
        }
    }
    return true;
}

// Where the first "</head" or "<body" begins, in any letter case, or -1. A plain loop: a general
// case-insensitive search is slow on pages full of "<".
qsizetype FirstEndOfHead(QByteArrayView page) {
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i] == '<' && (StartsWithAnyCase(page.sliced(i + 1), "/head") ||
                               StartsWithAnyCase(page.sliced(i + 1), "body"))) {
            return i;
        }
    }
    return -1;
}

} // namespace

cHtml::cHtml(const QString& html, bool headOnly) {
    if (headOnly && !Contains(html, u"<head")) {
        return;
    }
    Laes(html, headOnly);
}

cHtml::cHtml(const QByteArray& rawBytes, bool headOnly) {
    if (!headOnly) {
        Laes(QString::fromLatin1(rawBytes), false);
        return;
    }
    if (!QLatin1StringView(rawBytes).contains(QLatin1StringView("<head"), Qt::CaseInsensitive)) {
        return;
    }
    // Converting bytes to text costs as much for the body as for the head, so read a prefix of
    // the page first, and a four times longer one while that is not enough. A prefix is enough
    // when its reading stopped at the tag that ends the head and that tag ended before the end of
    // the prefix: then every element read was ended by characters inside the prefix, and the whole
    // page gives the same list. Any other reading of a prefix is thrown away.
    // The tag that ends the head is written "</head" or "<body": a prefix that holds neither cannot
    // be enough, and when the page holds neither, only the whole page is read.
    const QLatin1StringView page(rawBytes);
    const qsizetype endOfHead = FirstEndOfHead(rawBytes);
    // Each prefix begins with the one before, so the text only grows, in one buffer: untouched
    // reserved pages cost nothing, and nothing is converted or faulted in twice.
    QString text;
    text.reserve(page.size());
    for (qsizetype prefix = kFirstPrefix; endOfHead >= 0 && prefix < page.size(); prefix *= 4) {
        if (prefix <= endOfHead) {
            continue;
        }
        text.append(page.sliced(text.size(), prefix - text.size()));
        if (Laes(text, true)) {
            return;
        }
        Glem();
    }
    text.append(page.sliced(text.size()));
    Laes(text, true);
}

bool cHtml::Laes(QStringView html, bool headOnly) {
    cHtmlLaeser laeser(html);
    // Every element takes at least one character. Reserving that bound up front spares the copies
    // and fresh pages of regrowth; the pages a short list never touches cost nothing.
    HtmlElementer.reserve(std::size_t(html.size()));
    while (!laeser.ErVedSlutningen()) {
        laeser.SkipBlanktegn();
        laeser.SkipKommentar();
        laeser.SkipBlanktegn();
        const cHtmlTag* tag = laeser.LaesTag(pTags);
        const bool tagEndedInsideText = !laeser.ErVedSlutningen();
        laeser.SkipBlanktegn();
        if (tag == nullptr) {
            HtmlElementer.push_back(&pTekster.emplace_back(laeser.LaesAlmindeligTekst()));
            continue;
        }
        HtmlElementer.push_back(tag);
        // In head-only mode the body is never read: the tag that ends the head is the last one.
        if (headOnly && (HasName(*tag, u"/head") || HasName(*tag, u"body"))) {
            // A tag that ran to the end of a prefix might have read on in a longer text.
            return tagEndedInsideText;
        }
    }
    return false;
}

void cHtml::Glem() {
    HtmlElementer.clear();
    pTags.clear();
    pTekster.clear();
}

int cHtml::AntalElementer() const {
    return int(HtmlElementer.size());
}

const cHtmlElement& cHtml::NteElement(int n) const {
    if (n < 1 || std::size_t(n) > HtmlElementer.size()) {
        throw std::out_of_range("cHtml::NteElement: no element " + std::to_string(n));
    }
    return *HtmlElementer[std::size_t(n) - 1];
}

QString cHtml::Titel() const {
    QString titel;
    bool insideTitle = false;
    for (const cHtmlElement* element : HtmlElementer) {
        if (element->ErTag()) {
            const auto& tag = static_cast<const cHtmlTag&>(*element);
            if (HasName(tag, u"title")) {
                insideTitle = true;
            } else if (HasName(tag, u"/title")) {
                insideTitle = false;
            }
        } else if (insideTitle) {
            titel += static_cast<const cHtmlTekst&>(*element).TekstUdenHtmlentiteter();
        }
    }
    return titel;
}

std::optional<TextEncoding> cHtml::ContentType() const {
    std::optional<TextEncoding> encoding;
    for (const cHtmlElement* element : HtmlElementer) {
        const auto* tag = element->ErTag() ? static_cast<const cHtmlTag*>(element) : nullptr;
        if (tag == nullptr || !HasName(*tag, u"meta") || !tag->FindesAttribut(u"http-equiv") ||
            !tag->FindesAttribut(u"content")) {
            continue;
        }
        if (Equal(tag->Attributvaerdi(u"http-equiv"), u"Content-Type")) {
            encoding = EncodingFromContentType(tag->Attributvaerdi(u"content"));
        }
    }
    return encoding;
}

QString cHtml::Tagtype(QStringView tag) {
    if (!tag.startsWith(u'<')) {
        return QString();
    }
    const qsizetype start = 1;
    qsizetype end = start;
    if (end < tag.size() && tag[end] == u'/') {
        ++end;
    }
    while (end < tag.size() && characters::IsLetterOrDigit(tag[end].unicode())) {
        ++end;
    }
    return tag.sliced(start, end - start).toString();
}

std::optional<TextEncoding> EncodingFromContentType(QStringView value) {
    const qsizetype semicolon = value.indexOf(u';');
    if (semicolon < 0 || value.indexOf(u';', semicolon + 1) >= 0) {
        return std::nullopt; // not exactly two pieces
    }
    if (!Equal(Trimmed(value.first(semicolon)), u"text/html")) {
        return std::nullopt;
    }
    const QString parameter = Trimmed(value.sliced(semicolon + 1));
    if (parameter.size() < 7 || !Equal(QStringView(parameter).first(7), u"charset")) {
        return std::nullopt;
    }
    const QString afterKey = Trimmed(QStringView(parameter).sliced(7));
    if (!afterKey.startsWith(u'=')) {
        return std::nullopt;
    }
    return TextEncoding::FromInternetName(Trimmed(QStringView(afterKey).sliced(1)));
}

bool IsBlankCharacter(QStringView c) {
    return c.isEmpty() || (c.size() == 1 && characters::IsBlank(c[0].unicode()));
}

bool IsLetter(QStringView c) {
    return c.size() == 1 && characters::IsLetter(c[0].unicode());
}

} // namespace pindlo
