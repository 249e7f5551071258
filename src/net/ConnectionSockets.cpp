#include "ConnectionSockets.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace pindlo {

curl_socket_t ConnectionSockets::Open(void* self, curlsocktype, curl_sockaddr* address) {
    const curl_socket_t socket =
        ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket >= 0)
        static_cast<ConnectionSockets*>(self)->pSockets.push_back(socket);
    return socket >= 0 ? socket : CURL_SOCKET_BAD;
}

int ConnectionSockets::Close(void* self, curl_socket_t socket) {
    std::vector<curl_socket_t>& sockets = static_cast<ConnectionSockets*>(self)->pSockets;
    sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
    return ::close(socket);
}

bool ConnectionSockets::AllQuiet() const {
    std::vector<pollfd> entries;
    entries.reserve(pSockets.size());
    for (const curl_socket_t socket : pSockets)
        entries.push_back({socket, POLLIN | POLLRDHUP, 0});
    // Any event at all, bytes as well as an end or an error, makes a connection unfit for reuse.
    return ::poll(entries.data(), entries.size(), 0) == 0;
}

} // namespace pindlo
