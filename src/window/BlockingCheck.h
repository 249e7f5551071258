#pragma once
// A check the user waits for without the window freezing: the work runs on a helper thread
// while a nested event loop keeps the windows painting (the wheel turns). No input reaches the
// application meanwhile, except Escape, which stops the work at once. A close of the window that
// arrives meanwhile stops the work too, and is remembered, to be carried out once the check has
// returned.

#include "StopSignal.h"

#include <QString>

#include <functional>

namespace pindlo {

class BlockingCheck {
public:
    // The work: runs on the helper thread and ends promptly once `stop` is stopped.
    using Work = std::function<QString(StopSignal* stop)>;

    // Runs `work` and returns what it returned, once it has ended.
    QString Run(const Work& work);

    // Whether the last run (or the one now running) was stopped since the last Reset.
    bool Stopped() const { return pStop.Stopped(); }
    void Reset() { pStop.Reset(); }

    // A close arrived while the check runs: stop it and remember the close.
    void StopForClose();
    // Whether a close arrived while the last run ran; answers once.
    bool TakeClose();

private:
    StopSignal pStop;
    bool pCloseArrived = false;
};

} // namespace pindlo
