/*
 * Replaces character references in an attribute value with the characters they stand for, and
 * looks single names up for other callers. One left-to-right scan finds each "&", then either
 * reads digits after "#" or takes the run of ASCII letters and digits as a name. Names go through
 * a short list first and then a binary search of a sorted table, where 0 means unknown. Whatever
 * is not accepted as a reference keeps its "&", and scanning resumes right after it. The tables
 * are constants, so the functions share no changing state.
 */
#include "HtmlEntities.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pindlo {

namespace {

// The name is stored without "&" and ";", and its case counts: "Dagger" is 8225 but "dagger" is
// 8224.
struct Entity {
    std::string_view name;
    char32_t codePoint;
};

// The 252 references of HTML 4.01's Latin-1, symbol and special sets, sorted by name (byte order).
constexpr Entity kEntities[] = {
    {"AElig", 198},   {"Aacute", 193},  {"Acirc", 194},   {"Agrave", 192},  {"Alpha", 913},
    {"Aring", 197},   {"Atilde", 195},  {"Auml", 196},    {"Beta", 914},    {"Ccedil", 199},
    {"Chi", 935},     {"Dagger", 8225}, {"Delta", 916},   {"ETH", 208},     {"Eacute", 201},
    {"Ecirc", 202},   {"Egrave", 200},  {"Epsilon", 917}, {"Eta", 919},     {"Euml", 203},
    {"Gamma", 915},   {"Iacute", 205},  {"Icirc", 206},   {"Igrave", 204},  {"Iota", 921},
    {"Iuml", 207},    {"Kappa", 922},   {"Lambda", 923},  {"Mu", 924},      {"Ntilde", 209},
    {"Nu", 925},      {"OElig", 338},   {"Oacute", 211},  {"Ocirc", 212},   {"Ograve", 210},
    {"Omega", 937},   {"Omicron", 927}, {"Oslash", 216},  {"Otilde", 213},  {"Ouml", 214},
    {"Phi", 934},     {"Pi", 928},      {"Prime", 8243},  {"Psi", 936},     {"Rho", 929},
    {"Scaron", 352},  {"Sigma", 931},   {"THORN", 222},   {"Tau", 932},     {"Theta", 920},
    {"Uacute", 218},  {"Ucirc", 219},   {"Ugrave", 217},  {"Upsilon", 933}, {"Uuml", 220},
    {"Xi", 926},      {"Yacute", 221},  {"Yuml", 376},    {"Zeta", 918},    {"aacute", 225},
    {"acirc", 226},   {"acute", 180},   {"aelig", 230},   {"agrave", 224},  {"alefsym", 8501},
    {"alpha", 945},   {"amp", 38},      {"and", 8743},    {"ang", 8736},    {"aring", 229},
    {"asymp", 8776},  {"atilde", 227},  {"auml", 228},    {"bdquo", 8222},  {"beta", 946},
    {"brvbar", 166},  {"bull", 8226},   {"cap", 8745},    {"ccedil", 231},  {"cedil", 184},
    {"cent", 162},    {"chi", 967},     {"circ", 710},    {"clubs", 9827},  {"cong", 8773},
    {"copy", 169},    {"crarr", 8629},  {"cup", 8746},    {"curren", 164},  {"dArr", 8659},
    {"dagger", 8224}, {"darr", 8595},   {"deg", 176},     {"delta", 948},   {"diams", 9830},
    {"divide", 247},  {"eacute", 233},  {"ecirc", 234},   {"egrave", 232},  {"empty", 8709},
    {"emsp", 8195},   {"ensp", 8194},   {"epsilon", 949}, {"equiv", 8801},  {"eta", 951},
    {"eth", 240},     {"euml", 235},    {"euro", 8364},   {"exist", 8707},  {"fnof", 402},
    {"forall", 8704}, {"frac12", 189},  {"frac14", 188},  {"frac34", 190},  {"frasl", 8260},
    {"gamma", 947},   {"ge", 8805},     {"gt", 62},       {"hArr", 8660},   {"harr", 8596},
    {"hearts", 9829}, {"hellip", 8230}, {"iacute", 237},  {"icirc", 238},   {"iexcl", 161},
    {"igrave", 236},  {"image", 8465},  {"infin", 8734},  {"int", 8747},    {"iota", 953},
    {"iquest", 191},  {"isin", 8712},   {"iuml", 239},    {"kappa", 954},   {"lArr", 8656},
    {"lambda", 955},  {"lang", 9001},   {"laquo", 171},   {"larr", 8592},   {"lceil", 8968},
    {"ldquo", 8220},  {"le", 8804},     {"lfloor", 8970}, {"lowast", 8727}, {"loz", 9674},
    {"lrm", 8206},    {"lsaquo", 8249}, {"lsquo", 8216},  {"lt", 60},       {"macr", 175},
    {"mdash", 8212},  {"micro", 181},   {"middot", 183},  {"minus", 8722},  {"mu", 956},
    {"nabla", 8711},  {"nbsp", 160},    {"ndash", 8211},  {"ne", 8800},     {"ni", 8715},
    {"not", 172},     {"notin", 8713},  {"nsub", 8836},   {"ntilde", 241},  {"nu", 957},
    {"oacute", 243},  {"ocirc", 244},   {"oelig", 339},   {"ograve", 242},  {"oline", 8254},
    {"omega", 969},   {"omicron", 959}, {"oplus", 8853},  {"or", 8744},     {"ordf", 170},
    {"ordm", 186},    {"oslash", 248},  {"otilde", 245},  {"otimes", 8855}, {"ouml", 246},
    {"para", 182},    {"part", 8706},   {"permil", 8240}, {"perp", 8869},   {"phi", 966},
    {"pi", 960},      {"piv", 982},     {"plusmn", 177},  {"pound", 163},   {"prime", 8242},
    {"prod", 8719},   {"prop", 8733},   {"psi", 968},     {"quot", 34},     {"rArr", 8658},
    {"radic", 8730},  {"rang", 9002},   {"raquo", 187},   {"rarr", 8594},   {"rceil", 8969},
    {"rdquo", 8221},  {"real", 8476},   {"reg", 174},     {"rfloor", 8971}, {"rho", 961},
    {"rlm", 8207},    {"rsaquo", 8250}, {"rsquo", 8217},  {"sbquo", 8218},  {"scaron", 353},
    {"sdot", 8901},   {"sect", 167},    {"shy", 173},     {"sigma", 963},   {"sigmaf", 962},
    {"sim", 8764},    {"spades", 9824}, {"sub", 8834},    {"sube", 8838},   {"sum", 8721},
    {"sup", 8835},    {"sup1", 185},    {"sup2", 178},    {"sup3", 179},    {"supe", 8839},
    {"szlig", 223},   {"tau", 964},     {"there4", 8756}, {"theta", 952},   {"thetasym", 977},
    {"thinsp", 8201}, {"thorn", 254},   {"tilde", 732},   {"times", 215},   {"trade", 8482},
    {"uArr", 8657},   {"uacute", 250},  {"uarr", 8593},   {"ucirc", 251},   {"ugrave", 249},
    {"uml", 168},     {"upsih", 978},   {"upsilon", 965}, {"uuml", 252},    {"weierp", 8472},
    {"xi", 958},      {"yacute", 253},  {"yen", 165},     {"yuml", 255},    {"zeta", 950},
    {"zwj", 8205},    {"zwnj", 8204},
};

static_assert(std::size(kEntities) == 252);
// Looks for a neighbouring pair that is not strictly ascending, so a duplicate name stops the
// build just as a misplaced one does.
static_assert(std::ranges::adjacent_find(kEntities, [](const Entity& a,
                                                       const Entity& b) { return !(a.name < b.name); }) ==
                  std::end(kEntities),
              "the table must be sorted strictly by name for the binary search");

// The length of "thetasym", the longest name in the table. A longer entry needs this raised too,
// or the length test turns its name away before the search.
constexpr std::size_t kLongestName = 8;

} // namespace

