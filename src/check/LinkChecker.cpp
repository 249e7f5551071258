// Longer than most: one scheduler whose rules (spacing, hosts, Retry-After, probes, name lookups, no network)
// share its state under one lock, so they stay together.

#include "LinkChecker.h"

#include "AnsweredPage.h"
#include "CheckConnections.h"
#include "CurlConnections.h"
#include "HttpClient.h"
#include "HttpDate.h"
#include "NameLookup.h"
#include "PageHead.h"
#include "Redirection.h"
#include "StopSignal.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace pindlo {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A chain longer than this is a loop or a hostile server.
constexpr int kMostRedirections = 20;

// This many hosts whose names could not be looked up, with not one name resolved and not one
// answer, mean no network: the check stops asking instead of calling them all dead.
constexpr std::size_t kHostsThatShowNoNetwork = 5;

bool IsRedirection(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The politeness rules count requests per host name, whatever its port or scheme.
QString HostOf(const QString& address) {
    return QUrl(address).host().toLower();
}

// Whether two absolute addresses name the same resource, as a server reads them.
bool SameAddress(const QString& one, const QString& other) {
    const auto normal = [](const QString& address) {
        return QUrl(address)
            .adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment)
            .toString(QUrl::FullyEncoded);
    };
    return one == other || normal(one) == normal(other);
}

// Scheme, host and port: where a host's soft-404 probe is sent, and what a kept connection serves.
QString OriginOf(const QString& address) {
    return QUrl(address)
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString(QUrl::FullyEncoded);
}

// One address on its way through its redirections, or a host's probe.
struct Job {
    int index = -1; // -1: the probe of `origin`
    QString next;   // the address asked next
    CheckTrace trace;
    // Its time so far on the wire or waiting for a server, never in Pindlo's own queue.
    milliseconds spent{0};
    bool started = false; // its first request went out
    milliseconds lastRequest{0};
    // A page waiting for its host's probe, and the probe: no later than this.
    std::optional<Clock::time_point> waitEnds;
    Clock::time_point notBefore{};
    bool retried = false;
    QString origin; // a probe's
};

struct HostState {
    std::deque<Job> waiting;
    qint64 comeBackSeconds = 0; // the host asked for a wait the check does not make: not asked again
    int running = 0;
    bool starting = false; // a request taken and not yet under way: the next one waits for it
    Clock::time_point nextStart{};
};

struct ProbeState {
    bool asked = false;
    bool onWire = false; // from here the pages' wait for it counts against their time
    bool done = false;
    ProbeAnswer answer;
    std::vector<Job> parked; // pages that wait for the probe
};

} // namespace

QByteArray CheckSettings::DefaultUserAgent() {
    return QByteArrayLiteral("Pindlo/" PINDLO_VERSION_TEXT " (link check)");
}

namespace {

// What the settings ask for, within a quarter of the files the process may open.
std::size_t IdleConnectionsAllowed(int wanted) {
    std::size_t allowed = static_cast<std::size_t>(std::max(0, wanted));
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        allowed = std::min<std::size_t>(allowed, files.rlim_cur / 4);
    return allowed;
}

} // namespace

struct LinkChecker::Impl {
    Impl(QStringList addresses, CheckSettings settings, Report report, CurlConnections* connections)
        : addresses(std::move(addresses)), settings(std::move(settings)), report(std::move(report)),
          connections(connections), stops(static_cast<std::size_t>(std::max(1, this->settings.jobs))),
          kept(connections, milliseconds(this->settings.idleConnectionMs),
               IdleConnectionsAllowed(this->settings.mostIdleConnections)) {}

    const QStringList addresses;
    const CheckSettings settings;
    const Report report;
    CurlConnections* const connections;

    std::mutex mutex;
    std::condition_variable changed;
    std::map<QString, HostState> hosts;
    std::map<QString, ProbeState> probes;
    int unfinished = 0;
    bool stopped = false;
    // Whether the name service works in this run: a name of the check resolved.
    bool namesResolve = false;
    bool anyAnswer = false;
    bool offline = false;
    std::size_t hostCount = 0;
    milliseconds requestTime{0}; // of every request that ended, for the time left
    int requestsEnded = 0;
    std::set<QString> unresolvedHosts;
    // Links whose name could not be looked up, or whose host could not be reached, while nothing
    // shows that the network works: each may yet turn out to be for want of a network; a name
    // said not to exist is Dead only once another name resolves.
    std::vector<Job> held;
    std::size_t nextHost = 0; // where the search for a startable request begins, for fairness

