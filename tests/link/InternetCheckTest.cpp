// The internet check against real servers on 127.0.0.1, one table of pages, run over
// plain HTTP and over TLS.

#include "CheckPages.h"
#include "Tekster.h"
#include "TestServer.h"
#include "cUrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace pindlo {
namespace {

using test::TestServer;
using Kind = TestServer::Kind;

// Where the check should have found the title.
enum class Found { Nothing, Here, OtherScheme };

// The message and the find are independent of each other: a redirect to another scheme or without
// a Location gives neither. When found is Nothing, title and foundPath are not looked at.
struct Case {
    const char* name;
    const char* path;
    QString (*message)(const QString&); // nullptr: nothing to report
    Found found;
    const char* title; // UTF-8
    const char* foundPath;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of Case. Without
// it a failing test would print the struct as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.path;
}

using T = Tekster;
// The chains mark the limit: "/chain/20" takes 20 redirects to reach "/chain/0" and is followed,
// "/chain/21" is given up. In "SmÃ¸rrebrÃ¸d" the two UTF-8 bytes of ø, C3 B8, are read as two
// windows-1252 characters because the page declares that itself.
const Case kCases[] = {
    {"Title", "/title", nullptr, Found::Here, test::kTestPageTitle, "/title"},
    {"SpaceInPathIsEncoded", "/with space", nullptr, Found::Here, "Spaced", "/with space"},
    {"EmptyPage", "/empty", &T::kCheckUrlNoContent, Found::Nothing, "", ""},
    {"NoHead", "/nohead", &T::kCheckUrlTitleCouldNotBeFound, Found::Nothing, "", ""},
    {"NoTitle", "/notitle", &T::kCheckUrlTitleCouldNotBeFound, Found::Nothing, "", ""},
    // Latin-1 labels are decoded as windows-1252, so 0x93/0x94 are curly quotes.
    {"MetaLatin1BeatsHeaderUtf8", "/meta-latin1", nullptr, Found::Here, "Café “Pindlo”", "/meta-latin1"},
    {"HeaderWindows1252", "/header-cp1252", nullptr, Found::Here, "Naïve – dash", "/header-cp1252"},
    // A page read as browsers read it, even when it says the wrong thing of itself.
    {"MetaCharsetAttributeIsHonoured", "/meta-charset-attribute", nullptr, Found::Here, "SmÃ¸rrebrÃ¸d",
     "/meta-charset-attribute"},
    {"UnknownCharsetFallsBackToUtf8", "/unknown-charset", nullptr, Found::Here, "Smørrebrød",
     "/unknown-charset"},
    {"InvalidUtf8BecomesReplacement", "/invalid-utf8", nullptr, Found::Here, "Bad \uFFFD\uFFFD bytes",
     "/invalid-utf8"},
    {"OnlyAByteOrderMark", "/bom-only", &T::kCheckUrlNoContent, Found::Nothing, "", ""},
    {"Utf16Page", "/utf-16", nullptr, Found::Here, "Smørrebrød", "/utf-16"},
    {"BinaryBody", "/binary", &T::kCheckUrlTitleCouldNotBeFound, Found::Nothing, "", ""},
    {"Moved301ToOtherScheme", "/to-other-scheme", nullptr, Found::OtherScheme, test::kTestPageTitle,
     "/title"},
    {"Redirect302Then308", "/r302", nullptr, Found::Here, test::kTestPageTitle, "/title"},
    {"RelativeLocation", "/relative", nullptr, Found::Here, test::kTestPageTitle, "/title"},
    {"RelativeLocationWithDotSegments", "/dir/sub/dots", nullptr, Found::Here, test::kTestPageTitle,
     "/title?from=dots"},
    {"RelativeLocationInTheSameFolder", "/dir/same-folder", nullptr, Found::Here, test::kTestPageTitle,
     "/title"},
    {"LocationWithoutScheme", "/no-scheme", nullptr, Found::Here, test::kTestPageTitle, "/title"},
    {"ChainOfRelativeLocations", "/relative-chain/3", nullptr, Found::Here, test::kTestPageTitle, "/title"},
    {"RelativeLoopEndsAtTheBound", "/relative-loop", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "",
     ""},
    {"LocationOfAnotherScheme", "/other-scheme", nullptr, Found::Nothing, "", ""},
    {"MovedWithoutLocation", "/r301-without-location", nullptr, Found::Nothing, "", ""},
    {"SeeOther303", "/r303", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"Temporary307", "/r307", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"NotFound404", "/gone", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"Unavailable503", "/busy", &T::kCheckUrlServiceUnavailable, Found::Nothing, "", ""},
    {"RedirectLoop", "/loop", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"ChainOf20IsFollowed", "/chain/20", nullptr, Found::Here, "Chain end", "/chain/0"},
    {"ChainOf21Ends", "/chain/21", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"ChainOf25Ends", "/chain/25", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"SilentServerTimesOut", "/silent", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"EndlessChunkedBody", "/endless", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "", ""},
    {"HeadOfABodyOverTheCap", "/over-cap", nullptr, Found::Here, "Head of a large page", "/over-cap"},
    {"HeadThatNeverEndsOverTheCap", "/head-over-cap", &T::kCheckUrlFileCouldNotBeLoaded, Found::Nothing, "",
     ""},
    {"EndlessBodyAfterTheHead", "/endless-body", nullptr, Found::Here, "Endless body", "/endless-body"},
    {"LargeBodyUnderTheCap", "/under-cap", nullptr, Found::Here, "Large page", "/under-cap"},
};

// One plain and one TLS server for the whole table; each redirects to the other for the
// change of scheme.
class InternetCheck : public ::testing::TestWithParam<std::tuple<Kind, Case>> {
protected:
    // Runs once before the first test of the suite. Both servers must exist before either gets its
    // pages, since each set needs the other server as the target of its redirects, and both have
    // their pages before they start.
    static void SetUpTestSuite() {
        sPlain = std::make_unique<TestServer>(Kind::Http);
        sTls = std::make_unique<TestServer>(Kind::Https);
        test::AddCheckPages(*sPlain, *sTls);
        test::AddCheckPages(*sTls, *sPlain);
        sPlain->Start();
        sTls->Start();
        // Lets the check accept the certificate of the local TLS server. It is set on the class,
        // not on one link, so it must be taken back when the suite ends.
        cUrl::SetCaFileForTests(TestServer::CaFile());
    }
    static void TearDownTestSuite() {
        cUrl::SetCaFileForTests({});
        sTls.reset();
        sPlain.reset();
    }

