/*
 * Accepts TCP connections on one thread and hands each to a thread of its own, which runs the
 * script given to the constructor and closes the socket when the script returns. A script talks to
 * its client through a Connection, which buffers received bytes until a request is complete. The
 * counters are atomic because the test reads them while those threads run. Waiting is cut into
 * short polls where the stop flag must be noticed.
 */
#include "ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace pindlo::test {
namespace {

// Waits up to `ms` for `fd` to become readable.
bool Readable(int fd, int ms) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, ms) > 0;
}

} // namespace

std::string ScriptedServer::Connection::NextRequest(int waitMs) {
    char buffer[4096];
    std::size_t end = pPending.find("\r\n\r\n");
    // Steps of 20 ms let a stopping server be noticed soon. A step that received data counts as 20
    // ms too, however short it was.
    for (int waited = 0; end == std::string::npos && waited < waitMs && !pServer.Stopping(); waited += 20) {
        if (!Readable(pSocket, 20))
            continue;
        const ssize_t got = ::recv(pSocket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return {};
        pPending.append(buffer, static_cast<std::size_t>(got));
        end = pPending.find("\r\n\r\n");
    }
    if (end == std::string::npos)
        return {};
    // "GET /path HTTP/1.1"
    const std::size_t start = pPending.find(' ') + 1;
    // For "GET /path HTTP/1.1" start is 4 and the next space is at 9, so 5 characters are taken:
    // "/path". Bytes after the blank line stay in pPending for the next call.
    const std::string path = pPending.substr(start, pPending.find(' ', start) - start);
    pPending.erase(0, end + 4);
    ++pServer.pRequests;
    return path;
}

void ScriptedServer::Connection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // May take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a vanished client
        // into an error instead of a SIGPIPE.
        const ssize_t wrote = ::send(pSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return;
        sent += static_cast<std::size_t>(wrote);
    }
}

void ScriptedServer::Connection::Reset() {
    const linger now{1, 0};
    ::setsockopt(pSocket, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::shutdown(pSocket, SHUT_RDWR);
}

void ScriptedServer::Connection::EndSending() {
    ::shutdown(pSocket, SHUT_WR);
    char buffer[4096];
    // Closing a socket with unread input can make TCP send a reset, which may cost the client the
    // end of the reply. So the input is drained until the client closes or is quiet for a second.
    while (Readable(pSocket, 1000) && ::recv(pSocket, buffer, sizeof buffer, 0) > 0) {
    }
}

ScriptedServer::Script ScriptedServer::Replying(std::string reply) {
    return [reply = std::move(reply)](Connection& connection) {
        // The request is read up to its blank line, or until the client is quiet for a second.
        connection.NextRequest(1000);
        connection.Send(reply);
        connection.EndSending();
    };
}

ScriptedServer::Script
ScriptedServer::KeepingAlive(std::function<std::string(const std::string& path)> reply) {
    return [reply = std::move(reply)](Connection& connection) {
        for (std::string path = connection.NextRequest(60000); !path.empty();
             path = connection.NextRequest(60000))
            connection.Send(reply(path));
    };
}

ScriptedServer::ScriptedServer(Script script, const char* listenOn)
    : pScript(std::move(script)), pAddress(QString::fromLatin1(listenOn)) {
    pListener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind() picks a free one, and getsockname() writes it back into this
    // struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    socklen_t length = sizeof address;
    if (pListener < 0 || ::inet_pton(AF_INET, listenOn, &address.sin_addr) != 1 ||
        ::bind(pListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(pListener, 16) != 0 ||
        ::getsockname(pListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run when the constructor throws, so the socket is closed here.
        if (pListener >= 0)
            ::close(pListener);
        throw std::runtime_error("scripted test server: no listening socket");
    }
    pPort = ntohs(address.sin_port);
    pThread = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
    // The accepting thread must be joined first: after that nothing is added to
    // pConnectionThreads, and the loop can walk it without the lock. The joins wait until running
    // scripts return.
    pStopping = true;
    pThread.join();
    for (std::thread& thread : pConnectionThreads)
        thread.join();
    ::close(pListener);
}

QString ScriptedServer::Url(const std::string& path) const {
    return QStringLiteral("http://") + pAddress + u':' + QString::number(pPort) +
           QString::fromStdString(path);
}

std::string ScriptedServer::Page(const std::string& title) {
    const std::string page = "<html><head><title>" + title + "</title></head><body>x</body></html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(page.size()) +
           "\r\n\r\n" + page;
}

void ScriptedServer::Serve() {
    while (!pStopping) {
        if (!Readable(pListener, 20))
            continue;
        const int socket = ::accept(pListener, nullptr, nullptr);
        if (socket < 0)
            continue;
        ++pConnections;
        const int open = ++pOpen;
        // A failed exchange loads the current maximum into most, and a weak one may fail without
        // cause, so it is repeated while open is still greater.
        for (int most = pMostOpen; open > most && !pMostOpen.compare_exchange_weak(most, open);) {
        }
        const std::lock_guard lock(pThreadsMutex);
        pConnectionThreads.emplace_back([this, socket] {
            Connection connection(socket, *this);
            // Connections share this one script object, so whatever it captures must stand calls
            // from several threads at once.
            pScript(connection);
            ::close(socket);
            --pOpen;
        });
    }
}

} // namespace pindlo::test
