/*
 * Looks up archived copies of pages over HTTP and turns each answer into an ArchivedCopy. Find
 * follows the chain of redirections from the TimeGate and judges every answer; Ask makes the
 * single requests, with the pauses, retries and time limit they need. The earliest time for the
 * next request is kept in the ArchiveLookup, so it carries over from one lookup to the next.
 * ArchiveRun puts a list of lookups on its own thread and reports them in order. Stop() has to
 * reach both a waiting thread and a request under way, so it signals each separately.
 */
#include "ArchiveLookup.h"

#include "AddressRules.h"
#include "CurlConnections.h"
#include "HttpClient.h"
#include "HttpDate.h"
#include "LinkVerdict.h"
#include "Redirection.h"
#include "Tekster.h"

#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pindlo {

using std::chrono::milliseconds;

namespace {

// A chain longer than this goes round, whatever addresses it names.
constexpr int kMostRedirections = 10;
// A busy archive's wait is obeyed this many times in one lookup, then the lookup gives up.
constexpr int kMostRetries = 3;

// Other 3xx answers, such as 300 or 304, are not followed; Find ends on them as on any status
// outside 200 to 299.
bool IsRedirection(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Host and port: two archives on one machine are two archives.
QString AuthorityOf(const QString& address) {
    const QUrl url(address);
    return url.host().toLower() + u':' + QString::number(url.port(url.scheme() == u"https"_s ? 443 : 80));
}

// The first link of a Link header whose relations include `relation`; "" when none does.
// Links are separated by commas outside their <…> and outside quoted parameters.
QString LinkWith(const QString& header, QStringView relation) {
    qsizetype at = 0;
    while (true) {
        const qsizetype open = header.indexOf(u'<', at);
        if (open < 0)
            return {};
        const qsizetype close = header.indexOf(u'>', open);
        if (close < 0)
            return {};
        const QString target = header.mid(open + 1, close - open - 1).trimmed();
        // The parameters run to the next comma outside quotes.
        qsizetype end = close + 1;
        // Quotes are tracked because a quoted date holds a comma: in <x>; rel="memento";
        // datetime="Tue, 11 Sep 2001 ..." the link goes on past "Tue".
        bool quoted = false;
        for (; end < header.size() && (quoted || header[end] != u','); ++end) {
            if (header[end] == u'"')
                quoted = !quoted;
        }
        for (const QString& parameter :
             header.mid(close + 1, end - close - 1).split(u';', Qt::SkipEmptyParts)) {
            const qsizetype equals = parameter.indexOf(u'=');
            if (equals < 0 || parameter.left(equals).trimmed().compare(u"rel"_s, Qt::CaseInsensitive) != 0)
                continue;
            QString value = parameter.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            // One rel value may name several relations: "first memento" matches either word.
            for (const QString& name : value.split(u' ', Qt::SkipEmptyParts)) {
                if (name.compare(relation, Qt::CaseInsensitive) == 0)
                    return target;
            }
        }
        // `end` is at the separating comma or at the end of the header, so the next search for "<"
        // starts beyond this link's parameters.
        at = end;
    }
}

ArchivedCopy NoCopy(ArchivedCopy::Outcome outcome, const QString& reason) {
    ArchivedCopy copy;
    copy.outcome = outcome;
    copy.reason = reason;
    return copy;
}

ArchivedCopy Refused(const QString& reason) {
    return NoCopy(ArchivedCopy::Outcome::Refused, reason);
}

ArchivedCopy Refused(const QString& text, const QString& detail) {
    return Refused(Tekster::ReplaceAll(text, u"^", detail));
}

ArchivedCopy ComeBackLater(milliseconds wait) {
    // Rounded up to whole seconds, so the user is not told too short a wait: 1500 ms gives (1500 +
    // 999) / 1000 = 2.
    return NoCopy(
        ArchivedCopy::Outcome::ComeBackLater,
        Tekster::ReplaceAll(Tekster::kArchiveComeBackLater(), u"^", WaitText((wait.count() + 999) / 1000)));
}

// These two names are both the headers Ask tells the client to keep and the keys Find looks them
// up by.
const QByteArray kMementoDatetime = QByteArrayLiteral("Memento-Datetime");
const QByteArray kLink = QByteArrayLiteral("Link");

} // namespace

QString ArchivedCopy::Text() const {
    if (!Found())
        return Tekster::ReplaceAll(Tekster::kArchiveNoCopy(), u"^", reason);
    const QString text =
        Tekster::ReplaceAll(Tekster::kArchiveCopy(), u"^1", date.toUTC().toString(Qt::ISODate));
    // The address goes in last, so a "^1" inside it is not taken for the date's placeholder.
    return Tekster::ReplaceAll(text, u"^2", address);
}

QString ArchiveSettings::DefaultTimeGate() {
    return u"https://web.archive.org/web/"_s;
}

QByteArray ArchiveSettings::DefaultUserAgent() {
    return QByteArrayLiteral("Pindlo/" PINDLO_VERSION_TEXT " (archive lookup)");
}

// An unusable address gives nullopt instead of falling back to the default, so a mistyped archive
// is not silently replaced by another. This holds for the environment's value as well as for
// `named`.
std::optional<QString> ArchiveSettings::ChosenTimeGate(const QString& named, QString* problem) {
    QString timeGate = named;
    if (timeGate.isEmpty())
        timeGate = qEnvironmentVariable("PINDLO_ARCHIVE");
    if (timeGate.isEmpty())
        return DefaultTimeGate();
    const QUrl url(timeGate, QUrl::StrictMode);
    if (url.isValid() && IsHttpOrHttps(timeGate.toLower()) && !url.host().isEmpty())
        return timeGate;
    if (problem != nullptr)
        *problem = Tekster::ReplaceAll(Tekster::kArchiveBadTimeGate(), u"^", timeGate);
    return std::nullopt;
}

// One answer of the archive, or the end of the lookup it came to.
struct ArchiveLookup::Answer {
    HttpClient::Response response;
    // When set, the lookup is over and `response` holds nothing to judge.
    std::optional<ArchivedCopy> end;
};

ArchiveLookup::ArchiveLookup(ArchiveSettings settings) : pSettings(std::move(settings)) {}

void ArchiveLookup::Stop() {
    {
        // The flag changes under the mutex that WaitUntil holds while testing it; otherwise the
        // notification could fall between a waiter's test and its sleep and be lost.
        const std::lock_guard lock(pMutex);
        pStopping = true;
    }
    pWake.notify_all();
    pStop.Stop();
}

bool ArchiveLookup::WaitUntil(Clock::time_point until) {
    std::unique_lock lock(pMutex);
    // A time already past returns at once, so the initial zero times cause no wait before the
    // first request.
    pWake.wait_until(lock, until, [this] { return pStopping; });
    return !pStopping;
}

// Returns either an answer for Find to judge or the end of the lookup. `deadline` belongs to Find
// and is shared by the whole chain of redirections, so time spent on one address is gone for the
// next, and an extension made here lasts too.
ArchiveLookup::Answer ArchiveLookup::Ask(const QString& url, const QDateTime& moment,
                                         Clock::time_point& deadline) {
    HttpClient::Options options;
    options.userAgent = pSettings.userAgent;
    const HttpClient::Headers headers{{"Accept-Datetime: " + HttpDateText(moment).toLatin1()},
                                      {kMementoDatetime, kLink}};
    // The count starts anew for each address asked. Retries 0, 1 and 2 may lead to another
    // request; the fourth busy answer is returned as it is.
    for (int retries = 0;; ++retries) {
        Clock::time_point next;
        {
            const std::lock_guard lock(pMutex);
            // A long wait asked for in an earlier lookup ends this one without a request. After a
            // Retry-After of 300 s, with the default limit of 60 s, a lookup 100 s later still
            // finds 200 s to go and gives up.
            if (pComeBackAt > Clock::now() + pSettings.longestRetryAfter)
                return {{},
                        ComeBackLater(std::chrono::duration_cast<milliseconds>(pComeBackAt - Clock::now()))};
            next = std::max(pNextRequest, pComeBackAt);
        }
        if (!WaitUntil(next))
            return {{}, NoCopy(ArchivedCopy::Outcome::Stopped, {})};
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        // The cast drops fractions, so less than one millisecond left counts as no time left.
        if (left <= milliseconds(0))
            break;
        options.timeoutMs = static_cast<long>(left.count());
        const Clock::time_point sent = Clock::now();
        // The head is all a lookup reads: an endless body ends as soon as it starts.
        HttpClient::Response response = HttpClient::Get(
            CurlConnections::Process(), url, &pStop,
            [](long, const QString&, const QByteArray&) { return true; }, options, headers);
        const Clock::time_point now = Clock::now();
        {
            const std::lock_guard lock(pMutex);
            // Counted from the end of the request, not its start, so a slow answer still gets the
            // full pause after it. Failed requests count as well.
            pNextRequest = now + pSettings.spacing;
        }
        if (response.failure == HttpClient::Failure::Stopped)
            return {{}, NoCopy(ArchivedCopy::Outcome::Stopped, {})};
        if (response.failure != HttpClient::Failure::None) {
            // The whole time left went by: the archive was too slow, not away.
            if (now - sent >= left)
                break;
            return {{}, NoCopy(ArchivedCopy::Outcome::Unreachable, Tekster::kArchiveUnreachable())};
        }
        if (response.status != 429 && response.status != 503)
            return {std::move(response), std::nullopt};
        const std::optional<milliseconds> wait = RetryAfterDelay(response.retryAfter);
        // Without a readable Retry-After there is no wait to obey, so Find gets the 429 or 503 and
        // ends the lookup on it.
        if (!wait || retries == kMostRetries)
            return {std::move(response), std::nullopt};
        {
            const std::lock_guard lock(pMutex);
            // Recorded before the length is judged, so that later lookups respect even a wait this
            // one gives up on.
            pComeBackAt = now + *wait;
        }
        if (*wait > pSettings.longestRetryAfter)
            return {{}, ComeBackLater(*wait)};
        // The archive's own wait is no time on the wire.
        deadline += *wait;
    }
    const qint64 seconds = pSettings.perLookup.count() / 1000;
    return {{},
            NoCopy(ArchivedCopy::Outcome::Unreachable,
                   Tekster::ReplaceAll(Tekster::kArchiveNoAnswerInTime(), u"^", QString::number(seconds)))};
}

ArchivedCopy ArchiveLookup::Find(const QString& address, const QDateTime& moment) {
    // Lookups from several threads take turns: the archive sees one request at a time.
    const std::lock_guard turn(pTurn);
    Clock::time_point deadline = Clock::now() + pSettings.perLookup;
    const QString gate = AuthorityOf(pSettings.timeGate);
    const QString page = AuthorityOf(address);
    QStringList asked;
    QString url = pSettings.timeGate + address;
    while (true) {
        // Eleven addresses can be asked, the first and ten redirections; a twelfth, or one seen
        // before, ends the lookup.
        if (asked.contains(url) || asked.size() > kMostRedirections)
            return Refused(Tekster::kArchiveEndlessRedirections());
        asked.append(url);
        Answer answer = Ask(url, moment, deadline);
        if (answer.end)
            return *answer.end;
        const HttpClient::Response& response = answer.response;
        const bool isCopy = response.keptHeaders.contains(kMementoDatetime);
        std::optional<QDateTime> date;
        if (isCopy) {
            const QString given = response.keptHeaders.value(kMementoDatetime).trimmed();
            date = FixedHttpDate(given);
            // An unreadable date ends the lookup even on a redirection, before its target is
            // looked at.
            if (!date)
                return Refused(Tekster::kArchiveBadDate(), given);
        }
        if (IsRedirection(response.status)) {
            if (response.location.trimmed().isEmpty())
                return Refused(Tekster::kArchiveNoCopyAnswer());
            const QString target = RedirectionTarget(response.location.trimmed(), url);
            if (target.isEmpty())
                return Refused(Tekster::kArchiveNotWebAddress(), response.location.trimmed());
            // The page's own host is the live web the link died on, not an archive.
            if (AuthorityOf(target) == page && page != gate)
                return Refused(Tekster::kArchiveLeftTheArchive(), target);
            url = target;
            continue;
        }
        // A Memento-Datetime on an error status marks an archived error page, not trouble at the
        // archive, so this comes before the general status test.
        if (isCopy && response.status >= 400)
            return NoCopy(ArchivedCopy::Outcome::OnlyAfterDeath, Tekster::kArchiveOnlyAfterDeath());
        // Only the first answer comes from the TimeGate address itself. A 404 further along the
        // chain is reported as Unreachable with its status.
        if (!isCopy && asked.size() == 1 && (response.status == 404 || response.status == 410))
            return NoCopy(ArchivedCopy::Outcome::NeverArchived, Tekster::kArchiveNeverArchived());
        if (response.status < 200 || response.status >= 300)
            return NoCopy(
                ArchivedCopy::Outcome::Unreachable,
                Tekster::ReplaceAll(Tekster::kArchiveAnswered(), u"^", QString::number(response.status)));
        // A good status without Memento-Datetime is an ordinary page: on the TimeGate's authority
        // it means no copy, elsewhere that the chain led out of the archive.
        if (!isCopy)
            return AuthorityOf(url) == gate ? Refused(Tekster::kArchiveNoCopyAnswer())
                                            : Refused(Tekster::kArchiveLeftTheArchive(), url);
        if (!AddressIsOk(url))
            return Refused(Tekster::kArchiveNotWebAddress(), url);
        const QString original = LinkWith(response.keptHeaders.value(kLink), u"original");
        if (!IsHttpOrHttps(original.toLower()))
            return Refused(Tekster::kArchiveNoOriginal());
        ArchivedCopy copy;
        copy.outcome = ArchivedCopy::Outcome::Found;
        // `date` has a value here: isCopy is true, and a date that could not be read has already
        // returned.
        copy.date = *date;
        copy.address = url;
        copy.original = original;
        return copy;
    }
}

ArchiveRun::ArchiveRun(ArchiveSettings settings, std::vector<Request> requests, Report report)
    : pLookup(std::move(settings)) {
    // Started in the constructor's body, when all members exist, because the thread uses pLookup,
    // pMutex and pEnded through `this`.
    pThread = std::thread([this, requests = std::move(requests), report = std::move(report)] {
        for (std::size_t i = 0; i < requests.size() && !pLookup.Stopped(); ++i) {
            const ArchivedCopy copy = pLookup.Find(requests[i].address, requests[i].moment);
            // Asked again after Find, so a copy found just as Stop() was called is dropped instead
            // of reported.
            if (copy.outcome != ArchivedCopy::Outcome::Stopped && !pLookup.Stopped())
                report(i, copy);
        }
        {
            const std::lock_guard lock(pMutex);
            // Set after an early stop too, so WaitFor's true means the thread has no more to
            // report, not that every request was looked up.
            pDone = true;
        }
        pEnded.notify_all();
    });
}

ArchiveRun::~ArchiveRun() {
    // Must come before the join, which would otherwise wait for all remaining lookups. The join
    // also waits for a report under way, so the run must not be destroyed from inside `report`: a
    // thread cannot join itself.
    Stop();
    pThread.join();
}

bool ArchiveRun::WaitFor(milliseconds most) {
    std::unique_lock lock(pMutex);
    return pEnded.wait_for(lock, most, [this] { return pDone; });
}

void ArchiveRun::Stop() {
    pLookup.Stop();
}

} // namespace pindlo
