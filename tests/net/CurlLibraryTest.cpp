// libcurl is opened when the first request needs it: only a file with every function the
// client uses is taken, and without one a request fails the way an unreachable page does
// (the check then says "Unable to get the file on the internet.") and sends nothing.

#include "CurlLibrary.h"
#include "HttpClient.h"
#include "TestServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>

namespace pindlo {
namespace {

using test::TestServer;

struct OpenCase {
    const char* name;
    const char* fileName;
    bool opens;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.fileName;
}

class CurlLibraryOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(CurlLibraryOpen, TakesOnlyALibraryWithEveryFunction) {
    const OpenCase& c = GetParam();
    EXPECT_EQ(CurlLibrary::Open(c.fileName) != nullptr, c.opens) << c.fileName;
}

INSTANTIATE_TEST_SUITE_P(Files, CurlLibraryOpen,
                         ::testing::Values(OpenCase{"Libcurl", CurlLibrary::kFileName, true},
                                           OpenCase{"Missing", "libpindlo-no-such-library.so.1", false},
                                           OpenCase{"NotLibcurl", "libc.so.6", false}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(CurlLibraryMissing, RequestFailsAsUnreachableAndSendsNothing) {
    std::atomic<int> requests{0};
    TestServer server;
    server.Get("/page", [&requests](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content("<html><head><title>Page</title></head></html>", "text/html");
    });
    server.Start();

    const HttpClient::Response without = HttpClient::Get(nullptr, server.Url("/page"), nullptr);
    EXPECT_EQ(without.failure, HttpClient::Failure::Other);
    EXPECT_EQ(without.status, 0);
    EXPECT_EQ(requests, 0);

    // The same request with the process's libcurl reaches the server.
    const HttpClient::Response with = HttpClient::Get(server.Url("/page"), nullptr);
    EXPECT_EQ(with.failure, HttpClient::Failure::None);
    EXPECT_EQ(with.status, 200);
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace pindlo
