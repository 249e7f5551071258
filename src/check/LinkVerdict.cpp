// Longer than most: most of it is data, the tables of what parked and vanished pages say in ten languages.

#include "LinkVerdict.h"

#include "Tekster.h"

#include "TextRules.h"
#include "cHtml.h"
#include "cHtmlTag.h"
#include "cHtmlTekst.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <span>

namespace pindlo {

// Turns the trace of one checked address into a verdict and a reason the user can read. Judge
// walks kRules from the top and stops at the first rule whose test holds, so a test may count on
// those above it having failed. Its reason function runs right after on the same trace and may
// rely on what the test made sure of. The tests on page text match fixed tables of phrases
// literally, which works because titles and words are first brought to one form by Folded. kNames
// ties verdicts to their keys and names, in both directions, for reports and the user.
QString WaitText(qint64 seconds) {
    constexpr qint64 kMinute = 60;
    constexpr qint64 kHour = 60 * kMinute;
    constexpr qint64 kDay = 24 * kHour;
    // Two full minutes are needed before minutes are used, so 119 stays "119 s" and 120 becomes "2
    // min".
    if (seconds < 2 * kMinute)
        return QString::number(seconds) + u" s";
    if (seconds < kHour)
        return QString::number((seconds + kMinute / 2) / kMinute) + u" min";
    // Adding half a unit before the integer division rounds to the nearest: 5400 s gives (5400 +
    // 1800) / 3600 = 2, "2 h". The unit is chosen before rounding, so 3599 s reads "60 min".
    if (seconds < kDay)
        return QString::number((seconds + kHour / 2) / kHour) + u" h";
    return QString::number((seconds + kDay / 2) / kDay) + u" d";
}

namespace {

bool IsSuccess(long status) {
    return status >= 200 && status < 300;
}

// The redirections that HTTP defines as permanent. The temporary ones, such as 302 and 307, fail
// here and keep a link from counting as moved.
bool IsPermanent(long status) {
    return status == 301 || status == 308;
}

// The address with a final slash of its path dropped: "/a/" and "/a" name the same page.
QString WithoutFinalSlash(const QString& address) {
    QUrl url(address);
    QString path = url.path();
    // Several final slashes go too, and the root path "/" becomes empty, so a bare host with and
    // without its slash compare equal.
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path);
    // Full encoding gives one spelling to compare: a letter written raw and the same letter
    // percent-encoded come out alike.
    return url.toString(QUrl::FullyEncoded);
}

// A query makes it another page: "/?id=7" may name an article, so it does not count as the front
// page.
bool IsFrontPage(const QString& address) {
    const QUrl url(address);
    return (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery();
}

bool OnlySlashRedirections(const CheckTrace& trace) {
    // Starts at the second address and compares neighbours. A chain of one address has no pair to
    // fail on and gives true, which is how a page without redirections reaches Ok.
    for (qsizetype i = 1; i < trace.chain.size(); ++i) {
        if (WithoutFinalSlash(trace.chain[i - 1]) != WithoutFinalSlash(trace.chain[i]))
            return false;
    }
    return true;
}

// Also true when nothing was redirected. AtTheAddress stands above the rules that use this, and
// takes that case first.
bool AllPermanent(const CheckTrace& trace) {
    return std::all_of(trace.redirections.begin(), trace.redirections.end(), IsPermanent);
}

// The common ground of the rules on page content: a finished transfer with a 2xx status. It does
// not ask about the name lookup or the network, since NoAnswer stands higher in kRules and has
// taken those cases.
bool Arrived(const CheckTrace& trace) {
    return trace.transferCode == 0 && !trace.tooManyRedirections && !trace.redirectionLoop &&
           IsSuccess(trace.status);
}

QString Status(const CheckTrace& trace) {
    return QString::number(trace.status);
}

// Groups libcurl's codes by what the user can make of them. AnswerText calls it only for a code
// other than 0.
QString NoAnswerReason(int code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return Tekster::kCheckFailureTimeout();
    case CURLE_COULDNT_CONNECT:
        return Tekster::kCheckFailureRefused();
    // Here the connection was made, but the exchange over it failed, ended early or brought no
    // reply.
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return Tekster::kCheckFailureBroken();
    // Trouble with the secure connection on either side: the last of these codes is about reading
    // the local certificate file, not about the host.
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return Tekster::kCheckFailureSecure();
    default:
        // The number itself is shown, so a rarer failure can still be looked up.
        return Tekster::ReplaceAll(Tekster::kCheckFailureOther(), u"^", QString::number(code));
    }
}

// What parked domains, registrars' placeholders and domains for sale say of themselves, in
// the languages most met on such pages; "^" stands for the domain's own name. A phrase counts in
// the page's title, or in the words of a page as short as such pages are, whose title is none
// or names the domain (a lander's); sponsored listings only in the words, never in a title.
enum class Genre { ForSale, Placeholder, Sponsored };

// One entry of the phrase table. The genre decides where the phrase may count, and only Sponsored
// is treated differently from the others.
struct ParkingPhrase {
    Genre genre;
    const char16_t* words; // lower case, one space between words
};

// Phrases must be written as Folded leaves text, or they never match: lower case, plain
// apostrophes, single spaces. Punctuation is kept by Folded and so belongs in the phrase, as in
// "parked free, courtesy of". The order matters when a page holds several: the first in the table
// is the one quoted in the reason.
constexpr ParkingPhrase kParkingPhrases[] = {
    // For sale, by its owner or a marketplace.
    {Genre::ForSale, u"this domain is for sale"},
    {Genre::ForSale, u"this domain name is for sale"},
    {Genre::ForSale, u"domain name ^ is for sale"},
    {Genre::ForSale, u"^ is for sale"},
    {Genre::ForSale, u"this domain may be for sale"},
    {Genre::ForSale, u"this website is for sale"},
    {Genre::ForSale, u"buy this domain"},
    {Genre::ForSale, u"make an offer on this domain"},
    {Genre::ForSale, u"inquire about this domain"},
    {Genre::ForSale, u"the owner of this domain has put it up for sale"},
    {Genre::ForSale, u"diese domain steht zum verkauf"},
    {Genre::ForSale, u"^ steht zum verkauf"},
    {Genre::ForSale, u"diese domain kaufen"},
    {Genre::ForSale, u"diese domain ist zu verkaufen"},
    {Genre::ForSale, u"diese domain könnte zum verkauf stehen"},
    {Genre::ForSale, u"ce domaine est à vendre"},
    {Genre::ForSale, u"ce nom de domaine est à vendre"},
    {Genre::ForSale, u"^ est à vendre"},
    {Genre::ForSale, u"acheter ce domaine"},
    {Genre::ForSale, u"achetez ce domaine"},
    {Genre::ForSale, u"este dominio está en venta"},
    {Genre::ForSale, u"este dominio está a la venta"},
    {Genre::ForSale, u"este dominio se vende"},
    {Genre::ForSale, u"este dominio puede estar en venta"},
    {Genre::ForSale, u"^ está en venta"},
    {Genre::ForSale, u"comprar este dominio"},
    {Genre::ForSale, u"compra este dominio"},
    {Genre::ForSale, u"questo dominio è in vendita"},
    {Genre::ForSale, u"questo dominio potrebbe essere in vendita"},
    {Genre::ForSale, u"^ è in vendita"},
    {Genre::ForSale, u"acquista questo dominio"},
    {Genre::ForSale, u"dit domein is te koop"},
    {Genre::ForSale, u"deze domeinnaam is te koop"},
    {Genre::ForSale, u"^ is te koop"},
    {Genre::ForSale, u"koop dit domein"},
    {Genre::ForSale, u"koop deze domeinnaam"},
    {Genre::ForSale, u"dette domæne er til salg"},
    {Genre::ForSale, u"domænet er til salg"},
    {Genre::ForSale, u"domænenavnet er til salg"},
    {Genre::ForSale, u"^ er til salg"},
    {Genre::ForSale, u"køb dette domæne"},
    {Genre::ForSale, u"este domínio está à venda"},
    {Genre::ForSale, u"este domínio pode estar à venda"},
    {Genre::ForSale, u"^ está à venda"},
    {Genre::ForSale, u"compre este domínio"},
    {Genre::ForSale, u"ta domena jest na sprzedaż"},
    {Genre::ForSale, u"ta domena może być na sprzedaż"},
    {Genre::ForSale, u"^ jest na sprzedaż"},
    {Genre::ForSale, u"kup tę domenę"},
    {Genre::ForSale, u"denna domän är till salu"},
    {Genre::ForSale, u"^ är till salu"},
    {Genre::ForSale, u"dette domenet er til salgs"},
    {Genre::ForSale, u"tato doména je na prodej"},
    {Genre::ForSale, u"tämä verkkotunnus on myynnissä"},
    // A registrar's or a host's page on a name that has no site of its own (any more).
    {Genre::Placeholder, u"this domain is parked"},
    {Genre::Placeholder, u"^ is parked"},
    {Genre::Placeholder, u"parked free, courtesy of"},
    {Genre::Placeholder, u"future home of something quite cool"},
    {Genre::Placeholder, u"this domain has been registered"},
    {Genre::Placeholder, u"this domain is registered at"},
    {Genre::Placeholder, u"^ - registered at"},
    {Genre::Placeholder, u"parked domain name on"},
    {Genre::Placeholder, u"this domain has expired"},
    {Genre::Placeholder, u"this domain name has expired"},
    {Genre::Placeholder, u"diese domain ist geparkt"},
    {Genre::Placeholder, u"diese domain wurde registriert"},
    {Genre::Placeholder, u"diese domain ist reserviert"},
    {Genre::Placeholder, u"hier entsteht eine neue internetpräsenz"},
    {Genre::Placeholder, u"ce domaine est parqué"},
    {Genre::Placeholder, u"ce domaine a été enregistré"},
    {Genre::Placeholder, u"ce nom de domaine a été réservé"},
    {Genre::Placeholder, u"este dominio está aparcado"},
    {Genre::Placeholder, u"este dominio está estacionado"},
    {Genre::Placeholder, u"este dominio ha sido registrado"},
    {Genre::Placeholder, u"questo dominio è parcheggiato"},
    {Genre::Placeholder, u"questo dominio è stato registrato"},
    {Genre::Placeholder, u"dit domein is geparkeerd"},
    {Genre::Placeholder, u"deze domeinnaam is geparkeerd"},
    {Genre::Placeholder, u"deze domeinnaam is geregistreerd"},
    {Genre::Placeholder, u"dette domæne er parkeret"},
    {Genre::Placeholder, u"domænet er parkeret"},
    {Genre::Placeholder, u"dette domæne er registreret"},
    {Genre::Placeholder, u"este domínio está estacionado"},
    {Genre::Placeholder, u"este domínio foi registrado"},
    {Genre::Placeholder, u"ta domena jest zaparkowana"},
    {Genre::Placeholder, u"ta domena została zarejestrowana"},
    // A page of advertising links on a parked name.
    {Genre::Sponsored, u"related searches"},
    {Genre::Sponsored, u"sponsored listings"},
    {Genre::Sponsored, u"is your first and best source for"},
    {Genre::Sponsored, u"this webpage was generated by the domain owner"},
    {Genre::Sponsored, u"maintain no relationship with third party advertisers"},
    {Genre::Sponsored, u"ähnliche suchanfragen"},
    {Genre::Sponsored, u"verwandte suchanfragen"},
    {Genre::Sponsored, u"gesponserte links"},
    {Genre::Sponsored, u"recherches associées"},
    {Genre::Sponsored, u"liens sponsorisés"},
    {Genre::Sponsored, u"búsquedas relacionadas"},
    {Genre::Sponsored, u"enlaces patrocinados"},
    {Genre::Sponsored, u"ricerche correlate"},
    {Genre::Sponsored, u"link sponsorizzati"},
    {Genre::Sponsored, u"gerelateerde zoekopdrachten"},
    {Genre::Sponsored, u"gesponsorde links"},
    {Genre::Sponsored, u"relaterede søgninger"},
    {Genre::Sponsored, u"sponsorerede links"},
    {Genre::Sponsored, u"pesquisas relacionadas"},
    {Genre::Sponsored, u"links patrocinados"},
    {Genre::Sponsored, u"powiązane wyszukiwania"},
    {Genre::Sponsored, u"linki sponsorowane"},
};

// A lander says little; a page with more words than this is a page of its own, whatever it quotes.
constexpr qsizetype kMostLanderWords = 300;

// Titles of pages that say the page is not there, whole or as one part of a title
// ("Page not found – Example Shop"): lower case, without punctuation.
constexpr const char16_t* kNotFoundTitles[] = {
    u"404",
    u"404 not found",
    u"not found",
    u"page not found",
    u"404 page not found",
    u"page not found 404",
    u"error 404",
    u"404 error",
    u"error 404 not found",
    u"file not found",
    u"file or directory not found",
    u"the page you requested could not be found",
    u"seite nicht gefunden",
    u"fehler 404",
    u"die seite wurde nicht gefunden",
    u"seite wurde nicht gefunden",
    u"page introuvable",
    u"page non trouvée",
    u"erreur 404",
    u"página no encontrada",
    u"error 404 página no encontrada",
    u"pagina non trovata",
    u"errore 404",
    u"pagina niet gevonden",
    u"niet gevonden",
    u"siden blev ikke fundet",
    u"siden findes ikke",
    u"side ikke fundet",
    u"fejl 404",
    u"página não encontrada",
    u"erro 404",
    u"nie znaleziono strony",
    u"strona nie została znaleziona",
    u"błąd 404",
    u"sidan kunde inte hittas",
    u"sidan hittades inte",
};

// The last part of the paths, and the query keys, of the pages sites send a missing page to.
constexpr const char16_t* kErrorPathParts[] = {u"404",          u"410",       u"error",     u"errors",
                                               u"notfound",     u"not-found", u"not_found", u"page-not-found",
                                               u"pagenotfound", u"error404",  u"404error",  u"errorpage",
                                               u"error-page",   u"fehler",    u"erreur"};
// Keys are compared with the query's keys in lower case, so entries here must be lower case as
// well.
constexpr const char16_t* kErrorQueryKeys[] = {u"aspxerrorpath"};
// Entries are compared with whole path segments, so "search" fits "/search" and "/search.php" but
// not "/research".
constexpr const char16_t* kSearchPathParts[] = {u"search",   u"suche",  u"recherche",     u"buscar",
                                                u"busqueda", u"cerca",  u"ricerca",       u"zoeken",
                                                u"soeg",     u"søg",    u"sok",           u"sök",
                                                u"pesquisa", u"szukaj", u"searchresults", u"search-results"};
// Short keys like "s" mean many things on inner pages, so they count only where the path is empty:
// "/?s=lamp" is a search, "/shop?s=2" is not.
constexpr const char16_t* kSearchQueryKeys[] = {u"q", u"s", u"query", u"search", u"keyword", u"keywords"};

// Text as the phrases are written: lower case, typographic apostrophes plain, every run of
// blanks one space, none at the ends.
QString Folded(QStringView text) {
    QString folded;
    folded.reserve(text.size());
    bool blank = true; // no space at the start
    for (const QChar c : text) {
        // This covers line breaks, tabs and the no-break space, so a phrase is found however the
        // page has broken or spaced it.
        if (c.isSpace()) {
            if (!blank)
                folded += u' ';
            blank = true;
            continue;
        }
        blank = false;
        // Each character gives exactly one, so the result never outgrows the space reserved for
        // it.
        folded += c == QChar(0x2019) || c == QChar(0x2018) ? QChar(u'\'') : c.toLower();
    }
    // Runs are already a single space here, so at most one is left at the end.
    if (folded.endsWith(u' '))
        folded.chop(1);
    return folded;
}

QString HostOf(const QString& address) {
    QString host = QUrl(address).host().toLower();
    if (host.startsWith(u"www."))
        host.remove(0, 4);
    return host;
}

// The names a parked domain calls itself by: the link's host and the host the page came from.
QStringList OwnNames(const CheckTrace& t) {
    QStringList names{HostOf(t.address)};
    // The second name is added only when the page came from another host, so phrases are not tried
    // twice with the same name.
    if (const QString final = HostOf(t.FinalAddress()); final != names.first())
        names.append(final);
    // An empty name must not stay: any title contains the empty string, so LooksLikeALander would
    // accept every title, and "^ is for sale" would match without a name.
    names.removeAll(QString());
    return names;
}

// Whether `text` holds `words` where they begin and end on word boundaries.
bool HasWords(const QString& text, const QString& words) {
    // Goes on from the next character after a hit inside a longer word, since a later one may
    // stand free. "buy this domain" is not found in "buy this domains", where a letter follows,
    // but is found before a full stop or at the end of the text.
    for (qsizetype at = text.indexOf(words); at >= 0; at = text.indexOf(words, at + 1)) {
        const qsizetype end = at + words.size();
        const bool startsWord = at == 0 || !text[at - 1].isLetterOrNumber();
        const bool endsWord = end == text.size() || !text[end].isLetterOrNumber();
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The first phrase `text` holds, with the domain's name in place of "^"; "" when none.
QString ParkingPhraseIn(const QString& text, bool inTitle, const QStringList& names) {
    // The text must already be folded, since the comparison is exact. The phrase is returned
    // rather than a bool so that the reason can quote it.
    for (const ParkingPhrase& phrase : kParkingPhrases) {
        if (inTitle && phrase.genre == Genre::Sponsored)
            continue;
        const QString words = QString::fromUtf16(phrase.words);
        // Phrases without "^" are the same for all domains and need one search; they also work
        // when no name is known.
        if (!words.contains(u'^')) {
            if (HasWords(text, words))
                return words;
            continue;
        }
        // Tries the phrase with each name in turn, the link's own host first. With no names,
        // phrases holding "^" cannot match.
        for (const QString& name : names) {
            const QString named = Tekster::ReplaceAll(words, u"^", name);
            if (HasWords(text, named))
                return named;
        }
    }
    return {};
}

bool LooksLikeALander(const CheckTrace& t, const QStringList& names) {
    // The words have one space between them, so n words hold n - 1 spaces: 300 words count 299 and
    // pass, 301 words count 300 and are too many.
    if (t.words.count(u' ') >= kMostLanderWords)
        return false;
    // The names are in lower case, so the title is folded before it is searched for them. A page
    // with a title of its own, naming neither host, is left alone even if its text quotes a
    // parking phrase.
    const QString title = Folded(t.title);
    return title.isEmpty() || std::any_of(names.begin(), names.end(),
                                          [&title](const QString& name) { return title.contains(name); });
}

// The phrase of a parked domain that the page's words hold, on a page shaped as such pages are.
QString ParkingPhraseInWords(const CheckTrace& t) {
    // Both ParkedPage and its reason call this, so the phrase shown to the user is the very one
    // that decided the verdict.
    const QStringList names = OwnNames(t);
    return LooksLikeALander(t, names) ? ParkingPhraseIn(t.words, false, names) : QString();
}

bool IsNotFoundTitle(const QString& title) {
    // The parts of a title as sites join them: "Page not found | Example", "404 - Not Found".
    static const QRegularExpression kSeparators(u"\\s+-\\s+|[|–—·:»«]"_qs);
    for (const QString& part : title.split(kSeparators)) {
        // Punctuation becomes blanks and Folded then closes the gaps, so "Page not found (404)!"
        // turns into "page not found 404", as in the table.
        QString words;
        for (const QChar c : part)
            words += c.isLetterOrNumber() ? c : QChar(u' ');
        const QString folded = Folded(words);
        // A part must equal a known title in full. "How to fix a 404 error" holds one of them but
        // is an article about it, and does not match.
        if (std::any_of(std::begin(kNotFoundTitles), std::end(kNotFoundTitles),
                        [&folded](const char16_t* known) { return folded == QStringView(known); }))
            return true;
    }
    return false;
}

// Taking a span lets tables of different lengths share this one comparison. It is exact, so
// callers pass lower case.
bool IsOneOf(QStringView text, std::span<const char16_t* const> list) {
    return std::any_of(list.begin(), list.end(),
                       [text](const char16_t* item) { return text == QStringView(item); });
}

// Whether the address's path has a part (its name without the ending) of `parts`, or its query a key
// of `keys` (any path when `anyPath`, else only on the front page).
bool AddressHas(const QString& address, std::span<const char16_t* const> parts,
                std::span<const char16_t* const> keys, bool anyPath) {
    const QUrl url(address);
    // The path comes decoded from QUrl, so a percent-encoded "søg" is compared as the letters in
    // the table. Empty segments are skipped, which makes "/" count as no path at all.
    const QStringList segments = url.path().toLower().split(u'/', Qt::SkipEmptyParts);
    for (const QString& segment : segments) {
        // Cuts the ending at the last dot: "404.html" is compared as "404". A dot in first place
        // is no ending, so ".error" stays whole. Segments anywhere in the path count, not just the
        // last.
        if (IsOneOf(QStringView(segment).left(segment.lastIndexOf(u'.') > 0 ? segment.lastIndexOf(u'.')
                                                                            : segment.size()),
                    parts))
            return true;
    }
    // The anyPath switch concerns the query keys alone; path segments have been tried before it.
    // Without it, a key counts only when the path has no segments, so "/index.php?s=lamp" gives
    // false.
    if (!anyPath && !segments.isEmpty())
        return false;
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems();
    return std::any_of(items.begin(), items.end(),
                       [keys](const auto& item) { return IsOneOf(item.first.toLower(), keys); });
}

bool IsErrorAddress(const QString& address) {
    return AddressHas(address, kErrorPathParts, kErrorQueryKeys, true);
}

bool IsSearchAddress(const QString& address) {
    return AddressHas(address, kSearchPathParts, kSearchQueryKeys, false);
}

// The rules, the first that applies deciding.
bool NotFetched(const CheckTrace& t) {
    // Must be the first rule: an address never requested has no answer, and its status of 0 would
    // otherwise be read as an unclear one.
    return !t.fetched;
}
bool NoSuchName(const CheckTrace& t) {
    // Only the confirmed case is Dead. NoSuchNameAlone and LookupFailed fall through to NoAnswer
    // and become Unknown, as does a missing name while the network is down.
    return t.name == HostName::NoSuchName && !t.noNetwork;
}
bool ToldToComeBack(const CheckTrace& t) {
    // Stands above Gone and UnclearAnswer, so a host that asked for a long wait gives Unknown
    // whatever status came with it.
    return t.comeBackSeconds > 0;
}
bool Gone(const CheckTrace& t) {
    // The status is that of the last answer, so a link redirected to a missing page is gone too.
    // Other client errors, 403 for one, are left to UnclearAnswer.
    return t.transferCode == 0 && !t.noNetwork && (t.status == 404 || t.status == 410);
}
bool NoAnswer(const CheckTrace& t) {
    // Takes whatever ended without a usable answer, and every lookup result but Resolved. The
    // rules below can therefore count on a host that answered.
    return t.transferCode != 0 || t.tooManyRedirections || t.redirectionLoop || t.noNetwork ||
           t.name != HostName::Resolved;
}
bool UnclearAnswer(const CheckTrace& t) {
    // Gone has already taken 404 and 410, so this leaves statuses like 403, 429 or 500, which do
    // not prove that the page is missing. Below this rule, Arrived holds.
    return !IsSuccess(t.status);
}
bool Parked(const CheckTrace& t) {
    // A phrase in the title is enough, however long the page is. ParkedPage looks at the words and
    // asks for a lander's shape as well.
    return Arrived(t) && !ParkingPhraseIn(Folded(t.title), true, OwnNames(t)).isEmpty();
}
bool ParkedPage(const CheckTrace& t) {
    return Arrived(t) && !ParkingPhraseInWords(t).isEmpty();
}
bool SaysNotFound(const CheckTrace& t) {
    // For pages that answer 2xx while their title says they are missing, so that the status alone
    // does not make them Ok.
    return Arrived(t) && IsNotFoundTitle(t.title);
}
bool SentToErrorPage(const CheckTrace& t) {
    // The link's own address must not look like an error page: a link that was meant for one, say
    // an article under "/errors/", has not changed by being redirected there.
    return Arrived(t) && !t.redirections.isEmpty() && IsErrorAddress(t.FinalAddress()) &&
           !IsErrorAddress(t.address);
}
bool SentToSearch(const CheckTrace& t) {
    // The same guard as for error pages: a link that already pointed at a search may be redirected
    // to another search without counting as changed.
    return Arrived(t) && !t.redirections.isEmpty() && IsSearchAddress(t.FinalAddress()) &&
           !IsSearchAddress(t.address);
}
bool SentToFrontPage(const CheckTrace& t) {
    // "/old-article" sent to "/" has lost its page. A link to a front page that ends at another
    // front page is not caught, and goes on to the rules for moved pages.
    return Arrived(t) && !t.redirections.isEmpty() && !IsFrontPage(t.address) &&
           IsFrontPage(t.FinalAddress());
}
// Every address on the link's host, one that cannot exist too, is sent on to the same page of
// another host: a parked domain's lander. A site renamed as a whole keeps its paths, or sends
// its front page to the new front page, and is not one.
bool SentToLander(const CheckTrace& t) {
    // The size test protects chain[1], here and in LanderReason. Without a redirection from the
    // probe of the link's own host there is nothing to compare, and the rule does not apply.
    if (!Arrived(t) || t.chain.size() < 2 || !t.ownProbe || t.ownProbe->location.isEmpty())
        return false;
    const QUrl lander(t.ownProbe->location);
    const QUrl first(t.chain[1]);
    // If "/a" and the impossible address both go to "/lp" on the same other host, the paths agree
    // and it is a lander. A renamed site that keeps its paths sends them to two different ones.
    // Queries are not compared, so a lander may vary them.
    return HostOf(t.chain[1]) != HostOf(t.address) && HostOf(t.ownProbe->location) == HostOf(t.chain[1]) &&
           lander.path() == first.path() && !IsFrontPage(t.chain[1]);
}
bool AnswersAnything(const CheckTrace& t) {
    // A host that gives an impossible address the same title with success would do so for a
    // vanished page too, so the 2xx proves nothing. Empty titles would agree by chance and are
    // left out. The front page is exempt, since a host may well show it for unknown addresses
    // while it is itself the right page.
    return Arrived(t) && t.probe && IsSuccess(t.probe->status) && !t.title.isEmpty() &&
           t.probe->title == t.title && !IsFrontPage(t.FinalAddress());
}
bool AtTheAddress(const CheckTrace& t) {
    // Must come before the rules for moves: a 301 from "/a" to "/a/" is permanent, but the link
    // still names its page and is Ok.
    return Arrived(t) && OnlySlashRedirections(t);
}
bool SamePageOverHttps(const CheckTrace& t) {
    if (!Arrived(t) || !AllPermanent(t) || !t.address.startsWith(u"http://"))
        return false;
    const QString secure = u"https://"_qs + t.address.mid(7);
    return WithoutFinalSlash(secure) == WithoutFinalSlash(t.FinalAddress());
}
bool MovedForGood(const CheckTrace& t) {
    // One temporary step is enough to fail: after a 301 and then a 302, the final address is not
    // one to store for good.
    return Arrived(t) && AllPermanent(t);
}
bool Always(const CheckTrace&) {
    // Catches what is left at the end of the table: a page that arrived elsewhere by way of at
    // least one redirection that is not permanent.
    return true;
}

QString NotFetchedReason(const CheckTrace&) {
    return Tekster::kCheckReasonNotFetched();
}
QString NoSuchNameReason(const CheckTrace&) {
    return Tekster::kCheckReasonNoSuchName();
}
QString ComeBackReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonComeBackLater(), u"^", WaitText(t.comeBackSeconds));
}
QString GoneReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonGone(), u"^", Status(t));
}
QString NoAnswerText(const CheckTrace& t) {
    // AnswerText tests the same failures as NoAnswer, so the reason names what went wrong instead
    // of a status.
    return Tekster::ReplaceAll(Tekster::kCheckReasonNoAnswer(), u"^", AnswerText(t));
}
QString UnclearReason(const CheckTrace& t) {
    QString reason = Tekster::ReplaceAll(Tekster::kCheckReasonUnclear(), u"^", Status(t));
    // The header's value is shown as the host sent it, and the sentence is left out when there was
    // none.
    if (!t.retryAfter.isEmpty())
        reason += u' ' + Tekster::ReplaceAll(Tekster::kCheckReasonRetryAfter(), u"^", t.retryAfter);
    return reason;
}
QString ParkedReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonParked(), u"^", t.title);
}
QString ParkedPageReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonParkedWords(), u"^", ParkingPhraseInWords(t));
}
QString NotFoundReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonNotFoundTitle(), u"^", t.title);
}
QString ErrorPageReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonErrorPage(), u"^", t.FinalAddress());
}
QString SearchReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonSearchPage(), u"^", t.FinalAddress());
}
QString FrontPageReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonFrontPage(), u"^", t.FinalAddress());
}
QString LanderReason(const CheckTrace& t) {
    const QString text = Tekster::ReplaceAll(Tekster::kCheckReasonLander(), u"^1", QUrl(t.address).host());
    return Tekster::ReplaceAll(text, u"^2", t.chain[1]);
}
QString AnswersAnythingReason(const CheckTrace&) {
    return Tekster::kCheckReasonAnswersAnything();
}
QString OkReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonOk(), u"^", Status(t));
}
QString SecureReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonSecure(), u"^", t.FinalAddress());
}
QString MovedReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonMoved(), u"^", t.FinalAddress());
}
QString RedirectedReason(const CheckTrace& t) {
    return Tekster::ReplaceAll(Tekster::kCheckReasonRedirected(), u"^", t.FinalAddress());
}

