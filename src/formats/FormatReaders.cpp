// Each format's reader: a link from an HTML file, a .webloc property list (XML or binary), a
// .website / .url internet shortcut or a desktop entry of type Link. Which reader a file gets is
// decided by the format table (LinkFormat.cpp).

#include "FormatReaders.h"

#include "BinaryPropertyList.h"
#include "DesktopEntry.h"
#include "HtmlEntities.h"
#include "LinkFileText.h"
#include "TextEncoding.h"
#include "TextRules.h"
#include "cHtml.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QLocale>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace pindlo {

namespace {

// The locale a desktop entry's translated keys are chosen by: the user's language, with the
// modifier ("sr_RS@latin") that only the environment's locale name carries.
QString UserLanguage() {
    const QStringList languages = QLocale::system().uiLanguages();
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty())
        messages = qgetenv("LC_MESSAGES");
    if (messages.isEmpty())
        messages = qgetenv("LANG");
    return DesktopEntry::LocaleForKeys(languages.isEmpty() ? QString() : languages.first(),
                                       QString::fromLocal8Bit(messages));
}

// The text of a file: UTF-16 where a byte-order mark says so (some Windows programs save
// shortcuts so); a saved page in the encoding its head declares, as a browser opens it; else UTF-8.
QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Default);
        // A lone byte at the end, or a broken pair, reads as a replacement character, as UTF-8's
        // faults do.
        return decoder(QByteArrayView(bytes).sliced(2));
    }
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        if (const std::optional<TextEncoding> declared = cHtml(bytes, true).DeclaredEncoding())
            return declared->Decode(bytes);
    }
    return TextEncoding::DecodeUtf8(bytes);
}

