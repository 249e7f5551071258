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
    enum class Kind { Http, Https };
    explicit TestServer(Kind kind = Kind::Http);
    ~TestServer(); // stops the server and joins its thread

    // Registers a GET handler for an exact path; call before Start().
    void Get(const std::string& path, std::function<void(const httplib::Request&, httplib::Response&)> handler);
    // Starts listening on 127.0.0.1 on a free port; returns when it accepts connections.
    void Start();

    int Port() const;
    // "http://127.0.0.1:PORT" + path (or https).
    QString Url(const std::string& path = "/") const;
    // The PEM file of the CA that signed an Https server's certificate (for cUrl::SetCaFileForTests).
    static QString CaFile();

    httplib::Server& Raw();

private:
    struct Impl;
    std::unique_ptr<Impl> p;
};

} // namespace pindlo::test
