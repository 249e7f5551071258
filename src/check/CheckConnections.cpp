#include "CheckConnections.h"

#include "CurlConnections.h"

#include <algorithm>
#include <vector>

namespace pindlo {

CheckConnections::CheckConnections(CurlConnections* connections, std::chrono::milliseconds idleLimit,
                                   std::size_t mostIdle)
    : pConnections(connections), pIdleLimit(idleLimit), pMostIdle(mostIdle) {}

CheckConnections::~CheckConnections() = default;

CheckConnections::Loan::Loan(CheckConnections& owner, QString host, QString origin,
                             std::unique_ptr<MultiConnections> multi)
    : pOwner(owner), pHost(std::move(host)), pOrigin(std::move(origin)), pMulti(std::move(multi)) {}

CheckConnections::Loan::~Loan() {
    pOwner.GiveBack(std::move(pHost), std::move(pOrigin), std::move(pMulti));
}

std::unique_ptr<MultiConnections> CheckConnections::NewMulti() const {
    if (pConnections == nullptr)
        return nullptr;
    std::unique_ptr<MultiConnections> made = pConnections->NewMulti();
    // One connection at most: libcurl closes an older one as soon as it has a second (a
    // request made again on a new connection).
    if (made->multi)
        pConnections->Curl().multi_setopt(made->multi.get(), CURLMOPT_MAXCONNECTS, 1L);
    return made;
}

CheckConnections::Loan CheckConnections::Lend(const QString& host, const QString& origin) {
    std::unique_ptr<MultiConnections> kept;
    {
        const std::lock_guard lock(pMutex);
        // The origin's most recently used one; else any of the host's, which makes room.
        auto found = std::find_if(pIdle.rbegin(), pIdle.rend(),
                                  [&](const Idle& idle) { return idle.origin == origin; });
        if (found == pIdle.rend())
            found = std::find_if(pIdle.rbegin(), pIdle.rend(),
                                 [&](const Idle& idle) { return idle.host == host; });
        if (found != pIdle.rend()) {
            const bool sameOrigin = found->origin == origin;
            kept = std::move(found->multi);
            pIdle.erase(std::next(found).base());
            if (!sameOrigin)
                kept.reset(); // closed, with its connection, for the new one
        }
    }
    // A connection its server wrote to while idle is not used again: those bytes would be
    // read as the answer.
    if (!kept || !kept->sockets.AllQuiet())
        kept = NewMulti();
    return Loan(*this, host, origin, std::move(kept));
}

void CheckConnections::GiveBack(QString host, QString origin, std::unique_ptr<MultiConnections> multi) {
    std::vector<std::unique_ptr<MultiConnections>> closing; // closed outside the lock
    {
        const std::lock_guard lock(pMutex);
        if (!multi || pClosed) {
            closing.push_back(std::move(multi));
        } else {
            pIdle.push_back({std::move(host), std::move(origin), Clock::now(), std::move(multi)});
            while (pIdle.size() > pMostIdle) {
                closing.push_back(std::move(pIdle.front().multi));
                pIdle.pop_front();
            }
        }
    }
}

CheckConnections::Clock::time_point CheckConnections::CloseIdle() {
    std::vector<std::unique_ptr<MultiConnections>> closing;
    const std::lock_guard lock(pMutex);
    const Clock::time_point now = Clock::now();
    while (!pIdle.empty() && pIdle.front().since + pIdleLimit <= now) {
        closing.push_back(std::move(pIdle.front().multi));
        pIdle.pop_front();
    }
    return pIdle.empty() ? Clock::time_point::max() : pIdle.front().since + pIdleLimit;
}

void CheckConnections::CloseAll() {
    std::list<Idle> closing;
    const std::lock_guard lock(pMutex);
    pClosed = true;
    closing.swap(pIdle);
}

} // namespace pindlo
