#include "cHtml.h"

#include "CharacterClasses.h"
#include "TextRules.h"
#include "cHtmlLaeser.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <stdexcept>

namespace pindlo {

namespace {

// Head-only reading of raw bytes starts with this much of the page and widens it fourfold at a time.
constexpr qsizetype kFirstPrefix = 32 * 1024;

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
    for (qsizetype prefix = kFirstPrefix; prefix < rawBytes.size(); prefix *= 4) {
        if (Laes(QString::fromLatin1(QByteArrayView(rawBytes).first(prefix)), true)) {
            return;
        }
        Glem();
    }
    Laes(QString::fromLatin1(rawBytes), true);
}

bool cHtml::Laes(QStringView html, bool headOnly) {
    cHtmlLaeser laeser(html);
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
        if (headOnly && (Equal(tag->Navn(), u"/head") || Equal(tag->Navn(), u"body"))) {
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
        if (const auto* tag = dynamic_cast<const cHtmlTag*>(element)) {
            if (Equal(tag->Navn(), u"title")) {
                insideTitle = true;
            } else if (Equal(tag->Navn(), u"/title")) {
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
        const auto* tag = dynamic_cast<const cHtmlTag*>(element);
        if (tag == nullptr || !Equal(tag->Navn(), u"meta") || !tag->FindesAttribut(u"http-equiv") ||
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
