#pragma once
// Checks many addresses at once, politely: a fixed set of worker threads, each running one
// request at a time on the connections the check keeps per origin (CheckConnections), takes the
// next request whose host may be asked now (at most `perHost` requests at once to one host,
// starts at least `spacingMs` apart, a Retry-After obeyed). Each address follows its
// redirections within `linkLimitMs` of time on the wire or waiting for the server (its turns in
// the per-host queue do not count); a missing page or host name is asked twice; a page that may
// be a soft 404 waits for one probe of its host. Stop() ends every waiting request at once.

#include "LinkVerdict.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pindlo {

class CurlConnections;

struct CheckSettings {
    int jobs = 16;           // requests at once, in all
    int perHost = 2;         // requests at once to one host
    int spacingMs = 250;     // between the starts of two requests to one host
    int linkLimitMs = 15000; // one address with all its redirections, on the wire
    int longestRetryAfterMs = 60000;
    int idleConnectionMs = 30000; // a kept connection idle this long is closed
    // Kept in all, and no more than a quarter of the files the process may open; beyond, the least
    // recently used is closed. A check visits its hosts in turn: fewer than two a host for a few
    // hundred hosts would close each connection just before its host's next turn.
    int mostIdleConnections = 600;
    QByteArray userAgent = DefaultUserAgent();

    static QByteArray DefaultUserAgent();
};

class LinkChecker {
public:
    // Called on a worker thread, once for each address, in no particular order; never after Stop().
    using Report = std::function<void(int index, const CheckTrace& trace)>;

    // `addresses` are full http or https addresses, each once.
    LinkChecker(QStringList addresses, CheckSettings settings, Report report);
    // The given connections (nullptr: no libcurl, every address fails).
    LinkChecker(QStringList addresses, CheckSettings settings, Report report, CurlConnections* connections);
    ~LinkChecker(); // stops and waits for the workers
    LinkChecker(const LinkChecker&) = delete;
    LinkChecker& operator=(const LinkChecker&) = delete;

    void Start();
    void Stop();
    // Until every address is reported, or Stop().
    void Wait();
    // The same for at most `most`: true when it ended.
    bool WaitFor(std::chrono::milliseconds most);
    // How long what is left will take at least, from each host's waiting requests and spacing and
    // the time requests took so far; none until a request has ended.
    std::optional<std::chrono::milliseconds> TimeLeft() const;

private:
    struct Impl;
    std::unique_ptr<Impl> p;
};

} // namespace pindlo
