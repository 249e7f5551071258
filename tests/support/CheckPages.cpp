/*
 * Fills a test server with pages, redirections and awkward answers for the internet check, each
 * under a fixed path. Small builders put titles and charset declarations into HTML, and
 * AddCheckPages registers the results together with handlers that work out their answer per
 * request. The table of declared encodings is kept apart, so that a test can go through the same
 * rows the server offers and compare titles. Handlers keep pointers to both servers, so both must
 * live as long as requests can arrive.
 */
#include "CheckPages.h"

#include "TestServer.h"

#include <httplib.h>

#include <string>

namespace pindlo::test {
namespace {

// Declares no charset, so the encoding is left to the header or the default. The title goes in
// unescaped and must not contain markup.
std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body>Hello</body></html>";
}

// A page of `size` bytes whose head has a title.
std::string LargePage(const std::string& title, std::size_t size) {
    std::string page = "<html><head><title>" + title + "</title></head><body>";
    // Pads with "x" up to exactly `size` bytes and never closes the body. A size smaller than the
    // head would cut the title off instead.
    page.resize(size, 'x');
    return page;
}

// Gives an absolute address with the server's scheme and port, for Location headers that must name
// a server in full.
std::string PathAt(const TestServer& server, const std::string& path) {
    return server.Url(path).toStdString();
}

// A page's head as sites write it, around `declaration` and `title`; `before` goes first.
std::string Head(const std::string& before, const std::string& declaration, const std::string& title) {
    // The viewport meta and the stylesheet link surround the title, so a reader has to pass over
    // tags that declare nothing. A second declaration can be put in `before`, where it comes
    // first.
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n" + before + declaration +
           "\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + title +
           "</title>\n<link rel=\"stylesheet\" href=\"/style.css\">\n</head>\n<body>\n<p>Hello</p>\n</body>\n"
           "</html>\n";
}

// Much of a head before the declaration: scripts, styles and metas, as large sites have them.
std::string LongHead() {
    // Forty rounds of about 97 bytes make some 3,900 bytes, well past the first 1024 in which the
    // HTML standard expects a declaration. A reader that gave up there would miss the one that
    // follows.
    std::string head;
    for (int i = 0; i < 40; ++i) {
        head += "<meta name=\"x-item-" + std::to_string(i) +
                "\" content=\"a-b_c; d=e\">\n"
                "<link rel=\"preload\" href=\"/font-" +
                std::to_string(i) + ".woff2\" as=\"font\">\n";
    }
    // The "<" in "1 < 2" starts no tag; a parser that took it for one could swallow the
    // declaration after it.
    return head + "<script>window.dataLayer = window.dataLayer || []; var a = 1 < 2;</script>\n";
}

} // namespace

