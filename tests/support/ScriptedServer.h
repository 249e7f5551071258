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

    // Listens on `address`, any loopback address (127.0.0.2 is another host to a client).
    explicit ScriptedServer(Script script, const char* address = "127.0.0.1");
    ~ScriptedServer(); // stops accepting, joins every connection's thread
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // "http://ADDRESS:PORT" + path.
    QString Url(const std::string& path = "/") const;
    int Requests() const { return pRequests; }
    int Connections() const { return pConnections; }
    // Connections accepted and not yet ended: a script ends its connection by returning.
    int Open() const { return pOpen; }
    // The most connections open at once so far.
    int MostOpen() const { return pMostOpen; }
    bool Stopping() const { return pStopping; }

    // A complete 200 response holding a page titled `title`, kept open.
    static std::string Page(const std::string& title);
    // The script of a server that answers every connection with the same fixed bytes, whatever
    // was asked (for replies no HTTP library would send), and then ends it.
    static Script Replying(std::string reply);
    // The script of a keep-alive server: each request on the connection gets `reply(path)`, until
    // the client ends the connection (or stays quiet for a minute).
    static Script KeepingAlive(std::function<std::string(const std::string& path)> reply);

private:
    void Serve();

    Script pScript;
    int pListener = -1;
    QString pAddress;
    int pPort = 0;
    std::atomic<bool> pStopping{false};
    std::atomic<int> pRequests{0};
    std::atomic<int> pConnections{0};
    std::atomic<int> pOpen{0};
    std::atomic<int> pMostOpen{0};
    std::mutex pThreadsMutex;
    std::vector<std::thread> pConnectionThreads;
    std::thread pThread;
};

} // namespace pindlo::test
