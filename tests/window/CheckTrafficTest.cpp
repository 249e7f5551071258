// What the background check asks of servers that misbehave: a stale response on a kept
// connection never titles the window, and failures that would only repeat (a redirection
// loop, an over-long chain, a page without a head, a body that is no page) are not fetched
// again for the longest pause. Requests are counted at the server.

#include "CheckBackoff.h"
#include "ScriptedServer.h"
#include "WindowTestFixture.h"

#include <httplib.h>

#include <QTest>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace pindlo::test {
namespace {

using namespace std::chrono_literals;

using CheckTraffic = WindowTest;

std::string TitledPage(const std::string& path) {
    return ScriptedServer::Page("Page " + path.substr(1));
}

TEST_F(CheckTraffic, AStaleResponseOnAKeptConnectionNeverTitlesTheWindow) {
    // After "/a", the server writes a whole page nobody asked for on the idle connection.
    ScriptedServer stale([](ScriptedServer::Connection& connection) {
        for (std::string path = connection.NextRequest(); !path.empty(); path = connection.NextRequest()) {
            connection.Send(TitledPage(path));
            if (path == "/a") {
                std::this_thread::sleep_for(100ms);
                connection.Send(ScriptedServer::Page("Stale"));
            }
        }
    });
    auto* window = NewWindow();

    Type(window, stale.Url("/a"));
    ASSERT_TRUE(WaitFor([window] { return window->WindowTitle() == "Page a"; }));
    QTest::qWait(300);
    ClearField(window);
    Type(window, stale.Url("/b"));

    EXPECT_TRUE(WaitFor([window] { return window->WindowTitle() == "Page b"; }));
    QTest::qWait(600);
    EXPECT_EQ(window->WindowTitle(), "Page b");
    EXPECT_FALSE(app.titles.contains("Stale"));
}

struct CostlyCase {
    const char* name;
    const char* path;
    int requestsPerCheck;
};

void PrintTo(const CostlyCase& c, std::ostream* os) {
    *os << c.name;
}

class CostlyFailure : public WindowTest, public ::testing::WithParamInterface<CostlyCase> {};

TEST_P(CostlyFailure, IsNotFetchedAgainForTheLongestPause) {
    const CostlyCase& c = GetParam();
    std::atomic<int> requests{0};
    TestServer costly;
    costly.Get(R"(/loop|/chain/\d+|/headless|/pdf)", [&](const httplib::Request& req,
                                                         httplib::Response& res) {
        ++requests;
        if (req.path == "/loop") {
            res.status = 302;
            res.set_header("Location", costly.Url("/loop").toStdString());
        } else if (req.path.rfind("/chain/", 0) == 0) {
            res.status = 302;
            const int next = std::stoi(req.path.substr(7)) + 1;
            res.set_header("Location", costly.Url("/chain/" + std::to_string(next)).toStdString());
        } else if (req.path == "/headless") {
            res.set_content("<html><body>" + std::string(100 * 1024, 'x') + "</body></html>", "text/html");
        } else {
            res.set_content("%PDF-1.7\n" + std::string(3 * 1024 * 1024, 'x'), "application/pdf");
        }
    });
    costly.Start();
    auto* window = NewQuickWindow();

    Type(window, costly.Url(c.path));
    ASSERT_TRUE(WaitFor([&] {
        return requests >= c.requestsPerCheck && !window->IsUpdateTitleThreadRunning() &&
               !window->BackgroundCheckBackoff().MayStart();
    }));
    // Short pauses (1, 2, 4 ... seconds) would have checked several times more by now.
    clock.Advance(CheckBackoff::kLongestPause - std::chrono::milliseconds(1));
    ASSERT_TRUE(WaitForTicks(window, 5));
    EXPECT_EQ(requests, c.requestsPerCheck);
    EXPECT_EQ(window->WindowTitle(), "Untitled Link");

    // Once the longest pause is over, the address is checked again.
    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(WaitFor([&] { return requests >= 2 * c.requestsPerCheck; }));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CostlyFailure,
    ::testing::Values(CostlyCase{"RedirectionLoop", "/loop", 21}, CostlyCase{"OverLongChain", "/chain/0", 21},
                      CostlyCase{"PageWithoutHead", "/headless", 1}, CostlyCase{"NotAPage", "/pdf", 1}),
    [](const ::testing::TestParamInfo<CostlyCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pindlo::test
