/*
 * Compares PortableFileName() with a table of expected names, then tries long titles whose letters
 * take one to four bytes in UTF-8.
 */
#include "SafeText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

struct NameRow {
    const char16_t* title;
    // 1 adds nothing to the name; 2 gives "Same 2.html".
    int number;
    const char16_t* expected;
};

// A reserved device name gets an underscore before its first dot, so "nul.txt" becomes
// "nul_.txt.html", while "COM0" and "Console" stay as they are.
const NameRow kNameRows[] = {
    {u"Plain title", 1, u"Plain title.html"},
    {u"a<b>c:d\"e/f\\g|h?i*j", 1, u"a-b-c-d-e-f-g-h-i-j.html"},
    {u"tab\there\u202Eturned", 1, u"tab here turned.html"},
    {u"...hidden", 1, u"hidden.html"},
    {u"ends with dots and blanks. . ", 1, u"ends with dots and blanks.html"},
    {u"CON", 1, u"CON_.html"},
    {u"nul.txt", 1, u"nul_.txt.html"},
    {u"LPT1 .x", 1, u"LPT1 _.x.html"},
    {u"com7", 1, u"com7_.html"},
    {u"COM0", 1, u"COM0.html"},
    {u"Console", 1, u"Console.html"},
    {u"Same", 2, u"Same 2.html"},
    {u"", 1, u"Fallback.html"},
    {u" . ", 3, u"Fallback 3.html"},
};

TEST(PortableFileName, FollowsEveryFileSystemsRules) {
    for (const NameRow& row : kNameRows) {
        SCOPED_TRACE(QString::fromUtf16(row.title).toStdString());
        EXPECT_EQ(PortableFileName(QString::fromUtf16(row.title), u".html", row.number, u"Fallback"),
                  QString::fromUtf16(row.expected));
    }
}

TEST(PortableFileName, StaysWithin255BytesWithoutSplittingACharacter) {
    for (const QString& letter : {u"a"_s, u"æ"_s, u"€"_s, u"😀"_s}) {
        for (const int number : {1, 12345}) {
            const QString name = PortableFileName(letter.repeated(300), u".html", number, u"F");
            SCOPED_TRACE(name.toStdString());
            EXPECT_LE(name.toUtf8().size(), 255);
            // The name must not be cut much shorter than needed: ".html" leaves 250 bytes, and 62
            // four-byte letters fill 248 of them.
            EXPECT_GT(name.toUtf8().size(), 240);
            EXPECT_TRUE(name.endsWith(number > 1 ? u" 12345.html"_s : u".html"_s));
            EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name); // no half surrogate pair
        }
    }
}

} // namespace
} // namespace pindlo
