// The link check against real servers on 127.0.0.1: verdicts end to end, the politeness rules,
// the per-link limit and an immediate stop.

#include "LinkChecker.h"

#include "CheckAll.h"
#include "CheckPages.h"
#include "TestServer.h"
#include "cUrl.h"

#include <httplib.h>

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

using namespace pindlo;
using namespace pindlo::test;
using namespace std::chrono_literals;

namespace {

// Builds the smallest page with a title. The title goes in unescaped, so callers pass text without
// markup.
std::string Titled(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body>x</body></html>";
}

// Walks one server through the answers a link can get. Permanent redirections (301, 308) count as
// moved and temporary ones (302, 303, 307) as redirected, unless the target itself says otherwise,
// as with /folder and /deep/page.
TEST(LinkChecker, EachAnswerComesToItsVerdict) {
    TestServer server;
    server.Page("/ok", 200, Titled("Fine"));
    server.Page("/gone", 404, Titled("Not Found"));
    server.Page("/removed", 410, "");
    server.Page("/locked", 403, Titled("Forbidden"));
    server.Page("/busy", 503, "");
    server.Page("/parked", 200, Titled("example.test is for sale - This domain is for sale"));
    // This target is a full address while the redirections below give a path alone, so both forms
    // have to be followed.
    server.Redirect("/old", 301, [&server] { return server.Url("/ok").toStdString(); });
    server.Redirect("/perm", 308, [] { return std::string("/ok"); });
    server.Redirect("/temp", 302, [] { return std::string("/ok"); });
    server.Redirect("/see", 303, [] { return std::string("/ok"); });
    server.Redirect("/keep", 307, [] { return std::string("/ok"); });
    // Only a slash is added, so despite the 301 the link is expected to be fine and not moved.
    server.Redirect("/folder", 301, [] { return std::string("/folder/"); });
    server.Page("/folder/", 200, Titled("Folder"));
    // A deep page sent to the front page has lost its content: the expected verdict is changed,
    // although the status is a 301 and the front page answers 200.
    server.Redirect("/deep/page", 301, [] { return std::string("/"); });
    server.Page("/", 200, Titled("Front"));
    server.Redirect("/loop", 302, [] { return std::string("/loop"); });
    server.Start();

    // /nothing-here has no handler, so the server library answers it with its own 404.
    const struct {
        const char* path;
        Verdict expected;
    } rows[] = {
        {"/ok", Verdict::Ok},
        {"/gone", Verdict::Dead},
        {"/removed", Verdict::Dead},
        {"/locked", Verdict::Unknown},
        {"/busy", Verdict::Unknown},
        {"/parked", Verdict::Changed},
        {"/old", Verdict::Moved},
        {"/perm", Verdict::Moved},
        {"/temp", Verdict::Redirected},
        {"/see", Verdict::Redirected},
        {"/keep", Verdict::Redirected},
        {"/folder", Verdict::Ok},
        {"/deep/page", Verdict::Changed},
        {"/loop", Verdict::Unknown},
        {"/nothing-here", Verdict::Dead},
    };
    QStringList addresses;
    for (const auto& row : rows)
        addresses.append(server.Url(row.path));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses);
    // The traces are keyed by address and the paths are all different, so a smaller map would mean
    // a link without a report.
    ASSERT_EQ(traces.size(), std::size(rows));
    for (const auto& row : rows) {
        const CheckTrace& trace = traces.at(server.Url(row.path));
        EXPECT_EQ(VerdictKey(Judge(trace).verdict), VerdictKey(row.expected))
            << row.path << ": " << Judge(trace).reason.toStdString();
    }
    EXPECT_EQ(traces.at(server.Url("/ok")).title, u"Fine"_qs);
    EXPECT_EQ(traces.at(server.Url("/old")).FinalAddress(), server.Url("/ok"));
}

TEST(LinkChecker, TitlesAreReadInTheEncodingThePageDeclares) {
    TestServer server;
    // AddCheckPages takes two servers. This one is not started, and none of the addresses checked
    // here are its own.
    const TestServer unused;
    AddCheckPages(server, unused);
    server.Start();
    QStringList addresses;
    for (const DeclaredEncodingPage& page : DeclaredEncodingPages())
        addresses.append(server.Url(page.path));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses);
    for (const DeclaredEncodingPage& page : DeclaredEncodingPages())
        EXPECT_EQ(traces.at(server.Url(page.path)).title, QString::fromUtf8(page.title)) << page.name;
}

