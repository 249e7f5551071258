#include "CheckBackoff.h"

#include <algorithm>

namespace pindlo {

bool CheckBackoff::MayStart() const {
    return pNextStart.hasExpired();
}

void CheckBackoff::Failed(bool lasting) {
    if (lasting)
        pPause = kLongestPause;
    else
        pPause = pPause.count() == 0 ? pFirstPause : std::min(pPause * 2, kLongestPause);
    pNextStart.setRemainingTime(pPause);
}

void CheckBackoff::Reset() {
    pPause = std::chrono::milliseconds(0);
    pNextStart.setRemainingTime(0);
}

} // namespace pindlo
