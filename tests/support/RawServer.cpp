#include "RawServer.h"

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

RawServer::RawServer(std::string reply) : pReply(std::move(reply)) {
    pListener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (pListener < 0 || ::bind(pListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(pListener, 8) != 0 ||
        ::getsockname(pListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (pListener >= 0)
            ::close(pListener);
        throw std::runtime_error("raw test server: no listening socket");
    }
    pPort = ntohs(address.sin_port);
    pThread = std::thread([this] { Serve(); });
}

RawServer::~RawServer() {
    pStopping = true;
    pThread.join();
    ::close(pListener);
}

QString RawServer::Url(const std::string& path) const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(pPort) + QString::fromStdString(path);
}

void RawServer::Serve() {
    while (!pStopping) {
        if (!Readable(pListener, 20))
            continue;
        const int connection = ::accept(pListener, nullptr, nullptr);
        if (connection < 0)
            continue;
        Answer(connection);
        ::close(connection);
    }
}

// Reads the request up to its blank line (or until the client is quiet for a second), then
// sends the reply and closes, which ends a reply without a length.
void RawServer::Answer(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !pStopping && Readable(connection, 1000)) {
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t sent = 0;
    while (sent < pReply.size()) {
        const ssize_t wrote = ::send(connection, pReply.data() + sent, pReply.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return;
        sent += static_cast<std::size_t>(wrote);
    }
    ::shutdown(connection, SHUT_WR);
    // Let the client read everything before the socket goes away.
    while (Readable(connection, 1000) && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
    }
}

} // namespace pindlo::test