TEST(LinkChecker, AHostThatAnswersEveryAddressAlikeIsFoundOut) {
    TestServer server;
    server.Page("/", 200, Titled("Shop"));
    // The pattern also matches the /pindlo-check- address the check uses as its probe, so a page
    // that does not exist gets the same title as the real ones. That likeness is what turns the
    // deep link's 200 into changed.
    server.Get("/.*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Titled("Shop"), "text/html");
    });
    server.Start();
    const QString deep = server.Url("/products/widget");
    const std::map<QString, CheckTrace> traces = CheckAll({deep, server.Url("/")});
    EXPECT_EQ(Judge(traces.at(deep)).verdict, Verdict::Changed);
    // The front page has the same title as the probe too, yet it must stay fine: it is the page
    // the others are mistaken for.
    EXPECT_EQ(Judge(traces.at(server.Url("/"))).verdict, Verdict::Ok);
}

TEST(LinkChecker, AMissingPageIsAskedTwiceAndTheProbeOnce) {
    TestServer server;
    // The counters are atomic because the server runs its handlers on its own threads.
    std::atomic<int> gone{0};
    std::atomic<int> others{0};
    server.Get("/gone", [&gone](const httplib::Request&, httplib::Response& res) {
        ++gone;
        res.status = 404;
    });
    server.Get("/page[0-9]", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Titled("Page"), "text/html");
    });
    // The 404 shows that this host does tell missing pages apart, so the titled pages keep their
    // good verdict.
    server.Get("/pindlo-check-.*", [&others](const httplib::Request&, httplib::Response& res) {
        ++others;
        res.status = 404;
    });
    server.Start();
    const std::map<QString, CheckTrace> traces =
        CheckAll({server.Url("/gone"), server.Url("/page1"), server.Url("/page2"), server.Url("/page3")});
    // A 404 is confirmed by a second request before the link is called dead.
    EXPECT_EQ(gone.load(), 2);
    // Three titled pages on the host share a single probe, even though four workers may reach them
    // at the same time.
    EXPECT_EQ(others.load(), 1);
    EXPECT_EQ(Judge(traces.at(server.Url("/page2"))).verdict, Verdict::Ok);
}

TEST(LinkChecker, RequestsToOneHostAreFewAndSpacedOut) {
    TestServer server;
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> starts;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::string agent;
    server.Get("/p[0-9]", [&](const httplib::Request& req, httplib::Response& res) {
        const int now = ++running;
        int most = mostAtOnce.load();
        // Raises the maximum without a lock. If another handler changed it first, the exchange
        // fails and reloads `most`: with now = 2 and most = 1, a rival's 2 is read back, 2 > 2 is
        // false and the loop ends.
        while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
        }
        {
            const std::lock_guard lock(mutex);
            starts.push_back(std::chrono::steady_clock::now());
            agent = req.get_header_value("User-Agent");
        }
        // Each answer takes longer than two spacings (150 ms against 2 x 60 ms), so a third
        // request would overlap the first two if the host's limit of two did not hold it back.
        std::this_thread::sleep_for(150ms);
        --running;
        // An answer without a title brings no probe, which would otherwise take a turn among the
        // counted requests.
        res.status = 204;
    });
    server.Start();
    CheckSettings settings = Quick();
    // More workers than links, so what keeps the requests few is the host's limit and not a
    // shortage of workers.
    settings.jobs = 8;
    settings.perHost = 2;
    settings.spacingMs = 60;
    QStringList addresses;
    for (int i = 0; i < 6; ++i)
        addresses.append(server.Url("/p" + std::to_string(i)));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses, settings);
    EXPECT_EQ(traces.size(), 6u);
    EXPECT_LE(mostAtOnce.load(), 2);
    ASSERT_EQ(starts.size(), 6u);
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 40ms) << i; // the arrival, a little after the start
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(agent.rfind("Pindlo/", 0), 0u) << agent;
}

