// Pages a server compresses whether asked or not: decoded, read head-only, and bounded by
// their decoded size, so that a small compressed body cannot make a huge page.

#include "CheckPages.h"
#include "ScriptedServer.h"
#include "Tekster.h"
#include "cUrl.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace pindlo {
namespace {

using test::ScriptedServer;

enum class Coding { Gzip, Deflate };

// `text` compressed as the coding says: gzip's wrapper, or zlib's (what HTTP calls deflate).
std::string Compressed(const std::string& text, Coding coding) {
    z_stream stream{};
    const int windowBits = coding == Coding::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Response(const std::string& page, Coding coding) {
    const std::string body = Compressed(page, coding);
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: " +
           std::string(coding == Coding::Gzip ? "gzip" : "deflate") +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kPage = "<html><head><title>Packed</title></head><body>x</body></html>";
// 32 MiB once decoded, a few dozen KiB as sent.
const std::string kHugePageWithTitle =
    "<html><head><title>Packed</title></head><body>" + std::string(32 * 1024 * 1024, 'x');
const std::string kBombWithoutHeadEnd = "<html><head>" + std::string(32 * 1024 * 1024, ' ');

struct CompressedCase {
    const char* name;
    Coding coding;
    const std::string* page;
    QString (*message)(const QString&); // nullptr: the title is found
};

void PrintTo(const CompressedCase& c, std::ostream* os) {
    *os << c.name;
}

const CompressedCase kCompressedCases[] = {
    {"Gzip", Coding::Gzip, &kPage, nullptr},
    {"Deflate", Coding::Deflate, &kPage, nullptr},
    // The head ends early: the rest is never decoded, let alone held.
    {"GzipHugePageStopsAtItsHead", Coding::Gzip, &kHugePageWithTitle, nullptr},
    {"DeflateHugePageStopsAtItsHead", Coding::Deflate, &kHugePageWithTitle, nullptr},
    // A head that never ends is bounded by its decoded size, as an uncompressed one.
    {"GzipBomb", Coding::Gzip, &kBombWithoutHeadEnd, &Tekster::kCheckUrlFileCouldNotBeLoaded},
    {"DeflateBomb", Coding::Deflate, &kBombWithoutHeadEnd, &Tekster::kCheckUrlFileCouldNotBeLoaded},
};

class CompressedPage : public ::testing::TestWithParam<CompressedCase> {};

TEST_P(CompressedPage, IsDecodedAndBounded) {
    const CompressedCase& c = GetParam();
    const std::string reply = Response(*c.page, c.coding);
    ASSERT_LT(reply.size(), 1024u * 1024u) << "the test's page is meant to be small as sent";
    ScriptedServer raw(ScriptedServer::Replying(reply));
    cUrl link;
    link.Url(raw.Url("/page"));

    bool lasting = false;
    if (c.message == nullptr) {
        EXPECT_EQ(link.TjekPaaInternet(true, nullptr, &lasting), QString());
        EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Packed"));
        EXPECT_FALSE(lasting);
    } else {
        EXPECT_EQ(link.TjekPaaInternet(true, nullptr, &lasting), c.message({}));
        EXPECT_FALSE(link.ErTjekketPaaInternet());
        EXPECT_TRUE(lasting) << "a bomb is not fetched again soon";
    }
}

INSTANTIATE_TEST_SUITE_P(Codings, CompressedPage, ::testing::ValuesIn(kCompressedCases),
                         [](const ::testing::TestParamInfo<CompressedCase>& info) {
                             return std::string(info.param.name);
                         });

// A compressed page read to its end leaves its connection fit for the next check.
TEST(CompressedPageConnection, IsKeptForTheNextCheck) {
    const std::string reply = Response(kPage, Coding::Gzip);
    ScriptedServer server([&reply](ScriptedServer::Connection& connection) {
        while (!connection.NextRequest().empty())
            connection.Send(reply);
    });
    cUrl link;
    link.Url(server.Url("/page"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(link.TjekPaaInternet(true), QString()) << "check " << i;
        EXPECT_EQ(link.TitelForUrl(), QStringLiteral("Packed")) << "check " << i;
    }
    EXPECT_EQ(server.Connections(), 1);
}

} // namespace
} // namespace pindlo
