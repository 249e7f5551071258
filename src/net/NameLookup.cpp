#include "NameLookup.h"

#include "StopSignal.h"

#include <QUrl>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace pindlo {
namespace {

// At most this many lookups run at once in the process: each holds a thread that nothing can
// interrupt while the resolver waits, so a silent name server must not pile them up. A lookup
// over the cap waits for its turn within its own deadline; one that never ran says nothing
// about the name (Failed), never that it does not exist.
constexpr int kMostLookups = 4;

// One lookup's state, shared by the waiting caller and the lookup thread, which may outlive
// the wait; guarded by the lookups' one mutex.
struct Lookup {
    bool done = false;
    bool stopped = false;
    int result = 0;
};

// The lookups of the process: how many run, and one signal for every change (a lookup done, a
// turn free, a stop). Lookups are rare (only after libcurl's own failed), so one lock serves all.
struct Lookups {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
};

Lookups& TheLookups() {
    static Lookups lookups;
    return lookups;
}

NameAnswer AnswerOf(int result) {
    switch (result) {
    case 0:
        return NameAnswer::Found;
    // glibc gives EAI_NONAME for NXDOMAIN, and EAI_NODATA where the name exists with no address
    // at all: neither has a page to offer. EAI_AGAIN (SERVFAIL, time-out, no network) and
    // EAI_FAIL (a refusing or broken name server) say nothing about the name.
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
        return NameAnswer::NoSuchName;
    default:
        return NameAnswer::Failed;
    }
}

// Runs getaddrinfo for `name` on a thread of its own, which holds one of the running turns until
// it ends; false when no thread could be had.
bool StartLookup(const std::shared_ptr<Lookup>& lookup, const QByteArray& name) {
    Lookups& lookups = TheLookups();
    try {
        // getaddrinfo cannot be interrupted: an abandoned lookup ends on its own, holding only
        // its share of the state.
        std::thread([lookup, name, &lookups] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            const int result = getaddrinfo(name.constData(), nullptr, &hints, &found);
            if (found != nullptr)
                freeaddrinfo(found);
            const std::lock_guard lock(lookups.mutex);
            --lookups.running;
            lookup->done = true;
            lookup->result = result;
            lookups.changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

} // namespace

NameAnswer LookUpName(const QString& host, std::chrono::steady_clock::time_point deadline, StopSignal* stop) {
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty())
        return NameAnswer::Failed;
    Lookups& lookups = TheLookups();
    auto lookup = std::make_shared<Lookup>();
    if (stop != nullptr) {
        stop->Attach([lookup, &lookups] {
            const std::lock_guard lock(lookups.mutex);
            lookup->stopped = true;
            lookups.changed.notify_all();
        });
    }
    // Asked before the lock: Stop() takes the lookups' lock under the signal's.
    const bool stopped = stop != nullptr && stop->Stopped();
    std::unique_lock lock(lookups.mutex);
    // Its turn, within its deadline.
    const bool started = !stopped && lookups.changed.wait_until(lock, deadline, [&] {
        return lookup->stopped || lookups.running < kMostLookups;
    }) && !lookup->stopped;
    if (started) {
        ++lookups.running;
        if (!StartLookup(lookup, name)) {
            --lookups.running;
            lookup->done = true;
            lookup->result = EAI_AGAIN;
        }
        lookups.changed.wait_until(lock, deadline, [&] { return lookup->done || lookup->stopped; });
    }
    const Lookup seen = *lookup;
    lock.unlock();
    if (stop != nullptr)
        stop->Detach();
    if (stopped || seen.stopped)
        return NameAnswer::Stopped;
    return seen.done ? AnswerOf(seen.result) : NameAnswer::Failed;
}

bool NeedsNameServer(const QString& host) {
    const QString name = host.toLower();
    if (name.isEmpty() || name == u"localhost" || name.endsWith(u".localhost"))
        return false;
    const QByteArray bytes = name.toLatin1();
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, bytes.constData(), address) != 1 &&
           inet_pton(AF_INET6, bytes.constData(), address) != 1;
}

} // namespace pindlo
