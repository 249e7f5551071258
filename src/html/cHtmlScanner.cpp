#include "cHtmlScanner.h"

#include "CharacterClasses.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pindlo {

using characters::IsBlank;
using characters::IsLetter;
using characters::IsLetterOrDigit;

namespace {

#if defined(__SSE2__)
// Eight UTF-16 units at a time: each comparison sets all bits of the lanes that match.
__m128i Load(const char16_t* units) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
}

__m128i Equals(__m128i units, char16_t c) {
    return _mm_cmpeq_epi16(units, _mm_set1_epi16(short(c)));
}

// TAB, CR and LF: the blanks that are not a plain space.
__m128i OtherBlanks(__m128i units) {
    return _mm_or_si128(_mm_or_si128(Equals(units, u'\t'), Equals(units, u'\r')), Equals(units, u'\n'));
}

__m128i Blanks(__m128i units) {
    return _mm_or_si128(Equals(units, u' '), OtherBlanks(units));
}

// The first lane that is set, or -1 when none is.
int FirstLane(__m128i lanes) {
    const int mask = _mm_movemask_epi8(lanes); // two bits per 16-bit lane
    return mask == 0 ? -1 : std::countr_zero(unsigned(mask)) / 2;
}
#endif

// The first `c` in [from, end), or end. Qt's indexOf costs a general search's set-up on every call,
// and the scanner calls this for every text and quoted value.
qsizetype Find(const char16_t* units, qsizetype from, qsizetype end, char16_t c) {
    qsizetype i = from;
#if defined(__SSE2__)
    for (; i + 8 <= end; i += 8) {
        if (const int lane = FirstLane(Equals(Load(units + i), c)); lane >= 0) {
            return i + lane;
        }
    }
#endif
    while (i < end && units[i] != c) {
        ++i;
    }
    return i;
}

} // namespace

qsizetype cHtmlScanner::NextBlankToFold(qsizetype from, qsizetype end) const {
    const char16_t* units = Html.utf16();
    qsizetype i = from;
#if defined(__SSE2__)
    // The test of the loop below, eight units at a time; the unit after the eighth is looked at
    // only as the follower of the eighth, so it must lie before `end`.
    for (; i + 9 <= end; i += 8) {
        const __m128i here = Load(units + i);
        const __m128i next = Load(units + i + 1);
        const __m128i folds = _mm_or_si128(OtherBlanks(here), _mm_and_si128(Blanks(here), Blanks(next)));
        if (const int lane = FirstLane(folds); lane >= 0) {
            return i + lane;
        }
    }
#endif
    // A run needs folding when it begins with a TAB, CR or LF, or with a blank that another blank follows.
    for (; i < end; ++i) {
        const bool blankFollows = i + 1 < end && IsBlank(units[i + 1]);
        if (IsBlank(units[i]) && (units[i] != u' ' || blankFollows)) {
            return i;
        }
    }
    return end;
}

void cHtmlScanner::SkipBlanktegn() {
    while (P < Html.size() && IsBlank(Html[P].unicode())) {
        ++P;
    }
}

void cHtmlScanner::SkipKommentar() {
    if (P + 4 > Html.size() || Html[P] != u'<' || Html[P + 1] != u'!' || Html[P + 2] != u'-' ||
        Html[P + 3] != u'-') {
        return;
    }
    const qsizetype end = Html.indexOf(u"-->", P + 4);
    P = end < 0 ? Html.size() : end + 3; // an unclosed comment hides the rest of the text
}

const cHtmlTag* cHtmlScanner::LaesTag() {
    if (CurrentChar() != u'<') {
        return nullptr;
    }
    ++P;
    const qsizetype nameStart = P;
    if (CurrentChar() == u'/' || CurrentChar() == u'!') {
        ++P;
    }
    while (IsLetterOrDigit(CurrentChar())) {
        ++P;
    }
    const QStringView name = Html.sliced(nameStart, P - nameStart);
    pAttributter.Clear();

    while (P < Html.size() && CurrentChar() != u'>') {
        // Blanks and stray quotes between attributes vanish.
        for (;;) {
            SkipBlanktegn();
            if (CurrentChar() != u'"' && CurrentChar() != u'\'') {
                break;
            }
            ++P;
        }
        // The tag ends at a ">" reached this way too; stepping over it would swallow the text after it.
        if (P >= Html.size() || CurrentChar() == u'>') {
            break;
        }
        const QStringView attribute = LaesNavn();
        if (!attribute.isEmpty()) {
            SkipBlanktegn();
            if (CurrentChar() == u'=') {
                ++P;
                SkipBlanktegn();
                const QStringView value = LaesVaerdi();
                pAttributter.Add(attribute, value);
            } else {
                pAttributter.Add(attribute, {});
            }
            continue;
        }
        const QStringView number = LaesVaerdi(); // can only be a run starting with a digit
        if (!number.isEmpty()) {
            pAttributter.Add(number, {});
            continue;
        }
        ++P; // a character such as "/", "=", ":", "-" or "?"
        LaesVaerdi();
    }
    if (P < Html.size()) {
        ++P; // past ">"
    }
    return &pArena.tags.New(name, pArena.attributes.Copy(pAttributter.All()));
}

QStringView cHtmlScanner::LaesNavn() {
    if (!IsLetter(CurrentChar())) {
        return {};
    }
    const qsizetype start = P;
    while (IsLetterOrDigit(CurrentChar()) || CurrentChar() == u'-') {
        ++P;
    }
    return Html.sliced(start, P - start);
}

QStringView cHtmlScanner::LaesVaerdi() {
    const char16_t first = CurrentChar();
    if (IsLetterOrDigit(first)) {
        const qsizetype start = P;
        while (IsLetterOrDigit(CurrentChar())) {
            ++P;
        }
        return Html.sliced(start, P - start);
    }
    if (first == u'"' || first == u'\'') {
        const qsizetype start = P + 1;
        const qsizetype end = Find(Html.utf16(), start, Html.size(), first);
        P = end < Html.size() ? end + 1 : end; // past the closing quote, if there is one
        return Html.sliced(start, end - start);
    }
    return {};
}

QStringView cHtmlScanner::LaesAlmindeligTekst() {
    const qsizetype start = P;
    const qsizetype end = Find(Html.utf16(), P, Html.size(), u'<');
    P = end;

    // Most text needs no folding and is taken as it stands. Otherwise the stretches between the
    // runs to fold are copied whole, and each such run becomes one space: never longer than the
    // text itself.
    qsizetype run = NextBlankToFold(start, end);
    if (run == end) {
        return Html.sliced(start, end - start);
    }
    const std::span<char16_t> room = pArena.foldedTexts.Raw(std::size_t(end - start));
    char16_t* folded = room.data();
    qsizetype copied = start; // everything before this is in `folded` already
    while (run < end) {
        folded = std::copy(Html.utf16() + copied, Html.utf16() + run, folded);
        *folded++ = u' ';
        copied = run + 1;
        while (copied < end && IsBlank(Html[copied].unicode())) {
            ++copied;
        }
        run = NextBlankToFold(copied, end);
    }
    folded = std::copy(Html.utf16() + copied, Html.utf16() + end, folded);
    return QStringView(room.data(), folded - room.data());
}

} // namespace pindlo
