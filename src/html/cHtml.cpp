#include "cHtml.h"

#include "CharacterClasses.h"
#include "TextRules.h"
#include "cHtmlScanner.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

namespace pindlo {

namespace {

// Head-only reading first decodes the page up to a little past where its head seems to end.
constexpr qsizetype kPastEndOfHead = 1024;

// Equal(tag name, `lowerName`) for a lower-case ASCII `lowerName`, asked of every tag of a page:
// case folding keeps lengths, so most names are told apart by length alone, and an ASCII name
// only needs A-Z folded. Other names are left to Equal.
bool HasName(const cHtmlTag& tag, QStringView lowerName) {
    const QStringView name = tag.NameAsView();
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

// Whether the tag is a meta http-equiv Content-Type element with a content attribute.
bool IsContentTypeMeta(const cHtmlTag& tag) {
    return HasName(tag, u"meta") && tag.FindesAttribut(u"http-equiv") && tag.FindesAttribut(u"content") &&
           Equal(tag.AttributeValueView(u"http-equiv"), u"Content-Type");
}

std::optional<TextEncoding> IfDeclarable(std::optional<TextEncoding> encoding) {
    return encoding && encoding->MayBeDeclaredByAPage() ? encoding : std::nullopt;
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
    pSharedText = html; // shared, not copied: the elements view it
    pHeadIsComplete = Read(pSharedText, headOnly);
}

cHtml::cHtml(const QByteArray& rawBytes, bool headOnly) {
    if (!headOnly) {
        Read(Latin1Text(rawBytes, rawBytes.size()), false);
        return;
    }
    ReadHead(rawBytes, [this, &rawBytes](qsizetype size) { return Latin1Text(rawBytes, size); });
}

cHtml::cHtml(const QByteArray& bytes, const TextEncoding& encoding, bool headOnly) {
    if (!headOnly) {
        Read(DecodedText(bytes, encoding, bytes.size()), false);
        return;
    }
    ReadHead(bytes, [&](qsizetype size) { return DecodedText(bytes, encoding, size); });
}

template <typename Decode> void cHtml::ReadHead(QByteArrayView page, Decode decode) {
    // Decoding costs as much for the body as for the head, so read a prefix of the page first,
    // and a four times longer one while that is not enough. A prefix is enough when it holds
    // "<head" (so the whole page does) and its reading stopped at the tag that ends the head,
    // which ended before the end of the prefix: then every element read was ended by characters
    // inside the prefix, and the whole page gives the same list. Any other reading of a prefix is
    // thrown away. Where the head ends is looked for in the bytes: it only picks the first prefix.
    const qsizetype endOfHead = FirstEndOfHead(page);
    for (qsizetype prefix = endOfHead + kPastEndOfHead; endOfHead >= 0 && prefix < page.size(); prefix *= 4) {
        const QStringView text = decode(prefix);
        if (Contains(text, u"<head") && Read(text, true)) {
            pHeadIsComplete = true;
            return;
        }
        Forget();
    }
    const QStringView text = decode(page.size());
    if (Contains(text, u"<head")) {
        pHeadIsComplete = Read(text, true);
    }
}

QStringView cHtml::Latin1Text(QByteArrayView bytes, qsizetype size) {
    size = std::min(size, bytes.size());
    if (!pDecodedText) {
        // Room for the whole page at once: each longer prefix only widens its new bytes.
        pDecodedTextRoom = bytes.size();
        pDecodedText = NewBlockOf<char16_t>(std::size_t(pDecodedTextRoom));
    }
    std::transform(bytes.begin() + pLatin1Decoded, bytes.begin() + size, pDecodedText.get() + pLatin1Decoded,
                   [](char byte) { return char16_t(static_cast<unsigned char>(byte)); });
    pLatin1Decoded = std::max(pLatin1Decoded, size);
    return QStringView(pDecodedText.get(), size);
}

QStringView cHtml::DecodedText(QByteArrayView bytes, const TextEncoding& encoding, qsizetype size) {
    const QByteArrayView prefix = bytes.first(encoding.PrefixEnd(bytes, size));
    if (!pDecodedText) {
        // Room for the whole page once, when the encoding decodes into a buffer at all.
        pDecodedTextRoom = encoding.DecodesInto(bytes.size());
        if (pDecodedTextRoom > 0) {
            pDecodedText = NewBlockOf<char16_t>(std::size_t(pDecodedTextRoom));
        }
    }
    if (pDecodedText) {
        const qsizetype written = encoding.DecodeInto(prefix, pDecodedText.get(), pDecodedTextRoom);
        if (written >= 0) {
            return QStringView(pDecodedText.get(), written);
        }
    }
    pSharedText = encoding.Decode(prefix);
    return pSharedText;
}

bool cHtml::Read(QStringView html, bool headOnly) {
    pText = html;
    cHtmlScanner scanner(html, pArena);
    // Room for more elements than a real page has spares most regrowth of the list; rooms that
    // stay untouched cost nothing.
    HtmlElementer.reserve(std::size_t(html.size()) / 16);
    while (!scanner.IsAtEnd()) {
        scanner.SkipBlanktegn();
        scanner.SkipKommentar();
        scanner.SkipBlanktegn();
        const cHtmlTag* tag = scanner.LaesTag();
        const bool tagEndedInsideText = !scanner.IsAtEnd();
        scanner.SkipBlanktegn();
        if (tag == nullptr) {
            HtmlElementer.push_back(&pArena.texts.New(scanner.LaesAlmindeligTekst(), cHtmlTekst::View{}));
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

void cHtml::Forget() {
    HtmlElementer.clear();
    pArena.Clear();
}

int cHtml::AntalElementer() const {
    return int(HtmlElementer.size());
}

const cHtmlElement* cHtml::NteElement(int n) const {
    if (n < 1 || std::size_t(n) > HtmlElementer.size())
        return nullptr;
    return HtmlElementer[std::size_t(n) - 1];
}

QString cHtml::Titel() const {
    return TitleOf(HtmlElementer.size());
}

std::optional<QString> cHtml::HeadTitel(bool wholePage) const {
    // A head-only reading reads nothing of a page without "<head", and stops at the tag that
    // ends the head; a tag that ran to the end of the start might have read on in the page.
    if (!Contains(pText, u"<head"))
        return wholePage ? std::optional<QString>(QString()) : std::nullopt;
    const auto end =
        std::find_if(HtmlElementer.begin(), HtmlElementer.end(), [](const cHtmlElement* element) {
            return element->IsTag() && (HasName(static_cast<const cHtmlTag&>(*element), u"/head") ||
                                        HasName(static_cast<const cHtmlTag&>(*element), u"body"));
        });
    const std::size_t read =
        end == HtmlElementer.end() ? HtmlElementer.size() : std::size_t(end - HtmlElementer.begin()) + 1;
    if (!wholePage && read >= HtmlElementer.size())
        return std::nullopt;
    return TitleOf(read);
}

QString cHtml::TitleOf(std::size_t count) const {
    QString title;
    bool insideTitle = false;
    for (const cHtmlElement* element : std::span(HtmlElementer).first(count)) {
        if (element->IsTag()) {
            const auto& tag = static_cast<const cHtmlTag&>(*element);
            if (HasName(tag, u"title")) {
                insideTitle = true;
            } else if (HasName(tag, u"/title")) {
                insideTitle = false;
            }
        } else if (insideTitle) {
            static_cast<const cHtmlTekst&>(*element).AppendDecodedText(title);
        }
    }
    return title;
}

std::optional<TextEncoding> cHtml::ContentType() const {
    std::optional<TextEncoding> encoding;
    for (const cHtmlElement* element : HtmlElementer) {
        const auto* tag = element->IsTag() ? static_cast<const cHtmlTag*>(element) : nullptr;
        if (tag != nullptr && IsContentTypeMeta(*tag)) {
            encoding = EncodingFromContentType(tag->AttributeValueView(u"content"));
        }
    }
    return encoding;
}

std::optional<TextEncoding> cHtml::DeclaredEncoding() const {
    std::optional<TextEncoding> firstContentType; // usable, and before any usable charset attribute
    for (const cHtmlElement* element : HtmlElementer) {
        const auto* tag = element->IsTag() ? static_cast<const cHtmlTag*>(element) : nullptr;
        if (tag == nullptr || !HasName(*tag, u"meta"))
            continue;
        // A charset attribute speaks for its element, even beside an http-equiv.
        if (tag->FindesAttribut(u"charset")) {
            if (const std::optional<TextEncoding> named = TextEncoding::FromWebLabel(CharsetLabel(*tag)))
                return firstContentType ? firstContentType : named;
        } else if (!firstContentType && IsContentTypeMeta(*tag)) {
            firstContentType = IfDeclarable(EncodingFromContentType(tag->AttributeValueView(u"content")));
        }
    }
    return IfDeclarable(ContentType());
}

QStringView cHtml::CharsetLabel(const cHtmlTag& meta) const {
    const QStringView value = meta.AttributeValueView(u"charset");
    // The tokenizer ends an unquoted value at the first character that is no letter or digit
    // ("utf" of utf-8); the prescan runs on to a blank or ">". Only a value seen in the text
    // can run on.
    const std::less_equal<const QChar*> atOrBefore;
    if (value.isEmpty() || !atOrBefore(pText.data() + 1, value.data()) ||
        !atOrBefore(value.data() + value.size(), pText.data() + pText.size()))
        return value;
    const QChar before = value.data()[-1];
    if (before == u'"' || before == u'\'')
        return value;
    const QChar* end = value.data() + value.size();
    while (end < pText.data() + pText.size() && !characters::IsBlank(end->unicode()) && *end != u'>')
        ++end;
    return QStringView(value.data(), end);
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
