#pragma once
// One synchronous HTTP or HTTPS GET on libcurl: a fresh handle per request on the process's
// shared connections, name lookups and TLS sessions, 2 seconds,
// no redirections followed, certificates verified, the body capped. A StopSignal ends a
// waiting request at once from another thread. libcurl is loaded by the first request.

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>

namespace pindlo {

class CurlConnections;
class StopSignal;
struct MultiConnections;

class HttpClient {
public:
    // Why a request got no usable HTTP response.
    enum class Failure {
        None,           // a response arrived: see status, headers and body
        NameResolution, // the host name could not be resolved
        InvalidPort,    // the address names a port that cannot exist
        Stopped,        // the StopSignal ended the request
        TooBig,         // the body, decoded, passed kMaxBodyBytes before the caller had enough
        Other,          // anything else: refused, time-out, TLS, too big, malformed address...
    };

    struct Response {
        Failure failure = Failure::Other;
        long status = 0;
        bool hasHeaders = false;
        QString contentType; // "" when the header is missing
        QString location;    // "" when the header is missing
        QByteArray body;
        bool bodyCutShort = false;   // `enough` ended the transfer before the body's end
        QString retryAfter;          // the Retry-After header, "" when missing
        int transferCode = 0;        // libcurl's code for why the transfer failed (0 = it did not)
        bool reachedAddress = false; // the host had an address and a connection was tried to it
        // The headers named in Headers::kept that came, by name as asked; a header sent
        // more than once has its values joined by ", ", as HTTP reads a list.
        QHash<QByteArray, QString> keptHeaders;
    };

    // What a caller other than the window's own check sets for its requests.
    struct Options {
        long timeoutMs = kTimeoutMs;
        QByteArray userAgent; // "" sends none
        // The caller's own multi handle of the connections' libcurl, kept for one origin, to run
        // the request on; nullptr: one the connections lend.
        MultiConnections* on = nullptr;
    };

    // Headers beyond those every request has, for a protocol above HTTP.
    struct Headers {
        QByteArrayList sent; // as they stand: "Name: value"
        QByteArrayList kept; // names of the response's headers the caller reads (Response::keptHeaders)
    };

    // Asked as the body arrives, with the status, the Content-Type header ("" when missing) and
    // the body so far: true when the caller needs no more of it.
    using BodyIsEnough = std::function<bool(long status, const QString& contentType, const QByteArray& body)>;

    static constexpr long kTimeoutMs = 2000;
    static constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

    // GET `url` with the process's libcurl; `stop` may be nullptr. With `enough`, the transfer
    // ends as soon as it answers true, and the response holds the body received until then.
    static Response Get(const QString& url, StopSignal* stop, const BodyIsEnough& enough = {});
    // The same with the given connections and their libcurl; nullptr (no libcurl could be
    // loaded) fails with Failure::Other.
    static Response Get(CurlConnections* connections, const QString& url, StopSignal* stop,
                        const BodyIsEnough& enough = {});
    // The same with a time limit and User-Agent of the caller's.
    static Response Get(CurlConnections* connections, const QString& url, StopSignal* stop,
                        const BodyIsEnough& enough, const Options& options);
    // The same with headers of the caller's.
    static Response Get(CurlConnections* connections, const QString& url, StopSignal* stop,
                        const BodyIsEnough& enough, const Options& options, const Headers& headers);

    // Tests only: trust this CA file (PEM) for https instead of the system store ("" = system).
    static void SetCaFile(const QString& path);
};

} // namespace pindlo
