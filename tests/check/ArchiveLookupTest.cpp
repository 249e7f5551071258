// The archive lookup against a web archive on 127.0.0.1 that answers as Memento TimeGates do,
// and misbehaves as some do.

#include "ArchiveLookup.h"
#include "LocalTimeGate.h"
#include "QtPrinters.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace pindlo;
using namespace pindlo::test;
using namespace Qt::StringLiterals;
using std::chrono::milliseconds;
using Outcome = ArchivedCopy::Outcome;

namespace {

// Each test tells a LocalTimeGate through Hold what to answer for a page's address, lets
// ArchiveLookup or ArchiveRun ask it, and compares the ArchivedCopy that comes back with the
// expected outcome, date and reason. Hold has to come before the lookup that relies on it. Beside
// the gate, the fixture runs two ordinary web servers, which supply the addresses of dead pages
// and places outside the archive to be redirected to. Where timing matters, the tests also read
// back the gate's own record of requests. The last test needs no server, only the process's
// environment.
QDateTime Day(int year, int month, int day) {
    // The zone is explicit because a QDateTime built without one is in local time, and the dates
    // compared here would then shift with the machine's time zone.
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc());
}

// Settings short enough for a table of lookups to run quickly. The Habit::Slow row with 6000
// relies on the two-second limit being shorter than its delay. Tests that need a longer limit or a
// wider spacing change the returned value before they build a lookup from it.
ArchiveSettings Quick(const LocalTimeGate& gate) {
    ArchiveSettings settings;
    settings.timeGate = gate.TimeGate();
    settings.spacing = milliseconds(10);
    settings.perLookup = milliseconds(2000);
    return settings;
}

using Habit = LocalTimeGate::Habit;

// The link dates in the tables lie clearly nearer to one copy than to the others. 1 January 2018
// is 151 days before the 2018 copy and 1037 days after the 2015 one; 1 January 2016 is 306 days
// after the 2015 copy and 882 days before the 2018 one. Keep such gaps when changing dates, so
// that no row depends on how a tie is broken.
const std::vector<LocalTimeGate::Copy> kThreeCopies{
    {Day(2015, 3, 1), 200}, {Day(2018, 6, 1), 200}, {Day(2021, 9, 1), 200}};

// GoogleTest makes a new fixture object for each test, so neither the servers nor what the gate
// holds carries over from one test to the next.
class ArchiveLookupTest : public ::testing::Test {
protected:
    // Both servers are started here, before a test body asks for their addresses. The plain server
    // answers 200, so a refusal of its page cannot be put down to an error status.
    void SetUp() override {
        plainServer.Page("/welcome", 200, "<html><head><title>Welcome</title></head></html>");
        plainServer.Start();
        pageServer.Page("/gone", 404, "<html><head><title>Gone</title></head></html>");
        pageServer.Start();
    }
    // Only "gone" has a page on this server. Another name, such as "nowhere", still gives a
    // well-formed address on the same host.
    QString PageAddress(const std::string& name) const { return pageServer.Url("/" + name); }

    TestServer plainServer; // a web server that is no archive
    TestServer pageServer;  // the dead page's own host
    LocalTimeGate gate;
};

