// Replies that break HTTP's rules, from a raw socket: each ends in a message or a quiet
// result, never in a crash or a hang.

#include "CheckPages.h"
#include "ScriptedServer.h"
#include "Tekster.h"
#include "TestServer.h"
#include "cUrl.h"

#include <gtest/gtest.h>

#include <string>

namespace pindlo {
namespace {

using test::ScriptedServer;
using test::TestServer;

const std::string kPage = "<html><head><title>Raw</title></head></html>";

struct ReplyCase {
    const char* name;
    std::string reply;                  // "{TITLE}" is replaced by the address of a real page
    QString (*message)(const QString&); // nullptr: nothing to report
    const char* title;                  // UTF-8; "" when nothing is stored
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

const ReplyCase kReplies[] = {
    {"ClosesWithoutReply", "", &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    {"Http09BodyWithoutStatusLine", kPage, &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    {"MovedWithoutAnyHeader", "HTTP/1.1 301 Moved Permanently\r\n\r\n",
     &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    {"OkWithoutAnyHeader", "HTTP/1.1 200 OK\r\n\r\n" + kPage, nullptr, "Raw"},
    {"FoundWithOnlyALocation", "HTTP/1.1 302 Found\r\nLocation: {TITLE}\r\n\r\n", nullptr,
     test::kTestPageTitle},
    // curl refuses a header line without its colon rather than guess what it meant.
    {"HeaderLineWithoutColon", "HTTP/1.1 200 OK\r\nContent-Type text/html\r\n\r\n" + kPage,
     &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    // Only the head is needed: a body that breaks off after it gives the title, one that breaks
    // off inside it gives nothing.
    {"BodyShorterThanItsLength",
     "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\n" + kPage, nullptr, "Raw"},
    {"BodyShorterThanItsLengthInsideTheHead",
     "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000\r\n\r\n<html><head><title>Raw</ti",
     &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    // The declared length never sizes the room for the body past the cap.
    {"LengthFarBeyondTheBody",
     "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 9000000000000000000\r\n\r\n" + kPage,
     nullptr, "Raw"},
    {"LengthFarBeyondTheBodyInsideTheHead",
     "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 9000000000000000000\r\n\r\n<head>",
     &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    {"GiantHeaderLine", "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(300 * 1024, 'x') + "\r\n\r\n" + kPage,
     &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
    {"StatusLineOnlyGarbage", "HTTP/1.1 abc\r\n\r\n" + kPage, &Tekster::kCheckUrlFileCouldNotBeLoaded, ""},
};

class MalformedReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(MalformedReply, EndsInItsMessageOrQuietResult) {
    const ReplyCase& c = GetParam();
    TestServer pages(TestServer::Kind::Http);
    pages.Page("/title", 200,
               "<html><head><title>" + std::string(test::kTestPageTitle) + "</title></head></html>");
    pages.Start();
    std::string reply = c.reply;
    if (const std::size_t at = reply.find("{TITLE}"); at != std::string::npos)
        reply.replace(at, 7, pages.Url("/title").toStdString());
    ScriptedServer raw(ScriptedServer::Replying(reply));
    cUrl link;
    link.Url(raw.Url("/page"));

    EXPECT_EQ(link.TjekPaaInternet(false), c.message != nullptr ? c.message({}) : QString());
    EXPECT_EQ(link.TitelForUrl(), QString::fromUtf8(c.title));
    EXPECT_EQ(link.ErTjekketPaaInternet(), *c.title != '\0');
}

INSTANTIATE_TEST_SUITE_P(Replies, MalformedReply, ::testing::ValuesIn(kReplies),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pindlo
