// Addresses the check refuses or cannot reach: each gives its message, stores nothing and,
// where no request is due, sends none.

#include "CheckPages.h"
#include "Tekster.h"
#include "TestServer.h"
#include "cUrl.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pindlo {
namespace {

using test::TestServer;
using Kind = TestServer::Kind;

// A label over 63 characters cannot be put into a DNS query, so the resolver fails at
// once on this machine without sending anything; ".invalid" never resolves anywhere.
const QString kUnresolvableHost = QString(70, u'a') + u".invalid";

// A port that is bound but never listened on: connecting to it is refused.
class RefusingPort {
public:
    // Binding to port 0 makes the kernel pick a free port, and getsockname reads back which one.
    // If any of the three calls fails, pPort stays 0.
    RefusingPort() : pSocket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname takes the buffer's size from this variable and writes the size of the stored
        // address back into it, so it cannot be a constant.
        socklen_t length = sizeof address;
        if (pSocket >= 0 && ::bind(pSocket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(pSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            pPort = ntohs(address.sin_port);
    }
    // The socket stays open for the object's whole life: closing it earlier would free the port,
    // and another process could then listen there and accept the connection.
    ~RefusingPort() {
        if (pSocket >= 0)
            ::close(pSocket);
    }
    // A copy would hold the same descriptor, and the second destructor would close it again,
    // perhaps after it had been reused.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return pPort; }

private:
    int pSocket;
    int pPort = 0;
};

struct FailureCase {
    const char* name;
    QString address;
    QString (*message)(const QString&); // nullptr: nothing to report
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a
// failing case, so it must stay in the namespace of FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.address.toStdString();
}

class CheckFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    // The CA file is a static setting of cUrl, shared by every link in the process, so it is set
    // once for all cases and cleared again for the tests that follow.
    static void SetUpTestSuite() { cUrl::SetCaFileForTests(TestServer::CaFile()); }
    static void TearDownTestSuite() { cUrl::SetCaFileForTests({}); }
};

TEST_P(CheckFailure, ReturnsItsMessageAndStoresNothing) {
    const FailureCase& c = GetParam();
    cUrl link;
    link.Url(c.address);

    // The check runs first because the getters below read what it left behind. A message function
    // takes a QString argument, which is empty here.
    EXPECT_EQ(link.TjekPaaInternet(false), c.message != nullptr ? c.message({}) : QString());
    EXPECT_FALSE(link.ErTjekketPaaInternet());
    EXPECT_EQ(link.TitelForUrl(), QString());
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), QString());
}

// Static storage keeps the port bound until the program ends, so both refused cases can use the
// same number while they run.
const RefusingPort kRefusingPort;

// 99999 is above 65535, the highest TCP port. The last argument turns each case's name into part
// of the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Addresses, CheckFailure,
    ::testing::Values(
        FailureCase{"UnresolvableHttp", u"http://" + kUnresolvableHost + u"/",
                    &Tekster::kCheckUrlNameResolutionError},
        FailureCase{"UnresolvableHttps", u"https://" + kUnresolvableHost + u"/",
                    &Tekster::kCheckUrlNameResolutionError},
        FailureCase{"UnresolvableWithoutScheme", kUnresolvableHost, &Tekster::kCheckUrlNameResolutionError},
        FailureCase{"PortOutOfRangeHttp", QStringLiteral("http://127.0.0.1:99999/"),
                    &Tekster::kCheckUrlInvalidPortError},
        FailureCase{"PortOutOfRangeHttps", QStringLiteral("https://127.0.0.1:99999/"),
                    &Tekster::kCheckUrlInvalidPortError},
        FailureCase{"ConnectionRefusedHttp", QStringLiteral("http://127.0.0.1:%1/").arg(kRefusingPort.Port()),
                    &Tekster::kCheckUrlFileCouldNotBeLoaded},
        FailureCase{"ConnectionRefusedHttps",
                    QStringLiteral("https://127.0.0.1:%1/").arg(kRefusingPort.Port()),
                    &Tekster::kCheckUrlFileCouldNotBeLoaded},
        FailureCase{"NotAnAddress", QStringLiteral("intranet"), &Tekster::kCheckUrlOnInternetIncorrectUrl},
        FailureCase{"EmptyAddress", QString(), &Tekster::kCheckUrlOnInternetIncorrectUrl}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The cases above compare with the function in Tekster and would follow a changed text; the
// literal here pins the wording and the final \r.
TEST(CheckFailureText, NameResolutionMessageKeepsItsTrailingCarriageReturn) {
    cUrl link;
    link.Url(u"http://" + kUnresolvableHost + u"/");
    const QString result = link.TjekPaaInternet(false);
    EXPECT_EQ(result, QStringLiteral("Name resolution error: A mistyped IP address, or a domain name of an "
                                     "unknown or unreachable host.\r"));
}

// A server that answers every request with a page and counts the requests.
class CountingServer {
public:
    // The handler captures `this`, so the object must stay where it was built. It is registered
    // before the server starts.
    explicit CountingServer(Kind kind) : pServer(kind) {
        pServer.Get("/title", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the reply is filled in, so a check that has received the page finds
            // its own request in the count.
            ++pRequests;
            res.set_content("<html><head><title>Counted</title></head></html>", "text/html");
        });
        pServer.Start();
    }
    int Requests() const { return pRequests; }
    TestServer& Server() { return pServer; }

private:
    // Atomic because the handler runs on a server thread while the test reads the count. Members
    // are destroyed in reverse order, so being declared first lets the counter outlive the server.
    std::atomic<int> pRequests{0};
    TestServer pServer;
};

