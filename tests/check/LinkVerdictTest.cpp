// The verdict rules, one case at least for each rule of the table.

#include "LinkVerdict.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

using namespace pindlo;

namespace {

// Judges hand-built traces, so no host is contacted and the verdicts rest on the trace fields
// alone. Small builders make a trace for a plain answer, a failed transfer or a chain of
// redirections, and others add probe results to one already made. Cases pairs such traces with the
// verdict expected. One test runs Judge over that table, another walks the rule list with the same
// table to show that no rule is out of reach, and the last two look at which verdicts ask for
// attention and at the wording of reasons.
struct Case {
    const char* name;
    CheckTrace trace;
    Verdict expected;
};

// A page reached without redirection, so the chain holds only the address itself. Cases that need
// an answer without a title pass {}.
CheckTrace Answer(long status, const QString& title = u"A page"_qs) {
    CheckTrace trace;
    trace.address = u"http://example.test/a/page"_qs;
    trace.chain = {trace.address};
    trace.status = status;
    trace.title = title;
    return trace;
}

// `address` answered `status` after redirections with the given statuses through `chain`.
CheckTrace Chain(const QString& address, QStringList chain, QList<long> redirections, long status = 200) {
    // The chain starts with the address and has one entry more than redirections, whose statuses
    // stand for the steps between. For kDeep, its https page and /b with {301, 302}, the 301 led
    // to https and the 302 to /b. The status belongs to the last entry.
    CheckTrace trace;
    trace.address = address;
    trace.chain = std::move(chain);
    trace.redirections = std::move(redirections);
    trace.status = status;
    trace.title = u"A page"_qs;
    return trace;
}

CheckTrace Failed(int code) {
    // No HTTP answer came, hence status 0 and no title; the curl code tells what went wrong.
    CheckTrace trace = Answer(0, {});
    trace.transferCode = code;
    return trace;
}

// The trace is taken by value, so builders can be nested. The title decides here: a probe
// answering 200 with "A page", the title Answer gives, makes the page Changed, while 404, or 200
// with another title, leaves it Ok.
CheckTrace WithProbe(CheckTrace trace, long status, const QString& title) {
    trace.probe = ProbeAnswer{status, title, {}};
    return trace;
}

const QString kDeep = u"http://example.test/a/page"_qs;

// The link's own host sent an address that cannot exist on to `location`.
CheckTrace WithOwnProbe(CheckTrace trace, long status, const QString& location) {
    // Here the location matters, not the title. If link and probe both land on lander.test's front
    // page, the verdict is Changed. If the link goes to new.test/a/page and the probe to
    // new.test/pindlo-check-1-not-here, the path was carried over, so the site was renamed and the
    // link is Moved.
    trace.ownProbe = ProbeAnswer{status, {}, location};
    return trace;
}

// A page that answered 200 with `title`, saying `words`.
CheckTrace Saying(const QString& title, const QString& words) {
    CheckTrace trace = Answer(200, title);
    // Words are weighed together with the title: "this domain is for sale" in the text leaves a
    // page titled "Parking explained" Ok, while a page titled by its own domain is Changed with a
    // few words on related searches, but Ok with 400 more.
    trace.words = words;
    return trace;
}

std::vector<Case> Cases() {
    CheckTrace notFetched;
    notFetched.address = u"mailto:someone@example.test"_qs;
    notFetched.fetched = false;
    // One curl error serves three outcomes, told apart by the name field: NoSuchName is Dead,
    // while NoSuchNameAlone and LookupFailed give Unknown.
    CheckTrace noName = Failed(CURLE_COULDNT_RESOLVE_HOST);
    noName.name = HostName::NoSuchName;
    CheckTrace nameAlone = Failed(CURLE_COULDNT_RESOLVE_HOST);
    nameAlone.name = HostName::NoSuchNameAlone;
    CheckTrace nameServerFailed = Failed(CURLE_COULDNT_RESOLVE_HOST);
    nameServerFailed.name = HostName::LookupFailed;
    // The Dead trace above with only noNetwork added becomes Unknown. offlinePage shows the same
    // for a 404, so a lost network has to win over both signs of a dead link.
    CheckTrace offlineName = noName;
    offlineName.noNetwork = true;
    CheckTrace offlinePage = Answer(404);
    offlinePage.noNetwork = true;
    CheckTrace comeBack = Answer(0, {});
    comeBack.comeBackSeconds = 3600;
    CheckTrace loop = Answer(301, {});
    loop.tooManyRedirections = true;
    // A single 301 or 308 to another page gives Moved, but 301 then 302 gives Redirected, and a
    // 301 to a page answering 404 is Dead. Searches are judged against the link itself: landing on
    // /search?q=a+page from /a/page is Changed, while a link that was that search already is
    // Secure when sent to https.
    return {
        {"an address that is not fetched", notFetched, Verdict::NotChecked},
        {"a host name that does not exist", noName, Verdict::Dead},
        {"no such name, but no other name resolved", nameAlone, Verdict::Unknown},
        {"a name server that failed", nameServerFailed, Verdict::Unknown},
        {"no such name with no network", offlineName, Verdict::Unknown},
        {"a missing page seen before the network went", offlinePage, Verdict::Unknown},
        {"a host that asks to come back in an hour", comeBack, Verdict::Unknown},
        {"404", Answer(404), Verdict::Dead},
        {"410", Answer(410), Verdict::Dead},
        {"a time-out", Failed(CURLE_OPERATION_TIMEDOUT), Verdict::Unknown},
        {"a refused connection", Failed(CURLE_COULDNT_CONNECT), Verdict::Unknown},
        {"a reset connection", Failed(CURLE_RECV_ERROR), Verdict::Unknown},
        {"a TLS failure", Failed(CURLE_PEER_FAILED_VERIFICATION), Verdict::Unknown},
        {"a redirection loop", loop, Verdict::Unknown},
        {"401", Answer(401), Verdict::Unknown},
        {"403", Answer(403), Verdict::Unknown},
        {"429", Answer(429), Verdict::Unknown},
        {"500", Answer(500), Verdict::Unknown},
        {"503", Answer(503), Verdict::Unknown},
        {"200", Answer(200), Verdict::Ok},
        {"204 without a title", Answer(204, {}), Verdict::Ok},
        {"a parked domain", Answer(200, u"example.test - This domain is for sale!"_qs), Verdict::Changed},
        {"a parked domain's lander",
         Saying(u"example.test"_qs, u"example.test related searches car insurance"_qs), Verdict::Changed},
        {"a page titled by the domain with many words",
         Saying(u"example.test"_qs, u"related searches "_qs + u"word "_qs.repeated(400)), Verdict::Ok},
        {"a page of its own quoting a lander", Saying(u"Parking explained"_qs, u"this domain is for sale"_qs),
         Verdict::Ok},
        {"a blog post about parked domains", Answer(200, u"Domain parking: how parked domains make money"_qs),
         Verdict::Ok},
        {"a shop selling something", Answer(200, u"Vintage road bike for sale | Bob's Bikes"_qs),
         Verdict::Ok},
        {"the domain named for sale", Answer(200, u"Example.test is for sale!"_qs), Verdict::Changed},
        {"another domain named for sale", Answer(200, u"other.test is for sale"_qs), Verdict::Ok},
        {"a missing page served with 200", Answer(200, u"404 - Not Found"_qs), Verdict::Changed},
        {"a page about missing pages", Answer(200, u"How to fix 404 Not Found errors"_qs), Verdict::Ok},
        {"sent to an error page",
         Chain(kDeep, {kDeep, u"http://example.test/404.html?aspxerrorpath=/a/page"_qs}, {302}),
         Verdict::Changed},
        {"sent to a search page", Chain(kDeep, {kDeep, u"http://example.test/search?q=a+page"_qs}, {302}),
         Verdict::Changed},
        {"sent to a front page's search", Chain(kDeep, {kDeep, u"http://example.test/?s=page"_qs}, {301}),
         Verdict::Changed},
        {"a search over https",
         Chain(u"http://example.test/search?q=x"_qs,
               {u"http://example.test/search?q=x"_qs, u"https://example.test/search?q=x"_qs}, {301}),
         Verdict::Secure},
        {"a page with a query sent on", Chain(kDeep, {kDeep, u"http://example.test/b?q=1"_qs}, {302}),
         Verdict::Redirected},
        {"every address sent to the same lander",
         WithOwnProbe(Chain(kDeep, {kDeep, u"http://lander.test/?d=example.test"_qs}, {302}), 302,
                      u"http://lander.test/?d=example.test&p=nothing"_qs),
         Verdict::Changed},
        {"a site renamed as a whole",
         WithOwnProbe(Chain(kDeep, {kDeep, u"http://new.test/a/page"_qs}, {301}), 301,
                      u"http://new.test/pindlo-check-1-not-here"_qs),
         Verdict::Moved},
        {"a renamed site's front page",
         WithOwnProbe(
             Chain(u"http://example.test/"_qs, {u"http://example.test/"_qs, u"http://new.test/"_qs}, {301}),
             301, u"http://new.test/"_qs),
         Verdict::Moved},
        {"sent to the front page", Chain(kDeep, {kDeep, u"http://example.test/"_qs}, {301}),
         Verdict::Changed},
        {"a host that answers any address alike", WithProbe(Answer(200), 200, u"A page"_qs),
         Verdict::Changed},
        {"a host whose probe finds nothing", WithProbe(Answer(200), 404, u"Not found"_qs), Verdict::Ok},
        {"a host whose probe page differs", WithProbe(Answer(200), 200, u"Not found"_qs), Verdict::Ok},
        {"only a final slash added",
         Chain(u"http://example.test/a"_qs, {u"http://example.test/a"_qs, u"http://example.test/a/"_qs},
               {301}),
         Verdict::Ok},
        {"the same page over https", Chain(kDeep, {kDeep, u"https://example.test/a/page"_qs}, {301}),
         Verdict::Secure},
        {"the front page over https",
         Chain(u"http://example.test/"_qs, {u"http://example.test/"_qs, u"https://example.test/"_qs}, {308}),
         Verdict::Secure},
        {"moved by 301", Chain(kDeep, {kDeep, u"http://example.test/b/page"_qs}, {301}), Verdict::Moved},
        {"moved by 308", Chain(kDeep, {kDeep, u"http://other.test/page"_qs}, {308}), Verdict::Moved},
        {"302", Chain(kDeep, {kDeep, u"http://example.test/b"_qs}, {302}), Verdict::Redirected},
        {"303", Chain(kDeep, {kDeep, u"http://example.test/b"_qs}, {303}), Verdict::Redirected},
        {"307", Chain(kDeep, {kDeep, u"http://example.test/b"_qs}, {307}), Verdict::Redirected},
        {"301 then 302",
         Chain(kDeep, {kDeep, u"https://example.test/a/page"_qs, u"https://example.test/b"_qs}, {301, 302}),
         Verdict::Redirected},
        {"moved to a page that is gone", Chain(kDeep, {kDeep, u"http://example.test/b"_qs}, {301}, 404),
         Verdict::Dead},
    };
}

TEST(LinkVerdict, EachRuleGivesItsVerdict) {
    for (const Case& c : Cases()) {
        const Judgement judgement = Judge(c.trace);
        EXPECT_EQ(VerdictKey(judgement.verdict), VerdictKey(c.expected)) << c.name;
        EXPECT_FALSE(judgement.reason.isEmpty()) << c.name;
    }
}

TEST(LinkVerdict, EveryRuleIsReachedBySomeCase) {
    const std::vector<Case> cases = Cases();
    for (const VerdictRule& rule : VerdictRules()) {
        // Only the first rule that applies counts, so a rule hidden behind earlier ones in all
        // cases is reported. Rules are compared by address, which needs VerdictRules to hand out
        // the same objects at each call; a list returned by value would break the comparison.
        const bool reached = std::any_of(cases.begin(), cases.end(), [&rule](const Case& c) {
            for (const VerdictRule& first : VerdictRules()) {
                if (first.applies(c.trace))
                    return &first == &rule;
            }
            return false;
        });
        EXPECT_TRUE(reached) << VerdictKey(rule.verdict).toStdString();
    }
}

TEST(LinkVerdict, OnlyDeadMovedSecureAndChangedAskForAttention) {
    const struct {
        Verdict verdict;
        bool asks;
    } rows[] = {{Verdict::Ok, false},         {Verdict::Moved, true},      {Verdict::Secure, true},
                {Verdict::Redirected, false}, {Verdict::Dead, true},       {Verdict::Unknown, false},
                {Verdict::Changed, true},     {Verdict::NotChecked, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(AsksForAttention(row.verdict), row.asks) << VerdictKey(row.verdict).toStdString();
        // The key has to lead back to its own verdict; two verdicts sharing a key would fail on
        // one of their rows.
        EXPECT_EQ(VerdictFromKey(VerdictKey(row.verdict)), row.verdict);
    }
}

TEST(LinkVerdict, TheReasonNamesWhatWasFound) {
    EXPECT_TRUE(Judge(Answer(404)).reason.contains(u"404"));
    EXPECT_TRUE(Judge(Chain(kDeep, {kDeep, u"http://example.test/b/page"_qs}, {301}))
                    .reason.contains(u"http://example.test/b/page"));
    CheckTrace limited = Answer(429);
    // The wait is kept as text here, and the reason has to quote it.
    limited.retryAfter = u"120"_qs;
    EXPECT_TRUE(Judge(limited).reason.contains(u"120"));
}

} // namespace