TEST(LinkChecker, RetryAfterIsObeyed) {
    TestServer server;
    std::atomic<int> asked{0};
    std::chrono::steady_clock::time_point first;
    std::chrono::steady_clock::time_point second;
    server.Get("/limited", [&](const httplib::Request&, httplib::Response& res) {
        // The first request is turned away and a later one gets the page, so the good verdict
        // below can come only from a second request.
        if (++asked == 1) {
            first = std::chrono::steady_clock::now();
            res.status = 429;
            res.set_header("Retry-After", "1");
            return;
        }
        second = std::chrono::steady_clock::now();
        res.set_content(Titled("Here"), "text/html");
    });
    server.Start();
    const std::map<QString, CheckTrace> traces = CheckAll({server.Url("/limited")});
    EXPECT_EQ(Judge(traces.at(server.Url("/limited"))).verdict, Verdict::Ok);
    // Without a second request `second` would hold no time, so the count has to stop the test
    // before the difference is taken.
    ASSERT_EQ(asked.load(), 2);
    // The wait asked for is 1000 ms; the 100 ms less allows for timing differences between the two
    // handlers.
    EXPECT_GE(second - first, 900ms);
}

// Covers numbers too large to hold, numbers just too long and values that are no wait at all.
// 9223372036854775807 is the largest signed 64-bit integer and the next value exceeds even an
// unsigned one, while 61 shows that the longest wait obeyed is under 61 seconds.
TEST(LinkChecker, ARetryAfterBeyondTheLongestWaitMeansLaterNeverNow) {
    // Seconds past any wait the check obeys, up to numbers that overflow any integer: the link is
    // not asked again at once, and comes to "try later".
    // A date that is not one, or in no form HTTP knows, asks for no wait at all.
    for (const char* value : {"9223372036854775807", "18446744073709551616000", "86401", "61", "Tomorrow",
                              "Sun, 31 Feb 2027 08:49:37 GMT", "-5", "1.5"}) {
        // A new server for each value starts the count at zero, and a wait noted for one host
        // cannot reach the next case.
        TestServer server;
        std::atomic<int> asked{0};
        server.Get("/limited", [&](const httplib::Request&, httplib::Response& res) {
            if (++asked == 1) {
                res.status = 429;
                res.set_header("Retry-After", value);
                return;
            }
            // A second request would get a good page, so asking again too soon shows in the count,
            // the status and the verdict.
            res.set_content(Titled("Here"), "text/html");
        });
        server.Start();
        const std::map<QString, CheckTrace> traces = CheckAll({server.Url("/limited")});
        EXPECT_EQ(asked.load(), 1) << value;
        EXPECT_EQ(traces.at(server.Url("/limited")).status, 429) << value;
        EXPECT_EQ(Judge(traces.at(server.Url("/limited"))).verdict, Verdict::Unknown) << value;
    }
}

// An HTTP date `seconds` from now, in each of the three forms HTTP has had.
std::string HttpDate(const QString& form, int seconds) {
    const QDateTime at = QDateTime::currentDateTimeUtc().addSecs(seconds);
    // The C locale gives English day and month names whatever the machine's language, as HTTP
    // dates require.
    const QLocale c = QLocale::c();
    if (form == u"IMF-fixdate")
        return c.toString(at, u"ddd, dd MMM yyyy hh:mm:ss 'GMT'"_qs).toStdString();
    if (form == u"RFC 850")
        return c.toString(at, u"dddd, dd-MMM-yy hh:mm:ss 'GMT'"_qs).toStdString();
    // The asctime form pads the day with a space, as in "Jun  5", but the format letters give 5 or
    // 05. The padded day is therefore built by hand and put into the format as quoted text.
    const QString day = QString::number(at.date().day()).rightJustified(2, u' ');
    return c.toString(at, u"ddd MMM '"_qs + day + u"' hh:mm:ss yyyy"_qs).toStdString(); // asctime
}

