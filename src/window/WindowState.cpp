#include "WindowState.h"

namespace pindlo {

WindowAnswer WindowState::May(WindowAct act, bool inFront) const {
    const bool checking = pChecking > 0;
    const bool idle = !checking && pWaiting == 0 && pAsking == 0 && !pClosed;
    switch (act) {
    case WindowAct::Command:
        return inFront && idle ? WindowAnswer::Yes : WindowAnswer::No;
    case WindowAct::Drop:
    case WindowAct::SaveAndClose:
        return idle ? WindowAnswer::Yes : WindowAnswer::No;
    case WindowAct::Tick:
        // A check the user waits for shows its own note; the tick waits until it has ended.
        return !checking && !pClosed ? WindowAnswer::Yes : WindowAnswer::No;
    case WindowAct::Close:
        if (pClosed) {
            return WindowAnswer::AlreadyClosed;
        }
        if (checking) {
            return WindowAnswer::AfterCheck;
        }
        // Sheets and dialogs still on the stack must not lose their window under them.
        return pWaiting == 0 && pAsking == 0 ? WindowAnswer::Yes : WindowAnswer::No;
    }
    return WindowAnswer::No;
}

} // namespace pindlo
