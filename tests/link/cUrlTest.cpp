#include "cUrl.h"
#include "CheckedLink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace pindlo {
namespace {

using test::CheckedLink;

struct AddressCase {
    const char16_t* address;
    bool ok;
    const char16_t* full;
};

// The address rules: what may be checked, opened and saved, and how it is completed.
const AddressCase kAddresses[] = {
    {u"example.com", true, u"http://example.com"},
    {u"http://www.example.com/path/page.html?q=1", true, u"http://www.example.com/path/page.html?q=1"},
    {u"https://example.com:8443/", true, u"https://example.com:8443/"},
    {u"http://example.com:84x3/", false, u"http://example.com:84x3/"},
    {u"http://example.com:/", true, u"http://example.com:/"},
    {u"http://example.com:80:81/", false, u"http://example.com:80:81/"},
    {u"http://user:secret@example.com:8080/x", true, u"http://user:secret@example.com:8080/x"},
    {u"user:secret@example.com", true, u"http://user:secret@example.com"},
    {u"http://example.com/a@b", false, u"http://example.com/a@b"},
    {u"http://example.com/a@b.example", true, u"http://example.com/a@b.example"},
    {u"localhost", false, u"localhost"},
    {u"http://localhost:8080/", false, u"http://localhost:8080/"},
    {u"http://example..com", false, u"http://example..com"},
    {u"http://.example.com", false, u"http://.example.com"},
    {u"http://example.com.", false, u"http://example.com."},
    {u"http://exa mple. /", false, u"http://exa mple. /"},
    {u"http://192.168.0.1/", true, u"http://192.168.0.1/"},
    {u"http://[::1]/", false, u"http://[::1]/"},
    {u"ftp://files.example.com", true, u"ftp://files.example.com"},
    {u"example.com/index.html", true, u"http://example.com/index.html"},
    {u"://example.com", true, u"://example.com"},
    {u"", false, u""},
    {u"intranet", false, u"intranet"},
    {u"example.com:", true, u"http://example.com:"},
    {u"example.com:99999999999999999999", true, u"http://example.com:99999999999999999999"},
    {u"example.com:-1", false, u"example.com:-1"},
    {u"http://", false, u"http://"},
    {u"@", false, u"@"},
    {u"a.b@", false, u"a.b@"},
};

TEST(cUrl, AddressRulesAcceptRefuseAndComplete) {
    for (const AddressCase& c : kAddresses) {
        cUrl url;
        url.Url(QString::fromUtf16(c.address));
        SCOPED_TRACE(QString::fromUtf16(c.address).toStdString());
        EXPECT_EQ(url.UrlErOk(), c.ok);
        EXPECT_EQ(url.FuldUrl(), QString::fromUtf16(c.full));
        EXPECT_EQ(url.Url(), QString::fromUtf16(c.address)); // never changed by either rule
    }
}

// Addresses written into a document's refresh, script and hyperlink as they stand must not run
// script there, however a browser reads them; addresses without "://" get "http://" in front.
TEST(cUrl, AddressesThatRunScriptAreNotOk) {
    const struct {
        const char16_t* address;
        bool ok;
    } cases[] = {
        {u"javascript://host.example/%0Aalert(1)", false},
        {u"JavaScript://host.example/%0Aalert(1)", false},
        {u"JAVASCRIPT://a.example", false},
        {u"vbscript://a.example/%0Amsgbox(1)", false},
        {u"VBScript://a.example", false},
        {u"data://a.example/text/html,x", false},
        {u"DATA://a.example", false},
        {u"java\tscript://a.example", false},     // a browser drops the tab
        {u"java&#115;cript://a.example", false},  // and decodes the reference in an attribute
        {u"\u0001javascript://a.example", false}, // and drops leading controls
        {u"javascript&colon;alert(1)//a.example/?http://b.example", false},
        {u"javascript.example/alert(1)", true}, // no "://": written with "http://" in front
        {u"http://a.example/?next=javascript://x", true},
        {u"https://a.example", true},
        {u"HTTP://A.EXAMPLE", true},
        {u"ftp://files.example.com", true},
        {u"web+app://a.example", true},
        {u"svn+ssh://a.example/repo", true},
    };
    for (const auto& c : cases) {
        cUrl url;
        url.Url(QString::fromUtf16(c.address));
        SCOPED_TRACE(QString::fromUtf16(c.address).toStdString());
        EXPECT_EQ(url.UrlErOk(), c.ok);
    }
}

TEST(cUrl, DigitsAreAsciiDigitsOnly) {
    EXPECT_TRUE(IsDigit(u"0"));
    EXPECT_TRUE(IsDigit(u"9"));
    EXPECT_FALSE(IsDigit(u"a"));
    EXPECT_FALSE(IsDigit(u"/"));      // just below "0"
    EXPECT_FALSE(IsDigit(u":"));      // just above "9"
    EXPECT_FALSE(IsDigit(u"\u0663")); // Arabic-Indic three
    EXPECT_FALSE(IsDigit(u""));
    EXPECT_FALSE(IsDigit(u"12"));
    EXPECT_TRUE(IsAllDigits(u""));
    EXPECT_TRUE(IsAllDigits(u"8080"));
    EXPECT_FALSE(IsAllDigits(u"80 80"));
    EXPECT_FALSE(IsAllDigits(u"８０")); // full-width digits
}

TEST(cUrl, AssignmentTrimsOnlyBlanks) {
    cUrl url;
    url.Url(u" \t\r\nhttp://example.com/ \n"_s);
    EXPECT_EQ(url.Url(), u"http://example.com/"_s);
    url.Url(u"\u00A0example.org\u00A0"_s); // a no-break space is not a blank
    EXPECT_EQ(url.Url(), u"\u00A0example.org\u00A0"_s);
}

TEST(cUrl, AssignmentThatOnlyChangesCaseKeepsEverything) {
    CheckedLink link;
    link.Url(u"http://example.com"_s);
    link.StoreResult(u"http://example.com"_s, u"Example"_s, u"http://example.com/"_s);
    link.Url(u"  HTTP://EXAMPLE.COM "_s);
    EXPECT_EQ(link.Url(), u"http://example.com"_s);
    EXPECT_EQ(link.TitelForUrl(), u"Example"_s);
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), u"http://example.com/"_s);
    EXPECT_TRUE(link.ErTjekketPaaInternet());
    EXPECT_FALSE(link.Arkiveret()); // from the first assignment, not from this one
}

