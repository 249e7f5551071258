// Kept connections never change an answer: whatever a server writes on an idle keep-alive
// connection (an unasked response, a 408 before closing it, its end) is never read as the
// answer to the next check, and a request the server closes under it is made again once on a
// new connection.

#include "CheckPages.h"
#include "ScriptedServer.h"
#include "cUrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace pindlo {
namespace {

using namespace std::chrono_literals;
using test::ScriptedServer;
using Connection = ScriptedServer::Connection;

const std::string k408AndClose =
    "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";

// Each path answered with a page titled by the path without its slash ("/a" gives "a").
std::string PageFor(const std::string& path) {
    return ScriptedServer::Page(path.substr(1));
}

// Serves every request of the connection until the client ends it.
void ServeAll(Connection& connection) {
    for (std::string path = connection.NextRequest(); !path.empty(); path = connection.NextRequest())
        connection.Send(PageFor(path));
}

// The first connection's misbehaviour after its first answer; the later connections serve.
void AfterFirstAnswer(Connection& connection, bool& first, std::mutex& mutex,
                      const std::function<void(Connection&)>& then) {
    const std::string path = connection.NextRequest();
    if (path.empty())
        return;
    connection.Send(PageFor(path));
    bool misbehave = false;
    {
        const std::lock_guard lock(mutex);
        misbehave = first;
        first = false;
    }
    if (misbehave)
        then(connection);
    else
        ServeAll(connection);
}

struct StaleCase {
    const char* name;
    std::function<void(Connection&)> afterFirstAnswer; // on the first connection only
    std::chrono::milliseconds pauseBetweenChecks;
};

void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

const StaleCase kStaleCases[] = {
    // A whole response nobody asked for, written while the connection is idle.
    {"UnaskedResponseOnTheIdleConnection",
     [](Connection& c) {
         std::this_thread::sleep_for(100ms);
         c.Send(ScriptedServer::Page("Stale"));
         ServeAll(c);
     },
     400ms},
    // The server gives up on the idle connection: 408, then the end.
    {"Idle408ThenClose",
     [](Connection& c) {
         std::this_thread::sleep_for(100ms);
         c.Send(k408AndClose);
     },
     400ms},
    // The server's 408 crosses the next request: it is the only answer on that connection.
    {"408AnswersTheNextRequestThenClose",
     [](Connection& c) {
         if (!c.NextRequest().empty())
             c.Send(k408AndClose);
     },
     0ms},
    // The next request meets a connection the server resets.
    {"ResetWhenTheNextRequestComes",
     [](Connection& c) {
         if (!c.NextRequest().empty())
             c.Reset();
     },
     0ms},
    // The server resets the idle connection before the next request.
    {"IdleConnectionReset",
     [](Connection& c) {
         std::this_thread::sleep_for(100ms);
         c.Reset();
     },
     400ms},
};

class StaleConnection : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleConnection, TheNextCheckGetsItsOwnAnswer) {
    const StaleCase& c = GetParam();
    std::mutex mutex;
    bool first = true;
    ScriptedServer server(
        [&](Connection& connection) { AfterFirstAnswer(connection, first, mutex, c.afterFirstAnswer); });

    cUrl link;
    link.Url(server.Url("/a"));
    ASSERT_EQ(link.TjekPaaInternet(true), QString());
    ASSERT_EQ(link.TitelForUrl(), QStringLiteral("a"));
    std::this_thread::sleep_for(c.pauseBetweenChecks);

    link.Url(server.Url("/b"));
    EXPECT_EQ(link.TjekPaaInternet(true), QString());
    EXPECT_EQ(link.TitelForUrl(), QStringLiteral("b"));
    EXPECT_EQ(server.Connections(), 2);
}

INSTANTIATE_TEST_SUITE_P(Servers, StaleConnection, ::testing::ValuesIn(kStaleCases),
                         [](const ::testing::TestParamInfo<StaleCase>& info) {
                             return std::string(info.param.name);
                         });

// A server that ends each connection after a few requests, in the ways servers do.
struct ClosingCase {
    const char* name;
    int requestsPerConnection;
    void (*end)(Connection&); // what the connection does once it has answered its share
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

const ClosingCase kClosingCases[] = {
    {"ClosesQuietlyAfterTwo", 2, [](Connection&) {}},
    {"Answers408AfterTwo", 2,
     [](Connection& c) {
         if (!c.NextRequest().empty())
             c.Send(k408AndClose);
     }},
    {"ResetsTheThirdRequest", 2,
     [](Connection& c) {
         if (!c.NextRequest().empty())
             c.Reset();
     }},
    {"Answers408AfterOne", 1,
     [](Connection& c) {
         if (!c.NextRequest().empty())
             c.Send(k408AndClose);
     }},
};

class ClosingServer : public ::testing::TestWithParam<ClosingCase> {};

TEST_P(ClosingServer, EveryCheckGetsItsAnswer) {
    const ClosingCase& c = GetParam();
    ScriptedServer server([&c](Connection& connection) {
        for (int i = 0; i < c.requestsPerConnection; ++i) {
            const std::string path = connection.NextRequest();
            if (path.empty())
                return;
            connection.Send(PageFor(path));
        }
        c.end(connection);
    });

    cUrl link;
    for (int i = 0; i < 7; ++i) {
        const std::string path = "/page" + std::to_string(i);
        link.Url(server.Url(path));
        EXPECT_EQ(link.TjekPaaInternet(true), QString()) << "check " << i;
        EXPECT_EQ(link.TitelForUrl(), QString::fromStdString(path.substr(1))) << "check " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ClosingServer, ::testing::ValuesIn(kClosingCases),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) {
                             return std::string(info.param.name);
                         });

// A reused connection that fails for any other reason is not tried twice: a server that answers
// the second request with nothing at all, every time, gets two requests for it, not more.
TEST(StaleConnectionRetry, IsMadeOnceOnly) {
    // Every connection answers "/a" and then ends at the next request, never answering "/b".
    ScriptedServer server([](Connection& connection) {
        if (connection.NextRequest() == "/a") {
            connection.Send(PageFor("/a"));
            connection.NextRequest();
        }
    });
    cUrl link;
    link.Url(server.Url("/a"));
    ASSERT_EQ(link.TjekPaaInternet(true), QString());
    link.Url(server.Url("/b"));
    EXPECT_NE(link.TjekPaaInternet(true), QString());
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_LE(server.Requests(), 3);
}

} // namespace
} // namespace pindlo
