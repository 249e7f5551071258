#pragma once
// Lets one thread stop the internet check running on another at once: Stop() marks the
// signal and wakes the transfer that is waiting (the check then returns promptly,
// stores nothing and holds no lock).

#include <functional>
#include <mutex>

namespace pindlo {

class StopSignal {
public:
    void Stop();  // any thread
    void Reset(); // before a new run
    bool Stopped() const;

    // For the HTTP client: how to wake the transfer that waits, until Detach. Stop() calls it
    // under the signal's lock, so whatever it wakes stays alive until Detach returns.
    void Attach(std::function<void()> wake);
    void Detach();

private:
    mutable std::mutex pMutex;
    bool pStopped = false;
    std::function<void()> pWake;
};

} // namespace pindlo
