#include "HttpClient.h"

#include "CurlConnections.h"
#include "CurlHandles.h"
#include "CurlLibrary.h"
#include "StopSignal.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace pindlo {
namespace {

// Keeps an easy handle in a multi handle and takes it out again before either is cleaned up.
class MultiMembership {
public:
    MultiMembership(const CurlLibrary& curl, CURLM* multi, CURL* easy)
        : pCurl(curl), pMulti(multi), pEasy(easy), pAdded(curl.multi_add_handle(multi, easy) == CURLM_OK) {}
    ~MultiMembership() {
        if (pAdded)
            pCurl.multi_remove_handle(pMulti, pEasy);
    }
    MultiMembership(const MultiMembership&) = delete;
    MultiMembership& operator=(const MultiMembership&) = delete;
    bool Added() const { return pAdded; }

private:
    const CurlLibrary& pCurl;
    CURLM* pMulti;
    CURL* pEasy;
    bool pAdded;
};

// Lets the stop signal wake the multi handle for as long as the transfer runs.
class StopAttachment {
public:
    StopAttachment(StopSignal* stop, const CurlLibrary& curl, CURLM* multi) : pStop(stop) {
        // Wakes curl_multi_poll on the checking thread; the multi handle outlives the
        // attachment, and Stop() cannot run past Detach() since both take the signal's lock.
        if (pStop != nullptr)
            pStop->Attach([&curl, multi] { curl.multi_wakeup(multi); });
    }
    ~StopAttachment() {
        if (pStop != nullptr)
            pStop->Detach();
    }
    StopAttachment(const StopAttachment&) = delete;
    StopAttachment& operator=(const StopAttachment&) = delete;

private:
    StopSignal* pStop;
};

struct TestCaFile {
    std::mutex mutex;
    QString path;
};

TestCaFile& CaFileForTests() {
    static TestCaFile file;
    return file;
}

// The certificates to trust: the tests' own, else the file named as curl's and OpenSSL's own
// tools take it (a company's certificate authority), else "" for the system store.
QString CurrentCaFile() {
    {
        TestCaFile& file = CaFileForTests();
        std::lock_guard lock(file.mutex);
        if (!file.path.isEmpty())
            return file.path;
    }
    for (const char* variable : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const QString path = qEnvironmentVariable(variable);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool Stopped(const StopSignal* stop) {
    return stop != nullptr && stop->Stopped();
}

// The one place where libcurl's results become our failures. curl_easy_perform reports a
// bad port only as a malformed address, so the parse result has to be looked at first.
HttpClient::Failure FailureFrom(CURLUcode parse, CURLcode transfer) {
    if (parse == CURLUE_BAD_PORT_NUMBER)
        return HttpClient::Failure::InvalidPort;
    if (parse != CURLUE_OK)
        return HttpClient::Failure::Other;
    if (transfer == CURLE_OK)
        return HttpClient::Failure::None;
    if (transfer == CURLE_COULDNT_RESOLVE_HOST)
        return HttpClient::Failure::NameResolution;
    return HttpClient::Failure::Other;
}

// Where the body goes, the transfer it comes from, and whether the caller has enough of it.
struct BodySink {
    const CurlLibrary& curl;
    CURL* easy;
    QByteArray* body;
    const HttpClient::BodyIsEnough& enough;
    QString contentType;
    qsizetype nextAsk = 0; // the body's size at which `enough` is asked next
    bool cutShort = false;
    bool tooBig = false;
};

curl_off_t DeclaredLength(const BodySink& sink) {
    curl_off_t declared = -1;
    if (sink.curl.easy_getinfo(sink.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) != CURLE_OK)
        return -1;
    return declared;
}

// Whether the caller needs no more of the body. It is asked again only once the body has doubled,
// so a head that is slow to end costs no more than reading the body twice. A body that has all
// its declared bytes runs to its end, which leaves the connection fit for the next request.
bool HasEnough(BodySink& sink) {
    const qsizetype size = sink.body->size();
    if (!sink.enough || size < sink.nextAsk)
        return false;
    sink.nextAsk = 2 * size;
    long status = 0;
    sink.curl.easy_getinfo(sink.easy, CURLINFO_RESPONSE_CODE, &status);
    if (!sink.enough(status, sink.contentType, *sink.body))
        return false;
    // The declared length counts the bytes as sent, compressed or not; the body holds them decoded.
    const curl_off_t declared = DeclaredLength(sink);
    curl_off_t received = 0;
    sink.curl.easy_getinfo(sink.easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    return declared < 0 || received < declared;
}

QString HeaderValue(const CurlLibrary& curl, CURL* easy, const char* name) {
    curl_header* header = nullptr;
    if (curl.easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
        return {};
    return QString::fromUtf8(header->value);
}

// Every value of a header of the last response, joined by ", "; none when it did not come.
std::optional<QString> HeaderValues(const CurlLibrary& curl, CURL* easy, const char* name) {
    curl_header* header = nullptr;
    if (curl.easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
        return std::nullopt;
    QString values = QString::fromUtf8(header->value);
    for (std::size_t i = 1, amount = header->amount; i < amount; ++i) {
        if (curl.easy_header(easy, name, i, CURLH_HEADER, -1, &header) == CURLHE_OK)
            values += QStringLiteral(", ") + QString::fromUtf8(header->value);
    }
    return values;
}

// Collects the body; a body over the cap ends the transfer (CURLE_WRITE_ERROR), because
// CURLOPT_MAXFILESIZE does not stop a chunked body, and so does a body the caller has enough of.
size_t AppendBody(char* data, size_t size, size_t count, void* userdata) {
    auto* sink = static_cast<BodySink*>(userdata);
    QByteArray* body = sink->body;
    const size_t bytes = size * count;
    if (static_cast<size_t>(body->size()) + bytes > HttpClient::kMaxBodyBytes) {
        sink->tooBig = true;
        return 0;
    }
    if (body->isEmpty()) {
        // A declared length gets its room at once (no more than the cap: a server may overstate
        // it), so the body grows without a copy and fresh
        // pages at every doubling.
        const curl_off_t declared = DeclaredLength(*sink);
        if (declared > 0)
            body->reserve(static_cast<qsizetype>(std::min<curl_off_t>(declared, HttpClient::kMaxBodyBytes)));
        sink->contentType = HeaderValue(sink->curl, sink->easy, "Content-Type");
    }
    body->append(data, static_cast<qsizetype>(bytes));
    if (HasEnough(*sink)) {
        sink->cutShort = true;
        return 0;
    }
    return bytes;
}

void Configure(const CurlLibrary& curl, CURL* easy, CURLU* address, curl_slist* headers, BodySink* body,
               CURLSH* share, const HttpClient::Options& options) {
    curl.easy_setopt(easy, CURLOPT_CURLU, address);
    // Servers compress pages even unasked: every coding this libcurl knows is decoded, so the
    // bounds and the head-only reading count the page's own bytes (the request header that
    // would offer them is removed with the others).
    curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Name lookups and TLS sessions of earlier requests are reused; the connections themselves
    // stay with the multi handle the request runs on.
    if (share != nullptr)
        curl.easy_setopt(easy, CURLOPT_SHARE, share);
    curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A stopped or timed-out check must not wait for a slow name lookup to finish on cleanup.
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    if (!options.userAgent.isEmpty())
        curl.easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.constData()); // curl copies the text
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, body);
    const QByteArray caFile = CurrentCaFile().toLocal8Bit();
    if (!caFile.isEmpty())
        curl.easy_setopt(easy, CURLOPT_CAINFO, caFile.constData()); // curl copies the text
}

CURLcode FinishedResult(const CurlLibrary& curl, CURLM* multi) {
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE)
            return message->data.result;
    }
    return CURLE_FAILED_INIT;
}

// curl_multi_poll returns earlier for curl's own timers (the 2-second limit among them) and
// for curl_multi_wakeup; a stop relies on the wake-up, never on this interval.
constexpr int kLongestPollMs = 10000;

// Drives the transfer until it ends; none when the stop signal ended it first.
std::optional<CURLcode> RunTransfer(const CurlLibrary& curl, CURLM* multi, StopSignal* stop) {
    const StopAttachment attachment(stop, curl, multi);
    while (!Stopped(stop)) {
        int running = 0;
        if (curl.multi_perform(multi, &running) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (running == 0)
            return FinishedResult(curl, multi);
        if (curl.multi_poll(multi, nullptr, 0, kLongestPollMs, nullptr) != CURLM_OK)
            return CURLE_FAILED_INIT;
    }
    return std::nullopt;
}

HttpClient::Response Failed(HttpClient::Failure failure) {
    HttpClient::Response response;
    response.failure = failure;
    return response;
}

// One request and whether it went out on a connection kept from an earlier one.
struct Attempt {
    HttpClient::Response response;
    bool onReusedConnection = false;
    CURLcode result = CURLE_OK;
};

enum class Connection { MayReuse, New };

// How a kept connection looks when the server had closed it, or was closing it, as the request
// went out: nothing or a broken answer came back, or the server's 408 for an idle connection.
bool ClosedUnderTheRequest(const Attempt& attempt) {
    if (attempt.response.failure == HttpClient::Failure::None)
        return attempt.response.status == 408;
    return attempt.result == CURLE_GOT_NOTHING || attempt.result == CURLE_SEND_ERROR ||
           attempt.result == CURLE_RECV_ERROR || attempt.result == CURLE_PARTIAL_FILE;
}

Attempt Request(CurlConnections& connections, CURLU* address, StopSignal* stop,
                const HttpClient::BodyIsEnough& enough, const HttpClient::Options& options,
                const HttpClient::Headers& extra, Connection connection) {
    const CurlLibrary* curl = &connections.Curl();
    Attempt attempt;
    // "Accept:" removes curl's default Accept header, so the request carries only what HTTP needs;
    // "Accept-Encoding:" removes the one CURLOPT_ACCEPT_ENCODING would add, while curl still
    // decodes the compressed bodies servers send unasked.
    HeaderList headers(curl->slist_append(nullptr, "Accept:"), SlistDeleter{curl});
    if (headers && curl->slist_append(headers.get(), "Accept-Encoding:") == nullptr)
        headers.reset();
    for (const QByteArray& header : extra.sent) {
        if (headers && curl->slist_append(headers.get(), header.constData()) == nullptr)
            headers.reset();
    }
    // Declared before the easy handle, which leaves it first (MultiMembership).
    std::optional<CurlConnections::Loan> loan;
    if (options.on == nullptr)
        loan.emplace(connections);
    MultiConnections& on = options.on != nullptr ? *options.on : loan->Connections();
    CURLM* multi = on.multi.get();
    const EasyHandle easy(curl->easy_init(), EasyDeleter{curl});
    if (!headers || multi == nullptr || !easy)
        return attempt;

    HttpClient::Response& response = attempt.response;
    BodySink sink{*curl, easy.get(), &response.body, enough, {}};
    Configure(*curl, easy.get(), address, headers.get(), &sink, connections.Share(), options);
    curl->easy_setopt(easy.get(), CURLOPT_OPENSOCKETFUNCTION, &ConnectionSockets::Open);
    curl->easy_setopt(easy.get(), CURLOPT_OPENSOCKETDATA, &on.sockets);
    curl->easy_setopt(easy.get(), CURLOPT_CLOSESOCKETFUNCTION, &ConnectionSockets::Close);
    curl->easy_setopt(easy.get(), CURLOPT_CLOSESOCKETDATA, &on.sockets);
    // A multi handle of the caller's keeps one connection: a certificate store cached with it
    // would be read for that one connection and then only held.
    if (options.on != nullptr)
        curl->easy_setopt(easy.get(), CURLOPT_CA_CACHE_TIMEOUT, 0L);
    if (connection == Connection::New)
        curl->easy_setopt(easy.get(), CURLOPT_FRESH_CONNECT, 1L);
    const MultiMembership membership(*curl, multi, easy.get());
    if (!membership.Added())
        return attempt;

    const std::optional<CURLcode> result = RunTransfer(*curl, multi, stop);
    if (!result) {
        response.failure = HttpClient::Failure::Stopped;
        return attempt;
    }
    attempt.result = *result;
    response.transferCode = static_cast<int>(*result);
    const char* remote = nullptr;
    response.reachedAddress = curl->easy_getinfo(easy.get(), CURLINFO_PRIMARY_IP, &remote) == CURLE_OK &&
                              remote != nullptr && *remote != '\0';
    long connects = 0;
    curl->easy_getinfo(easy.get(), CURLINFO_NUM_CONNECTS, &connects);
    attempt.onReusedConnection = connects == 0;
    // A transfer the caller ended because it had enough is a complete answer.
    response.bodyCutShort = sink.cutShort && *result == CURLE_WRITE_ERROR;
    response.failure = FailureFrom(CURLUE_OK, response.bodyCutShort ? CURLE_OK : *result);
    if (sink.tooBig && *result == CURLE_WRITE_ERROR)
        response.failure = HttpClient::Failure::TooBig;
    if (response.failure != HttpClient::Failure::None) {
        response.body.clear();
        response.bodyCutShort = false;
        return attempt;
    }
    response.transferCode = 0;

    curl->easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    response.hasHeaders = curl->easy_nextheader(easy.get(), CURLH_HEADER, -1, nullptr) != nullptr;
    response.contentType = HeaderValue(*curl, easy.get(), "Content-Type");
    response.location = HeaderValue(*curl, easy.get(), "Location");
    response.retryAfter = HeaderValue(*curl, easy.get(), "Retry-After");
    for (const QByteArray& name : extra.kept) {
        if (std::optional<QString> values = HeaderValues(*curl, easy.get(), name.constData()))
            response.keptHeaders.insert(name, *values);
    }
    return attempt;
}

} // namespace

HttpClient::Response HttpClient::Get(const QString& url, StopSignal* stop, const BodyIsEnough& enough) {
    return Get(CurlConnections::Process(), url, stop, enough);
}

HttpClient::Response HttpClient::Get(CurlConnections* connections, const QString& url, StopSignal* stop,
                                     const BodyIsEnough& enough) {
    return Get(connections, url, stop, enough, Options{});
}

HttpClient::Response HttpClient::Get(CurlConnections* connections, const QString& url, StopSignal* stop,
                                     const BodyIsEnough& enough, const Options& options) {
    return Get(connections, url, stop, enough, options, Headers{});
}

HttpClient::Response HttpClient::Get(CurlConnections* connections, const QString& url, StopSignal* stop,
                                     const BodyIsEnough& enough, const Options& options,
                                     const Headers& headers) {
    if (connections == nullptr)
        return Failed(Failure::Other);
    const CurlLibrary* curl = &connections->Curl();
    if (Stopped(stop))
        return Failed(Failure::Stopped);

    const UrlHandle address(curl->url(), UrlDeleter{curl});
    if (!address)
        return Failed(Failure::Other);
    // Spaces and non-ASCII letters in a typed address are percent-encoded, as a browser does.
    const CURLUcode parsed = curl->url_set(address.get(), CURLUPART_URL, url.toUtf8().constData(),
                                           CURLU_ALLOW_SPACE | CURLU_URLENCODE);
    if (parsed != CURLUE_OK)
        return Failed(FailureFrom(parsed, CURLE_OK));

    const Attempt first =
        Request(*connections, address.get(), stop, enough, options, headers, Connection::MayReuse);
    // A server may close a kept connection, or answer 408 on it, just as the request goes out:
    // the request was never really answered, so it is made once more on a new connection.
    if (!first.onReusedConnection || !ClosedUnderTheRequest(first))
        return first.response;
    return Request(*connections, address.get(), stop, enough, options, headers, Connection::New).response;
}

void HttpClient::SetCaFile(const QString& path) {
    TestCaFile& file = CaFileForTests();
    std::lock_guard lock(file.mutex);
    file.path = path;
}

} // namespace pindlo