TEST(cUrl, AssigningAnotherAddressForgetsTheResult) {
    CheckedLink link;
    EXPECT_TRUE(link.Arkiveret());
    link.Url(u"http://a.example"_s);
    link.StoreResult(u"HTTP://A.EXAMPLE"_s, u"A"_s, u"http://a.example/"_s); // equal ignoring case
    ASSERT_TRUE(link.ErTjekketPaaInternet());
    link.Url(u"http://b.example"_s);
    EXPECT_EQ(link.Url(), u"http://b.example"_s);
    EXPECT_EQ(link.TitelForUrl(), QString());
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), QString());
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_FALSE(link.Arkiveret());
}

TEST(cUrl, AssigningTheSameAddressToASavedLinkKeepsItSaved) {
    CheckedLink link;
    link.Url(u"  "_s); // blanks only: equal to the empty address
    EXPECT_TRUE(link.Arkiveret());
    EXPECT_EQ(link.Url(), QString());
}

struct RedirectionCase {
    const char16_t* typed;
    const char16_t* foundAt;
    bool redirected;
};

const RedirectionCase kRedirections[] = {
    {u"example.com", u"http://example.com/", false},
    {u"example.com", u"https://example.com/", true},
    {u"example.com", u"HTTP://EXAMPLE.COM", false},
    {u"http://example.com", u"http://example.com/", false},
    {u"http://example.com", u"http://example.com//", true},
    {u"http://example.com/a", u"http://example.com/b", true},
    {u"http://example.com", u"http://www.example.com/", true},
    {u"http://example.com", u"", false},
    {u"intranet", u"http://intranet/", true}, // refused, so never completed
};

TEST(cUrl, RedirectionIsAnotherAddressThanTypedOrCompleted) {
    for (const RedirectionCase& c : kRedirections) {
        CheckedLink link;
        link.Url(QString::fromUtf16(c.typed));
        link.StoreResult(link.Url(), u"Title"_s, QString::fromUtf16(c.foundAt));
        SCOPED_TRACE(QString::fromUtf16(c.foundAt).toStdString());
        EXPECT_EQ(link.Viderestilling(), c.redirected);
    }
    // Without a check there is no redirection, whatever was found before.
    CheckedLink link;
    link.Url(u"example.com"_s);
    link.StoreResult(u"example.com"_s, QString(), u"https://example.com/"_s);
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_FALSE(link.Viderestilling());
}

TEST(cUrl, LateResultFromAnotherThreadIsDropped) {
    CheckedLink link;
    link.Url(u"http://a.example"_s);

    std::mutex mutex;
    std::condition_variable changed;
    bool addressChanged = false;
    const QString checked = link.Url(); // what the check fetches
    std::thread check([&] {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return addressChanged; });
        link.StoreResult(checked, u"Page A"_s, u"http://a.example/"_s);
    });
    link.Url(u"http://b.example"_s);
    {
        std::lock_guard lock(mutex);
        addressChanged = true;
    }
    changed.notify_one();
    check.join();

    EXPECT_EQ(link.Url(), u"http://b.example"_s);
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_EQ(link.TitelForUrl(), QString());
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), QString());
}

TEST(cUrl, ResultsStoredWhileTheAddressChangesAlwaysBelongToIt) {
    // The check thread stores results for both addresses without pause, each titled by the
    // address it was made for; the main thread changes the address and must never see the
    // other address's title, nor a result surviving a change.
    CheckedLink link;
    const QString a = u"http://a.example/some/longer/path"_s;
    const QString b = u"http://b.example"_s;
    link.Url(a);
    std::atomic<bool> done = false;
    std::thread check([&] {
        for (int i = 0; !done; ++i) {
            const QString& address = (i % 2) ? a : b;
            link.StoreResult(address, address, address + u'/');
        }
    });
    int mismatches = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString& address = (i % 2) ? a : b;
        link.Url(address);
        const QString title = link.TitelForUrl();
        const QString foundAt = link.UrlHvorTitlenErFundet();
        if (!title.isEmpty() && title != address)
            ++mismatches;
        if (!foundAt.isEmpty() && foundAt != address + u'/')
            ++mismatches;
        if (link.Viderestilling()) // found at the address plus "/", never a redirection
            ++mismatches;
    }
    done = true;
    check.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace pindlo
