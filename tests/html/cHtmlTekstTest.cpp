#include "cHtmlTekst.h"

#include "HtmlEntities.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

struct ReferenceCase {
    QString text;
    QString decoded;
};

class CharacterReferences : public testing::TestWithParam<ReferenceCase> {};

TEST_P(CharacterReferences, Decode) {
    const ReferenceCase& c = GetParam();
    const cHtmlTekst text(c.text);
    EXPECT_EQ(text.Tekst(), c.text);
    EXPECT_EQ(text.TekstUdenHtmlentiteter(), c.decoded) << c.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Named, CharacterReferences,
    testing::Values(ReferenceCase{"AT&amp;T", "AT&T"}, ReferenceCase{"&lt;b&gt;", "<b>"},
                    ReferenceCase{"&quot;x&quot;", "\"x\""}, ReferenceCase{"&Eacute;t&eacute;", "Été"},
                    ReferenceCase{"&nbsp;", "\u00A0"}, ReferenceCase{"&deg; &euro; &hellip;", "° € …"},
                    ReferenceCase{"&AElig;&zwnj;&yuml;", "Æ\u200Cÿ"}, // first and last names in byte order
                    ReferenceCase{"&thetasym;&Omega;&sigmaf;&diams;",
                                  "ϑΩς♦"}, // the symbol set, longest name first
                    ReferenceCase{"&OElig;&Yuml;&rsaquo;", "ŒŸ›"},
                    ReferenceCase{"&amp;amp;", "&amp;"}, // decoded once only
                    ReferenceCase{"&amp;lt;", "&lt;"}));

INSTANTIATE_TEST_SUITE_P(
    Numeric, CharacterReferences,
    testing::Values(ReferenceCase{"&#233;&#xE9;&#XE9;&#xe9;", "éééé"},
                    ReferenceCase{"&#65;&#0065;&#000000000000000000000000065;", "AAA"},
                    ReferenceCase{"&#176;", "°"},
                    ReferenceCase{"&#65abc;&#x41g;", "AA"},    // the number is the leading run of digits
                    ReferenceCase{"&#x1F600;&#128512;", "😀😀"}, // beyond the BMP: one proper surrogate pair
                    ReferenceCase{"&#x10FFFF;", QString::fromUcs4(U"\U0010FFFF", 1)},
                    // U+FEFF is a character like any other here, not a byte-order mark to drop
                    ReferenceCase{"a&#xFEFF;b&#65279;c&#xfeff;", "a\uFEFFb\uFEFFc\uFEFF"}));

INSTANTIATE_TEST_SUITE_P(
    NotReferences, CharacterReferences,
    testing::Values(ReferenceCase{"&EACUTE; &AMP; &Amp;", "&EACUTE; &AMP; &Amp;"}, // names count case
                    ReferenceCase{"&bogus; &apos; &hellip", "&bogus; &apos; &hellip"},
                    ReferenceCase{"&#0; &#; &#-5; &#+5; &# 65; &#xZZ; &#x;",
                                  "&#0; &#; &#-5; &#+5; &# 65; &#xZZ; &#x;"},
                    ReferenceCase{"&;", "&;"}, ReferenceCase{"&é;", "&é;"},
                    ReferenceCase{"Tom & Jerry", "Tom & Jerry"}, ReferenceCase{"x &amp y;", "x &amp y;"},
                    ReferenceCase{"ends in &", "ends in &"}, ReferenceCase{"ends in &#233", "ends in &#233"},
                    ReferenceCase{"&amp;&#233", "&&#233"}, ReferenceCase{"", ""}));

// An "&" that begins no reference stays as written, and the reference after it is decoded.
INSTANTIATE_TEST_SUITE_P(
    AfterAStrayAmpersand, CharacterReferences,
    testing::Values(ReferenceCase{"Tom & Jerry &amp; friends", "Tom & Jerry & friends"},
                    ReferenceCase{"A & B &amp; C", "A & B & C"}, ReferenceCase{"&&amp;", "&&"},
                    ReferenceCase{"a & b & c &lt;d&gt;", "a & b & c <d>"},
                    ReferenceCase{"&bogus &amp; &x", "&bogus & &x"},
                    ReferenceCase{"R&D &#38;&#x26; more;", "R&D && more;"},
                    ReferenceCase{"&#65&amp;", "A"}, // a number decodes before any later "&"
                    ReferenceCase{"& &bogus; &", "& &bogus; &"}, ReferenceCase{"&& &&;", "&& &&;"}));

