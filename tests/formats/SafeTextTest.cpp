#include "SafeText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

// Names the save dialog suggests for a page title: a file a user can see for what it is.
TEST(SafeText, SuggestedNamesAreSafeNames) {
    const struct {
        const char16_t* title;
        const char16_t* name;
    } cases[] = {
        {u"Weekly news", u"Weekly news.html"},
        {u"News / Today", u"News - Today.html"},
        // What FAT, Windows, macOS and sync services refuse.
        {u"Either:Or*News\"x\"<>|", u"Either-Or-News-x----.html"},
        {u"a\\b?c", u"a-b-c.html"},
        {u"News.", u"News.html"},
        {u"CON", u"CON_.html"},
        {u"lpt9.txt", u"lpt9_.txt.html"},
        {u"tab\there\u0001", u"tab here.html"}, // no blank before the ending
        {u"Weekly news \t ", u"Weekly news.html"},
        {u" \t ", u"Untitled Link.html"},
        {u"C1\u0085\u009B controls", u"C1   controls.html"},
        {u"line\u2028para\u2029end", u"line para end.html"},
        {u"invoice\u202Efdp.html", u"invoice fdp.html.html"},
        {u"\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069x", u"         x.html"},
        {u".bashrc", u"bashrc.html"},
        {u"...hidden.txt", u"hidden.txt.html"},
        {u"a.b", u"a.b.html"},
        {u"...", u"Untitled Link.html"},
        {u"\u00E6\u00F8\u00E5 \U0001F600", u"\u00E6\u00F8\u00E5 \U0001F600.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.title).toStdString());
        EXPECT_EQ(SuggestedFileName(QString::fromUtf16(c.title)), QString::fromUtf16(c.name));
    }
}

TEST(SafeText, LongTitlesAreCutToALinuxFileNameWithoutSplittingACharacter) {
    const struct {
        QString title;
        qsizetype bytes; // of the name with ".html"
    } cases[] = {
        {QString(300, u'a'), 255},
        {QString(250, u'a'), 255},
        {QString(249, u'a'), 254},
        {QString(200, u'\u00E6'), 255},                // 2 bytes each: 125 fit
        {QString(200, u'\u65E5'), 254},                // 3 bytes each: 83 fit
        {QString(u"\U0001F600"_s).repeated(100), 253}, // 4 bytes each: 62 fit
        {u"a"_s + QString(u"\U0001F600"_s).repeated(100), 254},
        {QString(4 * 1024 * 1024, u'x'), 255},
        {QString(249, u'a') + u" tail"_s, 254}, // the cut falls after the blank, which goes too
    };
    for (const auto& c : cases) {
        const QString name = SuggestedFileName(c.title);
        EXPECT_EQ(name.toUtf8().size(), c.bytes);
        EXPECT_TRUE(name.endsWith(u".html"_s));
        EXPECT_TRUE(c.title.startsWith(name.chopped(5)));
    }
}

TEST(SafeText, TroublesomeCharactersShowAsSpaces) {
    EXPECT_EQ(ShownSafely(u"a\nb\rc\td\u007F\u0085e\u2028f\u202Eg\u2067h"_s), u"a b c d  e f g h"_s);
    EXPECT_EQ(ShownSafely(u"Bl\u00E5b\u00E6r & \U0001F600 [*]"_s), u"Bl\u00E5b\u00E6r & \U0001F600 [*]"_s);
    EXPECT_EQ(ShownSafely(QString(QChar(0xD800))), u"\uFFFD"_s);
}

TEST(SafeText, TroublesomeCharactersShowEscapedOnOneLine) {
    const struct {
        QString text;
        QString shown;
    } rows[] = {
        {u"a\nb"_s, u"a\\nb"_s},
        {u"tab\there\r"_s, u"tab\\there\\r"_s},
        {u"\x1B]0;title\x07"_s, u"\\e]0;title\\x07"_s},
        {u"\x1B[31mred"_s, u"\\e[31mred"_s},
        {u"del\u007F c1\u009B"_s, u"del\\x7F c1\\x9B"_s},
        {u"line\u2028 \u202Eevil"_s, u"line\\u2028 \\u202Eevil"_s},
        {u"a\\nb"_s, u"a\\\\nb"_s}, // a backslash of the text's own is doubled
        {u"Bl\u00E5b\u00E6r \U0001F600"_s, u"Bl\u00E5b\u00E6r \U0001F600"_s},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShownEscaped(row.text), row.shown) << row.text.toStdString();
}

} // namespace
} // namespace pindlo
