// The check as the window uses it: repeated, overtaken by a new address, and stopped from
// another thread while the server keeps silent. Run over plain HTTP and over TLS.

#include "CheckPages.h"
#include "StopSignal.h"
#include "Tekster.h"
#include "TestServer.h"
#include "cUrl.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace pindlo {
namespace {

using namespace std::chrono_literals;
using test::TestServer;
using Kind = TestServer::Kind;

// Holds a request at the server: tells the test it arrived and waits until the test lets
// it go (or the server stops).
class Gate {
public:
    void Arrive() {
        const std::lock_guard lock(pMutex);
        pArrived = true;
        pChanged.notify_all();
    }
    bool WaitForArrival() {
        std::unique_lock lock(pMutex);
        return pChanged.wait_for(lock, 10s, [this] { return pArrived; });
    }
    void Release() {
        const std::lock_guard lock(pMutex);
        pReleased = true;
        pChanged.notify_all();
    }
    void WaitForRelease(const TestServer& server) {
        std::unique_lock lock(pMutex);
        while (!pReleased && !server.Stopping())
            pChanged.wait_for(lock, 10ms);
    }

private:
    std::mutex pMutex;
    std::condition_variable pChanged;
    bool pArrived = false;
    bool pReleased = false;
};

const char kPage[] = "<html><head><title>Lifecycle</title></head></html>";

class CheckLifecycle : public ::testing::TestWithParam<Kind> {
protected:
    CheckLifecycle() : server(GetParam()) {
        server.Get("/counted", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            res.set_content(kPage, "text/html");
        });
        server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            gate.Arrive();
            gate.WaitForRelease(server);
            res.set_content(kPage, "text/html");
        });
        server.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            gate.Arrive();
            while (!server.Stopping())
                std::this_thread::sleep_for(10ms);
            res.status = 204;
        });
        server.Start();
        cUrl::SetCaFileForTests(TestServer::CaFile());
    }
    ~CheckLifecycle() override { cUrl::SetCaFileForTests({}); }

    // Declared before the server, which its handlers use until the server has stopped.
    Gate gate;
    std::atomic<int> requests{0};
    TestServer server;
};

TEST_P(CheckLifecycle, ACheckedLinkIsFetchedAgainOnlyWhenForced) {
    cUrl link;
    link.Url(server.Url("/counted"));

    EXPECT_EQ(link.TjekPaaInternet(false), QString());
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(link.ErTjekketPaaInternet());

    EXPECT_EQ(link.TjekPaaInternet(false), QString());
    EXPECT_EQ(requests, 1) << "a checked link without force sends no request";

    EXPECT_EQ(link.TjekPaaInternet(true), QString());
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Lifecycle"));
}

TEST_P(CheckLifecycle, AResultForAReplacedAddressIsDropped) {
    cUrl link;
    const QString first = server.Url("/held");
    const QString second = server.Url("/counted");
    link.Url(first);
    QString result = QStringLiteral("not returned");
    std::thread worker([&] { result = link.TjekPaaInternet(false); });
    const bool arrived = gate.WaitForArrival();
    // The check holds no lock while it waits: the address can be replaced meanwhile.
    link.Url(second);
    gate.Release();
    worker.join();
    ASSERT_TRUE(arrived);

    EXPECT_EQ(result, QString()) << "a title was found, so there is nothing to report";
    EXPECT_EQ(link.Url(), second);
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_EQ(link.TitelForUrl(), QString());

    // The new address starts unchecked and gets its own result.
    EXPECT_EQ(link.TjekPaaInternet(false), QString());
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), second);
}

TEST_P(CheckLifecycle, AStoppedCheckReturnsLongBeforeItsTimeOutAndStoresNothing) {
    cUrl link;
    link.Url(server.Url("/silent"));
    StopSignal stop;
    QString result;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] { result = link.TjekPaaInternet(false, &stop); });
    const bool arrived = gate.WaitForArrival();
    std::this_thread::sleep_for(200ms);
    stop.Stop();
    worker.join();
    const auto elapsed = std::chrono::steady_clock::now() - start;

    ASSERT_TRUE(arrived);
    // The time-out is 2 s; a stop that works ends the check within about 100 ms.
    EXPECT_LT(elapsed, 1500ms);
    EXPECT_EQ(result, Tekster::kCheckUrlFileCouldNotBeLoaded());
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_EQ(link.TitelForUrl(), QString());
}

TEST_P(CheckLifecycle, AStopBeforeTheCheckSendsNoRequest) {
    cUrl link;
    link.Url(server.Url("/counted"));
    StopSignal stop;
    stop.Stop();

    EXPECT_EQ(link.TjekPaaInternet(false, &stop), Tekster::kCheckUrlFileCouldNotBeLoaded());
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(link.ErTjekketPaaInternet());

    stop.Reset();
    EXPECT_EQ(link.TjekPaaInternet(false, &stop), QString());
    EXPECT_TRUE(link.ErTjekketPaaInternet());
}

INSTANTIATE_TEST_SUITE_P(Schemes, CheckLifecycle, ::testing::Values(Kind::Http, Kind::Https),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param == Kind::Http ? "Http" : "Https");
                         });

} // namespace
} // namespace pindlo
