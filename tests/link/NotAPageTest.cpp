// Bodies that are plainly no HTML page end the transfer at once with the usual "no title"; real
// pages under any type that may hold HTML keep theirs. And which failures the check calls
// lasting: those that checking the same address again soon would only repeat.

#include "CheckPages.h"
#include "Tekster.h"
#include "TestServer.h"
#include "cUrl.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <string>

namespace pindlo {
namespace {

using test::TestServer;

const std::string kHtml = "<html><head><title>Real page</title></head><body>";

struct BodyCase {
    const char* name;
    const char* contentType; // "" sends none
    std::string start;       // the body's first bytes; an endless run of 'x' follows
    bool isPage;             // the title is read; otherwise the check answers "no title"
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

const BodyCase kBodyCases[] = {
    // By type, whatever the bytes say.
    {"Pdf", "application/pdf", kHtml, false},
    {"Png", "image/png", kHtml, false},
    {"JpegWithParameters", "Image/JPEG; q=1", kHtml, false},
    {"Zip", "application/zip", kHtml, false},
    {"Video", "video/mp4", kHtml, false},
    // By first bytes, whatever the type says.
    {"PdfSignature", "text/html", "%PDF-1.7\n" + kHtml, false},
    {"PngSignature", "", std::string("\x89PNG\r\n\x1a\n", 8) + kHtml, false},
    {"ZipSignature", "application/octet-stream", "PK\x03\x04" + kHtml, false},
    {"GifSignature", "text/html", "GIF89a" + kHtml, false},
    {"JpegSignature", "", "\xff\xd8\xff\xe0" + kHtml, false},
    // Pages under every type a page may come with.
    {"Html", "text/html; charset=utf-8", kHtml, true},
    {"NoType", "", kHtml, true},
    {"Xhtml", "application/xhtml+xml", kHtml, true},
    {"OctetStream", "application/octet-stream", kHtml, true},
    {"PlainText", "text/plain", kHtml, true},
    {"Doctype", "text/html", "<!DOCTYPE html>" + kHtml, true},
};

class NotAPage : public ::testing::TestWithParam<BodyCase> {};

// The body never ends: read past its first bytes, it would run into the body bound instead.
TEST_P(NotAPage, EndsTheTransferAtOnce) {
    const BodyCase& c = GetParam();
    TestServer server;
    server.Get("/body", [&server, &c](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(c.contentType,
                                         [&server, &c](size_t offset, httplib::DataSink& sink) {
                                             static const std::string filler(64 * 1024, 'x');
                                             if (server.Stopping())
                                                 return false;
                                             const std::string& chunk = offset == 0 ? c.start : filler;
                                             return sink.write(chunk.data(), chunk.size());
                                         });
        if (*c.contentType == '\0')
            res.headers.erase("Content-Type");
    });
    server.Start();
    cUrl link;
    link.Url(server.Url("/body"));

    bool lasting = false;
    const QString message = link.TjekPaaInternet(true, nullptr, &lasting);
    if (c.isPage) {
        EXPECT_EQ(message, QString());
        EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Real page"));
    } else {
        EXPECT_EQ(message, Tekster::kCheckUrlTitleCouldNotBeFound());
        EXPECT_FALSE(link.ErTjekketPaaInternet());
        EXPECT_TRUE(lasting);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, NotAPage, ::testing::ValuesIn(kBodyCases),
                         [](const ::testing::TestParamInfo<BodyCase>& info) {
                             return std::string(info.param.name);
                         });

struct LastingCase {
    const char* path;
    bool lasting;
};

// The check pages' failures: loops, over-long chains and bodies without a head are lasting;
// a missing page, a busy server or a page that only lacks a title may change soon.
TEST(LastingFailure, IsToldForFailuresThatWouldRepeat) {
    TestServer server;
    TestServer other(TestServer::Kind::Https);
    test::AddCheckPages(server, other);
    server.Page("/headless", 200, "<html><body>" + std::string(100 * 1024, 'x') + "</body></html>");
    server.Start();
    const LastingCase cases[] = {
        {"/loop", true},          {"/relative-loop", true}, {"/chain/21", true}, {"/headless", true},
        {"/head-over-cap", true}, {"/binary", true},        {"/gone", false},    {"/busy", false},
        {"/notitle", false},      {"/empty", false},        {"/r307", false},
    };
    for (const LastingCase& c : cases) {
        cUrl link;
        link.Url(server.Url(c.path));
        bool lasting = !c.lasting;
        EXPECT_NE(link.TjekPaaInternet(true, nullptr, &lasting), QString()) << c.path;
        EXPECT_EQ(lasting, c.lasting) << c.path;
    }
}

} // namespace
} // namespace pindlo