    // The same row of the table thus works for both runs: over HTTPS, Here is sTls and Other is
    // sPlain.
    static TestServer& Here() { return std::get<0>(GetParam()) == Kind::Http ? *sPlain : *sTls; }
    static TestServer& Other() { return std::get<0>(GetParam()) == Kind::Http ? *sTls : *sPlain; }

    static inline std::unique_ptr<TestServer> sPlain;
    static inline std::unique_ptr<TestServer> sTls;
};

TEST_P(InternetCheck, ReturnsTheMessageAndStoresOnlyAFoundTitle) {
    const Case& c = std::get<1>(GetParam());
    cUrl link;
    link.Url(Here().Url(c.path));

    // Returns when the check is over, so the results can be read straight away.
    const QString result = link.TjekPaaInternet(false);

    // A null pointer in the table stands for an empty result, not for a message with no text.
    EXPECT_EQ(result, c.message != nullptr ? c.message({}) : QString());
    const bool found = c.found != Found::Nothing;
    EXPECT_EQ(link.ErTjekketPaaInternet(), found);
    EXPECT_EQ(link.TitelForUrl(), found ? QString::fromUtf8(c.title) : QString());
    // A title counts as found at the last address of the redirects: "/r302" ends at "/title" on
    // the same server, "/to-other-scheme" at "/title" on the other one.
    const QString foundAt = c.found == Found::Here          ? Here().Url(c.foundPath)
                            : c.found == Found::OtherScheme ? Other().Url(c.foundPath)
                                                            : QString();
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), foundAt);
    EXPECT_EQ(link.Url(), Here().Url(c.path)) << "the check never changes the address";
    // Without the first condition a failed check would count as redirected, because the empty
    // foundAt differs from the address too.
    EXPECT_EQ(link.Viderestilling(), found && foundAt != link.Url());
}

// Each page read in the encoding its head declares, whichever way it declares it.
TEST(InternetCheckEncoding, ReadsATitleInTheEncodingThePageDeclares) {
    TestServer server(Kind::Http);
    // Never started: AddCheckPages wants a second server for its redirects, but the pages read
    // here do not lead to it.
    const TestServer unused(Kind::Http);
    test::AddCheckPages(server, unused);
    server.Start();
    for (const test::DeclaredEncodingPage& page : test::DeclaredEncodingPages()) {
        // A new link for each page, so that no title from the page before can pass for this one's.
        cUrl link;
        link.Url(server.Url(page.path));
        EXPECT_EQ(link.TjekPaaInternet(false), QString()) << page.name;
        EXPECT_EQ(link.TitelForUrl(), QString::fromUtf8(page.title)) << page.name;
    }
}

// GoogleTest demands unique names made of letters, digits and underscores. Each case runs twice,
// so the prefix tells "Http_Title" from "Https_Title"; a new row needs a name that keeps to the
// same characters.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<Kind, Case>>& info) {
    const char* scheme = std::get<0>(info.param) == Kind::Http ? "Http_" : "Https_";
    return scheme + std::string(std::get<1>(info.param).name);
}

// Combine pairs both kinds with each row, so a row added to the table is run over HTTP and over
// HTTPS without further work, and a slow one such as the silent server costs its waiting time
// twice.
INSTANTIATE_TEST_SUITE_P(Pages, InternetCheck,
                         ::testing::Combine(::testing::Values(Kind::Http, Kind::Https),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

} // namespace
} // namespace pindlo
