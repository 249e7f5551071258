#pragma once
// A TCP server on 127.0.0.1 that answers every connection with the same fixed bytes,
// whatever was asked: for replies that no HTTP library would send.

#include <QString>

#include <atomic>
#include <string>
#include <thread>

namespace pindlo::test {

class RawServer {
public:
    explicit RawServer(std::string reply);
    ~RawServer(); // stops accepting and joins its thread
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    // "http://127.0.0.1:PORT" + path.
    QString Url(const std::string& path = "/") const;

private:
    void Serve();
    void Answer(int connection);

    std::string pReply;
    int pListener = -1;
    int pPort = 0;
    std::atomic<bool> pStopping{false};
    std::thread pThread;
};

} // namespace pindlo::test
