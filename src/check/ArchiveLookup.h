#pragma once
// Asks a web archive for its copy of a page as it was on a given day, the way every Memento
// TimeGate answers: GET <timegate><address> with Accept-Datetime, a redirection to the copy
// nearest that moment, and the copy itself naming its date (Memento-Datetime) and the page it
// copied (Link: rel="original"). Politely: one request at a time to the archive, at least
// `spacing` apart, a Retry-After obeyed; each lookup within `perLookup` on the wire; Stop() ends
// the request under way and every later one at once. Only the heads of the answers are read.
// Nothing is taken for a copy unless the answer is a well-formed copy of a web address.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "StopSignal.h"

namespace pindlo {

struct ArchivedCopy {
    enum class Outcome {
        Found,          // `date` and `address` name the copy
        NeverArchived,  // the archive holds no copy of the page
        OnlyAfterDeath, // the nearest copy is itself an error page
        Unreachable,    // no usable answer from the archive
        ComeBackLater,  // the archive asked for a longer wait than a lookup makes
        Refused,        // the answer was no well-formed copy of a web address
        Stopped,        // Stop() ended the lookup
    };
    Outcome outcome = Outcome::Unreachable;
    QDateTime date;   // the copy's own date (UTC), when found
    QString address;  // the copy's address, when found
    QString original; // the page the archive says it copied, when found
    QString reason;   // why there is no copy, as the user reads it; "" when found

    bool Found() const { return outcome == Outcome::Found; }
    // "archived copy of <date>: <address>", or "no archived copy: <reason>".
    QString Text() const;
};

struct ArchiveSettings {
    QString timeGate = DefaultTimeGate(); // the address of the page is written after it
    std::chrono::milliseconds spacing{1000};
    std::chrono::milliseconds perLookup{15000};
    std::chrono::milliseconds longestRetryAfter{60000};
    QByteArray userAgent = DefaultUserAgent();

    static QString DefaultTimeGate();
    static QByteArray DefaultUserAgent();
    // The TimeGate of the run: `named` (the command line's), else the environment's
    // PINDLO_ARCHIVE, else the default. `problem` hears why a named one is no web address.
    static std::optional<QString> ChosenTimeGate(const QString& named, QString* problem);
};

class ArchiveLookup {
public:
    explicit ArchiveLookup(ArchiveSettings settings);

    // The copy of `address` nearest `moment`. Blocks the calling thread (never the event loop's)
    // for the archive's answers and the waits between them.
    ArchivedCopy Find(const QString& address, const QDateTime& moment);
    void Stop(); // any thread
    bool Stopped() const { return pStop.Stopped(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Answer;

    const ArchiveSettings pSettings;
    StopSignal pStop;
    std::mutex pTurn;  // one lookup at a time
    std::mutex pMutex; // guards the times below
    std::condition_variable pWake;
    Clock::time_point pNextRequest{}; // the archive may be asked again from then on
    Clock::time_point pComeBackAt{};  // the archive asked to be left alone until then
    bool pStopping = false;           // under pMutex, for the waits

    Answer Ask(const QString& url, const QDateTime& moment, Clock::time_point& deadline);
    // Until `until` or Stop(): false when stopped.
    bool WaitUntil(Clock::time_point until);
};

// Lookups one after another on a thread of their own, each reported as it ends.
class ArchiveRun {
public:
    struct Request {
        QString address;
        QDateTime moment;
    };
    // Called on the run's thread, in the order of the requests; never for a stopped lookup.
    using Report = std::function<void(std::size_t index, const ArchivedCopy& copy)>;

    ArchiveRun(ArchiveSettings settings, std::vector<Request> requests, Report report); // starts
    ~ArchiveRun(); // stops and waits for the thread
    ArchiveRun(const ArchiveRun&) = delete;
    ArchiveRun& operator=(const ArchiveRun&) = delete;

    // Up to `most` for every lookup to end: true when they have.
    bool WaitFor(std::chrono::milliseconds most);
    void Stop(); // any thread

private:
    ArchiveLookup pLookup;
    std::mutex pMutex;
    std::condition_variable pEnded;
    bool pDone = false;
    std::thread pThread;
};

} // namespace pindlo