// The character of a numbered reference ("38", "x26"); 0 for none (no digits, other signs, or
// a number that is no character).
char32_t NumberedCharacter(QStringView number) {
    const bool hex = number.startsWith(u'x');
    const QStringView digits = hex ? number.sliced(1) : number;
    char32_t value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (hex && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (hex && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0 || value > 0x10FFFF)
            return 0;
        value = value * (hex ? 16 : 10) + char32_t(digit);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return digits.isEmpty() || surrogate || value > 0x10FFFF ? 0 : value;
}

// A property list's string as written, with XML's character references undone ("&amp;" is the
// "&" of every address with two query parameters). A reference that names no character stays as
// written.
QString DecodeXmlReferences(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    static const std::pair<QStringView, char16_t> kNamed[] = {
        {u"amp", u'&'}, {u"lt", u'<'}, {u"gt", u'>'}, {u"quot", u'"'}, {u"apos", u'\''}};
    QString result;
    result.reserve(text.size());
    const QStringView all(text);
    for (qsizetype i = 0; i < all.size();) {
        const qsizetype semicolon = all[i] == u'&' ? all.indexOf(u';', i + 1) : -1;
        // References are short; a far semicolon belongs to something else.
        if (semicolon < 0 || semicolon - i > 10) {
            result += all[i++];
            continue;
        }
        const QStringView name = all.sliced(i + 1, semicolon - i - 1);
        char32_t code = 0;
        for (const auto& [named, character] : kNamed) {
            if (name == named)
                code = character;
        }
        if (name.size() > 1 && name[0] == u'#')
            code = NumberedCharacter(name.sliced(1));
        if (code == 0) {
            result += all[i++];
            continue;
        }
        result += CodePointText(code);
        i = semicolon + 1;
    }
    return result;
}

// The address of a refresh meta element's content value ("0; url='...'"), or none.
std::optional<QString> AddressFromRefresh(const QString& content) {
    const qsizetype semicolon = content.indexOf(u';');
    if (semicolon < 0)
        return std::nullopt;
    QString c = Trimmed(QStringView(content).mid(semicolon + 1));
    if (!StartsWith(c, u"url"))
        return std::nullopt;
    c = Trimmed(QStringView(c).mid(3));
    if (!c.startsWith(u'='))
        return std::nullopt;
    c = Trimmed(QStringView(c).mid(1));
    // Quotes come off pair by pair, also nested pairs of different kinds.
    while (!c.isEmpty() && (c.front() == u'\'' || c.front() == u'"') && c.back() == c.front()) {
        c = c.size() == 1 ? QString() : Trimmed(QStringView(c).mid(1, c.size() - 2));
    }
    return c;
}

// An address found replaces the one found before, as the link's address is assigned: trimmed, and
// only when it differs other than in letter case.
void TakeAddress(LinkFileRead& found, const QString& address) {
    const QString trimmed = Trimmed(address);
    if (!Equal(trimmed, found.address))
        found.address = trimmed;
}

// A page: its title element, and the address of a refresh meta element or of a property list's
// URL key (an XML .webloc read as text).
void SaetTitelOgUrlAfHtml(const QString& text, LinkFileRead& found) {
    QString address;
    bool inTitle = false;
    found.title.clear();
    // A property list's address is the string under the "URL" key of its top-level dictionary,
    // and nothing else: with the key twice the later one, as property-list readers build the
    // dictionary. Strings under other keys are never joined to it.
    int depth = 0;         // dictionaries and arrays open around the element
    bool inKey = false;    // reading a top-level key
    QString key;           // the text of that key as written
    bool urlValue = false; // the next value is the address
    bool inUrlString = false;
    QString urlString;

    const bool ownDocument = OwnLinkDocumentParts(text).has_value();
    const cHtml html(text, Contains(text, u"<head"));
    for (int n = 1; n <= html.AntalElementer(); ++n) {
        const cHtmlElement& element = *html.NteElement(n);
        if (const auto* tag = dynamic_cast<const cHtmlTag*>(&element)) {
            const QString& name = tag->Navn();
            const bool opens = !name.startsWith(u'/') && !name.startsWith(u'!') && !name.startsWith(u'?');
            if (urlValue && opens && !Equal(name, u"key")) {
                // The value of the key: a string is the address, anything else leaves none.
                urlValue = false;
                inUrlString = Equal(name, u"string");
                urlString.clear();
                if (!inUrlString)
                    address.clear();
            }
            if (Equal(name, u"title")) {
                inTitle = true;
            } else if (Equal(name, u"/title")) {
                inTitle = false;
            } else if (Equal(name, u"dict") || Equal(name, u"array")) {
                ++depth;
            } else if (Equal(name, u"/dict") || Equal(name, u"/array")) {
                depth = std::max(depth - 1, 0);
            } else if (Equal(name, u"key")) {
                inKey = depth == 1;
                key.clear();
                urlValue = false;
            } else if (Equal(name, u"/key")) {
                urlValue = inKey && DecodeXmlReferences(key) == u"URL";
                inKey = false;
            } else if (Equal(name, u"/string")) {
                if (inUrlString)
                    address = urlString;
                inUrlString = false;
            } else if (Equal(name, u"meta") && tag->FindesAttribut(u"http-equiv") &&
                       tag->FindesAttribut(u"content") &&
                       Equal(tag->Attributvaerdi(u"http-equiv"), u"refresh")) {
                // Another program's document is followed as browsers read its attribute
                // ("?id=14&amp;lang=en" leads to "?id=14&lang=en"); Pindlo's own holds its
                // address as written, a bare "&" and all.
                const QString content = tag->Attributvaerdi(u"content");
                if (const std::optional<QString> refresh =
                        AddressFromRefresh(ownDocument ? content : AttributeValueText(content)))
                    address = *refresh;
            }
        } else if (const auto* textElement = dynamic_cast<const cHtmlTekst*>(&element)) {
            if (inTitle)
                found.title += textElement->TekstUdenHtmlentiteter();
            else if (inKey)
                key += textElement->Tekst();
            else if (inUrlString)
                urlString += DecodeXmlReferences(textElement->Tekst());
        }
    }
    if (inUrlString) // a list cut off inside its address
        address = urlString;
    if (!address.isEmpty())
        TakeAddress(found, address);
}

// An internet shortcut: the URL= line, once an [InternetShortcut] section was seen.
void SaetTitelOgUrlAfWebsitefil(const QString& text, LinkFileRead& found) {
    // CR LF, CR and LF all end a line. The lines are visited where they stand, one at a time:
    // no copy of the text and no list of its lines.
    bool sectionSeen = false;
    QString address;
    const QStringView all(text);
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = start;
        while (end < all.size() && all[end] != u'\r' && all[end] != u'\n')
            ++end;
        const QStringView line = all.mid(start, end - start);
        if (Equal(line, u"[InternetShortcut]"))
            sectionSeen = true;
        else if (StartsWith(line, u"URL="))
            address = Trimmed(line.mid(4));
        start = end + (end + 1 < all.size() && all[end] == u'\r' && all[end + 1] == u'\n' ? 2 : 1);
    }
    if (sectionSeen && !address.isEmpty())
        TakeAddress(found, address);
}

} // namespace

LinkFileRead ReadLinkText(QByteArray bytes) {
    const QString text = DecodeText(bytes);
    bytes = QByteArray(); // the text is all that is read from here on: the bytes need not wait
    LinkFileRead found;
    SaetTitelOgUrlAfWebsitefil(text, found);
    SaetTitelOgUrlAfHtml(text, found);
    return found;
}

LinkFileRead ReadWebLocation(QByteArray bytes) {
    if (!BinaryPropertyList::HasSignature(bytes))
        return ReadLinkText(std::move(bytes));
    LinkFileRead found;
    TakeAddress(found, BinaryPropertyList::Url(bytes));
    return found;
}

LinkFileRead ReadDesktopLinkEntry(QByteArray bytes) {
    const DesktopEntry entry(bytes, UserLanguage());
    if (!entry.IsEntry())
        return ReadLinkText(std::move(bytes));
    if (!entry.IsLink())
        return {.address = {}, .title = {}, .ownName = {}, .refused = true};
    LinkFileRead found;
    TakeAddress(found, entry.Url());
    found.ownName = entry.Name();
    return found;
}

} // namespace pindlo
