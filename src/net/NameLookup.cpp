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

// Shared by the waiting caller and the lookup thread, which may outlive the wait.
struct Lookup {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    bool stopped = false;
    int result = 0;
};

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

} // namespace

NameAnswer LookUpName(const QString& host, std::chrono::steady_clock::time_point deadline, StopSignal* stop) {
    auto lookup = std::make_shared<Lookup>();
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty())
        return NameAnswer::Failed;
    try {
        // getaddrinfo cannot be interrupted: an abandoned lookup ends on its own, holding only
        // its share of the state.
        std::thread([lookup, name] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            const int result = getaddrinfo(name.constData(), nullptr, &hints, &found);
            if (found != nullptr)
                freeaddrinfo(found);
            const std::lock_guard lock(lookup->mutex);
            lookup->done = true;
            lookup->result = result;
            lookup->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return NameAnswer::Failed;
    }
    if (stop != nullptr) {
        stop->Attach([lookup] {
            const std::lock_guard lock(lookup->mutex);
            lookup->stopped = true;
            lookup->changed.notify_all();
        });
        if (stop->Stopped()) {
            stop->Detach();
            return NameAnswer::Stopped;
        }
    }
    std::unique_lock lock(lookup->mutex);
    lookup->changed.wait_until(lock, deadline, [&lookup] { return lookup->done || lookup->stopped; });
    const bool stopped = lookup->stopped;
    const bool done = lookup->done;
    const int result = lookup->result;
    lock.unlock();
    if (stop != nullptr)
        stop->Detach();
    if (stopped)
        return NameAnswer::Stopped;
    return done ? AnswerOf(result) : NameAnswer::Failed;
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
