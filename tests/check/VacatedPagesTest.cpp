// Parked, for-sale and vanished pages, served from 127.0.0.1 in the shapes the web gives them,
// each come to Changed with its reason; the real pages that look like them stay OK.

#include "LinkChecker.h"

#include "CheckAll.h"
#include "TestServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace pindlo;
using namespace pindlo::test;

namespace {

// The name the pages call their domain by: the host the test server answers on.
const std::string kHost = "127.0.0.1";

// A page as sites write one: doctype, a head with the usual metas, a stylesheet and a script, the body.
std::string Page(const std::string& language, const std::string& title, const std::string& body,
                 const std::string& description = {}) {
    return "<!DOCTYPE html>\n<html lang=\"" + language +
           "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n" +
           (description.empty() ? "" : "<meta name=\"description\" content=\"" + description + "\">\n") +
           "<title>" + title +
           "</title>\n<link rel=\"stylesheet\" href=\"/assets/site.css\">\n"
           "<script>window.dataLayer = window.dataLayer || []; function gtag(){dataLayer.push(arguments);}"
           "</script>\n</head>\n<body>\n" +
           body + "\n<footer><p>&copy; 2024</p></footer>\n</body>\n</html>\n";
}

// A marketplace's lander: the name large, the price, a form to make an offer.
std::string ForSaleLander(const std::string& language, const std::string& title, const std::string& headline,
                          const std::string& button) {
    return Page(language, title,
                "<div class=\"lander\"><header><a href=\"/\" class=\"logo\">DomainMarket</a></header>\n"
                "<main><h1>" +
                    kHost + "</h1>\n<h2>" + headline +
                    "</h2>\n<p class=\"price\">EUR 2,450</p>\n"
                    "<form method=\"post\" action=\"/offer\"><input name=\"amount\" type=\"number\">"
                    "<button type=\"submit\">" +
                    button +
                    "</button></form>\n<ul class=\"trust\"><li>Buyer protection</li><li>Fast transfer</li>"
                    "<li>Secure payments</li></ul></main></div>");
}

// A parking service's page of advertising links.
std::string SponsoredListings(const std::string& language, const std::string& heading,
                              const std::string& disclaimer, const std::string& description) {
    std::string links;
    for (const char* topic :
         {"Cheap Flights", "Car Insurance", "Online Degree", "Credit Cards", "Web Hosting"})
        links += "<li><a href=\"/?q=" + std::string(topic) + "\">" + topic + "</a></li>\n";
    return Page(language, kHost,
                "<div id=\"container\"><h1>" + kHost + "</h1>\n<h2>" + heading +
                    "</h2>\n<ul class=\"links\">\n" + links + "</ul>\n<p class=\"disclaimer\">" + disclaimer +
                    "</p></div>",
                description);
}

// A long real page: an article or a product page that happens to use the words.
std::string Article(const std::string& title, const std::string& quote) {
    std::string paragraphs;
    for (int i = 0; i < 12; ++i) {
        paragraphs +=
            "<p>When a name lapses or its owner has no site for it yet, the registrar or a parking "
            "service shows a page of its own in its place. Owners who hope to sell such a name often "
            "leave a short notice on it, and visitors who follow an old bookmark land there instead of "
            "the page they saved. Paragraph " +
            std::to_string(i) + " goes on about this at some length.</p>\n";
        if (i == 2)
            paragraphs += "<blockquote>" + quote + "</blockquote>\n";
    }
    return Page("en", title,
                "<nav><a href=\"/\">Home</a> <a href=\"/blog/\">Blog</a> <a href=\"/about\">About</a></nav>\n"
                "<article><h1>" +
                    title + "</h1>\n" + paragraphs + "</article>");
}

struct Case {
    const char* name;
    const char* path;
    Verdict verdict;
    const char* reasonHolds; // a part of the reason, "" for any
};

TEST(VacatedPages, EachGenreIsChangedAndRealPagesStayOk) {
    TestServer server;
    // For sale, by title and by a lander's words, in the languages such pages come in.
    server.Page("/sale/en", 200,
                ForSaleLander("en", kHost + " is for sale | DomainMarket", "The owner has listed this name",
                              "Make an offer"));
    server.Page("/sale/de", 200,
                ForSaleLander("de", kHost, "Diese Domain steht zum Verkauf!", "Jetzt kaufen"));
    server.Page(
        "/sale/fr", 200,
        ForSaleLander("fr", kHost + " - Nom de domaine", "Ce nom de domaine est à vendre", "Acheter"));
    server.Page("/sale/es", 200,
                ForSaleLander("es", "Este dominio está en venta", "Haga una oferta", "Comprar"));
    server.Page("/sale/it", 200, ForSaleLander("it", kHost, "Questo dominio è in vendita", "Fai un'offerta"));
    server.Page("/sale/nl", 200, ForSaleLander("nl", kHost, "Deze domeinnaam is te koop", "Doe een bod"));
    server.Page("/sale/da", 200, ForSaleLander("da", kHost + " er til salg", "Giv et bud", "Køb nu"));
    server.Page("/sale/pt", 200, ForSaleLander("pt", kHost, "Este domínio está à venda", "Fazer oferta"));
    server.Page("/sale/pl", 200, ForSaleLander("pl", kHost, "Ta domena jest na sprzedaż", "Kup teraz"));
    server.Page("/", 200, ForSaleLander("en", kHost, "This domain may be for sale", "Inquire now"));
    // Registrars' and hosts' placeholders.
    server.Page("/placeholder/en", 200,
                Page("en", kHost,
                     "<div class=\"parked\"><h1>" + kHost +
                         "</h1>\n<p>This domain is parked free, courtesy of Example Registrar.</p>\n"
                         "<p><a href=\"/signup\">Get your own domain name</a></p></div>"));
    server.Page(
        "/placeholder/de", 200,
        Page("de", "Hier entsteht eine neue Internetpräsenz",
             "<div class=\"box\"><h1>Hier entsteht eine neue Internetpräsenz</h1><p>Diese Seite wird von "
             "Example Hosting bereitgestellt.</p></div>"));
    // Sponsored listings.
    server.Page(
        "/listings/en", 200,
        SponsoredListings("en", "Related Searches",
                          "Disclaimer: the domain owner and the parking service maintain no relationship "
                          "with third party advertisers.",
                          kHost + " is your first and best source for all of the information you're "
                                  "looking for."));
    server.Page("/listings/de", 200,
                SponsoredListings("de", "Ähnliche Suchanfragen",
                                  "Diese Seite wird vom Domaininhaber betrieben.", "Alles über " + kHost));
    // Vanished: sent on to an error page, a search page or the site's missing-page page.
    server.Redirect("/shop/item-14.aspx", 302,
                    [] { return std::string("/404.html?aspxerrorpath=/shop/item-14.aspx"); });
    server.Page("/404.html", 200, Page("en", "Example Shop", "<h1>We could not find that page.</h1>"));
    server.Redirect("/news/2019/old-story", 302, [] { return std::string("/search?q=old+story"); });
    server.Page(
        "/search", 200,
        Page("en", "Search results – Example News",
             "<form action=\"/search\"><input name=\"q\" value=\"old story\"></form><p>2 results</p>"));
    server.Redirect("/blog/lost-post", 301, [] { return std::string("/errors/not-found"); });
    server.Page("/errors/not-found", 200, Page("en", "Oops!", "<h1>Nothing here</h1>"));
    server.Page("/docs/removed", 200,
                Page("en", "Page not found – Example Docs", "<h1>Page not found</h1><p>Try the search.</p>"));
    server.Page("/de/alt", 200, Page("de", "Seite nicht gefunden | Beispiel GmbH", "<h1>Fehler 404</h1>"));
    // Real pages that look like them.
    server.Page(
        "/bikes/road-bike", 200,
        Page("en", "Vintage road bike for sale – Bob's Bikes",
             "<h1>Vintage road bike for sale</h1><p>Steel frame, 1984, new tyres. Buy this bike today: "
             "EUR 450.</p><h2>Related searches</h2><ul><li>road bikes</li><li>bike parts</li></ul>"));
    server.Page("/blog/domain-parking", 200,
                Article("What is domain parking? How parked domains make money",
                        "This domain is for sale! Buy this domain today. Related searches: hosting."));
    server.Start();
    // A search engine: its front page and a saved search.
    TestServer engine;
    const std::string searchForm = "<form action=\"/search\" role=\"search\"><input name=\"q\" autofocus>"
                                   "<button>Search</button></form>";
    engine.Page("/", 200, Page("en", "Example Search", searchForm + "<p>Search the web privately.</p>"));
    engine.Page("/search", 200,
                Page("en", "pindlo – Example Search", searchForm + "<ol><li>Result</li></ol>"));
    engine.Start();

    const Case cases[] = {
        {"for sale, by its title", "/sale/en", Verdict::Changed, "is for sale"},
        {"for sale, German lander", "/sale/de", Verdict::Changed, "diese domain steht zum verkauf"},
        {"for sale, French lander", "/sale/fr", Verdict::Changed, "ce nom de domaine est à vendre"},
        {"for sale, Spanish title", "/sale/es", Verdict::Changed, "Este dominio"},
        {"for sale, Italian lander", "/sale/it", Verdict::Changed, "questo dominio è in vendita"},
        {"for sale, Dutch lander", "/sale/nl", Verdict::Changed, "deze domeinnaam is te koop"},
        {"for sale, Danish title", "/sale/da", Verdict::Changed, "er til salg"},
        {"for sale, Portuguese lander", "/sale/pt", Verdict::Changed, "este domínio está à venda"},
        {"for sale, Polish lander", "/sale/pl", Verdict::Changed, "ta domena jest na sprzedaż"},
        {"a link to the front page", "/", Verdict::Changed, "this domain may be for sale"},
        {"a registrar's placeholder", "/placeholder/en", Verdict::Changed, "parked"},
        {"a host's placeholder", "/placeholder/de", Verdict::Changed, "Internetpräsenz"},
        {"sponsored listings", "/listings/en", Verdict::Changed, "related searches"},
        {"sponsored listings, German", "/listings/de", Verdict::Changed, "ähnliche suchanfragen"},
        {"sent to an error page", "/shop/item-14.aspx", Verdict::Changed, "aspxerrorpath"},
        {"sent to a search page", "/news/2019/old-story", Verdict::Changed, "/search?q="},
        {"sent to a missing-page page", "/blog/lost-post", Verdict::Changed, "/errors/not-found"},
        {"a missing page served with 200", "/docs/removed", Verdict::Changed, "Page not found"},
        {"a missing page served with 200, German", "/de/alt", Verdict::Changed, "Seite nicht gefunden"},
        {"a shop's page saying for sale", "/bikes/road-bike", Verdict::Ok, ""},
        {"a blog post about domain parking", "/blog/domain-parking", Verdict::Ok, ""},
        {"a search engine's front page", "engine:/", Verdict::Ok, ""},
        {"a saved search", "engine:/search?q=pindlo", Verdict::Ok, ""},
    };
    // "engine:" paths are the search engine's.
    const auto address = [&](const std::string& path) {
        return path.starts_with("engine:") ? engine.Url(path.substr(7)) : server.Url(path);
    };
    QStringList addresses;
    for (const Case& c : cases)
        addresses.append(address(c.path));
    const std::map<QString, CheckTrace> traces = CheckAll(addresses);
    for (const Case& c : cases) {
        const Judgement judgement = Judge(traces.at(address(c.path)));
        EXPECT_EQ(VerdictKey(judgement.verdict), VerdictKey(c.verdict))
            << c.name << ": " << judgement.reason.toStdString();
        EXPECT_TRUE(judgement.reason.contains(QString::fromUtf8(c.reasonHolds)))
            << c.name << ": " << judgement.reason.toStdString();
    }
}

// A parked domain that sends every address to one lander on another host: "localhost", the same
// machine under another name. The lander also holds a page that moved there.
struct ParkedDomain {
    TestServer lander;
    TestServer parked;
    std::string landerAt;