    std::mutex reportMutex;        // Stop() waits for a report under way, so none comes after it
    std::vector<StopSignal> stops; // one per worker
    CheckConnections kept;         // the connections between requests; closed when the check ends
    std::vector<std::thread> workers;

    // A job already under way goes first: its time limit runs.
    void Queue(Job job) {
        std::deque<Job>& waiting = hosts[HostOf(job.next)].waiting;
        if (job.started)
            waiting.push_front(std::move(job));
        else
            waiting.push_back(std::move(job));
    }

    // The next request that may start now, with its host marked busy; else when to look again.
    std::optional<Job> Take(Clock::time_point now, Clock::time_point& lookAgain) {
        lookAgain = Clock::time_point::max();
        const std::size_t count = hosts.size();
        auto it = hosts.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(count == 0 ? 0 : nextHost % count));
        for (std::size_t seen = 0; seen < count; ++seen, ++it) {
            if (it == hosts.end())
                it = hosts.begin();
            HostState& host = it->second;
            if (host.waiting.empty() || host.running >= settings.perHost || host.starting)
                continue;
            const Clock::time_point ready = std::max(host.nextStart, host.waiting.front().notBefore);
            if (ready > now) {
                lookAgain = std::min(lookAgain, ready);
                continue;
            }
            Job job = std::move(host.waiting.front());
            host.waiting.pop_front();
            ++host.running;
            // The spacing counts from the moment the request really starts (Started()), which a
            // busy machine may put well after this one.
            host.starting = true;
            nextHost = static_cast<std::size_t>(std::distance(hosts.begin(), it)) + 1;
            return job;
        }
        return std::nullopt;
    }

    void Work(StopSignal& stop) {
        std::unique_lock lock(mutex);
        for (;;) {
            if (stopped || unfinished == 0) {
                lock.unlock();
                kept.CloseAll();
                return;
            }
            std::vector<std::pair<int, CheckTrace>> overdue;
            Clock::time_point lookAgain;
            const Clock::time_point now = Clock::now();
            const Clock::time_point nextDeadline = std::min(EndOverdueWaits(now, overdue), kept.CloseIdle());
            EndHeldAtLast(overdue);
            if (!overdue.empty()) {
                lock.unlock();
                Tell(overdue);
                lock.lock();
                continue;
            }
            std::optional<Job> job = Take(now, lookAgain);
            lookAgain = std::min(lookAgain, nextDeadline);
            if (!job) {
                if (lookAgain == Clock::time_point::max())
                    changed.wait(lock);
                else
                    changed.wait_until(lock, lookAgain);
                continue;
            }
            lock.unlock();
            std::vector<std::pair<int, CheckTrace>> finished;
            const QString host = HostOf(job->next);
            const HttpClient::Response response = Ask(*job, stop);
            NameAnswer name = NameAnswer::Found;
            if (response.failure == HttpClient::Failure::NameResolution) {
                // libcurl's failed lookup says neither whether the name exists nor whether the
                // name server failed: the system's resolver is asked once more, and tells.
                const Clock::time_point asked = Clock::now();
                name = LookUpName(host, asked + Left(*job, asked), &stop);
                job->spent += std::chrono::duration_cast<milliseconds>(Clock::now() - asked);
            }
            lock.lock();
            --hosts[host].running;
            requestTime += job->lastRequest;
            ++requestsEnded;
            if (!stopped && response.failure != HttpClient::Failure::Stopped && name != NameAnswer::Stopped)
                Answered(std::move(*job), response, name, finished);
            changed.notify_all();
            if (!finished.empty()) {
                lock.unlock();
                Tell(finished);
                lock.lock();
            }
        }
    }

    // The request of `job` is under way: the next one to its host starts a spacing later.
    void Started(const Job& job, Clock::time_point now) {
        const std::lock_guard lock(mutex);
        HostState& host = hosts[HostOf(job.next)];
        host.starting = false;
        host.nextStart = std::max(host.nextStart, now + milliseconds(settings.spacingMs));
        if (job.index < 0) {
            ProbeState& probe = probes[job.origin];
            probe.onWire = true;
            for (Job& parked : probe.parked)
                parked.waitEnds = now + Left(parked, now);
        }
        changed.notify_all();
    }

    // Pages that waited for their host's probe on the wire until their own time ran out end
    // without it; the next such end is when to look again.
    Clock::time_point EndOverdueWaits(Clock::time_point now,
                                      std::vector<std::pair<int, CheckTrace>>& finished) {
        Clock::time_point next = Clock::time_point::max();
        for (auto& [origin, probe] : probes) {
            std::erase_if(probe.parked, [&](Job& parked) {
                if (!parked.waitEnds)
                    return false;
                if (*parked.waitEnds > now) {
                    next = std::min(next, *parked.waitEnds);
                    return false;
                }
                Finish(std::move(parked), finished);
                return true;
            });
        }
        return next;
    }

    HttpClient::Response Ask(Job& job, StopSignal& stop) {
        const Clock::time_point now = Clock::now();
        Started(job, now);
        job.started = true;
        const auto left = Left(job, now).count();
        HttpClient::Response response;
        if (left <= 0) {
            response.failure = HttpClient::Failure::Other;
            response.transferCode = CURLE_OPERATION_TIMEDOUT;
            return response;
        }
        job.trace.chain.append(job.next);
        const CheckConnections::Loan connection = kept.Lend(HostOf(job.next), OriginOf(job.next));
        const HttpClient::Options options{
            .timeoutMs = static_cast<long>(left), .userAgent = settings.userAgent, .on = connection.On()};
        response = HttpClient::Get(connections, job.next, &stop, &PageHead::IsReceived, options);
        job.lastRequest = std::chrono::duration_cast<milliseconds>(Clock::now() - now);
        job.spent += job.lastRequest;
        return response;
    }

    // What is left of the job's time: the link's limit less the time its requests took, and no
    // later than the end of its wait for the probe.
    milliseconds Left(const Job& job, Clock::time_point now) const {
        milliseconds left = milliseconds(settings.linkLimitMs) - job.spent;
        if (job.waitEnds)
            left = std::min(left, std::chrono::duration_cast<milliseconds>(*job.waitEnds - now));
        return left;
    }

    // Under the lock: what the answer means for the job: another request, or its end.
    void Answered(Job job, const HttpClient::Response& response, NameAnswer name,
                  std::vector<std::pair<int, CheckTrace>>& finished) {
        const QString host = HostOf(job.next);
        anyAnswer = anyAnswer || response.failure == HttpClient::Failure::None;
        namesResolve = namesResolve || (response.reachedAddress && NeedsNameServer(host));
        EndHeld(finished);
        if (offline) {
            if (job.index >= 0) {
                job.trace.noNetwork = true;
                Finish(std::move(job), finished);
            }
            return;
        }
        if (job.index < 0) {
            ProbeAnswer answer;
            if (response.failure == HttpClient::Failure::None) {
                const bool sentOn = IsRedirection(response.status);
                answer = {response.status, sentOn ? QString() : ReadAnsweredPage(response).title,
                          sentOn ? RedirectionTarget(response.location, job.next) : QString()};
            }
            EndProbe(job.origin, answer, finished);
            return;
        }
        CheckTrace& trace = job.trace;
        const Clock::time_point now = Clock::now();
        const bool timeLeft = Left(job, now) > milliseconds(0);
        if (response.failure == HttpClient::Failure::NameResolution) {
            NameNotLookedUp(std::move(job), name, now, finished);
            return;
        }
        if (response.failure != HttpClient::Failure::None) {
            trace.transferCode = response.failure == HttpClient::Failure::TooBig ? CURLE_FILESIZE_EXCEEDED
                                 : response.transferCode != 0                    ? response.transferCode
                                                                                 : CURLE_URL_MALFORMAT;
            if (trace.transferCode == CURLE_COULDNT_CONNECT) {
                // With no network, an address written out cannot be reached either.
                held.push_back(std::move(job));
                EndHeld(finished);
            } else {
                Finish(std::move(job), finished);
            }
            return;
        }
        trace.status = response.status;
        trace.retryAfter = response.retryAfter;
        if (IsRedirection(response.status)) {
            const QString target = RedirectionTarget(response.location, job.next);
            if (!target.isEmpty()) {
                // An address already asked would only be answered alike again.
                if (std::any_of(trace.chain.begin(), trace.chain.end(),
                                [&](const QString& asked) { return SameAddress(asked, target); })) {
                    trace.redirections.append(response.status);
                    trace.redirectionLoop = true;
                    Finish(std::move(job), finished);
                    return;
                }
                if (trace.redirections.size() >= kMostRedirections) {
                    trace.tooManyRedirections = true;
                    Finish(std::move(job), finished);
                    return;
                }
                trace.redirections.append(response.status);
                job.next = target;
                job.retried = false;
                job.notBefore = {};
                Continue(std::move(job), finished);
                return;
            }
        }
        if ((response.status == 404 || response.status == 410) && !job.retried && timeLeft) {
            AskAgain(std::move(job), now, finished);
            return;
        }
        if (response.status == 429 || response.status == 503) {
            if (const std::optional<milliseconds> delay = RetryAfterDelay(response.retryAfter)) {
                if (*delay > milliseconds(settings.longestRetryAfterMs)) {
                    const qint64 seconds = std::chrono::duration_cast<std::chrono::seconds>(*delay).count();
                    trace.comeBackSeconds = seconds;
                    GiveUp(HostOf(job.next), seconds, finished);
                    Finish(std::move(job), finished);
                    return;
                }
                const milliseconds wait = *delay;
                HostState& host = hosts[HostOf(job.next)];
                host.nextStart = std::max(host.nextStart, now + wait);
                // The server's wait counts against the link's time: the link waits for it.
                if (!job.retried && wait < Left(job, now)) {
                    job.spent += wait;
                    job.retried = true;
                    job.notBefore = now + wait;
                    trace.chain.removeLast();
                    Queue(std::move(job));
                    return;
                }
            }
        }
        if (response.status >= 200 && response.status < 300) {
            AnsweredPage page = ReadAnsweredPage(response);
            trace.title = std::move(page.title);
            trace.words = std::move(page.words);
            NextProbe(std::move(job), finished);
            return;
        }
        Finish(std::move(job), finished);
    }

    // libcurl could not look the name up; `name` is what the resolver said when asked again.
    void NameNotLookedUp(Job job, NameAnswer name, Clock::time_point now,
                         std::vector<std::pair<int, CheckTrace>>& finished) {
        const QString host = HostOf(job.next);
        if (name == NameAnswer::Found && !job.retried && Left(job, now) > milliseconds(0)) {
            AskAgain(std::move(job), now, finished);
            return;
        }
        job.trace.transferCode = CURLE_COULDNT_RESOLVE_HOST;
        job.trace.name = name == NameAnswer::NoSuchName ? HostName::NoSuchName : HostName::LookupFailed;
        unresolvedHosts.insert(host);
        held.push_back(std::move(job));
        if (!namesResolve && !anyAnswer &&
            unresolvedHosts.size() >= std::min(kHostsThatShowNoNetwork, hostCount))
            GoOffline(finished);
        else
            EndHeld(finished);
    }

    // The held links that what is known now decides.
    void EndHeld(std::vector<std::pair<int, CheckTrace>>& finished) {
        std::erase_if(held, [&](Job& job) {
            const bool decided =
                job.trace.name == HostName::NoSuchName ? namesResolve : namesResolve || anyAnswer;
            if (decided)
                Finish(std::move(job), finished);
            return decided;
        });
    }

    // Nothing can be reached: every link not yet told ends now, as not checked for want of a network.
    void GoOffline(std::vector<std::pair<int, CheckTrace>>& finished) {
        offline = true;
        const auto end = [&](Job& job) {
            if (job.index < 0)
                return;
            job.trace.noNetwork = true;
            Finish(std::move(job), finished);
        };
        for (auto& [name, host] : hosts) {
            std::for_each(host.waiting.begin(), host.waiting.end(), end);
            host.waiting.clear();
        }
        for (auto& [origin, probe] : probes) {
            std::for_each(probe.parked.begin(), probe.parked.end(), end);
            probe.parked.clear();
        }
        std::for_each(held.begin(), held.end(), end);
        held.clear();
    }

    // The held links end once nothing else is left that could still decide them: a name said
    // not to exist, while no other name resolved, is not called Dead.
    void EndHeldAtLast(std::vector<std::pair<int, CheckTrace>>& finished) {
        if (held.empty())
            return;
        for (const auto& [name, host] : hosts) {
            if (!host.waiting.empty() || host.running > 0)
                return;
        }
        for (const auto& [origin, probe] : probes) {
            if (!probe.parked.empty())
                return;
        }
        for (Job& job : held) {
            if (job.trace.name == HostName::NoSuchName)
                job.trace.name = HostName::NoSuchNameAlone;
            Finish(std::move(job), finished);
        }
        held.clear();
    }

    void AskAgain(Job job, Clock::time_point now, std::vector<std::pair<int, CheckTrace>>& finished) {
        job.retried = true;
        job.notBefore = now;
        job.trace.chain.removeLast();
        Continue(std::move(job), finished);
    }

    // The job's next request waits its turn, unless its host is not to be asked again.
    void Continue(Job job, std::vector<std::pair<int, CheckTrace>>& finished) {
        if (const qint64 wait = hosts[HostOf(job.next)].comeBackSeconds; wait > 0) {
            job.trace.comeBackSeconds = wait;
            Finish(std::move(job), finished);
            return;
        }
        Queue(std::move(job));
    }

    // A host asked for a longer wait than the check makes: its links end now, not asked again, so
    // the rest of the check does not wait for it.
    void GiveUp(const QString& name, qint64 seconds, std::vector<std::pair<int, CheckTrace>>& finished) {
        HostState& host = hosts[name];
        host.comeBackSeconds = seconds;
        std::deque<Job> waiting = std::exchange(host.waiting, {});
        for (Job& job : waiting) {
            if (job.index < 0) {
                EndProbe(job.origin, {}, finished);
                continue;
            }
            job.trace.comeBackSeconds = seconds;
            Finish(std::move(job), finished);
        }
    }

    // The pages that waited for the probe of `origin` end with its answer.
    void EndProbe(const QString& origin, const ProbeAnswer& answer,
                  std::vector<std::pair<int, CheckTrace>>& finished) {
        ProbeState& probe = probes[origin];
        probe.done = true;
        probe.answer = answer;
        std::vector<Job> parked = std::move(probe.parked);
        probe.parked.clear();
        for (Job& waiting : parked)
            Probed(std::move(waiting), origin, answer, finished);
    }

    // A page that answered with a title is compared with its host's answer to an address that
    // cannot exist; one sent on to another host also with its own host's answer (a parked domain
    // sends every address to the same lander). Each probe is asked once per origin.
    void NextProbe(Job job, std::vector<std::pair<int, CheckTrace>>& finished) {
        const QString origin = !job.trace.probe && !job.trace.title.isEmpty() ? OriginOf(job.next)
                               : !job.trace.ownProbe && HostOf(job.trace.address) != HostOf(job.next)
                                   ? OriginOf(job.trace.address)
                                   : QString();
        if (origin.isEmpty())
            Finish(std::move(job), finished);
        else
            WaitForProbe(std::move(job), origin, finished);
    }

    void Probed(Job job, const QString& origin, const ProbeAnswer& answer,
                std::vector<std::pair<int, CheckTrace>>& finished) {
        if (!job.trace.probe && !job.trace.title.isEmpty() && origin == OriginOf(job.next))
            job.trace.probe = answer;
        else
            job.trace.ownProbe = answer;
        NextProbe(std::move(job), finished);
    }

    // `job` waits for the probe of `origin`, which is asked once.
    void WaitForProbe(Job job, const QString& origin, std::vector<std::pair<int, CheckTrace>>& finished) {
        ProbeState& probe = probes[origin];
        if (probe.done) {
            Probed(std::move(job), origin, probe.answer, finished);
            return;
        }
        // A host that asked not to be asked again for a long while gets no probe either.
        if (hosts[HostOf(origin)].comeBackSeconds > 0) {
            probe.parked.push_back(std::move(job));
            EndProbe(origin, {}, finished);
            return;
        }
        // A page's wait for the probe counts against its time only while the probe is on the wire:
        // the probe's turn in its host's queue is the check's own, as any request's is.
        if (probe.onWire) {
            const Clock::time_point now = Clock::now();
            job.waitEnds = now + Left(job, now);
        }
        probe.parked.push_back(std::move(job));
        if (probe.asked)
            return;
        probe.asked = true;
        Job ask;
        ask.origin = origin;
        ask.started = true;
        ask.next = origin + u"/pindlo-check-" + RandomName() + u"-not-here";
        hosts[HostOf(ask.next)].waiting.push_front(std::move(ask));
    }

    static QString RandomName() {
        std::random_device device;
        return QString::number(std::uniform_int_distribution<quint64>()(device), 36);
    }

    void Finish(Job job, std::vector<std::pair<int, CheckTrace>>& finished) {
        finished.push_back({job.index, std::move(job.trace)});
    }

    void Tell(std::vector<std::pair<int, CheckTrace>>& finished) {
        const std::lock_guard reporting(reportMutex);
        {
            const std::lock_guard lock(mutex);
            if (stopped)
                return;
        }
        for (auto& [index, trace] : finished)
            report(index, trace);
        const std::lock_guard lock(mutex);
        unfinished -= static_cast<int>(finished.size());
        if (unfinished == 0)
            changed.notify_all();
    }
};