// Each form has its own address on one server, so the three waits run side by side and are
// measured apart by the form's name.
TEST(LinkChecker, RetryAfterAsAnHttpDateIsObeyedInEachForm) {
    const QStringList forms{u"IMF-fixdate"_qs, u"RFC 850"_qs, u"asctime"_qs};
    TestServer server;
    std::mutex mutex;
    std::map<std::string, std::vector<std::chrono::steady_clock::time_point>> asked;
    server.Get("/limited/(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        // The server library has already decoded the path, so this is the plain name, space
        // included, and matches the key used after the check.
        const std::string form = req.matches[1].str();
        // The three links may be answered at once, and looking up a form in the map can insert it.
        const std::lock_guard lock(mutex);
        asked[form].push_back(std::chrono::steady_clock::now());
        if (asked[form].size() > 1) {
            res.set_content(Titled("Here"), "text/html");
            return;
        }
        res.status = 429;
        // The fraction of a second is cut off when the date is written. At 10:00:00.9 the date
        // says 10:00:02, which leaves 1.1 seconds to wait.
        res.set_header("Retry-After", HttpDate(QString::fromStdString(form), 2));
    });
    server.Start();
    QStringList addresses;
    // "RFC 850" contains a space, which must be encoded to stand in an address.
    for (const QString& form : forms)
        addresses.append(server.Url("/limited/" + QUrl::toPercentEncoding(form).toStdString()));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses);
    for (qsizetype i = 0; i < forms.size(); ++i) {
        const std::string form = forms[i].toStdString();
        EXPECT_EQ(Judge(traces.at(addresses[i])).verdict, Verdict::Ok) << form;
        // Both times must be there before the second is indexed below.
        ASSERT_EQ(asked[form].size(), 2u) << form;
        // The date counts whole seconds: two seconds ahead is more than one second's wait.
        EXPECT_GE(asked[form][1] - asked[form][0], 900ms) << form;
    }
}

// One refusal with a long wait settles the whole host: its other links are reported with the same
// advice without being requested. The waits are told in rounded units, 3600 s as 1 h and 31536000
// s as 365 days of 86400 s.
TEST(LinkChecker, AWaitPastTheLongestIsNotWaitedAndItsHostIsAskedNoMore) {
    const struct {
        std::string retryAfter;
        const char16_t* told;
    } rows[] = {
        {"3600", u"1 h"},
        {"31536000", u"365 d"},
        {HttpDate(u"IMF-fixdate"_qs, 2 * 3600 + 30), u"2 h"},
    };
    for (const auto& row : rows) {
        TestServer server;
        std::atomic<int> requests{0};
        server.Get("/busy", [&](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.status = 429;
            res.set_header("Retry-After", row.retryAfter);
        });
        server.Get("/page[0-9]", [&](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(Titled("Page"), "text/html");
        });
        server.Start();
        // One request at a time to the host, the busy page first.
        CheckSettings settings = Quick();
        // With one request at a time, the pages are still queued when the busy answer arrives. A
        // higher limit would let some of them out before it.
        settings.perHost = 1;
        QStringList addresses{server.Url("/busy")};
        for (int i = 0; i < 4; ++i)
            addresses.append(server.Url("/page" + std::to_string(i)));
        const std::map<QString, CheckTrace> traces = CheckAll(addresses, settings);
        // Counts the requests for all five links together, so a single page request would already
        // fail it.
        EXPECT_EQ(requests.load(), 1) << row.retryAfter;
        ASSERT_EQ(traces.size(), 5u);
        for (const auto& [address, trace] : traces) {
            const Judgement judgement = Judge(trace);
            EXPECT_EQ(judgement.verdict, Verdict::Unknown) << address.toStdString();
            EXPECT_TRUE(judgement.reason.contains(u"come back in "_qs + QString::fromUtf16(row.told)))
                << row.retryAfter << ": " << judgement.reason.toStdString();
        }
    }
}

