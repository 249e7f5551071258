/*
 * Builds a synthetic news page by appending markup to one string: a head and a navigation list
 * once, then whole articles until the size asked for is reached, then a fixed footer.
 * RealisticPage owns the string and the generator, and lends both to a Writer whose larger pieces
 * are put together from its smaller ones. All choices draw from that one generator in the order
 * the code runs, so adding, removing or moving a single draw changes everything after it. Each
 * draw stands in its own statement, which keeps that order the same under every compiler.
 */
#include "RealisticPage.h"

#include <array>
#include <string_view>

namespace pindlo::bench {

namespace {

// A tiny generator of our own: std distributions differ between standard libraries.
class Random {
public:
    // The multiplication wraps at 32 bits and spreads neighbouring seeds apart. The added 1 makes
    // seed 0 start from state 1; a state of 0 would stay 0 through every shift and xor.
    explicit Random(std::uint32_t seed) : pState(seed * 2654435761u + 1) {}
    // One xorshift step, with the new state as the result. From state 1 the three lines give 8193,
    // 8193 and 270369. The type must stay 32 bits wide and unsigned, or the sequence changes.
    std::uint32_t Next() {
        pState ^= pState << 13;
        pState ^= pState >> 17;
        pState ^= pState << 5;
        return pState;
    }
    // Gives 0 to n - 1; n must not be 0, as the remainder would be undefined.
    std::size_t Below(std::size_t n) { return Next() % n; }
    template <typename T, std::size_t N> T Pick(const std::array<T, N>& items) { return items[Below(N)]; }

private:
    std::uint32_t pState;
};

// Words with accents, dashes and curly quotes take several bytes in UTF-8, so bytes and characters
// do not match. The count must follow the list: missing entries would become empty words without
// an error. No entry has a straight quote, which would end an attribute early.
constexpr std::array<std::string_view, 48> kWords{
    "the",     "of",       "and",     "link",    "page",     "news",       "world",   "report",
    "market",  "city",     "people",  "year",    "time",     "government", "company", "new",
    "after",   "first",    "could",   "between", "during",   "without",    "where",   "because",
    "café",    "naïve",    "Zürich",  "søster",  "années",   "señor",      "Ærø",     "fiancée",
    "—",       "“quoted”", "it’s",    "data",    "science",  "football",   "weather", "travel",
    "economy", "culture",  "opinion", "video",   "analysis", "politics",   "health",  "tech"};

// Named, decimal and hexadecimal forms, so that each way of writing a reference occurs.
constexpr std::array<std::string_view, 10> kReferences{"&amp;",  "&nbsp;", "&eacute;", "&#8217;", "&#x2014;",
                                                       "&quot;", "&copy;", "&hellip;", "&lt;",    "&raquo;"};

constexpr std::array<std::string_view, 12> kClasses{
    "container", "row",   "col-md-8", "article__body", "nav-item",     "btn btn-primary",
    "sr-only",   "media", "card",     "js-track",      "footer-links", "headline"};

// Holds references to a string and a generator owned by the caller; both must outlive it.
class Writer {
public:
    Writer(std::string& out, Random& random) : pOut(out), pRandom(random) {}

    // Separators go between words only, about one in twelve a line break, and about one word in 25
    // is a character reference. As titles and attribute values are filled from here too, they can
    // also hold line breaks and references.
    void Words(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                pOut += pRandom.Below(12) == 0 ? "\n" : " ";
            }
            if (pRandom.Below(25) == 0) {
                pOut += pRandom.Pick(kReferences);
            } else {
                pOut += pRandom.Pick(kWords);
            }
        }
    }

    void Url() {
        pOut += "https://www.example.com/";
        // Only "the" itself passes this test, so about one address in 48 says "section".
        pOut += pRandom.Pick(kWords).substr(0, 3) == "the" ? "section" : "articles";
        pOut += "/";
        pOut += std::to_string(pRandom.Next() % 100000);
        pOut += "-";
        pOut += pRandom.Pick(kWords);
        pOut += ".html?utm_source=feed&amp;ref=";
        pOut += std::to_string(pRandom.Below(1000));
    }

    // Uses double-quoted, unquoted and single-quoted values in one tag, so that a tokenizer goes
    // through all three.
    void Anchor() {
        pOut += "<a href=\"";
        Url();
        pOut += "\" class=\"";
        pOut += pRandom.Pick(kClasses);
        pOut += "\" data-track-id=";
        pOut += std::to_string(pRandom.Below(100000));
        pOut += " title='";
        Words(3);
        pOut += "'>";
        Words(1 + pRandom.Below(5));
        pOut += "</a>";
    }

    void Paragraph() {
        pOut += "<p class=\"";
        pOut += pRandom.Pick(kClasses);
        pOut += "\">";
        // Two to five parts of 8 to 37 words each; about three in four are followed by a link,
        // emphasis or strong text.
        const std::size_t parts = 2 + pRandom.Below(4);
        for (std::size_t i = 0; i < parts; ++i) {
            Words(8 + pRandom.Below(30));
            pOut += " ";
            switch (pRandom.Below(4)) {
            case 0:
                Anchor();
                break;
            case 1:
                pOut += "<em>";
                Words(2);
                pOut += "</em>";
                break;
            case 2:
                pOut += "<strong>";
                Words(3);
                pOut += "</strong>";
                break;
            default:
                break;
            }
            pOut += " ";
        }
        pOut += "</p>\n";
    }