// Numbers that are no Unicode scalar value stay as written; none may wrap around to a character.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, CharacterReferences,
    testing::Values(ReferenceCase{"&#xD800;", "&#xD800;"}, ReferenceCase{"&#xDFFF;", "&#xDFFF;"},
                    ReferenceCase{"&#55296;", "&#55296;"}, ReferenceCase{"&#x110000;", "&#x110000;"},
                    ReferenceCase{"&#1114112;", "&#1114112;"},
                    ReferenceCase{"&#4294967361;", "&#4294967361;"},                     // 2^32 + 65
                    ReferenceCase{"&#x100000041;", "&#x100000041;"},                     // 2^32 + 0x41
                    ReferenceCase{"&#18446744073709551681;", "&#18446744073709551681;"}, // 2^64 + 65
                    ReferenceCase{"&#x10000000000000041;", "&#x10000000000000041;"}));

TEST(cHtmlTekst, KeepsLoneSurrogatesAndPairsAsGiven) {
    const QString text = QString(QChar(0xD800)) + u"&amp;😀";
    EXPECT_EQ(cHtmlTekst(text).TekstUdenHtmlentiteter(), QString(QChar(0xD800)) + u"&😀");
}

TEST(EqualsCaseSensitive, ComparesEveryCode) {
    EXPECT_TRUE(EqualsCaseSensitive(u"&amp;", u"&amp;"));
    EXPECT_TRUE(EqualsCaseSensitive(u"", u""));
    EXPECT_FALSE(EqualsCaseSensitive(u"&AMP;", u"&amp;"));
    EXPECT_FALSE(EqualsCaseSensitive(u"&amp;", u"&amp"));
    EXPECT_FALSE(EqualsCaseSensitive(u"é", u"É"));
}

// Addresses in attribute values, as browsers read them: a query's bare "&" stays, references go.
TEST(AttributeValueText, DecodesAsBrowsersReadAttributes) {
    const std::pair<QString, QString> cases[] = {
        {u"https://x.test/?id=14&amp;lang=en"_s, u"https://x.test/?id=14&lang=en"_s},
        {u"?a=1&b=2&c"_s, u"?a=1&b=2&c"_s},
        {u"?a=1&lang=en&copy=2"_s, u"?a=1&lang=en&copy=2"_s}, // a name before "=" is a parameter
        {u"?a=1&copy;&hellip;"_s, u"?a=1©…"_s},
        {u"?x&amp"_s, u"?x&"_s},                      // the older names need no ";" at the end
        {u"?x=&amp/y"_s, u"?x=&/y"_s},                // nor before another sign
        {u"?x=&ampy&ampere"_s, u"?x=&ampy&ampere"_s}, // a longer word is no reference
        {u"?x=&lang/y"_s, u"?x=&lang/y"_s},           // a later name needs its ";"
        {u"?reg&reg_id=5"_s, u"?reg®_id=5"_s},        // as browsers read it too
        {u"&#38;&#x26;&#X26;&#38b"_s, u"&&&&b"_s},
        {u"&#;&#x;&#xg;"_s, u"&#;&#x;&#xg;"_s},
        {u"&#0;&#xD800;&#99999999999999;"_s, u"\uFFFD\uFFFD\uFFFD"_s},
        {u"&apos;&QUOT;&AMP;&AMP&Amp;"_s, u"'\"&&&Amp;"_s},
        {u"& b && &;"_s, u"& b && &;"_s},
        {u"&eacute/&Eacute;"_s, u"é/É"_s},
        {u"&amp;amp;"_s, u"&amp;"_s},
        {QString(), QString()},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(AttributeValueText(value), text) << value.toStdString();
    }
}

} // namespace
} // namespace pindlo