// The chain remembers the addresses it has been through, and a step back to one of them ends it
// before another request is sent. For /ring1 that is three requests, with the fourth step
// recognised as /ring1 again.
TEST(LinkChecker, ARedirectionBackToAnAddressOfTheChainEndsItAtOnce) {
    // The loops servers really make: a page that sends to itself, two that send to each other,
    // a longer ring, and a self-redirection spelt with a dot segment.
    TestServer server;
    std::mutex mutex;
    std::map<std::string, int> asked;
    // Maps each path to the target the server sends. "/./dot" must be resolved to /dot before it
    // is compared, or the loop would go unnoticed for a step.
    const std::map<std::string, std::string> next{
        {"/self", "/self"},   {"/ping", "/pong"},   {"/pong", "/ping"}, {"/ring1", "/ring2"},
        {"/ring2", "/ring3"}, {"/ring3", "/ring1"}, {"/dot", "/./dot"}};
    server.Get("/[a-z]+[0-9]?", [&](const httplib::Request& req, httplib::Response& res) {
        {
            const std::lock_guard lock(mutex);
            ++asked[req.path];
        }
        res.status = 302;
        res.set_header("Location", next.at(req.path));
    });
    server.Start();
    // Four links are enough to pass through all seven paths, since /pong, /ring2 and /ring3 are
    // reached by redirection.
    const QStringList addresses{server.Url("/self"), server.Url("/ping"), server.Url("/ring1"),
                                server.Url("/dot")};
    const std::map<QString, CheckTrace> traces = CheckAll(addresses);
    for (const QString& address : addresses) {
        const Judgement judgement = Judge(traces.at(address));
        EXPECT_EQ(judgement.verdict, Verdict::Unknown) << address.toStdString();
        EXPECT_TRUE(judgement.reason.contains(u"redirection loop"_qs)) << judgement.reason.toStdString();
    }
    // /pong is asked once as /ping's target; /ping once as the link itself.
    for (const auto& [path, count] : asked)
        EXPECT_EQ(count, 1) << path;
    // The loop above sees just the paths that were asked, so this makes sure none was left out.
    EXPECT_EQ(asked.size(), next.size());
}

TEST(LinkChecker, TheHostsProbeCountsWithinTheLinksLimitOnlyOnTheWire) {
    // The spacing keeps the probe back well past the page's limit: that wait is the check's own
    // and costs the page nothing, so the page gets its probe. A probe whose answer takes longer
    // than what is left of the page's time ends the page at its limit, without the probe.
    struct Case {
        const char* name;
        std::chrono::milliseconds probeAnswersAfter;
        bool probed;
    } const cases[] = {
        {"a quick probe after a long turn", 0ms, true},
        {"a probe slower than the page's limit", 1500ms, false},
    };
    // The page is answered at once and its probe must wait 1500 ms for its turn, against a limit
    // of 600 ms. In the first case the wait is not counted and the probe fits; in the second the
    // probe's own 1500 ms on the wire exceeds what is left.
    for (const Case& c : cases) {
        TestServer server;
        std::atomic<int> probes{0};
        server.Page("/page", 200, Titled("Page"));
        server.Get("/pindlo-check-.*", [&probes, &c](const httplib::Request&, httplib::Response& res) {
            ++probes;
            std::this_thread::sleep_for(c.probeAnswersAfter);
            res.status = 404;
        });
        server.Start();
        CheckSettings settings = Quick();
        settings.linkLimitMs = 600;
        settings.spacingMs = 1500;
        const std::map<QString, CheckTrace> traces = CheckAll({server.Url("/page")}, settings);
        const CheckTrace& trace = traces.at(server.Url("/page"));
        // A probe cut off by the limit leaves no result in the trace, and the page is then judged
        // by its own answer, which is fine in both cases.
        EXPECT_EQ(trace.probe.has_value(), c.probed) << c.name;
        EXPECT_EQ(Judge(trace).verdict, Verdict::Ok) << c.name << ": " << Judge(trace).reason.toStdString();
        // The probe reaches the server in both cases, so the second differs in the answer that
        // came too late and not in a request held back.
        EXPECT_EQ(probes.load(), 1) << c.name;
    }
}

