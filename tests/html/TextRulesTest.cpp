/*
 * Pins down comparison that ignores letter case and the trimming of blanks, in tables and single
 * checks, among them the Contains() search for "<head" on which head-only reading depends.
 */
#include "TextRules.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace pindlo {
namespace {

struct PairCase {
    QString a;
    QString b;
    bool expected;
};

TEST(TextRules, EqualIgnoresLetterCaseOnly) {
    // "Straße" against "STRASSE" shows that one letter is not expanded to two for the comparison:
    // 6 characters do not match 7.
    const PairCase cases[] = {
        {"HREF", "href", true},     {"É", "é", true}, {"Content-Type", "content-type", true},
        {"title", "title ", false}, {"", "", true},   {"Straße", "STRASSE", false},
        {"a", "b", false},
    };
    for (const PairCase& c : cases) {
        EXPECT_EQ(Equal(c.a, c.b), c.expected) << c.a.toStdString() << " / " << c.b.toStdString();
    }
}

TEST(TextRules, TrimmedRemovesOnlySpacesTabsAndLineBreaks) {
    // Blanks between words stay: the two in "x  y" are kept.
    const std::pair<QString, QString> cases[] = {
        {" \t\r\nx  y\n\r\t ", "x  y"},
        {"", ""},
        {" \t ", ""},
        {"\u00A0x\u00A0", "\u00A0x\u00A0"}, // no-break space is text, not white space
        {"\vx\f", "\vx\f"},
        {"\u2003x", "\u2003x"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Trimmed(input), expected) << input.toStdString();
    }
}

TEST(TextRules, PrefixSuffixAndContainmentIgnoreCase) {
    EXPECT_TRUE(StartsWith(u"Charset=utf-8", u"CHARSET"));
    EXPECT_FALSE(StartsWith(u"xcharset", u"charset"));
    EXPECT_TRUE(EndsWith(u"Page.HTML", u".html"));
    EXPECT_FALSE(EndsWith(u"Page.htm", u".html"));
    // The search text has no ">", so a head tag with attributes would match too.
    EXPECT_TRUE(Contains(u"<html><HEAD>", u"<head"));
    EXPECT_FALSE(Contains(u"<html><hea d>", u"<head"));
}

} // namespace
} // namespace pindlo
