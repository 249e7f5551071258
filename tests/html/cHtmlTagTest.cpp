/*
 * Pins down how a tag element stores its attributes and writes itself back. Names are matched
 * without regard to case, and an equal name added later replaces the value instead of adding an
 * entry. Html() lower-cases tag and attribute names but leaves values as they were given. Each
 * test fills its own tag through NyAttribut and reads it back.
 */
#include "cHtmlTag.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace pindlo {
namespace {

TEST(cHtmlTag, AttributeNamesIgnoreCase) {
    cHtmlTag tag(QStringLiteral("meta"));
    tag.NyAttribut("http-equiv", "refresh");
    EXPECT_TRUE(tag.FindesAttribut(u"HTTP-EQUIV"));
    EXPECT_EQ(tag.Attributvaerdi(u"Http-Equiv"), "refresh");
}

TEST(cHtmlTag, ALaterEqualNameReplacesTheValue) {
    cHtmlTag tag;
    tag.NyAttribut("a", "1");
    tag.NyAttribut("A", "2");
    EXPECT_EQ(tag.AttributeCount(), 1);
    EXPECT_EQ(tag.Attributvaerdi(u"a"), "2");
}

TEST(cHtmlTag, AbsentAndEmptyAttributesDifferOnlyInFindesAttribut) {
    cHtmlTag tag(QStringLiteral("td"));
    tag.NyAttribut("nowrap", "");
    EXPECT_EQ(tag.Attributvaerdi(u"missing"), "");
    EXPECT_FALSE(tag.FindesAttribut(u"missing"));
    EXPECT_EQ(tag.Attributvaerdi(u"nowrap"), "");
    EXPECT_TRUE(tag.FindesAttribut(u"NOWRAP"));
}

TEST(cHtmlTag, ManyAttributesKeepTheirRules) {
    // Past a handful of attributes the tag indexes them; the rules must not change with that.
    cHtmlTag tag(QStringLiteral("x"));
    // Twenty names, Name0 to Name19. Of the three additions after the loop, two meet existing
    // names in another case and one is new, so the count is 20 + 1 = 21.
    for (int i = 0; i < 20; ++i) {
        tag.NyAttribut(QStringLiteral("Name%1").arg(i), QString::number(i));
    }
    tag.NyAttribut("NAME5", "five");
    tag.NyAttribut("name19", "nineteen");
    tag.NyAttribut("extra", "");
    EXPECT_EQ(tag.AttributeCount(), 21);
    EXPECT_EQ(tag.Attributvaerdi(u"name5"), "five");
    EXPECT_EQ(tag.Attributvaerdi(u"NAME19"), "nineteen");
    EXPECT_EQ(tag.Attributvaerdi(u"Name7"), "7");
    EXPECT_TRUE(tag.FindesAttribut(u"EXTRA"));
    EXPECT_FALSE(tag.FindesAttribut(u"name20"));
    // Replacing values must not disturb the order in which the names were first added.
    EXPECT_EQ(tag.AttributeNames().first(), "Name0");
}

TEST(cHtmlTag, HtmlWritesLowerCaseNamesAndQuotedValues) {
    cHtmlTag empty;
    EXPECT_EQ(empty.Navn(), "");
    EXPECT_EQ(empty.Html(), "<>");

    cHtmlTag meta(QStringLiteral("META"));
    meta.NyAttribut("Content", "x");
    EXPECT_EQ(meta.Html(), "<meta content=\"x\">");
    // An empty value keeps the entry but is written as the bare name, without ="".
    meta.NyAttribut("content", "");
    EXPECT_EQ(meta.Html(), "<meta content>");

    cHtmlTag end(QStringLiteral("/TITLE"));
    EXPECT_EQ(end.Html(), "</title>");

    cHtmlTag a(QStringLiteral("A"));
    a.NyAttribut("HREF", "Page.HTML?a=\"1\"");
    a.NyAttribut("Target", "_blank");
    EXPECT_EQ(a.Html(), "<a href=\"Page.HTML?a=\"1\"\" target=\"_blank\">"); // values are never escaped
}

} // namespace
} // namespace pindlo