TEST(LinkChecker, TheSpacingCountsFromWhenEachRequestStarts) {
    // Many links to one host and others to a second host keep the workers busy; every request
    // to the first host arrives a spacing after the one before it.
    TestServer server;
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> arrivals;
    server.Get("/spaced[0-9]+", [&](const httplib::Request&, httplib::Response& res) {
        {
            // The lock is released before the sleep. Held through it, it would delay the recording
            // of the next arrival and distort the gaps being measured.
            const std::lock_guard lock(mutex);
            arrivals.push_back(std::chrono::steady_clock::now());
        }
        std::this_thread::sleep_for(30ms);
        res.status = 204;
    });
    server.Get("/other[0-9]+", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Start();
    CheckSettings settings = Quick();
    // Eight workers are more than the two requests the first host may have at once, so the others
    // are free for the second host while the spacing holds the first one back.
    settings.jobs = 8;
    settings.perHost = 2;
    settings.spacingMs = 120;
    QStringList addresses;
    for (int i = 0; i < 10; ++i) {
        addresses.append(server.Url("/spaced" + std::to_string(i)));
        // The same server under another host name, which the spacing does not hold back.
        addresses.append(server.Url("/other" + std::to_string(i)).replace(u"127.0.0.1"_qs, u"localhost"_qs));
    }
    const std::map<QString, CheckTrace> traces = CheckAll(addresses, settings);
    EXPECT_EQ(traces.size(), 20u);
    // Ten arrivals mean each spaced link was asked once, with no probe or repeat among the
    // measured gaps.
    ASSERT_EQ(arrivals.size(), 10u);
    std::sort(arrivals.begin(), arrivals.end());
    for (std::size_t i = 1; i < arrivals.size(); ++i)
        // Measured at the server: each arrival wanders a little after its start on a loaded
        // machine, so a gap may look shorter than the spacing by that much, never by most of it.
        EXPECT_GE(arrivals[i] - arrivals[i - 1], 90ms) << i;
}

TEST(LinkChecker, TheLinksTimeCountsOnlyWhileItsRequestsAreOnTheWire) {
    // The spacing keeps each next step of a chain in Pindlo's own queue for longer than the
    // link's whole limit: a server that answers at once is still followed to the end, while a
    // slow server's time counts.
    TestServer server;
    server.Redirect("/a", 302, [] { return std::string("/b"); });
    server.Redirect("/b", 302, [] { return std::string("/c"); });
    server.Page("/c", 200, Titled("Arrived"));
    // Each answer sends the link on to the next number, /slow1 to /slow2 and so on, so the chain
    // has no end of its own and can finish only by a rule of the check.
    server.Get("/slow([0-9])", [](const httplib::Request& req, httplib::Response& res) {
        std::this_thread::sleep_for(250ms);
        res.status = 302;
        res.set_header("Location", "/slow" + std::to_string(std::stoi(req.matches[1].str()) + 1));
    });
    server.Start();
    CheckSettings settings = Quick();
    settings.perHost = 2;
    settings.spacingMs = 600;
    // The quick chain needs three requests at least 600 ms apart, far over 400 ms if waiting
    // counted. The slow one spends 250 ms on its first request and has 150 ms left for a second
    // that needs 250 ms.
    settings.linkLimitMs = 400;
    const std::map<QString, CheckTrace> traces = CheckAll({server.Url("/a"), server.Url("/slow1")}, settings);
    const CheckTrace& quick = traces.at(server.Url("/a"));
    EXPECT_EQ(Judge(quick).verdict, Verdict::Redirected) << Judge(quick).reason.toStdString();
    EXPECT_EQ(quick.FinalAddress(), server.Url("/c"));
    const CheckTrace& slow = traces.at(server.Url("/slow1"));
    // The time-out must come from the transfer itself, which tells it apart from an end by the
    // redirection rules.
    EXPECT_EQ(slow.transferCode, CURLE_OPERATION_TIMEDOUT) << Judge(slow).reason.toStdString();
    EXPECT_EQ(slow.chain.size(), 2) << "the slow chain ran out of time on its second request";
}

TEST(LinkChecker, TheTimeLeftIsThePolitenessBoundOfWhatWaitsAndUnknownAtFirst) {
    // Six quick pages on one host, one request at a time, 400 ms apart: after the first answer
    // the rest take at least four more spacings, however quick the server.
    TestServer server;
    server.Get("/p[0-9]", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Start();
    CheckSettings settings = Quick();
    settings.perHost = 1;
    settings.spacingMs = 400;
    QStringList addresses;
    for (int i = 0; i < 6; ++i)
        addresses.append(server.Url("/p" + std::to_string(i)));
    std::atomic<int> reported{0};
    LinkChecker checker(addresses, settings, [&](int, const CheckTrace&) { ++reported; });
    // Before the start no answer has come in, so there is nothing to base an estimate on.
    EXPECT_FALSE(checker.TimeLeft().has_value());
    checker.Start();
    // Waits for the first report in short steps. WaitFor serves as the pause and also ends the
    // loop should the check finish first.
    while (reported == 0 && !checker.WaitFor(5ms)) {
    }
    const std::optional<std::chrono::milliseconds> left = checker.TimeLeft();
    ASSERT_TRUE(left.has_value());
    // Four spacings of 400 ms make 1600 ms; the bound is one spacing lower because some time
    // passes between the first report and the reading of the estimate.
    EXPECT_GE(*left, 1200ms) << left->count();
    checker.Wait();
    EXPECT_EQ(reported.load(), 6);
}

TEST(LinkChecker, ASilentServerEndsAtTheLinkLimit) {
    TestServer server;
    server.Silent("/silent", 10);
    server.Start();
    CheckSettings settings = Quick();
    // The server keeps the request open without an answer, so the link's own limit of 300 ms has
    // to end it.
    settings.linkLimitMs = 300;
    const std::map<QString, CheckTrace> traces = CheckAll({server.Url("/silent")}, settings);
    const Judgement judgement = Judge(traces.at(server.Url("/silent")));
    EXPECT_EQ(judgement.verdict, Verdict::Unknown);
    // The reason must name the time-out, since many other answers also lead to an unknown verdict.
    EXPECT_TRUE(judgement.reason.contains(u"time-out")) << judgement.reason.toStdString();
}

// Stopping must break off requests already on the wire, and a request broken off this way is not a
// result to report.
TEST(LinkChecker, StopEndsWaitingRequestsAndReportsNothingMore) {
    TestServer server;
    server.Silent("/silent", 10);
    server.Start();
    std::atomic<int> reports{0};
    QStringList addresses;
    // The same address is listed four times to occupy the four workers that Quick() allows.
    for (int i = 0; i < 4; ++i)
        addresses.append(server.Url("/silent"));
    CheckSettings settings = Quick();
    // The limit lies far beyond the 200 ms before the stop, so a time-out cannot end the requests
    // first and be reported.
    settings.linkLimitMs = 15000;
    LinkChecker checker(addresses, settings, [&reports](int, const CheckTrace&) { ++reports; });
    checker.Start();
    // Gives the workers time to send their requests, so the stop meets transfers that are waiting
    // for an answer.
    std::this_thread::sleep_for(200ms);
    checker.Stop();
    checker.Wait();
    // Read after Wait has returned, so a report made while the check was winding down would be
    // counted as well.
    EXPECT_EQ(reports.load(), 0);
}

TEST(LinkChecker, HttpsAnswersTooAndAnUntrustedCertificateIsUnknown) {
    // The test authority's file must be in place before the check starts, or the secure server's
    // certificate would be refused just like the self-signed one.
    cUrl::SetCaFileForTests(TestServer::CaFile());
    TestServer secure(TestServer::Kind::Https);
    secure.Page("/a", 200, Titled("Secure"));
    secure.Start();
    TestServer untrusted(TestServer::Kind::HttpsSelfSigned);
    untrusted.Page("/a", 200, Titled("Untrusted"));
    untrusted.Start();
    TestServer plain;
    plain.Redirect("/a", 301, [&secure] { return secure.Url("/a").toStdString(); });
    plain.Start();
    // The plain server's 127.0.0.1 address moves to the secure server's port: not "the same page".
    const std::map<QString, CheckTrace> traces =
        CheckAll({secure.Url("/a"), untrusted.Url("/a"), plain.Url("/a")});
    // The setting does not belong to one checker, so it is cleared before the results are judged
    // and does not carry over into later tests.
    cUrl::SetCaFileForTests({});
    EXPECT_EQ(Judge(traces.at(secure.Url("/a"))).verdict, Verdict::Ok);
    // A certificate that cannot be verified tells nothing about whether the page still exists, so
    // the link is not called dead.
    EXPECT_EQ(Judge(traces.at(untrusted.Url("/a"))).verdict, Verdict::Unknown);
    // The redirection is permanent and ends at a good page on another port, so it counts as moved.
    EXPECT_EQ(Judge(traces.at(plain.Url("/a"))).verdict, Verdict::Moved);
}

} // namespace