// The order carries the meaning. Failures come first, then signs that the page is another one, and
// only then Ok and the moves: a parked domain also answers 200 at its own address and would be Ok
// if that rule stood higher. Always must stay last, since nothing below it could be reached.
constexpr std::array kRules{
    VerdictRule{Verdict::NotChecked, &NotFetched, &NotFetchedReason},
    VerdictRule{Verdict::Dead, &NoSuchName, &NoSuchNameReason},
    VerdictRule{Verdict::Unknown, &ToldToComeBack, &ComeBackReason},
    VerdictRule{Verdict::Dead, &Gone, &GoneReason},
    VerdictRule{Verdict::Unknown, &NoAnswer, &NoAnswerText},
    VerdictRule{Verdict::Unknown, &UnclearAnswer, &UnclearReason},
    VerdictRule{Verdict::Changed, &Parked, &ParkedReason},
    VerdictRule{Verdict::Changed, &ParkedPage, &ParkedPageReason},
    VerdictRule{Verdict::Changed, &SaysNotFound, &NotFoundReason},
    VerdictRule{Verdict::Changed, &SentToErrorPage, &ErrorPageReason},
    VerdictRule{Verdict::Changed, &SentToSearch, &SearchReason},
    VerdictRule{Verdict::Changed, &SentToFrontPage, &FrontPageReason},
    VerdictRule{Verdict::Changed, &SentToLander, &LanderReason},
    VerdictRule{Verdict::Changed, &AnswersAnything, &AnswersAnythingReason},
    VerdictRule{Verdict::Ok, &AtTheAddress, &OkReason},
    VerdictRule{Verdict::Secure, &SamePageOverHttps, &SecureReason},
    VerdictRule{Verdict::Moved, &MovedForGood, &MovedReason},
    VerdictRule{Verdict::Redirected, &Always, &RedirectedReason},
};

