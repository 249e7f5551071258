#include "CheckPages.h"

#include "TestServer.h"

#include <httplib.h>

#include <string>

namespace pindlo::test {
namespace {

std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body>Hello</body></html>";
}

// A page of `size` bytes whose head has a title.
std::string LargePage(const std::string& title, std::size_t size) {
    std::string page = "<html><head><title>" + title + "</title></head><body>";
    page.resize(size, 'x');
    return page;
}

std::string PathAt(const TestServer& server, const std::string& path) {
    return server.Url(path).toStdString();
}

} // namespace

void AddCheckPages(TestServer& server, const TestServer& other) {
    const TestServer* self = &server;
    const TestServer* there = &other;

    server.Page("/title", 200, Page(kTestPageTitle));
    server.Page("/empty", 200, "");
    server.Page("/with space", 200, Page("Spaced"));
    server.Page("/nohead", 200, "<html><title>No head</title><body>x</body></html>");
    server.Page("/notitle", 200, "<html><head><meta name=\"x\" content=\"y\"></head><body>T</body></html>");

    // Encodings: the page's own declaration beats the header; the header beats UTF-8.
    server.Page("/meta-latin1", 200,
                "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                "<title>Caf\xe9 \x93Pindlo\x94</title></head></html>",
                "text/html; charset=utf-8");
    server.Page("/header-cp1252", 200, "<html><head><title>Na\xefve \x96 dash</title></head></html>",
                "text/html; charset=windows-1252");
    server.Page("/meta-charset-attribute", 200,
                "<html><head><meta charset=\"iso-8859-1\"><title>Sm\xc3\xb8rrebr\xc3\xb8"
                "d</title></head></html>",
                "text/html");
    server.Page("/unknown-charset", 200,
                "<html><head><title>Sm\xc3\xb8rrebr\xc3\xb8"
                "d</title></head></html>",
                "text/html; charset=x-pindlo-unknown");
    server.Page("/invalid-utf8", 200, "<html><head><title>Bad \xff\xfe bytes</title></head></html>",
                "text/html; charset=utf-8");
    // Non-empty bytes whose text is empty: a byte-order mark and nothing else.
    server.Page("/bom-only", 200, "\xff\xfe", "text/html; charset=UTF-16");
    const QString utf16Page =
        QStringLiteral("<html><head><title>Sm\u00f8rrebr\u00f8d</title></head><body>x</body></html>");
    server.Page(
        "/utf-16", 200,
        std::string(reinterpret_cast<const char*>(utf16Page.utf16()), std::size_t(utf16Page.size()) * 2),
        "text/html; charset=UTF-16LE");
    static const char kBinary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\xff\xfe<\0>";
    server.Page("/binary", 200, std::string(kBinary, sizeof kBinary - 1), "application/octet-stream");

    // Redirections.
    server.Redirect("/to-other-scheme", 301, [there] { return PathAt(*there, "/title"); });
    server.Redirect("/r302", 302, [self] { return PathAt(*self, "/r308"); });
    server.Redirect("/r308", 308, [self] { return PathAt(*self, "/title"); });
    // Relative locations are resolved against the address that answered.
    server.Redirect("/relative", 301, [] { return std::string("/title"); });
    server.Redirect("/dir/sub/dots", 302, [] { return std::string("../../title?from=dots"); });
    server.Redirect("/dir/same-folder", 308, [] { return std::string("relative"); });
    server.Redirect("/dir/relative", 301, [] { return std::string("/title"); });
    server.Redirect("/no-scheme", 301,
                    [self] { return "//127.0.0.1:" + std::to_string(self->Port()) + "/title"; });
    server.Redirect("/relative-loop", 302, [] { return std::string("relative-loop"); });
    server.Redirect("/other-scheme", 301, [] { return std::string("ftp://127.0.0.1/title"); });
    server.Redirect("/relative-chain/3", 302, [] { return std::string("2"); });
    server.Redirect("/relative-chain/2", 302, [] { return std::string("/relative"); });
    server.Page("/r301-without-location", 301, "");
    server.Redirect("/r303", 303, [self] { return PathAt(*self, "/title"); });
    server.Redirect("/r307", 307, [self] { return PathAt(*self, "/title"); });
    server.Redirect("/loop", 302, [self] { return PathAt(*self, "/loop"); });
    // /chain/N redirects N times before the page "Chain end".
    server.Raw().Get(R"(/chain/(\d+))", [self](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1].str());
        if (left == 0) {
            res.set_content(Page("Chain end"), "text/html");
            return;
        }
        res.status = 302;
        res.set_header("Location", PathAt(*self, "/chain/" + std::to_string(left - 1)));
    });

    // Statuses and hostile servers.
    server.Page("/gone", 404, Page("Not here"));
    server.Page("/busy", 503, Page("Busy"));
    server.Silent("/silent");
    server.EndlessChunked("/endless");
    server.Page("/over-cap", 200, LargePage("Head of a large page", 5 * 1024 * 1024));
    server.Page("/head-over-cap", 200,
                "<html><head><title>Endless head</title>" + std::string(5 * 1024 * 1024, ' '));
    // Only the head is downloaded: a body that never ends does not matter.
    server.Get("/endless-body", [self](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/html", [self](size_t offset, httplib::DataSink& sink) {
            static const std::string head = "<html><head><title>Endless body</title></head><body>";
            static const std::string filler(64 * 1024, 'x');
            if (self->Stopping())
                return false;
            const std::string& chunk = offset == 0 ? head : filler;
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Page("/under-cap", 200, LargePage("Large page", 3 * 1024 * 1024));
}

} // namespace pindlo::test
