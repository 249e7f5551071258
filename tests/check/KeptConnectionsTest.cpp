// The folder check's connections, as servers on loopback count them: links on one host share
// at most as many kept-alive connections as the host may have requests at once, a server that
// ends its connections is still answered, an idle connection is closed after the idle limit
// and all of them when the check ends, and across many hosts no more stay open than the most
// idle, the least recently used closed first.

#include "LinkChecker.h"

#include "CheckAll.h"
#include "ScriptedServer.h"
#include "TestServer.h"
#include "cUrl.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace pindlo;
using namespace pindlo::test;
using namespace std::chrono_literals;
using Connection = ScriptedServer::Connection;

namespace {

// A page titled by its path.
std::string PageFor(const std::string& path) {
    return ScriptedServer::Page(path.substr(1));
}

// Waits until `done` holds, at most a few seconds: a server sees a closed connection a moment
// after the client closed it. The result is judged by the caller, never the time it took.
void WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 250 && !done(); ++i)
        std::this_thread::sleep_for(20ms);
}

QStringList Pages(const ScriptedServer& server, int count) {
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses.append(server.Url("/page" + std::to_string(i)));
    return addresses;
}

struct ServerCase {
    const char* name;
    ScriptedServer::Script script;
    bool keepsConnections;
};

void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << c.name;
}

const ServerCase kServers[] = {
    {"KeepsConnectionsAlive", ScriptedServer::KeepingAlive(PageFor), true},
    // Says so in each answer, and closes.
    {"ClosesAfterEachAnswer",
     [](Connection& c) {
         const std::string path = c.NextRequest();
         if (path.empty())
             return;
         const std::string page = "<html><head><title>" + path.substr(1) + "</title></head></html>";
         c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/html\r\nContent-Length: " +
                std::to_string(page.size()) + "\r\n\r\n" + page);
         c.EndSending();
     },
     false},
    // Answers as if the connection could be kept, and closes it without a word.
    {"DropsEachConnectionUnannounced",
     [](Connection& c) {
         const std::string path = c.NextRequest();
         if (path.empty())
             return;
         c.Send(PageFor(path));
         c.EndSending();
     },
     false},
};

class KeptConnections : public ::testing::TestWithParam<ServerCase> {};

