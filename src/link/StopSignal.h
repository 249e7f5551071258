#pragma once
// Lets one thread stop the internet check running on another at once: Stop() marks the
// signal and wakes the transfer that is waiting (the check then returns promptly,
// stores nothing and holds no lock).

#include <mutex>

namespace pindlo {

class StopSignal {
public:
    void Stop();  // any thread
    void Reset(); // before a new run
    bool Stopped() const;

    // For the HTTP client: the curl multi handle to wake while a transfer waits (nullptr = none).
    void Attach(void* curlMulti);
    void Detach();

private:
    mutable std::mutex pMutex;
    bool pStopped = false;
    void* pMulti = nullptr;
};

} // namespace pindlo
