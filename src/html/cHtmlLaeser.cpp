#include "cHtmlLaeser.h"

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

constexpr qsizetype kLongestSharedText = 32;

// Cheap and good enough for a cache: a collision only costs a copy.
std::size_t Fingerprint(QStringView text) {
    if (text.isEmpty()) {
        return 0;
    }
    const std::size_t first = text.front().unicode();
    const std::size_t middle = text[text.size() / 2].unicode();
    const std::size_t last = text.back().unicode();
    return std::size_t(text.size()) * 131 + first * 31 + middle * 7 + last;
}

// The first `c` in [from, end), or end. Qt's indexOf costs a general search's set-up on every call,
// and the scanner calls this for every text and quoted value.
qsizetype Find(const char16_t* units, qsizetype from, qsizetype end, char16_t c) {
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(c));
    for (; i + 8 <= end; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(v, wanted));
        if (mask != 0) {
            return i + std::countr_zero(unsigned(mask)) / 2;
        }
    }
#endif
    while (i < end && units[i] != c) {
        ++i;
    }
    return i;
}

} // namespace

QString cHtmlLaeser::Delt(QStringView part) {
    if (part.size() > kLongestSharedText) {
        return part.toString();
    }
    DeltTekst& slot = pDelte[Fingerprint(part) % pDelte.size()];
    if (slot.key.size() != part.size() || !std::equal(part.begin(), part.end(), slot.key.begin())) {
        slot.key = part;
        slot.text = part.toString();
    }
    return slot.text;
}

qsizetype cHtmlLaeser::NaesteBlanktegnAtFolde(qsizetype from, qsizetype end) const {
    const char16_t* units = Html.utf16();
    qsizetype i = from;
#if defined(__SSE2__)
    // Eight units at a time: a blank that is not a space, or a blank followed by another blank.
    const __m128i space = _mm_set1_epi16(' ');
    const __m128i tab = _mm_set1_epi16('\t');
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    const auto blanks = [&](__m128i v, __m128i& other) {
        other = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_cmpeq_epi16(v, cr)),
                             _mm_cmpeq_epi16(v, lf));
        return _mm_or_si128(_mm_cmpeq_epi16(v, space), other);
    };
    for (; i + 9 <= end; i += 8) {
        __m128i other;
        __m128i nextOther;
        const __m128i blank = blanks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)), other);
        const __m128i next =
            blanks(_mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 1)), nextOther);
        const int mask = _mm_movemask_epi8(_mm_or_si128(other, _mm_and_si128(blank, next)));
        if (mask != 0) {
            return i + std::countr_zero(unsigned(mask)) / 2;
        }
    }
#endif
    for (; i < end; ++i) {
        const char16_t c = units[i];
        if (IsBlank(c) && (c != u' ' || (i + 1 < end && IsBlank(units[i + 1])))) {
            return i;
        }
    }
    return end;
}

void cHtmlLaeser::SkipBlanktegn() {
    while (P < Html.size() && IsBlank(Html[P].unicode())) {
        ++P;
    }
}

void cHtmlLaeser::SkipKommentar() {
    if (P + 4 > Html.size() || Html[P] != u'<' || Html[P + 1] != u'!' || Html[P + 2] != u'-' ||
        Html[P + 3] != u'-') {
        return;
    }
    const qsizetype end = Html.indexOf(u"-->", P + 4);
    P = end < 0 ? Html.size() : end + 3; // an unclosed comment hides the rest of the text
}

cHtmlTag* cHtmlLaeser::LaesTag(std::deque<cHtmlTag>& tags) {
    if (Tegn() != u'<') {
        return nullptr;
    }
    ++P;
    const qsizetype nameStart = P;
    if (Tegn() == u'/' || Tegn() == u'!') {
        ++P;
    }
    while (IsLetterOrDigit(Tegn())) {
        ++P;
    }
    cHtmlTag* tag = &tags.emplace_back(Delt(Html.sliced(nameStart, P - nameStart)));

    while (P < Html.size() && Tegn() != u'>') {
        // Blanks and stray quotes between attributes vanish.
        for (;;) {
            SkipBlanktegn();
            if (Tegn() != u'"' && Tegn() != u'\'') {
                break;
            }
            ++P;
        }
        // The tag ends at a ">" reached this way too; stepping over it would swallow the text after it.
        if (P >= Html.size() || Tegn() == u'>') {
            break;
        }
        const QStringView name = LaesNavn();
        if (!name.isEmpty()) {
            SkipBlanktegn();
            if (Tegn() == u'=') {
                ++P;
                SkipBlanktegn();
                const QStringView value = LaesVaerdi();
                tag->NyAttribut(Delt(name), Delt(value));
            } else {
                tag->NyAttribut(Delt(name), QString());
            }
            continue;
        }
        const QStringView number = LaesVaerdi(); // can only be a run starting with a digit
        if (!number.isEmpty()) {
            tag->NyAttribut(Delt(number), QString());
            continue;
        }
        ++P; // a character such as "/", "=", ":", "-" or "?"
        LaesVaerdi();
    }
    if (P < Html.size()) {
        ++P; // past ">"
    }
    return tag;
}

QStringView cHtmlLaeser::LaesNavn() {
    if (!IsLetter(Tegn())) {
        return {};
    }
    const qsizetype start = P;
    while (IsLetterOrDigit(Tegn()) || Tegn() == u'-') {
        ++P;
    }
    return Html.sliced(start, P - start);
}

QStringView cHtmlLaeser::LaesVaerdi() {
    const char16_t first = Tegn();
    if (IsLetterOrDigit(first)) {
        const qsizetype start = P;
        while (IsLetterOrDigit(Tegn())) {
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

QString cHtmlLaeser::LaesAlmindeligTekst() {
    const qsizetype start = P;
    const qsizetype end = Find(Html.utf16(), P, Html.size(), u'<');
    P = end;

    // Copy whole runs: only a run of blanks other than one plain space needs rewriting.
    qsizetype run = NaesteBlanktegnAtFolde(start, end);
    if (run == end) {
        return Delt(Html.sliced(start, end - start));
    }
    QString folded;
    folded.reserve(end - start);
    qsizetype copied = start; // everything before this is in `folded` already
    while (run < end) {
        folded.append(Html.sliced(copied, run - copied));
        folded.append(u' ');
        qsizetype runEnd = run + 1;
        while (runEnd < end && IsBlank(Html[runEnd].unicode())) {
            ++runEnd;
        }
        copied = runEnd;
        run = NaesteBlanktegnAtFolde(runEnd, end);
    }
    folded.append(Html.sliced(copied, end - copied));
    return folded;
}

} // namespace pindlo