LinkChecker::LinkChecker(QStringList addresses, CheckSettings settings, Report report)
    : LinkChecker(std::move(addresses), std::move(settings), std::move(report), CurlConnections::Process()) {}

LinkChecker::LinkChecker(QStringList addresses, CheckSettings settings, Report report,
                         CurlConnections* connections)
    : p(std::make_unique<Impl>(std::move(addresses), std::move(settings), std::move(report), connections)) {}

LinkChecker::~LinkChecker() {
    Stop();
    for (std::thread& worker : p->workers)
        worker.join();
}

void LinkChecker::Start() {
    {
        const std::lock_guard lock(p->mutex);
        p->unfinished = static_cast<int>(p->addresses.size());
        std::set<QString> hostNames;
        for (const QString& address : p->addresses)
            hostNames.insert(HostOf(address));
        p->hostCount = hostNames.size();
        for (int i = 0; i < p->addresses.size(); ++i) {
            Job job;
            job.index = i;
            job.next = p->addresses[i];
            job.trace.address = p->addresses[i];
            p->Queue(std::move(job));
        }
    }
    for (StopSignal& stop : p->stops)
        p->workers.emplace_back([this, &stop] { p->Work(stop); });
}

void LinkChecker::Stop() {
    {
        const std::lock_guard lock(p->mutex);
        p->stopped = true;
    }
    for (StopSignal& stop : p->stops)
        stop.Stop();
    p->changed.notify_all();
    // A report under way ends before Stop() returns.
    const std::lock_guard reporting(p->reportMutex);
}