TEST_P(KeptConnections, ManyLinksOnAHostShareAtMostItsShareOfConnections) {
    // Two hosts whose requests take turns on more workers than either host may use at once.
    const ServerCase& c = GetParam();
    const ScriptedServer first(c.script, "127.0.0.1");
    const ScriptedServer second(c.script, "127.0.0.2");
    CheckSettings settings = Quick();
    settings.jobs = 8;
    settings.perHost = 2;
    const QStringList addresses = Pages(first, 30) + Pages(second, 30);
    std::mutex mutex;
    std::vector<CheckTrace> traces;
    LinkChecker checker(addresses, settings, [&](int, const CheckTrace& trace) {
        const std::lock_guard lock(mutex);
        traces.push_back(trace);
    });
    checker.Start();
    checker.Wait();

    ASSERT_EQ(traces.size(), 60u);
    for (const CheckTrace& trace : traces)
        EXPECT_EQ(Judge(trace).verdict, Verdict::Ok)
            << trace.address.toStdString() << ": " << Judge(trace).reason.toStdString();
    for (const ScriptedServer* server : {&first, &second}) {
        // Each page's request and its host's one probe.
        EXPECT_EQ(server->Requests(), 31);
        // A server that ends its connections is answered all the same, on a new one each time.
        if (c.keepsConnections) {
            EXPECT_LE(server->Connections(), 2);
            const double reused = double(server->Requests() - server->Connections()) / server->Requests();
            EXPECT_GE(reused, 0.9) << server->Connections() << " connections";
        }
        // The check is over: it keeps nothing open, though the checker lives on.
        WaitUntil([&] { return server->Open() == 0; });
        EXPECT_EQ(server->Open(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, KeptConnections, ::testing::ValuesIn(kServers),
                         [](const ::testing::TestParamInfo<ServerCase>& info) {
                             return std::string(info.param.name);
                         });

// An answer with no title: no probe comes between the pages.
std::string NoContent(const std::string&) {
    return "HTTP/1.1 204 No Content\r\n\r\n";
}

TEST(KeptConnections, OverTlsLinksOnAHostShareTheirConnectionsToo) {
    cUrl::SetCaFileForTests(TestServer::CaFile());
    TestServer server(TestServer::Kind::Https);
    std::mutex mutex;
    int requests = 0;
    std::set<int> connections; // the client ports the server saw: one per connection
    server.Get("/page[0-9]+", [&](const httplib::Request& req, httplib::Response& res) {
        {
            const std::lock_guard lock(mutex);
            ++requests;
            connections.insert(req.remote_port);
        }
        res.status = 204;
    });
    server.KeepConnections();
    server.Start();
    // A plain host beside it, whose requests take turns with the secure host's.
    const ScriptedServer plain(ScriptedServer::KeepingAlive(NoContent), "127.0.0.2");
    CheckSettings settings = Quick();
    settings.jobs = 8;
    settings.perHost = 2;
    QStringList addresses = Pages(plain, 30);
    for (int i = 0; i < 30; ++i)
        addresses.append(server.Url("/page" + std::to_string(i)));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses, settings);
    cUrl::SetCaFileForTests({});
    ASSERT_EQ(traces.size(), 60u);
    for (const auto& [address, trace] : traces)
        EXPECT_EQ(Judge(trace).verdict, Verdict::Ok)
            << address.toStdString() << ": " << Judge(trace).reason.toStdString();
    const std::lock_guard lock(mutex);
    EXPECT_EQ(requests, 30);
    EXPECT_LE(connections.size(), 2u);
}

TEST(KeptConnections, AConnectionIdleForTheLimitIsClosed) {
    // One request at a time, a spacing apart: with an idle limit shorter than the spacing, each
    // connection is ended before the next request opens another; with the usual limit one
    // connection serves them all.
    const struct {
        int idleMs;
        int connections;
    } rows[] = {{100, 3}, {30000, 1}};
    for (const auto& row : rows) {
        ScriptedServer server(ScriptedServer::KeepingAlive(NoContent));
        CheckSettings settings = Quick();
        settings.perHost = 1;
        settings.spacingMs = 700;
        settings.idleConnectionMs = row.idleMs;
        QStringList addresses;
        for (int i = 0; i < 3; ++i)
            addresses.append(server.Url("/" + std::to_string(i)));
        CheckAll(addresses, settings);
        EXPECT_EQ(server.Requests(), 3) << row.idleMs;
        EXPECT_EQ(server.Connections(), row.connections) << row.idleMs;
        EXPECT_EQ(server.MostOpen(), 1) << row.idleMs;
    }
}

TEST(KeptConnections, AcrossManyHostsTheLeastRecentlyUsedAreClosedBeyondTheMostIdle) {
    // One link on each of ten hosts (ten loopback addresses), one request at a time. When the
    // last one is told, the check has answered every host and keeps no more open than the most
    // idle: those of the hosts it asked last.
    constexpr int kHosts = 10;
    const struct {
        int mostIdle;
        int open;
    } rows[] = {{3, 3}, {128, kHosts}};
    for (const auto& row : rows) {
        std::atomic<int> answered{0};
        std::vector<int> answeredAs(kHosts, -1); // each host's place among the answers
        std::vector<std::unique_ptr<ScriptedServer>> servers;
        QStringList addresses;
        for (int i = 0; i < kHosts; ++i) {
            const std::string host = "127.0.0." + std::to_string(i + 2);
            servers.push_back(std::make_unique<ScriptedServer>(
                ScriptedServer::KeepingAlive([&answered, &answeredAs, i](const std::string& path) {
                    answeredAs[std::size_t(i)] = answered++;
                    return NoContent(path);
                }),
                host.c_str()));
            addresses.append(servers.back()->Url("/page"));
        }
        const auto open = [&] {
            int count = 0;
            for (const auto& server : servers)
                count += server->Open();
            return count;
        };
        CheckSettings settings = Quick();
        settings.jobs = 1;
        settings.mostIdleConnections = row.mostIdle;
        std::atomic<int> told{0};
        int openAtTheEnd = -1;
        std::vector<int> openHosts;
        LinkChecker checker(addresses, settings, [&](int, const CheckTrace&) {
            if (++told < kHosts)
                return;
            // The one worker waits here: nothing else is asked meanwhile.
            WaitUntil([&] { return open() <= row.open; });
            openAtTheEnd = open();
            for (int i = 0; i < kHosts; ++i) {
                if (servers[std::size_t(i)]->Open() > 0)
                    openHosts.push_back(answeredAs[std::size_t(i)]);
            }
        });
        checker.Start();
        checker.Wait();
        EXPECT_EQ(openAtTheEnd, row.open) << row.mostIdle;
        // The hosts still open are the ones answered last.
        std::sort(openHosts.begin(), openHosts.end());
        std::vector<int> last;
        for (int place = kHosts - row.open; place < kHosts; ++place)
            last.push_back(place);
        EXPECT_EQ(openHosts, last) << row.mostIdle;
    }
}

} // namespace
