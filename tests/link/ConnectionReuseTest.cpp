// Successive checks of one host reuse its connection (and so its name lookup and TLS
// handshake), and still answer right when the server closes connections or has dropped the
// one kept. Run over plain HTTP and over TLS.

#include "CheckPages.h"
#include "ScriptedServer.h"
#include "TestServer.h"
#include "cUrl.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pindlo {
namespace {

using namespace std::chrono_literals;
using test::TestServer;
using Kind = TestServer::Kind;

const char kPage[] = "<html><head><title>Reused</title></head><body>x</body></html>";

class ConnectionReuse : public ::testing::TestWithParam<Kind> {
protected:
    ConnectionReuse() : server(GetParam()) {
        const auto page = [this](const std::string& path, bool close) {
            server.Get(path, [this, close](const httplib::Request& req, httplib::Response& res) {
                {
                    const std::lock_guard lock(mutex);
                    ++requests;
                    connections.insert(req.remote_port);
                }
                if (close)
                    res.set_header("Connection", "close");
                res.set_content(kPage, "text/html");
            });
        };
        page("/page", false);
        page("/closing", true);
        server.KeepConnections();
        server.Start();
        cUrl::SetCaFileForTests(TestServer::CaFile());
    }
    ~ConnectionReuse() override { cUrl::SetCaFileForTests({}); }

    // Checks the address again (forced) `times` times; true when every check found the title.
    static bool CheckAgain(const QString& address, int times) {
        cUrl link;
        link.Url(address);
        for (int i = 0; i < times; ++i) {
            if (!link.TjekPaaInternet(true).isEmpty() || link.TitelForUrl() != QStringLiteral("Reused"))
                return false;
        }
        return true;
    }
    std::size_t Connections() {
        const std::lock_guard lock(mutex);
        return connections.size();
    }

    std::mutex mutex;
    int requests = 0;
    std::set<int> connections; // the client ports the server saw: one per connection
    TestServer server;
};

TEST_P(ConnectionReuse, SuccessiveChecksOfOneHostShareOneConnection) {
    ASSERT_TRUE(CheckAgain(server.Url("/page"), 3));
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(Connections(), 1u);
}

TEST_P(ConnectionReuse, AServerThatClosesEveryConnectionStillAnswersEachCheck) {
    ASSERT_TRUE(CheckAgain(server.Url("/closing"), 3));
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(Connections(), 3u);
}

TEST_P(ConnectionReuse, AConnectionTheServerDroppedMeanwhileIsReplaced) {
    ASSERT_TRUE(CheckAgain(server.Url("/page"), 1));
    // The server ends a connection that has been idle for a second.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(CheckAgain(server.Url("/page"), 1));
    EXPECT_EQ(Connections(), 2u);
}

TEST_P(ConnectionReuse, ChecksOnSeveralThreadsAtOnceEachGetTheirAnswer) {
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] { found += CheckAgain(server.Url("/page"), 5) ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(found, 4);
    EXPECT_EQ(requests, 20);
    EXPECT_LE(Connections(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ConnectionReuse, ::testing::Values(Kind::Http, Kind::Https),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param == Kind::Http ? "Http" : "Https");
                         });

// A server that closes each connection after its reply, although the reply lets the client
// keep it: the kept connection is found dead and replaced.
TEST(ConnectionReuseRaw, AKeptConnectionTheServerClosedIsReplaced) {
    const std::string page = kPage;
    test::ScriptedServer raw(test::ScriptedServer::Replying(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(page.size()) +
        "\r\n\r\n" + page));
    cUrl link;
    link.Url(raw.Url("/page"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(link.TjekPaaInternet(true), QString()) << "check " << i;
        EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Reused")) << "check " << i;
    }
}

} // namespace
} // namespace pindlo
