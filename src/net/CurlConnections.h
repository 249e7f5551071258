#pragma once
// What successive requests share, so that the user typing an address does not pay a new
// connection, name lookup and TLS handshake for every check of the same host: one share handle
// for the name-lookup cache and the TLS sessions, used by every thread under its locks, and a
// few multi handles, each keeping its own connection cache, lent to one request at a time (curl
// does not share one connection cache between concurrent threads). A multi handle whose idle
// connections have heard from their server since its last request is not lent again: it goes
// with those connections, so that no request is answered with bytes sent before it.

#include "ConnectionSockets.h"
#include "CurlHandles.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace pindlo {

// A multi handle with the sockets of its connections.
struct MultiConnections {
    ConnectionSockets sockets; // declared first: the multi handle closes its sockets through it
    MultiHandle multi;
};

class CurlConnections {
public:
    // The process's, made for the process's libcurl by the first request and kept until the
    // process ends (a check may still run while it exits); nullptr without libcurl.
    static CurlConnections* Process();

    explicit CurlConnections(const CurlLibrary& curl);
    CurlConnections(const CurlConnections&) = delete;
    CurlConnections& operator=(const CurlConnections&) = delete;

    const CurlLibrary& Curl() const { return pCurl; }
    // For CURLOPT_SHARE; nullptr when curl could not make it (requests then share nothing).
    CURLSH* Share() const { return pShare.get(); }

    // A multi handle for one request; back to the pool when the loan ends. The most recently
    // returned one is lent first, so one thread's successive requests find their connection.
    // Made in place: `std::optional<Loan>::emplace(connections)`.
    class Loan {
    public:
        explicit Loan(CurlConnections& owner) : pOwner(owner), pPooled(owner.Take()) {}
        ~Loan() { pOwner.GiveBack(std::move(pPooled)); }
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;
        MultiConnections& Connections() const { return *pPooled; }

    private:
        CurlConnections& pOwner;
        std::unique_ptr<MultiConnections> pPooled;
    };
    // A new multi handle of this libcurl, its connections not shared with any other.
    std::unique_ptr<MultiConnections> NewMulti() const;

private:
    // More idle multi handles than this are freed with their connections.
    static constexpr std::size_t kMostIdle = 4;

    static void Lock(CURL* easy, curl_lock_data data, curl_lock_access access, void* self);
    static void Unlock(CURL* easy, curl_lock_data data, void* self);
    std::unique_ptr<MultiConnections> Take();
    void GiveBack(std::unique_ptr<MultiConnections> pooled);

    const CurlLibrary& pCurl;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> pShareLocks; // one for each kind of shared data
    ShareHandle pShare;
    std::mutex pIdleMutex;
    std::vector<std::unique_ptr<MultiConnections>> pIdle;
};

} // namespace pindlo
