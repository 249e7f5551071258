#pragma once
// The connections of one folder check, kept per origin: a request borrows a multi handle that
// holds at most one connection, to the request's own scheme, host and port, and gives it back
// when it ends, so the next request there reuses the connection (the TLS sessions are shared
// by all of them anyway). A host has no more of them than it has requests at once, idle ones
// included: a new one is made only when the host has none idle, and one for another of its
// origins is closed in its place. An idle one is closed after the idle limit, and beyond the
// most idle in all the least recently used goes first: a check of thousands of hosts does not
// hold thousands of sockets.

#include <QString>

#include <chrono>
#include <list>
#include <memory>
#include <mutex>

namespace pindlo {

class CurlConnections;
struct MultiConnections;

class CheckConnections {
public:
    using Clock = std::chrono::steady_clock;

    // `connections` gives the libcurl and the shared TLS sessions; nullptr: no libcurl, and
    // every loan is empty.
    CheckConnections(CurlConnections* connections, std::chrono::milliseconds idleLimit, std::size_t mostIdle);
    ~CheckConnections();
    CheckConnections(const CheckConnections&) = delete;
    CheckConnections& operator=(const CheckConnections&) = delete;

    class Loan {
    public:
        Loan(CheckConnections& owner, QString host, QString origin, std::unique_ptr<MultiConnections> multi);
        ~Loan(); // gives the multi handle back with its connection
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        // nullptr without libcurl.
        MultiConnections* On() const { return pMulti.get(); }

    private:
        CheckConnections& pOwner;
        QString pHost;
        QString pOrigin;
        std::unique_ptr<MultiConnections> pMulti;
    };

    // For one request to `origin` (scheme, host and port) on `host`: the origin's idle
    // connection when its server has written nothing to it since, else a new multi handle in
    // place of one of the host's idle ones.
    Loan Lend(const QString& host, const QString& origin);
    // Closes the connections idle for the limit; when the next one will be (max(): none idle).
    Clock::time_point CloseIdle();
    // Closes every idle connection, and from now on each one given back.
    void CloseAll();

private:
    struct Idle {
        QString host;
        QString origin;
        Clock::time_point since;
        std::unique_ptr<MultiConnections> multi;
    };

    void GiveBack(QString host, QString origin, std::unique_ptr<MultiConnections> multi);
    std::unique_ptr<MultiConnections> NewMulti() const;

    CurlConnections* const pConnections;
    const std::chrono::milliseconds pIdleLimit;
    const std::size_t pMostIdle;
    std::mutex pMutex;
    std::list<Idle> pIdle; // the least recently used first
    bool pClosed = false;
};

} // namespace pindlo
