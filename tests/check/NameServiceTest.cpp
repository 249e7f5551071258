// Host names against a real name server on loopback, in a network of the test's own, through the
// system's resolver as Pindlo uses it: only a name the name server says does not exist, while
// other names resolve, is Dead; a failing or silent name server, or no network, never is.

#include "LinkChecker.h"

#include "CheckAll.h"
#include "NameServer.h"
#include "PrivateNetwork.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <map>

using namespace pindlo;
using namespace pindlo::test;

namespace {

// A name server that gives up after a second, as a resolver configured for a flaky network does.
constexpr char kLocalNameServer[] = "nameserver 127.0.0.1\noptions timeout:1 attempts:1\n";

QString At(const QString& name, const TestServer& server, const std::string& path = "/page") {
    return server.Url(path).replace(u"127.0.0.1"_qs, name);
}

TEST(NameService, DeadOnlyWhereTheNameServerSaysSoAndOtherNamesResolve) {
    if (!PrivateNetwork::Entered(kLocalNameServer))
        return;
    using enum NameServer::Answer;
    NameServer names({{"live.test", Address},
                      {"www.live.test", Address},
                      {"failing.test", ServerFailure},
                      {"quiet.test", Silence}});
    TestServer server;
    server.Page("/page", 200, "<html><head><title>Page</title></head></html>");
    server.Start();

    const struct {
        const char* host;
        Verdict verdict;
        HostName name;
    } rows[] = {
        {"live.test", Verdict::Ok, HostName::Resolved},
        {"www.live.test", Verdict::Ok, HostName::Resolved},
        {"gone.test", Verdict::Dead, HostName::NoSuchName},
        {"never-registered.example.test", Verdict::Dead, HostName::NoSuchName},
        {"failing.test", Verdict::Unknown, HostName::LookupFailed},
        {"quiet.test", Verdict::Unknown, HostName::LookupFailed},
    };
    QStringList addresses;
    for (const auto& row : rows)
        addresses.append(At(QString::fromUtf8(row.host), server));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses);
    for (const auto& row : rows) {
        const CheckTrace& trace = traces.at(At(QString::fromUtf8(row.host), server));
        const Judgement judgement = Judge(trace);
        EXPECT_EQ(VerdictKey(judgement.verdict), VerdictKey(row.verdict))
            << row.host << ": " << judgement.reason.toStdString();
        EXPECT_EQ(trace.name, row.name) << row.host;
        EXPECT_FALSE(trace.noNetwork) << row.host;
    }
    EXPECT_TRUE(Judge(traces.at(At(u"failing.test"_qs, server))).reason.contains(u"name server"_qs));
}

TEST(NameService, NoSuchNameIsNotDeadWhileNoOtherNameResolves) {
    // The only other link is an address written out, on a port nothing listens on: it proves
    // nothing about the name service.
    if (!PrivateNetwork::Entered(kLocalNameServer))
        return;
    NameServer names({});
    const QString gone = u"http://gone.test/page"_qs;
    const QString closed = u"http://127.0.0.1:9/page"_qs;
    const std::map<QString, CheckTrace> traces = CheckAll({gone, closed});
    const Judgement judgement = Judge(traces.at(gone));
    EXPECT_EQ(judgement.verdict, Verdict::Unknown) << judgement.reason.toStdString();
    EXPECT_EQ(traces.at(gone).name, HostName::NoSuchNameAlone);
    EXPECT_FALSE(traces.at(gone).noNetwork);
    EXPECT_EQ(Judge(traces.at(closed)).verdict, Verdict::Unknown);
}

// Many links, none of which can be reached: the check says so and stops asking, and calls none
// of them Dead.
void ExpectNoNetwork(const std::map<QString, CheckTrace>& traces, std::size_t count) {
    ASSERT_EQ(traces.size(), count);
    for (const auto& [address, trace] : traces) {
        const Judgement judgement = Judge(trace);
        EXPECT_TRUE(trace.noNetwork) << address.toStdString() << ": " << judgement.reason.toStdString();
        EXPECT_EQ(judgement.verdict, Verdict::Unknown) << address.toStdString();
        EXPECT_TRUE(judgement.reason.contains(u"no network"_qs)) << judgement.reason.toStdString();
    }
}

QStringList ManyNames(int count) {
    QStringList addresses;
    for (int i = 0; i < count; ++i)
        addresses.append(u"https://site%1.test/some/page"_qs.arg(i));
    return addresses;
}

TEST(NameService, WithNoNetworkNothingIsDeadAndTheCheckStopsAsking) {
    // Only loopback, and down: the machine's own name server cannot be reached.
    if (!PrivateNetwork::Entered({}, false))
        return;
    const QStringList addresses = ManyNames(12) + QStringList{u"http://192.0.2.10/"_qs};
    ExpectNoNetwork(CheckAll(addresses), static_cast<std::size_t>(addresses.size()));
}

TEST(NameService, AResolverThatDeniesEveryNameMeansNoNetwork) {
    // What some resolvers answer for every name while the machine is offline.
    if (!PrivateNetwork::Entered(kLocalNameServer))
        return;
    NameServer names({});
    const QStringList addresses = ManyNames(20);
    ExpectNoNetwork(CheckAll(addresses), static_cast<std::size_t>(addresses.size()));
    EXPECT_LT(names.Asked().size(), 20u) << "every name was still asked for";
}

} // namespace
