#pragma once
// Real HTTP and HTTPS servers on 127.0.0.1 for tests (cpp-httplib), each on its own
// thread and a free port, with a throw-away certificate made at test time.

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace pindlo::test {

class TestServer {
public:
    enum class Kind {
        Http,
        Https,           // certificate for 127.0.0.1 signed by the test CA (CaFile())
        HttpsSelfSigned, // certificate for 127.0.0.1 that no CA vouches for
        HttpsWrongHost,  // signed by the test CA, but issued for 127.0.0.2 only
    };
    explicit TestServer(Kind kind = Kind::Http);
    ~TestServer(); // stops the server and joins its thread; never waits on a silent handler

    // Registers a GET handler for an exact path; call before Start().
    void Get(const std::string& path,
             std::function<void(const httplib::Request&, httplib::Response&)> handler);

    // Ready-made handlers (call before Start()).
    // Answers `status` with `body`; a `contentType` of "" sends no Content-Type header.
    void Page(const std::string& path, int status, const std::string& body,
              const std::string& contentType = "text/html");
    // Answers `status` with a Location header; `location` is asked at request time, so it
    // may name a server whose port is not known yet.
    void Redirect(const std::string& path, int status, std::function<std::string()> location);
    // Never answers: waits until the server stops (or `maxSeconds` passed).
    void Silent(const std::string& path, int maxSeconds = 10);
    // A 200 with a chunked body that never ends (until the client gives up or the server stops).
    void EndlessChunked(const std::string& path);

    // Lets a client send further requests on its connection, which the server otherwise closes
    // after one (call before Start()); the server's stop then waits up to a second for it.
    void KeepConnections();

    // Starts listening on 127.0.0.1 on a free port; returns when it accepts connections.
    void Start();

    int Port() const;
    // "http://127.0.0.1:PORT" + path (or https).
    QString Url(const std::string& path = "/") const;
    // The PEM file of the CA that signed an Https server's certificate (for cUrl::SetCaFileForTests).
    static QString CaFile();

    // True once the destructor began: long-running handlers return when they see it.
    bool Stopping() const;

    httplib::Server& Raw();

private:
    struct Impl;
    std::unique_ptr<Impl> p;
};

} // namespace pindlo::test
