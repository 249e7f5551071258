/*
 * Turns each failure into a pause and an earliest next start on the clock.
 */
#include "CheckBackoff.h"

#include <algorithm>

namespace pindlo {

bool CheckBackoff::MayStart() const {
    return pPause.count() == 0 || pClock->Now() >= pNextStart;
}

void CheckBackoff::Failed(bool lasting) {
    if (lasting)
        pPause = kLongestPause;
    else
        pPause = pPause.count() == 0 ? pFirstPause : std::min(pPause * 2, kLongestPause);
    pNextStart = pClock->Now() + pPause;
}

void CheckBackoff::Reset() {
    pPause = std::chrono::milliseconds(0);
    pNextStart = std::chrono::milliseconds(0);
}

} // namespace pindlo