// The key is fixed text for programs, while the name is fetched by a function call each time it is
// needed.
struct VerdictNames {
    Verdict verdict;
    const char16_t* key;
    QString (*name)(const QString&);
};

// Every Verdict needs an entry, because NamesOf does not handle a missing one. Keys must differ,
// or VerdictFromKey would find only the first.
constexpr std::array kNames{
    VerdictNames{Verdict::Ok, u"ok", &Tekster::kCheckVerdictOk},
    VerdictNames{Verdict::Moved, u"moved", &Tekster::kCheckVerdictMoved},
    VerdictNames{Verdict::Secure, u"secure", &Tekster::kCheckVerdictSecure},
    VerdictNames{Verdict::Redirected, u"redirected", &Tekster::kCheckVerdictRedirected},
    VerdictNames{Verdict::Dead, u"dead", &Tekster::kCheckVerdictDead},
    VerdictNames{Verdict::Unknown, u"unknown", &Tekster::kCheckVerdictUnknown},
    VerdictNames{Verdict::Changed, u"changed", &Tekster::kCheckVerdictChanged},
    VerdictNames{Verdict::NotChecked, u"not-checked", &Tekster::kCheckVerdictNotChecked},
};

const VerdictNames& NamesOf(Verdict verdict) {
    // The result is dereferenced without a test for the end, which holds as long as kNames covers
    // the whole enum. A new verdict must get its entry there in the same change.
    return *std::find_if(kNames.begin(), kNames.end(),
                         [verdict](const VerdictNames& n) { return n.verdict == verdict; });
}

} // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const VerdictRule> VerdictRules() {
    return kRules;
}

