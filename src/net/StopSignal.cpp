/*
 * Pairs a lasting stop flag with one wake callback, both guarded by the same mutex.
 */
#include "StopSignal.h"

#include <utility>

namespace pindlo {

void StopSignal::Stop() {
    std::lock_guard lock(pMutex);
    pStopped = true;
    if (pWake)
        pWake();
}

void StopSignal::Reset() {
    std::lock_guard lock(pMutex);
    pStopped = false;
}

bool StopSignal::Stopped() const {
    std::lock_guard lock(pMutex);
    return pStopped;
}

// A stop made earlier does not call `wake`, so check Stopped() after attaching.
void StopSignal::Attach(std::function<void()> wake) {
    std::lock_guard lock(pMutex);
    pWake = std::move(wake);
}

void StopSignal::Detach() {
    std::lock_guard lock(pMutex);
    pWake = nullptr;
}

} // namespace pindlo