void LinkChecker::Wait() {
    std::unique_lock lock(p->mutex);
    p->changed.wait(lock, [this] { return p->stopped || p->unfinished == 0; });
}

bool LinkChecker::WaitFor(std::chrono::milliseconds most) {
    std::unique_lock lock(p->mutex);
    return p->changed.wait_for(lock, most, [this] { return p->stopped || p->unfinished == 0; });
}

std::optional<std::chrono::milliseconds> LinkChecker::TimeLeft() const {
    const std::lock_guard lock(p->mutex);
    if (p->requestsEnded == 0)
        return std::nullopt;
    const milliseconds perRequest = p->requestTime / p->requestsEnded;
    const milliseconds spacing(p->settings.spacingMs);
    const Clock::time_point now = Clock::now();
    // Each host's own bound: its waiting requests start a spacing apart, at most perHost at once.
    milliseconds slowestHost{0};
    qint64 requestsLeft = 0;
    for (const auto& [name, host] : p->hosts) {
        const auto waiting = static_cast<qint64>(host.waiting.size());
        requestsLeft += waiting + host.running;
        if (waiting + host.running == 0)
            continue;
        const milliseconds ready =
            std::max(milliseconds(0), std::chrono::duration_cast<milliseconds>(host.nextStart - now));
        const milliseconds apart = std::max(spacing, perRequest / std::max(1, p->settings.perHost));
        slowestHost = std::max<milliseconds>(slowestHost,
                                             ready + apart * std::max<qint64>(0, waiting - 1) + perRequest);
    }
    // And all hosts together: at most `jobs` requests at once.
    const milliseconds allHosts = perRequest * requestsLeft / std::max<qint64>(1, p->settings.jobs);
    return std::max(slowestHost, allHosts);
}

} // namespace pindlo
