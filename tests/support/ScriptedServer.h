#pragma once
// A TCP server on 127.0.0.1 that runs a script on each connection, each on a thread of its
// own: for servers that misbehave in ways no HTTP library would (writing to an idle keep-alive
// connection, answering 408 and closing, closing after a few requests, malformed replies).

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pindlo::test {

class ScriptedServer {
public:
    // One accepted connection, as the script sees it.
    class Connection {
    public:
        explicit Connection(int socket, ScriptedServer& server) : pSocket(socket), pServer(server) {}
        // The path of the next request (read up to its blank line); "" when the client closed the
        // connection or stayed quiet for `waitMs`.
        std::string NextRequest(int waitMs = 3000);
        void Send(const std::string& bytes);
        // Ends the connection with a reset instead of an orderly close.
        void Reset();
        // Ends what the server sends (which ends a reply without a length) and waits up to a
        // second for the client to read it and close.
        void EndSending();

    private:
        int pSocket;
        ScriptedServer& pServer;
        std::string pPending;
    };
    using Script = std::function<void(Connection&)>;

    explicit ScriptedServer(Script script);
    ~ScriptedServer(); // stops accepting, joins every connection's thread
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // "http://127.0.0.1:PORT" + path.
    QString Url(const std::string& path = "/") const;
    int Requests() const { return pRequests; }
    int Connections() const { return pConnections; }
    bool Stopping() const { return pStopping; }

    // A complete 200 response holding a page titled `title`, kept open.
    static std::string Page(const std::string& title);
    // The script of a server that answers every connection with the same fixed bytes, whatever
    // was asked (for replies no HTTP library would send), and then ends it.
    static Script Replying(std::string reply);

private:
    void Serve();

    Script pScript;
    int pListener = -1;
    int pPort = 0;
    std::atomic<bool> pStopping{false};
    std::atomic<int> pRequests{0};
    std::atomic<int> pConnections{0};
    std::mutex pThreadsMutex;
    std::vector<std::thread> pConnectionThreads;
    std::thread pThread;
};

} // namespace pindlo::test
