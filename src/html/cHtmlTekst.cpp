#include "cHtmlTekst.h"

#include "HtmlEntities.h"

#include <algorithm>

namespace pindlo {

namespace {

constexpr char32_t kLargestCodePoint = 0x10FFFF;

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (base == 16 && u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (base == 16 && u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// The number written by the longest run of digits at the start of `digits`; 0 when there is none.
// Anything past the largest code point is answered as one more than it, so nothing overflows.
char32_t LeadingNumber(QStringView digits, int base) {
    char32_t value = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            break;
        }
        value = std::min<char32_t>(value * char32_t(base) + char32_t(digit), kLargestCodePoint + 1);
    }
    return value;
}

// Only Unicode scalar values stand for a character; anything else stays as written.
bool IsScalarValue(char32_t codePoint) {
    return codePoint > 0 && codePoint <= kLargestCodePoint && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

} // namespace

cHtmlTekst::cHtmlTekst(QString text)
    : cHtmlElement(false), pOwnedText(std::make_unique<const QString>(std::move(text))), pTekst(*pOwnedText) {
}

cHtmlTekst::cHtmlTekst(QStringView text, View) : cHtmlElement(false), pTekst(text) {}

cHtmlTekst::cHtmlTekst(const cHtmlTekst& other) : cHtmlTekst(other.Tekst()) {}

cHtmlTekst& cHtmlTekst::operator=(const cHtmlTekst& other) {
    if (this != &other) {
        pOwnedText = std::make_unique<const QString>(other.Tekst());
        pTekst = *pOwnedText;
    }
    return *this;
}

QString cHtmlTekst::TekstUdenHtmlentiteter() const {
    QString result;
    AppendDecodedText(result);
    return result;
}

void cHtmlTekst::AppendDecodedText(QString& result) const {
    const QStringView text = pTekst;
    qsizetype ampersand = text.indexOf(u'&');
    if (ampersand < 0) {
        result.append(text);
        return;
    }
    qsizetype done = 0;
    qsizetype semicolon = -1;
    while (ampersand >= 0) {
        if (semicolon < ampersand) {
            semicolon = text.indexOf(u';', ampersand + 1);
        }
        if (semicolon < 0) {
            break; // the rest, "&" included, is copied unchanged below
        }
        const QStringView candidate = text.sliced(ampersand, semicolon + 1 - ampersand);
        const QString character = SymboltegnAfHtmltegn(candidate);
        const qsizetype nextAmpersand = text.indexOf(u'&', ampersand + 1);
        if (character.isEmpty() && nextAmpersand >= 0 && nextAmpersand < semicolon) {
            // A stray "&" ("Tom & Jerry &amp; friends") stays as written; a reference may begin
            // at the next one.
            ampersand = nextAmpersand;
            continue;
        }
        result.append(text.sliced(done, ampersand - done));
        result.append(character.isEmpty() ? candidate : QStringView(character));
        done = semicolon + 1;
        ampersand = text.indexOf(u'&', done);
    }
    result.append(text.sliced(done));
}

QString cHtmlTekst::SymboltegnAfHtmltegn(QStringView reference) {
    if (reference.size() < 3 || !reference.startsWith(u'&') || !reference.endsWith(u';')) {
        return QString();
    }
    char32_t codePoint = 0;
    if (reference.startsWith(u"&#x", Qt::CaseInsensitive)) {
        codePoint = LeadingNumber(reference.sliced(3, reference.size() - 4), 16);
    } else if (reference.startsWith(u"&#")) {
        codePoint = LeadingNumber(reference.sliced(2, reference.size() - 3), 10);
    } else {
        codePoint = NamedCharacterReference(reference.sliced(1, reference.size() - 2));
    }
    if (!IsScalarValue(codePoint)) {
        return QString();
    }
    return CodePointText(codePoint);
}

bool EqualsCaseSensitive(QStringView a, QStringView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseSensitive) == 0;
}

} // namespace pindlo