Judgement Judge(const CheckTrace& trace) {
    for (const VerdictRule& rule : kRules) {
        // The reason is built only for the rule that applied; others may read parts of the trace
        // that are absent, such as chain[1].
        if (rule.applies(trace))
            return {rule.verdict, rule.reason(trace)};
    }
    // Not reached while Always ends the table. If that changed, the verdict would be the cautious
    // Unknown with no reason.
    return {Verdict::Unknown, {}};
}

QString VerdictName(Verdict verdict) {
    return NamesOf(verdict).name({});
}

QString VerdictKey(Verdict verdict) {
    return QString::fromUtf16(NamesOf(verdict).key);
}

// The match is exact, so "OK" gives nothing. An unrecognised key gives nullopt, which is not the
// same as Verdict::Unknown, whose key is "unknown".
std::optional<Verdict> VerdictFromKey(const QString& key) {
    for (const VerdictNames& names : kNames) {
        if (key == QString::fromUtf16(names.key))
            return names.verdict;
    }
    return std::nullopt;
}

bool AsksForAttention(Verdict verdict) {
    // A verdict not listed here stays quiet, so a new one has to be added if it should change the
    // exit code.
    return verdict == Verdict::Dead || verdict == Verdict::Moved || verdict == Verdict::Secure ||
           verdict == Verdict::Changed;
}

