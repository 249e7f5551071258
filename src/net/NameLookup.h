#pragma once
// Asks the system's resolver about a host name the way libcurl's own lookup did, to learn what
// libcurl's one "could not resolve" hides: a name server that said the name does not exist, or
// a lookup that failed (a name server that failed or never answered, no network). The lookup
// runs on a thread of its own, so the caller's deadline and a stop end the wait at once.

#include <QString>

#include <chrono>

namespace pindlo {

class StopSignal;

enum class NameAnswer {
    Found,      // the name has an address
    NoSuchName, // a name server answered that the name does not exist
    Failed,     // no usable answer: the name server failed or was silent, no network, the deadline
    Stopped,    // the stop signal ended the wait
};

// `stop` may be nullptr; it must not be attached to anything else while the lookup waits.
NameAnswer LookUpName(const QString& host, std::chrono::steady_clock::time_point deadline, StopSignal* stop);

// Whether `host` is a name that only a name server can answer: not an address written out,
// not this machine's own name.
bool NeedsNameServer(const QString& host);

} // namespace pindlo
