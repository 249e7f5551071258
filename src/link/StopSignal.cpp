#include "StopSignal.h"

#include <curl/curl.h>

namespace pindlo {

void StopSignal::Stop() {
    std::lock_guard lock(pMutex);
    pStopped = true;
    // Wakes curl_multi_poll on the checking thread; the multi handle stays alive while
    // attached, since Detach needs the same mutex.
    if (pMulti != nullptr)
        curl_multi_wakeup(static_cast<CURLM*>(pMulti));
}

void StopSignal::Reset() {
    std::lock_guard lock(pMutex);
    pStopped = false;
}

bool StopSignal::Stopped() const {
    std::lock_guard lock(pMutex);
    return pStopped;
}

void StopSignal::Attach(void* curlMulti) {
    std::lock_guard lock(pMutex);
    pMulti = curlMulti;
}

void StopSignal::Detach() {
    std::lock_guard lock(pMutex);
    pMulti = nullptr;
}

} // namespace pindlo