QString AnswerText(const CheckTrace& trace) {
    // Nothing was asked, so there is no answer to describe and the text is empty.
    if (!trace.fetched)
        return {};
    // Comes before the lookup result, because without a network a failed lookup says nothing about
    // the name.
    if (trace.noNetwork)
        return Tekster::kCheckFailureNoNetwork();
    // Only a resolved name goes on to the tests below; the other results explain the missing
    // answer by themselves.
    switch (trace.name) {
    case HostName::NoSuchName:
        return Tekster::kCheckFailureNoSuchName();
    case HostName::NoSuchNameAlone:
        return Tekster::kCheckFailureNoSuchNameAlone();
    case HostName::LookupFailed:
        return Tekster::kCheckFailureNameLookup();
    case HostName::Resolved:
        break;
    }
    if (trace.redirectionLoop)
        return Tekster::kCheckFailureRedirectionLoop();
    if (trace.tooManyRedirections)
        return Tekster::kCheckFailureLoop();
    if (trace.transferCode != 0)
        return NoAnswerReason(trace.transferCode);
    // Reached only when no failure was recorded, so the status speaks for itself: "200" or "404".
    return QString::number(trace.status);
}

QString PageWords(const cHtml& page) {
    // A lander says what it is in a few lines; a long page need not be read to its end for that.
    constexpr qsizetype kMostCharacters = 16 * 1024;
    QString words;
    bool inCode = false; // inside a script or a style: no words there
    // Elements are numbered from 1. The limit is tested between elements, so the last one is added
    // whole and the text may pass 16384 characters.
    for (int n = 1; n <= page.AntalElementer() && words.size() < kMostCharacters; ++n) {
        const cHtmlElement& element = *page.NteElement(n);
        if (element.IsTag()) {
            // IsTag decides which of the two classes the element is; both casts in this loop rest
            // on it.
            const auto& tag = static_cast<const cHtmlTag&>(element);
            // Closing tags carry their slash in the name, which is how the end of a script or
            // style is seen. One that is never closed silences the text after it.
            const QString name = tag.Navn().toLower();
            if (name == u"script" || name == u"style")
                inCode = true;
            else if (name == u"/script" || name == u"/style")
                inCode = false;
            else if (name == u"meta" && (Equal(tag.Attributvaerdi(u"name"), u"description") ||
                                         Equal(tag.Attributvaerdi(u"property"), u"og:description")))
                words += u' ' + cHtmlTekst(tag.Attributvaerdi(u"content")).TekstUdenHtmlentiteter();
        } else if (!inCode) {
            // The space in front keeps neighbouring elements apart: "buy" and "this domain" in two
            // tags would otherwise run together and miss the phrase.
            words += u' ' + static_cast<const cHtmlTekst&>(element).TekstUdenHtmlentiteter();
        }
    }
    // Folding removes the extra spaces added above. The phrase search and the word count in
    // LooksLikeALander both depend on this form.
    return Folded(words);
}

} // namespace pindlo
