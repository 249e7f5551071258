#pragma once
// The scanner's character classes for one UTF-16 unit. Every member of every class is in the
// Basic Multilingual Plane and none is a surrogate, so testing units answers as testing characters.

#include <array>
#include <cstdint>

namespace pindlo::characters {

enum : std::uint8_t { kBlank = 1, kLetter = 2, kDigit = 4 };

constexpr std::array<std::uint8_t, 256> MakeLatin1Classes() {
    std::array<std::uint8_t, 256> classes{};
    for (const char16_t c : {u'\r', u'\n', u'\t', u' '}) {
        classes[c] = kBlank;
    }
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        classes[c] = kLetter;
        classes[c + 32] = kLetter;
    }
    for (char16_t c = u'0'; c <= u'9'; ++c) {
        classes[c] = kDigit;
    }
    // The accented letters of the list; all but "Ÿ" are in Latin-1.
    for (const char16_t c : u"æøåçñáàâäãéèêëíìîïóòôöõúùûüÿÆØÅÇÑÁÀÂÄÃÉÈÊËÍÌÎÏÓÒÔÖÕÚÙÛÜ") {
        if (c != 0) {
            classes[c] = kLetter;
        }
    }
    return classes;
}

inline constexpr std::array<std::uint8_t, 256> kLatin1Classes = MakeLatin1Classes();
inline constexpr char16_t kCapitalYWithDiaeresis = u'\u0178';

constexpr bool IsBlank(char16_t c) {
    return c < 256 && (kLatin1Classes[c] & kBlank) != 0;
}
constexpr bool IsLetter(char16_t c) {
    return c < 256 ? (kLatin1Classes[c] & kLetter) != 0 : c == kCapitalYWithDiaeresis;
}
constexpr bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
constexpr bool IsLetterOrDigit(char16_t c) {
    return c < 256 ? (kLatin1Classes[c] & (kLetter | kDigit)) != 0 : c == kCapitalYWithDiaeresis;
}

constexpr int CountLatin1Letters() {
    int count = 0;
    for (const std::uint8_t c : kLatin1Classes) {
        count += (c & kLetter) != 0 ? 1 : 0;
    }
    return count;
}
static_assert(CountLatin1Letters() + 1 == 52 + 56, "the ASCII letters and the 56 accented letters");
static_assert(IsLetter(u'é') && IsLetter(u'Ÿ') && IsLetter(u'Æ') && !IsLetter(u'ß') && !IsLetter(u'×'));

} // namespace pindlo::characters