// The rows share the fixture's gate and run in order. A row that expects Found is checked for its
// date, address and original; one with any other outcome is checked for its reason and for having
// no address.
TEST_F(ArchiveLookupTest, EachAnswerOfTheArchiveComesToItsCopyOrItsReason) {
    const struct {
        const char* what;
        LocalTimeGate::Page page;
        QDateTime linkDate;
        Outcome outcome;
        QDateTime copyDate; // when found
        // A part of the reason, not the whole text. Rows with an outcome other than Found must
        // fill it in, since contains() is true for an empty string and would accept whatever
        // reason came back.
        QString reasonHas;
    } rows[] = {
        {"nearest is after the link's date",
         {kThreeCopies},
         Day(2018, 1, 1),
         Outcome::Found,
         Day(2018, 6, 1),
         {}},
        {"nearest is before the link's date",
         {kThreeCopies},
         Day(2016, 1, 1),
         Outcome::Found,
         Day(2015, 3, 1),
         {}},
        {"link saved after the last copy",
         {kThreeCopies},
         Day(2030, 1, 1),
         Outcome::Found,
         Day(2021, 9, 1),
         {}},
        {"never archived", {}, Day(2018, 1, 1), Outcome::NeverArchived, {}, u"never archived"_s},
        {"the nearest copy is an error page",
         {{{Day(2015, 3, 1), 404}, {Day(2022, 1, 1), 410}}},
         Day(2019, 1, 1),
         Outcome::OnlyAfterDeath,
         {},
         u"only copies after the page died"_s},
        {"busy, seconds to wait",
         {kThreeCopies, Habit::Busy, 2, "1"},
         Day(2018, 1, 1),
         Outcome::Found,
         Day(2018, 6, 1),
         {}},
        {"busy, an hour to wait",
         {kThreeCopies, Habit::Busy, 1, "3600"},
         Day(2018, 1, 1),
         Outcome::ComeBackLater,
         {},
         u"the archive asks to come back in 1 h"_s},
        {"busy, a date a day ahead",
         {kThreeCopies, Habit::Busy, 1, LocalTimeGate::HttpDate(QDateTime::currentDateTimeUtc().addDays(1))},
         Day(2018, 1, 1),
         Outcome::ComeBackLater,
         {},
         u"the archive asks to come back in"_s},
        {"slower than a lookup may take",
         {kThreeCopies, Habit::Slow, 6000},
         Day(2018, 1, 1),
         Outcome::Unreachable,
         {},
         u"no answer within"_s},
        {"copies that redirect to each other",
         {kThreeCopies, Habit::Loop},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"loop"_s},
        {"a redirection to javascript:",
         {kThreeCopies, Habit::ToScript},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"not a web address: javascript:"_s},
        {"a redirection to file:",
         {kThreeCopies, Habit::ToFile},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"not a web address: file:"_s},
        {"a malformed Memento-Datetime",
         {kThreeCopies, Habit::BadDate, 1, "2018-06-01T12:00:00Z"},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"malformed date: 2018-06-01T12:00:00Z"_s},
        {"a Memento-Datetime on a day that does not exist",
         {kThreeCopies, Habit::BadDate, 1, "Thu, 31 Feb 2018 12:00:00 GMT"},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"malformed date"_s},
        {"a Memento-Datetime whose weekday is not its date's",
         {kThreeCopies, Habit::BadDate, 1, "Mon, 01 Jun 2018 12:00:00 GMT"},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"malformed date"_s},
        {"a copy that names no original",
         {kThreeCopies, Habit::NoOriginal},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"does not name the page"_s},
        {"a copy whose body never ends",
         {kThreeCopies, Habit::EndlessBody},
         Day(2018, 1, 1),
         Outcome::Found,
         Day(2018, 6, 1),
         {}},
        {"a redirection that says not where",
         {kThreeCopies, Habit::NoLocation},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"not an archived copy"_s},
        {"a page that is no copy",
         {kThreeCopies, Habit::PlainPage},
         Day(2018, 1, 1),
         Outcome::Refused,
         {},
         u"not an archived copy"_s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The comparison is by text, so this row's label also selects its address: renaming "never
        // archived" in the table alone would send the row to "gone". The separate address keeps it
        // apart from the one the other rows give copies to.
        const QString address = PageAddress(row.what == std::string("never archived") ? "nowhere" : "gone");
        gate.Hold(address, row.page);
        // A new lookup for each row, so that nothing one keeps from a busy or slow archive can
        // affect the next row.
        ArchiveLookup lookup(Quick(gate));
        const ArchivedCopy copy = lookup.Find(address, row.linkDate);
        EXPECT_EQ(copy.outcome, row.outcome) << copy.reason.toStdString();
        if (row.outcome == Outcome::Found) {
            EXPECT_EQ(copy.date, row.copyDate);
            // The expected address is put together from the gate's base, the stamp of the copy's
            // date, a slash and the page's address. A lookup that reported the right date with
            // another copy's address would fail here.
            EXPECT_EQ(copy.address, gate.TimeGate() +
                                        QString::fromStdString(LocalTimeGate::Stamp(row.copyDate)) + u'/' +
                                        address);
            EXPECT_EQ(copy.original, address);
            EXPECT_TRUE(copy.reason.isEmpty());
        } else {
            EXPECT_TRUE(copy.reason.contains(row.reasonHas)) << copy.reason.toStdString();
            // A lookup that found nothing must not hand out an address, even when it was
            // redirected somewhere before it gave up.
            EXPECT_TRUE(copy.address.isEmpty());
        }
    }
}

// One target answers 200 and the other 404, and both must be refused for the same reason: what
// counts is that the target is no archive, not its status. The reason must also name the target,
// so that a user can see where the archive pointed.
TEST_F(ArchiveLookupTest, ARedirectionOutOfTheArchiveIsNoCopy) {
    const struct {
        const char* what;
        Habit habit;
        QString to;
    } rows[] = {
        {"a web server that is no archive", Habit::ToOtherHost, plainServer.Url("/welcome")},
        {"the dead page's own host", Habit::ToPageHost, PageAddress("gone")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        gate.Hold(PageAddress("gone"), {kThreeCopies, row.habit, 1, row.to.toStdString()});
        ArchiveLookup lookup(Quick(gate));
        const ArchivedCopy copy = lookup.Find(PageAddress("gone"), Day(2018, 1, 1));
        EXPECT_EQ(copy.outcome, Outcome::Refused);
        EXPECT_TRUE(copy.reason.contains(u"which is not an archive"_s)) << copy.reason.toStdString();
        EXPECT_TRUE(copy.reason.contains(row.to)) << copy.reason.toStdString();
    }
}

TEST_F(ArchiveLookupTest, AnArchiveThatIsNotThereIsUnreachable) {
    ArchiveSettings settings = Quick(gate);
    {
        // A port that was just free: nothing listens there now.
        TestServer gone;
        gone.Start();
        // The address is taken while the server is still running. The string outlives the block
        // and the server does not, so the lookup below is built with an address whose listener has
        // gone.
        settings.timeGate = gone.Url("/web/");
    }
    ArchiveLookup lookup(settings);
    const ArchivedCopy copy = lookup.Find(PageAddress("gone"), Day(2018, 1, 1));
    EXPECT_EQ(copy.outcome, Outcome::Unreachable);
    EXPECT_EQ(copy.reason, u"archive unreachable"_s);
}

// Three lookups of one page make six requests. The test checks that results are reported in the
// order of the requests, that both requests of a lookup carry its link's date, and that the
// spacing holds between lookups as well as within one.
TEST_F(ArchiveLookupTest, RequestsGoOneAtATimeSpacedAndNameTheLinksDate) {
    const QDateTime dates[] = {Day(2016, 1, 1), Day(2018, 1, 1), Day(2029, 2, 3)};
    gate.Hold(PageAddress("gone"), {kThreeCopies});
    ArchiveSettings settings = Quick(gate);
    settings.spacing = milliseconds(300);
    std::vector<ArchiveRun::Request> requests;
    for (const QDateTime& date : dates)
        requests.push_back({PageAddress("gone"), date});
    // Declared before the run, so that it outlives the callback that fills it. It has no lock: it
    // is read only after WaitFor has succeeded and the run has been destroyed.
    std::vector<std::pair<std::size_t, ArchivedCopy>> reported;
    {
        ArchiveRun run(settings, requests, [&](std::size_t index, const ArchivedCopy& copy) {
            reported.emplace_back(index, copy);
        });
        // Six requests have five gaps of 300 ms, so the run needs at least 1.5 seconds; the limit
        // of 20 leaves room for a slow machine.
        ASSERT_TRUE(run.WaitFor(milliseconds(20000)));
    }
    ASSERT_EQ(reported.size(), 3U);
    for (std::size_t i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(reported[i].first, i);
        EXPECT_TRUE(reported[i].second.Found()) << reported[i].second.reason.toStdString();
    }
    const std::vector<LocalTimeGate::Request> asked = gate.Requests();
    ASSERT_EQ(asked.size(), 6U); // the TimeGate and the copy, for each lookup
    for (std::size_t i = 0; i < asked.size(); ++i) {
        // Requests come in pairs, so i / 2 gives the lookup: 0 and 1 belong to dates[0], 2 and 3
        // to dates[1], 4 and 5 to dates[2].
        EXPECT_EQ(asked[i].acceptDatetime, LocalTimeGate::HttpDate(dates[i / 2]));
        if (i > 0) {
            EXPECT_GE(asked[i].at - asked[i - 1].at, settings.spacing) << "request " << i;
        }
    }
}

// Find blocks the test's own thread, so Stop has to come from a second one. The rows cover the two
// places where a lookup can be waiting: for an answer, and between a busy answer and the next try.
TEST_F(ArchiveLookupTest, StopEndsAWaitingLookupAndEveryLaterOne) {
    const struct {
        const char* what;
        LocalTimeGate::Page page;
    } rows[] = {
        {"an archive that has not answered yet", {kThreeCopies, Habit::Slow, 30000}},
        {"a Retry-After being waited", {kThreeCopies, Habit::Busy, 1, "50"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A gate for each row, so that its record starts empty. The stopper takes the first entry
        // as its signal, and the count at the end must be this row's alone.
        LocalTimeGate localGate;
        localGate.Hold(PageAddress("gone"), row.page);
        ArchiveSettings settings = Quick(localGate);
        // Longer than either row's wait, so that it is Stop and not the time limit that ends the
        // lookup.
        settings.perLookup = milliseconds(60000);
        ArchiveLookup lookup(settings);
        std::atomic<bool> asked = false;
        std::thread stopper([&] {
            // Stopping only after the gate has recorded a request makes sure that a lookup under
            // way is interrupted, not one that has yet to begin.
            while (localGate.Requests().empty())
                std::this_thread::sleep_for(milliseconds(10));
            asked = true;
            lookup.Stop();
        });
        const ArchivedCopy copy = lookup.Find(PageAddress("gone"), Day(2018, 1, 1));
        stopper.join();
        EXPECT_TRUE(asked);
        EXPECT_EQ(copy.outcome, Outcome::Stopped);
        EXPECT_EQ(lookup.Find(PageAddress("gone"), Day(2018, 1, 1)).outcome, Outcome::Stopped);
        // Still the one request from before Stop: neither a retry of the busy answer nor the
        // second Find reached the archive.
        EXPECT_EQ(localGate.Requests().size(), 1U);
    }
}

// The address named on the command line goes first, then PINDLO_ARCHIVE, then the built-in one. An
// unusable address gives no choice at all: the file: row does not fall back to the default.
TEST(ArchiveChoice, TheCommandLineThenTheEnvironmentThenTheDefault) {
    const struct {
        const char* what;
        QString named;
        const char* environment; // nullptr: unset
        std::optional<QString> chosen;
    } rows[] = {
        {"nothing named", {}, nullptr, u"https://web.archive.org/web/"_s},
        {"the environment's", {}, "http://127.0.0.1:9/tg/", u"http://127.0.0.1:9/tg/"_s},
        {"the command line's over the environment's", u"https://archive.example/timegate/"_s,
         "http://127.0.0.1:9/tg/", u"https://archive.example/timegate/"_s},
        {"a file is no archive", u"file:///tmp/archive/"_s, nullptr, std::nullopt},
        {"a script is no archive", {}, "javascript:alert(1)", std::nullopt},
        {"an address without a host", u"http:///web/"_s, nullptr, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row sets or clears the variable itself, because it belongs to the whole process and
        // would otherwise keep the previous row's value.
        if (row.environment != nullptr)
            setenv("PINDLO_ARCHIVE", row.environment, 1);
        else
            unsetenv("PINDLO_ARCHIVE");
        QString problem;
        EXPECT_EQ(ArchiveSettings::ChosenTimeGate(row.named, &problem), row.chosen);
        // The problem is filled in exactly when no address is chosen, so a caller can rely on
        // having one or the other.
        EXPECT_EQ(problem.isEmpty(), row.chosen.has_value()) << problem.toStdString();
    }
    // Leaves the variable unset for tests that run later in the same process.
    unsetenv("PINDLO_ARCHIVE");
}

} // namespace