    void Navigation() {
        pOut += "<nav class=\"nav\" aria-label=\"Main\">\n<ul>\n";
        for (std::size_t i = 0; i < 8; ++i) {
            pOut += "  <li class=\"nav-item\">";
            Anchor();
            pOut += "</li>\n";
        }
        pOut += "</ul>\n</nav>\n";
    }

    void Figure() {
        pOut += "<figure><img src=\"https://cdn.example.com/img/";
        pOut += std::to_string(pRandom.Next() % 1000000);
        pOut += ".jpg\" alt=\"";
        Words(4);
        pOut += "\" width=\"640\" height=\"360\" loading=\"lazy\" decoding=async>";
        pOut += "<figcaption>";
        Words(6);
        pOut += "</figcaption></figure>\n";
    }

    void Table() {
        pOut += "<table class=\"data\">\n<tr><th>Name</th><th>Value</th><th>Change</th></tr>\n";
        for (std::size_t row = 0; row < 4; ++row) {
            pOut += "<tr><td>";
            Words(2);
            pOut += "</td><td align=right>";
            pOut += std::to_string(pRandom.Below(10000));
            pOut += "</td><td class=\"";
            // Drawn apart from the number below, so the class says nothing about the value.
            pOut += pRandom.Below(2) ? "up" : "down";
            pOut += "\">";
            pOut += std::to_string(pRandom.Below(100));
            pOut += ",";
            pOut += std::to_string(pRandom.Below(10));
            pOut += "&nbsp;%</td></tr>\n";
        }
        pOut += "</table>\n";
    }

    // The script holds a bare "<", "&&" and both kinds of quotes, which must be read as script
    // text and not as markup.
    void InlineScript() {
        pOut += "<script type=\"text/javascript\">\n"
                "  window.dataLayer = window.dataLayer || [];\n"
                "  function track(e) { if (e && e.id < 100 && e.kind !== \"x\") { dataLayer.push({'event': "
                "e.id}); } }\n"
                "  document.addEventListener('DOMContentLoaded', function () { track({id: ";
        pOut += std::to_string(pRandom.Below(100));
        pOut += "}); });\n</script>\n";
    }

    void Article() {
        pOut += "<!-- article ";
        pOut += std::to_string(pRandom.Below(100000));
        pOut += " -->\n<article class=\"";
        pOut += pRandom.Pick(kClasses);
        pOut += "\" id=\"a";
        pOut += std::to_string(pRandom.Below(100000));
        pOut += "\">\n<h2><a href=\"";
        Url();
        pOut += "\">";
        Words(6 + pRandom.Below(6));
        pOut += "</a></h2>\n";
        // Two to six paragraphs, each with a three in eight chance of a figure, table or script
        // after it.
        const std::size_t paragraphs = 2 + pRandom.Below(5);
        for (std::size_t i = 0; i < paragraphs; ++i) {
            Paragraph();
            switch (pRandom.Below(8)) {
            case 0:
                Figure();
                break;
            case 1:
                Table();
                break;
            case 2:
                InlineScript();
                break;
            default:
                break;
            }
        }
        pOut += "</article>\n";
    }

    // The counts are fixed, so the head has much the same length whatever page size is asked for,
    // and makes up most of a small page.
    void Head() {
        pOut += "<!DOCTYPE html>\n<html lang=\"en\" class=\"no-js\">\n<head>\n"
                "<meta charset=\"utf-8\">\n"
                "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                "<title>";
        Words(7);
        pOut += " &ndash; Example News</title>\n";
        for (std::size_t i = 0; i < 24; ++i) {
            pOut += "<meta property=\"og:";
            pOut += pRandom.Pick(kWords);
            pOut += "\" content=\"";
            Words(5);
            pOut += "\">\n";
        }
        for (std::size_t i = 0; i < 12; ++i) {
            pOut += "<link rel=\"preload\" as=\"script\" href=\"https://static.example.com/js/chunk-";
            pOut += std::to_string(pRandom.Next() % 100000);
            pOut += ".js\" crossorigin>\n";
        }
        // The style text has a ">" and quotes outside any tag.
        pOut += "<style>\nbody{margin:0;font-family:sans-serif}.nav>li{display:inline-block}"
                ".headline a[href^=\"https\"]:after{content:\"\\2192\"}\n</style>\n";
        for (std::size_t i = 0; i < 4; ++i) {
            InlineScript();
        }
        pOut += "</head>\n<body class=\"home page-template\">\n";
    }

private:
    std::string& pOut;
    Random& pRandom;
};

} // namespace

// The result is at least `bytes` long and usually longer, since an article is never cut; even for
// 0 it holds the head, navigation and footer. A caller that needs an exact length must cut it.
std::string RealisticPage(std::size_t bytes, std::uint32_t seed) {
    static constexpr std::string_view kEnd =
        "<footer><p>&copy; Example News</p></footer>\n</body>\n</html>\n";
    std::string page;
    // Leaves some room for the last article to run over; a longer one just makes the string grow,
    // which the Writer's reference to it survives.
    page.reserve(bytes + 4096);
    Random random(seed);
    Writer writer(page, random);
    writer.Head();
    writer.Navigation();
    // Counts the footer in advance, so that no further article is added once page and footer
    // together reach the size.
    while (page.size() + kEnd.size() < bytes) {
        writer.Article();
    }
    page += kEnd;
    return page;
}

} // namespace pindlo::bench
