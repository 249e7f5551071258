/*
 * Turns text into forms fit for display, for a terminal and for file names. Text is read one code
 * point at a time, so a surrogate pair stays together, and the replacement or escape is decided on
 * whole code points. File names go further: the title is cut to a byte budget, its end is trimmed,
 * and a device name is altered last, which can call for a second cut and trim.
 */
#include "SafeText.h"

#include "Tekster.h"

#include <array>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

constexpr qsizetype kLargestFileNameBytes = 255;

// Counts the bytes `c` takes in UTF-8. A lone surrogate has already become U+FFFD and counts as 3.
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
    // A high surrogate at the very end of the text has no partner to read, so it falls through to
    // the replacement.
    if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at++]);
    return c.isSurrogate() ? char32_t(QChar::ReplacementCharacter) : char32_t(c.unicode());
}

// Characters that FAT, Windows, macOS or a sync service refuse in a name, or that part a path.
bool IsRefusedInFileNames(char32_t c) {
    return c == U'<' || c == U'>' || c == U':' || c == U'"' || c == U'/' || c == U'\\' || c == U'|' ||
           c == U'?' || c == U'*';
}

void TrimEnd(QString& name) {
    while (!name.isEmpty() && (name.back() == u'.' || name.back().isSpace()))
        name.chop(1);
}

// Windows' device names, with or without an ending after them.
bool IsDeviceName(const QString& name) {
    static const std::array<QLatin1StringView, 4> kPlain = {"CON"_L1, "PRN"_L1, "AUX"_L1, "NUL"_L1};
    // Only the part before the first dot counts, in any case: "con.txt" gives "CON" and matches.
    const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
    for (const QLatin1StringView device : kPlain) {
        if (stem == device)
            return true;
    }
    // COM1 to COM9 and LPT1 to LPT9 match; "COM0" and "COM10" do not.
    return stem.size() == 4 && (stem.startsWith("COM"_L1) || stem.startsWith("LPT"_L1)) && stem[3] >= u'1' &&
           stem[3] <= u'9';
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

QString NumberedFileName(QStringView stem, int number, QStringView ending) {
    if (number > 1)
        return stem + u' ' + QString::number(number) + ending;
    return stem + ending;
}

QString PortableFileName(QStringView title, QStringView ending, int number, QStringView fallback) {
    const QString numbered = NumberedFileName(u"", number, ending);
    // The number and ending are paid for first, so cutting the title never cuts them: " 2.html"
    // takes 7 bytes and leaves 248.
    const qsizetype room = kLargestFileNameBytes - numbered.toUtf8().size();
    QString name;
    qsizetype bytes = 0;
    for (qsizetype at = 0; at < title.size();) {
        char32_t c = NextCodePoint(title, at);
        if (name.isEmpty() && (c == U'.' || QChar::isSpace(c)))
            continue;
        if (IsRefusedInFileNames(c))
            c = U'-';
        else if (IsTroublesomeCharacter(c))
            c = U' ';
        // Counted after the replacement, because "-" or a space may be shorter than what it
        // replaces: U+2028 takes 3 bytes, its space 1.
        bytes += Utf8Length(c);
        if (bytes > room)
            break;
        Append(name, c);
    }
    // A dot or blank at the end is lost to the eye and refused by Windows.
    TrimEnd(name);
    if (name.isEmpty())
        name = fallback.toString();
    if (IsDeviceName(name)) {
        // "CON_.txt": the device name is the part before the first dot. The "_" may need room.
        const qsizetype dot = name.indexOf(u'.');
        name.insert(dot < 0 ? name.size() : dot, u'_');
        // Cuts from the end until the added "_" fits, taking both halves of a surrogate pair
        // together.
        while (name.toUtf8().size() > room)
            name.chop(name.back().isLowSurrogate() ? 2 : 1);
        // The cut may have laid bare another dot or blank at the end.
        TrimEnd(name);
    }
    return NumberedFileName(name, number, ending);
}

QString SuggestedFileName(QStringView suggestion, QStringView ending) {
    return PortableFileName(suggestion, ending, 1, Tekster::kWindowTitleUntitledLink());
}

} // namespace pindlo
