#pragma once
// The sockets libcurl opens for the connections of one multi handle, so that the idle ones
// can be looked at before the next request. A server may write to an idle keep-alive
// connection (a stale or unasked response, a 408, its end): libcurl would read those bytes as
// the answer to the request it sends next.

#include <curl/curl.h>

#include <vector>

namespace pindlo {

class ConnectionSockets {
public:
    ConnectionSockets() = default;
    ConnectionSockets(const ConnectionSockets&) = delete;
    ConnectionSockets& operator=(const ConnectionSockets&) = delete;

    // For CURLOPT_OPENSOCKETFUNCTION and CURLOPT_CLOSESOCKETFUNCTION, with this object as their
    // data: libcurl keeps them with each connection, so the object must outlive the multi handle.
    static curl_socket_t Open(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int Close(void* self, curl_socket_t socket);

    // Whether no open socket has anything to read: no bytes, no end, no error. Asked while no
    // transfer runs, when every socket belongs to an idle connection.
    bool AllQuiet() const;

private:
    std::vector<curl_socket_t> pSockets;
};

} // namespace pindlo