// The table is built on the first call and kept until the program ends, so the span stays valid
// for callers that hold on to it.
std::span<const DeclaredEncodingPage> DeclaredEncodingPages() {
    // Some literals are split, as in "\x8a" followed by "ar", because a hex escape takes in all
    // hex digits after it and would swallow the "a". Bytes are chosen to tell encodings apart:
    // 0x96 is a dash in windows-1252 but a control character in ISO-8859-1, and 0x8a is "Š" in
    // windows-1250 but invalid on its own in UTF-8.
    static const DeclaredEncodingPage kPages[] = {
        {"Windows1252Quoted", "/charset/cp1252",
         Head("", "<meta charset=\"windows-1252\">", "Sm\xf6rg\xe5sbord \x84Ikea\x93"), "Smörgåsbord „Ikea“"},
        {"Latin1UnquotedIsWindows1252", "/charset/latin1",
         Head("", "<meta charset=iso-8859-1>", "Caf\xe9 cr\xe8me \x96 Menu"), "Café crème – Menu"},
        {"ShiftJisAfterAComment", "/charset/sjis",
         Head("<!-- saved from url=(0022)http://example.test/ -->\n", "<meta charset=\"Shift_JIS\">",
              "\x93\x8c\x8b\x9e\x82\xcc\x93V\x8b"
              "C - \x8d\xa1\x93\xfa"),
         "東京の天気 - 今日"},
        {"Iso88592LateInTheHead", "/charset/latin2",
         Head(LongHead(), "<META CHARSET='ISO-8859-2'>", "Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1"),
         "Zażółć gęślą jaźń"},
        {"BrowsersLabelSjis", "/charset/sjis-label", Head("", "<meta charset=sjis />", "\x93\x8c\x8b\x9e"),
         "東京"},
        // The first declaration counts, of either kind, as the HTML standard's prescan reads them.
        {"FirstOfTwoDeclarations", "/charset/first",
         Head("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n",
              "<meta charset=\"utf-8\">",
              "\x8a"
              "ar\xfdi\x9a"),
         "Šarýiš"},
        // What no page may use, or names nothing, is not used: UTF-8 then.
        {"Utf7IsNotUsed", "/charset/utf7", Head("", "<meta charset=\"utf-7\">", "A+ADw-b+AD4- Sm\xc3\xb8r"),
         "A+ADw-b+AD4- Smør"},
        {"Utf16OnAsciiBytesIsUtf8", "/charset/utf16", Head("", "<meta charset=\"utf-16\">", "Sm\xc3\xb8r"),
         "Smør"},
        {"UnknownLabelIsNotUsed", "/charset/unknown",
         Head("", "<meta charset=\"x-pindlo-unknown\">", "Sm\xc3\xb8r"), "Smør"},
        {"ReplacementLabelIsNotUsed", "/charset/iso-2022-kr",
         Head("", "<meta charset=\"iso-2022-kr\">", "Sm\xc3\xb8r"), "Smør"},
    };
    return kPages;
}

