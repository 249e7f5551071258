/*
 * Answers archive lookups over HTTP from pages the test puts in beforehand. Hold stores a page's
 * copies and habit under its address. Serve logs each request and takes its own copy of the page,
 * then either hands a stamped address to ServeCopy or redirects to the nearest copy, which the
 * client fetches with a second request. The pages, busy counts and log are shared by the test and
 * the request handlers, so they are touched only under pMutex.
 */
#include "LocalTimeGate.h"

#include <httplib.h>

#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <thread>

using namespace Qt::StringLiterals;

namespace pindlo::test {

namespace {

// The quoted GMT is plain text to Qt and carries no zone, so HttpDate converts to UTC before
// formatting and Serve attaches UTC after parsing.
const char* const kFormat = "ddd, dd MMM yyyy hh:mm:ss 'GMT'";

std::string ErrorPage(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
}

} // namespace

LocalTimeGate::LocalTimeGate() {
    // Copies first: their addresses also start with /web/.
    pServer.Get(R"(/web/(\d{14})/(.+))", [this](const httplib::Request& request,
                                                httplib::Response& response) { Serve(request, response); });
    pServer.Get(R"(/web/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    });
    // Started after both routes are set, so no request can arrive before its handler.
    pServer.Start();
}

LocalTimeGate::~LocalTimeGate() = default;

// Replaces a page already held at this address and restarts its busy count, so a Busy page gives
// its 429 answers afresh.
void LocalTimeGate::Hold(const QString& address, Page page) {
    const std::lock_guard lock(pMutex);
    pPages[address.toStdString()] = std::move(page);
    pBusyAnswered.erase(address.toStdString());
}

QString LocalTimeGate::TimeGate() const {
    return pServer.Url("/web/");
}

std::vector<LocalTimeGate::Request> LocalTimeGate::Requests() const {
    const std::lock_guard lock(pMutex);
    return pRequests;
}

std::string LocalTimeGate::Stamp(const QDateTime& date) {
    return date.toUTC().toString(u"yyyyMMddhhmmss"_s).toStdString();
}

std::string LocalTimeGate::HttpDate(const QDateTime& date) {
    return QLocale::c().toString(date.toUTC(), QString::fromLatin1(kFormat)).toStdString();
}

void LocalTimeGate::Serve(const httplib::Request& request, httplib::Response& response) {
    const std::string accept = request.get_header_value("Accept-Datetime");
    Page page;
    bool held = false;
    int busyAnswered = 0;
    // The match holds the whole path and the groups: three entries for a copy (path, stamp,
    // address), two for a TimeGate request. The address is the last entry in both.
    const bool isCopy = request.matches.size() == 3;
    const std::string address = request.matches[request.matches.size() - 1].str();
    {
        const std::lock_guard lock(pMutex);
        // Logged before anything is judged, so requests that end in a 400 or 404 are in Requests
        // too.
        pRequests.push_back({request.path, accept, std::chrono::steady_clock::now()});
        if (const auto found = pPages.find(address); found != pPages.end()) {
            page = found->second;
            held = true;
            // Yields the count before this request. With page.count 2, the requests that see 0 and
            // 1 get a 429 and the one that sees 2 goes on. Requests for a copy of the page count
            // as well.
            busyAnswered = pBusyAnswered[address]++;
        }
    }
    if (isCopy)
        return ServeCopy(request.matches[1].str(), address, response);

    // A TimeGate reads only the one form HTTP dates are sent in.
    QDateTime wanted = QDateTime::currentDateTimeUtc();
    if (!accept.empty()) {
        const QDateTime read =
            QLocale::c().toDateTime(QString::fromStdString(accept), QString::fromLatin1(kFormat));
        // The parsed value is in local time, so its date and time are taken over unchanged as UTC.
        // Text that does not fit the format gives an invalid date and ends in the 400 below.
        wanted = QDateTime(read.date(), read.time(), QTimeZone::utc());
        if (!wanted.isValid()) {
            response.status = 400;
            response.set_content(ErrorPage("Bad Accept-Datetime"), "text/html");
            return;
        }
    }
    // Checked before the habits, so a page held without copies is a 404 whatever its habit. It
    // also means the search for the nearest copy has at least one to find.
    if (!held || page.copies.empty()) {
        response.status = 404;
        response.set_content(ErrorPage("Not archived"), "text/html");
        return;
    }
    const std::string copies = pServer.Url("/web/").toStdString();
    // Habits of the copy, such as Loop or BadDate, take the default branch and get the ordinary
    // redirect; they show once the client follows it to ServeCopy.
    switch (page.habit) {
    case Habit::Busy:
        if (busyAnswered < page.count) {
            response.status = 429;
            response.set_header("Retry-After", page.detail);
            response.set_content(ErrorPage("Too many requests"), "text/html");
            return;
        }
        break;
    case Habit::Slow:
        // Sleeps in steps of 10 ms, without the lock, so that other requests are not held up and a
        // stopping server is noticed soon.
        for (int waited = 0; waited < page.count && !pServer.Stopping(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        break;
    case Habit::ToScript:
        response.status = 302;
        response.set_header("Location", "javascript:alert(document.cookie)");
        return;
    case Habit::ToFile:
        response.status = 302;
        response.set_header("Location", "file:///etc/passwd");
        return;
    case Habit::ToOtherHost:
        response.status = 302;
        response.set_header("Location", page.detail);
        return;
    case Habit::ToPageHost:
        response.status = 302;
        response.set_header("Location", address);
        return;
    case Habit::NoLocation:
        response.status = 302;
        return;
    case Habit::PlainPage:
        response.set_content(ErrorPage("Welcome"), "text/html");
        return;
    default:
        break;
    }
    // The copy nearest the moment asked, before it or after.
    const Copy nearest =
        *std::min_element(page.copies.begin(), page.copies.end(), [&](const Copy& a, const Copy& b) {
            // Compares distances in seconds without their sign: asked for 12:00:00, a copy at
            // 11:59:00 (60) wins over one at 12:02:00 (120). On a tie the copy listed first wins.
            return std::llabs(a.date.secsTo(wanted)) < std::llabs(b.date.secsTo(wanted));
        });
    response.status = 302;
    response.set_header("Location", copies + Stamp(nearest.date) + "/" + address);
    response.set_header("Vary", "accept-datetime");
    response.set_header("Link", "<" + address + ">; rel=\"original\", <" + copies + "timemap/link/" +
                                    address + ">; rel=\"timemap\"; type=\"application/link-format\"");
    response.set_content(ErrorPage("Found"), "text/html");
}

// Looks the page up again by address, and the copy by its exact stamp: a moment that is not held
// is a 404 here, not a redirect to the nearest.
void LocalTimeGate::ServeCopy(const std::string& stamp, const std::string& address,
                              httplib::Response& response) {
    Page page;
    {
        const std::lock_guard lock(pMutex);
        const auto found = pPages.find(address);
        if (found == pPages.end()) {
            response.status = 404;
            return;
        }
        page = found->second;
    }
    const auto copy = std::find_if(page.copies.begin(), page.copies.end(),
                                   [&](const Copy& c) { return Stamp(c.date) == stamp; });
    if (copy == page.copies.end()) {
        response.status = 404;
        response.set_content(ErrorPage("No such copy"), "text/html");
        return;
    }
    const std::string copies = pServer.Url("/web/").toStdString();
    response.status = copy->status;
    // BadDate spoils only this header; the datetime in the Link header below still gives the
    // copy's real date.
    response.set_header("Memento-Datetime",
                        page.habit == Habit::BadDate ? page.detail : HttpDate(copy->date));
    // A real archive's Link header: several links, parameters with quoted commas in them.
    std::string link = "<" + copies + "timemap/link/" + address +
                       ">; rel=\"timemap\"; type=\"application/link-format\", <" + copies + address +
                       ">; rel=\"timegate\"";
    if (page.habit != Habit::NoOriginal)
        link += ", <" + address + ">; rel=\"original\"";
    link += ", <" + copies + stamp + "/" + address + ">; rel=\"memento\"; datetime=\"" +
            HttpDate(copy->date) + "\"";
    response.set_header("Link", link);
    // Needs a page with at least two copies, as the first copy's partner is read at index 1. Each
    // later copy leads back to the first.
    if (page.habit == Habit::Loop) {
        // To the other copy, which sends the lookup back here.
        const Copy& other = page.copies[copy == page.copies.begin() ? 1 : 0];
        response.status = 302;
        response.set_header("Location", copies + Stamp(other.date) + "/" + address);
        return;
    }
    if (page.habit == Habit::EndlessBody) {
        // The provider is called again for as long as it returns true, and it never marks the body
        // as done, so the body stops only when the server is stopping or a write fails.
        response.set_chunked_content_provider("text/html", [this](size_t, httplib::DataSink& sink) {
            static const std::string filler(64 * 1024, ' ');
            return !pServer.Stopping() && sink.write(filler.data(), filler.size());
        });
        return;
    }
    response.set_content(ErrorPage(copy->status == 200 ? "The page as it was" : "Not Found"), "text/html");
}

} // namespace pindlo::test