    ParkedDomain() {
        lander.Page("/", 200,
                    Page("en", "localhost", "<div id=\"app\"></div><script src=\"/lander.js\"></script>"));
        lander.Page("/docs/page", 200, Page("en", "Docs", "<h1>Docs</h1><p>The page, at its new home.</p>"));
        lander.Start();
        landerAt = "http://localhost:" + std::to_string(lander.Port());
        parked.Raw().Get(R"(/.*)", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", landerAt + "/?domain=" + kHost);
        });
        parked.Start();
    }
};

// A parked domain sends every address to one lander; a renamed site keeps its paths.
TEST(VacatedPages, ADomainThatSendsEveryAddressToOneLanderIsChanged) {
    ParkedDomain domain;
    const std::string& landerAt = domain.landerAt;
    TestServer renamed;
    renamed.Raw().Get(R"(/.*)", [&landerAt](const httplib::Request& req, httplib::Response& res) {
        res.status = 301;
        res.set_header("Location", landerAt + req.path);
    });
    renamed.Start();

    const QString parkedPage = domain.parked.Url("/2019/05/a-post.html");
    const QString renamedPage = renamed.Url("/docs/page");
    const std::map<QString, CheckTrace> traces = CheckAll({parkedPage, renamedPage});
    const Judgement sent = Judge(traces.at(parkedPage));
    EXPECT_EQ(VerdictKey(sent.verdict), VerdictKey(Verdict::Changed)) << sent.reason.toStdString();
    EXPECT_TRUE(sent.reason.contains(u"?domain="_qs)) << sent.reason.toStdString();
    const Judgement moved = Judge(traces.at(renamedPage));
    EXPECT_EQ(VerdictKey(moved.verdict), VerdictKey(Verdict::Moved)) << moved.reason.toStdString();
}

// The probes of a parked domain and of its lander wait for their hosts' turns like any request;
// that wait is the check's own and must not use up the page's time: with a spacing longer than
// the page's limit, the page still waits for both probes and is caught.
TEST(VacatedPages, APageWaitsForItsProbesTurnWithoutLosingItsTime) {
    ParkedDomain domain;

    CheckSettings settings = Quick();
    settings.perHost = 1;
    settings.spacingMs = 2500;
    settings.linkLimitMs = 2000;
    const QString page = domain.parked.Url("/2019/05/a-post.html");
    const std::map<QString, CheckTrace> traces = CheckAll({page}, settings);
    const Judgement sent = Judge(traces.at(page));
    EXPECT_EQ(VerdictKey(sent.verdict), VerdictKey(Verdict::Changed)) << sent.reason.toStdString();
}

} // namespace