// The address names a port where a server really listens, so a check that ignored the scheme and
// fetched over HTTP would show up in the count.
TEST(CheckRequest, AnotherSchemeIsAcceptedButNotFetched) {
    CountingServer counting(Kind::Http);
    cUrl link;
    link.Url(QStringLiteral("ftp://127.0.0.1:%1/title").arg(counting.Server().Port()));

    EXPECT_EQ(link.TjekPaaInternet(true), QString());
    EXPECT_EQ(counting.Requests(), 0);
    EXPECT_FALSE(link.ErTjekketPaaInternet());
}

TEST(CheckRequest, AddressWithoutSchemeIsFetchedOverHttpAndIsNoRedirection) {
    CountingServer counting(Kind::Http);
    cUrl link;
    const QString typed = QStringLiteral("127.0.0.1:%1/title").arg(counting.Server().Port());
    link.Url(typed);

    EXPECT_EQ(link.TjekPaaInternet(false), QString());
    EXPECT_EQ(counting.Requests(), 1);
    EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Counted"));
    EXPECT_EQ(link.UrlHvorTitlenErFundet(), u"http://" + typed);
    EXPECT_FALSE(link.Viderestilling());
}

TEST(CheckRequest, SendsNoHeadersOfItsOwn) {
    TestServer server(Kind::Http);
    std::mutex mutex;
    httplib::Headers seen;
    server.Get("/title", [&](const httplib::Request& req, httplib::Response& res) {
        const std::lock_guard lock(mutex);
        seen = req.headers;
        res.set_content("<html><head><title>T</title></head></html>", "text/html");
    });
    server.Start();
    cUrl link;
    link.Url(server.Url("/title"));
    // Stops here on failure, since without a served request `seen` would be empty and the
    // comparison below would say nothing about headers.
    ASSERT_EQ(link.TjekPaaInternet(false), QString());

    // cpp-httplib adds the peer's and its own address as pseudo-headers.
    const std::lock_guard lock(mutex);
    std::vector<std::string> sent;
    for (const auto& [name, value] : seen) {
        // rfind with position 0 matches only at the start of the name, so REMOTE_ADDR is skipped
        // and Host is kept.
        if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0)
            sent.push_back(name);
    }
    // Compares the whole list, so an extra header, a repeated one or a missing Host each fails the
    // test.
    EXPECT_EQ(sent, std::vector<std::string>{"Host"});
}

// TLS is verified: a certificate no trusted CA signed, and one for another host, are refused.
TEST(CheckTls, UntrustedCertificatesAreRefused) {
    cUrl::SetCaFileForTests(TestServer::CaFile());
    for (const Kind kind : {Kind::HttpsSelfSigned, Kind::HttpsWrongHost}) {
        CountingServer counting(kind);
        cUrl link;
        link.Url(counting.Server().Url("/title"));
        EXPECT_EQ(link.TjekPaaInternet(false), Tekster::kCheckUrlFileCouldNotBeLoaded());
        // The certificate is judged during the TLS handshake, before any HTTP request is sent, so
        // the handler must not have run.
        EXPECT_EQ(counting.Requests(), 0);
        EXPECT_FALSE(link.ErTjekketPaaInternet());
    }
    // The same page behind the test CA's certificate for 127.0.0.1 is accepted.
    CountingServer trusted(Kind::Https);
    cUrl link;
    link.Url(trusted.Server().Url("/title"));
    EXPECT_EQ(link.TjekPaaInternet(false), QString());
    EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Counted"));
    // The checks above use EXPECT, which carries on after a failure, so the shared setting is
    // cleared even when one of them fails.
    cUrl::SetCaFileForTests({});
}

TEST(CheckTls, TheTestCaIsNotTrustedWithoutTheTestSetter) {
    // Cleared here as well, so that the result does not depend on which tests ran before.
    cUrl::SetCaFileForTests({});
    CountingServer counting(Kind::Https);
    cUrl link;
    link.Url(counting.Server().Url("/title"));
    EXPECT_EQ(link.TjekPaaInternet(false), Tekster::kCheckUrlFileCouldNotBeLoaded());
    EXPECT_EQ(counting.Requests(), 0);
}

} // namespace
} // namespace pindlo
