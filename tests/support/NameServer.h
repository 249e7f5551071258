#pragma once
// A name server on UDP 127.0.0.1:53 as the internet's are met: for each name it answers with an
// address (127.0.0.1), says the name does not exist (NXDOMAIN), fails (SERVFAIL), or stays
// silent. A question about an address kind it has none of (AAAA) gets an empty answer, as a
// real server gives for a name that exists. Port 53 needs a network of the test's own
// (PrivateNetwork.h).

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace pindlo::test {

class NameServer {
public:
    enum class Answer { Address, NoSuchName, ServerFailure, Silence };

    // Names not in `names` do not exist. Throws when port 53 cannot be had.
    explicit NameServer(std::map<std::string, Answer> names);
    ~NameServer(); // stops and joins its thread
    NameServer(const NameServer&) = delete;
    NameServer& operator=(const NameServer&) = delete;

    // The names asked about so far.
    std::set<std::string> Asked() const;

private:
    void Serve();
    std::string Reply(const std::string& question);

    const std::map<std::string, Answer> pNames;
    int pSocket = -1;
    std::atomic<bool> pStopping{false};
    mutable std::mutex pMutex;
    std::set<std::string> pAsked;
    std::thread pThread;
};

} // namespace pindlo::test
