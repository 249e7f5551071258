/*
 * Lends multi handles to requests and sets up the share handle for their name lookups and TLS
 * sessions. Take pops the last returned handle, and GiveBack pushes it back when the loan ends.
 * pIdleMutex guards that stack, while libcurl itself takes the share's locks through the two
 * callbacks.
 */
#include "CurlConnections.h"

namespace pindlo {

CurlConnections* CurlConnections::Process() {
    // Made once, whichever thread asks first; never freed, like the library itself.
    static CurlConnections* const connections =
        CurlLibrary::Process() != nullptr ? new CurlConnections(*CurlLibrary::Process()) : nullptr;
    return connections;
}

CurlConnections::CurlConnections(const CurlLibrary& curl)
    : pCurl(curl), pShare(curl.share_init(), ShareDeleter{&curl}) {
    if (!pShare)
        return;
    CURLSH* share = pShare.get();
    // The chain stops at the first refused option, and the share is then dropped whole: without
    // its lock callbacks, threads would use the caches unguarded.
    const bool made =
        curl.share_setopt(share, CURLSHOPT_LOCKFUNC, &CurlConnections::Lock) == CURLSHE_OK &&
        curl.share_setopt(share, CURLSHOPT_UNLOCKFUNC, &CurlConnections::Unlock) == CURLSHE_OK &&
        curl.share_setopt(share, CURLSHOPT_USERDATA, this) == CURLSHE_OK &&
        curl.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK &&
        curl.share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
    if (!made)
        pShare.reset();
}

void CurlConnections::Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
    // One mutex for each kind of data, so a name lookup does not hold up a TLS session.
    static_cast<CurlConnections*>(self)->pShareLocks.at(data).lock();
}

void CurlConnections::Unlock(CURL*, curl_lock_data data, void* self) {
    static_cast<CurlConnections*>(self)->pShareLocks.at(data).unlock();
}

std::unique_ptr<MultiConnections> CurlConnections::Take() {
    std::unique_ptr<MultiConnections> unfit; // freed, with its connections, outside the lock
    {
        const std::lock_guard lock(pIdleMutex);
        if (!pIdle.empty()) {
            std::unique_ptr<MultiConnections> pooled = std::move(pIdle.back());
            pIdle.pop_back();
            // Only this one handle is looked at; if it is unfit, a new one is made even when
            // others are idle.
            if (pooled->sockets.AllQuiet())
                return pooled;
            unfit = std::move(pooled);
        }
    }
    unfit.reset();
    return NewMulti();
}

std::unique_ptr<MultiConnections> CurlConnections::NewMulti() const {
    auto made = std::make_unique<MultiConnections>();
    made->multi = MultiHandle(pCurl.multi_init(), MultiDeleter{&pCurl});
    return made;
}

void CurlConnections::GiveBack(std::unique_ptr<MultiConnections> pooled) {
    // A handle that could not be made must not enter the pool, or a later request would be lent
    // it.
    if (!pooled->multi)
        return;
    const std::lock_guard lock(pIdleMutex);
    // With four already idle, the handle stays in the parameter and is freed after the lock is
    // released.
    if (pIdle.size() < kMostIdle)
        pIdle.push_back(std::move(pooled));
}

} // namespace pindlo