void AddCheckPages(TestServer& server, const TestServer& other) {
    // The handlers below capture these pointers by value, since they run after this function has
    // returned.
    const TestServer* self = &server;
    const TestServer* there = &other;

    for (const DeclaredEncodingPage& page : DeclaredEncodingPages())
        server.Page(page.path, 200, page.bytes, "text/html");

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
    // 0xef followed by "v" is not valid UTF-8, so the title comes out right only if the header's
    // charset is used: 0xef is "ï" and 0x96 a dash.
    server.Page("/header-cp1252", 200, "<html><head><title>Na\xefve \x96 dash</title></head></html>",
                "text/html; charset=windows-1252");
    // The bytes are UTF-8 although the page declares iso-8859-1. Read as declared, the pair C3 B8
    // becomes "Ã¸"; read as UTF-8 it is "ø", so the title shows which of the two was used.
    server.Page("/meta-charset-attribute", 200,
                "<html><head><meta charset=\"iso-8859-1\"><title>Sm\xc3\xb8rrebr\xc3\xb8"
                "d</title></head></html>",
                "text/html");
    server.Page("/unknown-charset", 200,
                "<html><head><title>Sm\xc3\xb8rrebr\xc3\xb8"
                "d</title></head></html>",
                "text/html; charset=x-pindlo-unknown");
    // 0xff and 0xfe occur nowhere in UTF-8, so the decoder has to deal with bytes it cannot read
    // in the middle of a title.
    server.Page("/invalid-utf8", 200, "<html><head><title>Bad \xff\xfe bytes</title></head></html>",
                "text/html; charset=utf-8");
    // Non-empty bytes whose text is empty: a byte-order mark and nothing else.
    server.Page("/bom-only", 200, "\xff\xfe", "text/html; charset=UTF-16");
    const QString utf16Page =
        QStringLiteral("<html><head><title>Sm\u00f8rrebr\u00f8d</title></head><body>x</body></html>");
    // Copies the string's 16-bit units as they lie in memory, two bytes for each. That is
    // UTF-16LE, as the header says, on a little-endian machine.
    server.Page(
        "/utf-16", 200,
        std::string(reinterpret_cast<const char*>(utf16Page.utf16()), std::size_t(utf16Page.size()) * 2),
        "text/html; charset=UTF-16LE");
    static const char kBinary[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\xff\xfe<\0>";
    // The length comes from sizeof, less the terminating zero, because the data has zeros inside:
    // as a C string it would end after the first 8 bytes.
    server.Page("/binary", 200, std::string(kBinary, sizeof kBinary - 1), "application/octet-stream");

    // Redirections.
    server.Redirect("/to-other-scheme", 301, [there] { return PathAt(*there, "/title"); });
    // Two steps in a row with different statuses: /r302 leads to /r308, and that to /title.
    server.Redirect("/r302", 302, [self] { return PathAt(*self, "/r308"); });
    server.Redirect("/r308", 308, [self] { return PathAt(*self, "/title"); });
    // Relative locations are resolved against the address that answered.
    server.Redirect("/relative", 301, [] { return std::string("/title"); });
    // Resolved against /dir/sub/, the two ".." lead to the root, giving /title with its query
    // kept.
    server.Redirect("/dir/sub/dots", 302, [] { return std::string("../../title?from=dots"); });
    // A bare name replaces the last part of the path: /dir/same-folder leads to /dir/relative,
    // which leads to /title. Resolved against the root it would reach /relative instead.
    server.Redirect("/dir/same-folder", 308, [] { return std::string("relative"); });
    server.Redirect("/dir/relative", 301, [] { return std::string("/title"); });
    // A location that starts with "//" names host and port but takes its scheme from the address
    // that answered, so it works over HTTP and HTTPS alike.
    server.Redirect("/no-scheme", 301,
                    [self] { return "//127.0.0.1:" + std::to_string(self->Port()) + "/title"; });
    server.Redirect("/relative-loop", 302, [] { return std::string("relative-loop"); });
    // A scheme other than HTTP and HTTPS, to see that the client does not follow a redirection
    // anywhere it is sent.
    server.Redirect("/other-scheme", 301, [] { return std::string("ftp://127.0.0.1/title"); });
    // Three redirections in all: /relative-chain/3 to /relative-chain/2, then /relative, then
    // /title.
    server.Redirect("/relative-chain/3", 302, [] { return std::string("2"); });
    server.Redirect("/relative-chain/2", 302, [] { return std::string("/relative"); });
    server.Page("/r301-without-location", 301, "");
    server.Redirect("/r303", 303, [self] { return PathAt(*self, "/title"); });
    server.Redirect("/r307", 307, [self] { return PathAt(*self, "/title"); });
    server.Redirect("/loop", 302, [self] { return PathAt(*self, "/loop"); });
    // /chain/N redirects N times before the page "Chain end".
    server.Raw().Get(R"(/chain/(\d+))", [self](const httplib::Request& req, httplib::Response& res) {
        // The pattern lets through digits alone, so stoi gets a number; it must fit an int.
        // /chain/2 goes to /chain/1 and /chain/0, two redirections before the page.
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
    // The title is complete but "</head>" never comes, so a client that waits for the end of the
    // head has to read on through 5 MiB of spaces.
    server.Page("/head-over-cap", 200,
                "<html><head><title>Endless head</title>" + std::string(5 * 1024 * 1024, ' '));
    // Only the head is downloaded: a body that never ends does not matter.
    server.Get("/endless-body", [self](const httplib::Request&, httplib::Response& res) {
        // httplib calls the provider again and again with the number of bytes sent so far: offset
        // 0 gets the head, later calls 64 KiB of filler each.
        res.set_chunked_content_provider("text/html", [self](size_t offset, httplib::DataSink& sink) {
            static const std::string head = "<html><head><title>Endless body</title></head><body>";
            static const std::string filler(64 * 1024, 'x');
            // Returning false ends the answer. Without this a client that keeps reading would hold
            // the handler for ever and the server could not stop.
            if (self->Stopping())
                return false;
            const std::string& chunk = offset == 0 ? head : filler;
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Page("/under-cap", 200, LargePage("Large page", 3 * 1024 * 1024));
}

} // namespace pindlo::test
