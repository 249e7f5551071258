#include "CheckedLink.h"
#include "ScriptedDesktop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::CheckedLink;

struct TitleCase {
    const char16_t* found; // the title the check found
    const char16_t* title;
    const char16_t* nameSuggestion;
};

const TitleCase kTitles[] = {
    {u"", u"Untitled Link", u"Untitled Link"},
    {u" \t My Page \r\n", u"My Page", u" \t My Page \r\n"},
    {u"index.php", u"index", u"index.php"},
    {u"a.html.htm", u"a", u"a.html.htm"},
    {u"a.htm.html", u"a.htm", u"a.htm.html"},
    {u"x.shtml.html", u"x", u"x.shtml.html"},
    {u"page.asp.php", u"page", u"page.asp.php"},
    {u"REPORT.HTML", u"REPORT", u"REPORT.HTML"},
    {u"Site.webloc", u"Site", u"Site.webloc"},
    {u"Site.website", u"Site", u"Site.website"},
    {u"Site.url", u"Site", u"Site.url"},
    {u"a.website.url", u"a.website", u"a.website.url"},
    {u"a.url.website", u"a", u"a.url.website"},
    {u"a.php.htm.php", u"a.php.htm", u"a.php.htm.php"}, // each ending once, in order
    {u".html", u"", u".html"},
    {u"x.htmlx", u"x.htmlx", u"x.htmlx"},
    {u"Café «Ørsted»", u"Café «Ørsted»", u"Café «Ørsted»"},
};

TEST(cHenvisning, TitleAndNameSuggestionFromTheFoundTitle) {
    for (const TitleCase& c : kTitles) {
        CheckedLink link;
        link.Url(u"http://example.com"_s);
        link.StoreResult(link.Url(), QString::fromUtf16(c.found), u"http://example.com/"_s);
        SCOPED_TRACE(QString::fromUtf16(c.found).toStdString());
        EXPECT_EQ(link.Titel(), QString::fromUtf16(c.title));
        EXPECT_EQ(link.Navneforslag(), QString::fromUtf16(c.nameSuggestion));
    }
}

TEST(cHenvisning, NewLinkIsUntitledSavedAndWithoutDocument) {
    cHenvisning link;
    EXPECT_EQ(link.Url(), QString());
    EXPECT_EQ(link.Titel(), u"Untitled Link"_s);
    EXPECT_EQ(link.Navneforslag(), u"Untitled Link"_s);
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_FALSE(link.FindesDokument());
    EXPECT_FALSE(link.FejlVedAabning());
    EXPECT_FALSE(link.ErTjekketPaaInternet());
}

TEST(cHenvisning, SavedLinkIsTitledAfterItsFile) {
    test::ScriptedDesktop desktop;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CheckedLink link;
    link.Url(u"http://example.com/news"_s);
    link.StoreResult(link.Url(), u"The Weekly News Page"_s, u"http://example.com/news"_s);
    link.Arkiver(FolderItem(dir.filePath(u"Weekly news.html"_s)));
    ASSERT_TRUE(link.Arkiveret());
    EXPECT_EQ(link.Titel(), u"Weekly news"_s);
    EXPECT_EQ(link.Navneforslag(), u"The Weekly News Page"_s);

    // Only a change of address, not of letter case, makes it unsaved again.
    link.Url(u"HTTP://EXAMPLE.COM/NEWS "_s);
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_EQ(link.TitelForUrl(), u"The Weekly News Page"_s);
    link.Url(u"http://example.com/other"_s);
    EXPECT_FALSE(link.Arkiveret());
    EXPECT_EQ(link.Titel(), u"Weekly news"_s);
    EXPECT_EQ(link.Navneforslag(), u"Weekly news"_s);
    EXPECT_TRUE(desktop.messageBoxes.isEmpty());
}

} // namespace
} // namespace pindlo
