#include "SafeText.h"

#include "Tekster.h"

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

constexpr qsizetype kLargestFileNameBytes = 255;

qsizetype Utf8Length(char32_t c) {
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    if (c < 0x10000)
        return 3;
    return 4;
}

void Append(QString& out, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

// The code point at `at`, moving `at` past it; a lone surrogate reads as U+FFFD, as it is written.
char32_t NextCodePoint(QStringView text, qsizetype& at) {
    const QChar c = text[at++];
    if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at++]);
    return c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode());
}

} // namespace

bool IsTroublesomeCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString ShownSafely(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        Append(shown, IsTroublesomeCharacter(c) ? U' ' : c);
    }
    return shown;
}

QString ShownEscaped(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c == U'\\')
            shown += u"\\\\";
        else if (!IsTroublesomeCharacter(c))
            Append(shown, c);
        else if (c == U'\t')
            shown += u"\\t";
        else if (c == U'\n')
            shown += u"\\n";
        else if (c == U'\r')
            shown += u"\\r";
        else if (c == 0x1B)
            shown += u"\\e";
        else
            shown += (c < 0x100 ? u"\\x"_s : u"\\u"_s) +
                     QString::number(uint(c), 16).toUpper().rightJustified(c < 0x100 ? 2 : 4, u'0');
    }
    return shown;
}

QString SuggestedFileName(QStringView suggestion, QStringView ending) {
    const qsizetype room = kLargestFileNameBytes - ending.size();
    QString name;
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < suggestion.size();) {
        char32_t c = NextCodePoint(suggestion, at);
        if (c == U'.' && name.isEmpty())
            continue;
        if (c == U'/')
            c = U'-';
        else if (IsTroublesomeCharacter(c))
            c = U' ';
        bytes += Utf8Length(c);
        if (bytes > room)
            break;
        Append(name, c);
    }
    // A blank before the ending (where the cut fell after one, or the title ended so) is lost
    // to the eye and makes two names look alike.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    if (name.isEmpty())
        name = Tekster::kWindowTitleUntitledLink();
    return name + ending.toString();
}

} // namespace pindlo