char32_t NamedCharacterReference(QStringView name) {
    // Every known name is short and ASCII; anything else cannot match.
    if (name.isEmpty() || std::size_t(name.size()) > kLongestName) {
        return 0;
    }
    std::array<char, kLongestName> ascii{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // This must come before the narrowing to char, which keeps only the low byte: U+0167 would
        // become 0x67, "g", and "ŧt" would be found as "gt".
        if (c >= 0x80) {
            return 0;
        }
        ascii[std::size_t(i)] = char(c);
    }
    // The length is passed explicitly because an eight-letter name fills the array and leaves no
    // terminating zero.
    const std::string_view key(ascii.data(), std::size_t(name.size()));
    const auto found = std::ranges::lower_bound(kEntities, key, {}, &Entity::name);
    // The search gives the first entry not less than the key, so a miss usually lands on a
    // neighbour: "ampx" lands on "and". Only the comparison of names tells a hit from a miss.
    if (found == std::end(kEntities) || found->name != key) {
        return 0;
    }
    return found->codePoint;
}

namespace {

// Names of the HTML standard that HTML 4.01's table lacks and attribute values meet.
constexpr Entity kLaterNames[] = {{"AMP", 38},  {"COPY", 169}, {"GT", 62},  {"LT", 60},
                                  {"QUOT", 34}, {"REG", 174},  {"apos", 39}};

char32_t AnyNamedReference(QStringView name) {
    for (const Entity& entity : kLaterNames) {
        if (name == QLatin1StringView(entity.name.data(), qsizetype(entity.name.size())))
            return entity.codePoint;
    }
    return NamedCharacterReference(name);
}

// The names the HTML standard still decodes without ";": HTML 4.01's Latin-1 set and & < > ".
bool IsLegacyName(QStringView name, char32_t codePoint) {
    // The range covers the whole Latin-1 set by value, and with it "COPY" (169) and "REG" (174).
    // The other names lie below 160 and must be spelled out; "apos" (39) is in neither group, so
    // it needs its ";".
    return (codePoint >= 160 && codePoint <= 255) || name == u"amp" || name == u"lt" || name == u"gt" ||
           name == u"quot" || name == u"AMP" || name == u"LT" || name == u"GT" || name == u"QUOT";
}

bool IsDigitOf(char16_t c, bool hex) {
    return (c >= u'0' && c <= u'9') || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
}

// Kept to ASCII so that an accented letter ends a name: in "&lté" the name is "lt", and the result
// is "<é".
bool IsAsciiAlphanumeric(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The character of the numeric reference whose digits (hexadecimal when `hex`) are `digits`:
// one that names no character is U+FFFD, as browsers read it.
char32_t NumberedCharacter(QStringView digits, bool hex) {
    // Expects digits already accepted by IsDigitOf with the same `hex`, since nothing is checked
    // again here.
    char32_t value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        // Setting bit 0x20 folds "A" to "F" onto lower case: "F" is 0x46, becomes 0x66, and gives
        // 15.
        const char32_t digit = u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
        // Capping one past the last code point keeps any number of digits from overflowing: the
        // largest step, 0x110000 * 16 + 15, still fits in 32 bits. Once reached, the cap holds, so
        // the value stays out of range.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    const bool named = value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
    return named ? value : 0xFFFD;
}

} // namespace

QString AttributeValueText(QStringView value) {
    if (!value.contains(u'&'))
        return value.toString();
    QString text;
    // Enough for the whole result: a reference takes at least three units, as in "&lt" or "&#1",
    // and yields at most two.
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        if (value[i] != u'&') {
            text += value[i++];
            continue;
        }
        qsizetype end = i + 1;
        if (end < value.size() && value[end] == u'#') {
            // For "&#x41;" the digits start at index 3 and end at 5, where the ";" is, so scanning
            // goes on at 6 with "A" written.
            const bool hex = end + 1 < value.size() && (value[end + 1] == u'x' || value[end + 1] == u'X');
            const qsizetype digitsStart = end + (hex ? 2 : 1);
            end = digitsStart;
            while (end < value.size() && IsDigitOf(value[end].unicode(), hex))
                ++end;
            if (end == digitsStart) { // "&#" without digits is text
                text += value[i++];
                continue;
            }
            text += CodePointText(NumberedCharacter(value.sliced(digitsStart, end - digitsStart), hex));
            i = end < value.size() && value[end] == u';' ? end + 1 : end;
            continue;
        }
        // The longest run is taken and no shorter prefix is tried, so "&copy2" is the unknown name
        // "copy2" and stays as written.
        while (end < value.size() && IsAsciiAlphanumeric(value[end].unicode()))
            ++end;
        const QStringView name = value.sliced(i + 1, end - i - 1);
        const char32_t codePoint = name.isEmpty() ? 0 : AnyNamedReference(name);
        const bool closed = end < value.size() && value[end] == u';';
        // Without ";", "&copy " decodes, but "&copy=2" stays because of the "=", and "&alpha"
        // stays because 945 is outside the legacy set.
        const bool legacy = !closed && codePoint != 0 && IsLegacyName(name, codePoint) &&
                            !(end < value.size() && value[end] == u'=');
        if (codePoint == 0 || (!closed && !legacy)) {
            // Only the "&" is copied; the name follows as ordinary text, and a reference after it
            // is still found: "&x&lt;" gives "&x<".
            text += value[i++];
            continue;
        }
        // Decoded text is never scanned again, so "&amp;lt;" gives "&lt;" and not "<".
        text += CodePointText(codePoint);
        i = closed ? end + 1 : end;
    }
    return text;
}

// Gives two UTF-16 units for a code point above U+FFFF, otherwise one. The view refers to a
// temporary, so it is copied into a string within the same expression.
QString CodePointText(char32_t codePoint) {
    // Not QString::fromUcs4: it takes U+FEFF for a byte-order mark and drops it.
    return QStringView(QChar::fromUcs4(codePoint)).toString();
}

} // namespace pindlo
