#pragma once
// A web archive on 127.0.0.1 that answers as Memento TimeGates on the web do: GET
// /web/<address> with Accept-Datetime redirects (302) to the copy nearest that moment,
// /web/<yyyyMMddhhmmss>/<address>, which answers with its Memento-Datetime and a Link header
// naming the original page; a page it does not hold is a 404, a malformed Accept-Datetime a 400.
// Each page may also have a habit of the misbehaving archives a lookup must survive.

#include "TestServer.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pindlo::test {

class LocalTimeGate {
public:
    enum class Habit {
        None,
        Busy,        // the first `busyAnswers` requests get 429 with `retryAfter`
        Slow,        // the TimeGate answers after `slowMs`
        Loop,        // the copy redirects to another copy, which redirects back
        ToScript,    // the TimeGate redirects to javascript:
        ToFile,      // the TimeGate redirects to file:
        ToOtherHost, // the TimeGate redirects to `otherHost`, a plain web server
        ToPageHost,  // the TimeGate redirects to the page's own address
        BadDate,     // the copy's Memento-Datetime is `badDate`
        NoOriginal,  // the copy names no original page
        EndlessBody, // the copy's body never ends
        NoLocation,  // the TimeGate redirects without saying where
        PlainPage,   // the TimeGate answers 200 with a page that is no copy
    };
    struct Copy {
        QDateTime date; // UTC
        int status = 200;
    };
    struct Page {
        std::vector<Copy> copies;
        Habit habit = Habit::None;
        int count = 1;      // Busy: the answers that are 429; Slow: the milliseconds it takes
        std::string detail; // Busy: the Retry-After; BadDate: the date; ToOtherHost: where to
        Page(std::vector<Copy> held = {}, Habit habitOf = Habit::None, int countOf = 1,
             std::string detailOf = {})
            : copies(std::move(held)), habit(habitOf), count(countOf), detail(std::move(detailOf)) {}
    };

    LocalTimeGate(); // listening
    ~LocalTimeGate();

    void Hold(const QString& address, Page page);
    // "http://127.0.0.1:PORT/web/": what --archive and PINDLO_ARCHIVE name.
    QString TimeGate() const;
    // Every request's Accept-Datetime ("" when none came) and when it arrived, in order.
    struct Request {
        std::string path;
        std::string acceptDatetime;
        std::chrono::steady_clock::time_point at;
    };
    std::vector<Request> Requests() const;

    // "yyyyMMddhhmmss" for a copy's address.
    static std::string Stamp(const QDateTime& date);
    static std::string HttpDate(const QDateTime& date);

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    void ServeCopy(const std::string& stamp, const std::string& address, httplib::Response& response);

    TestServer pServer;
    mutable std::mutex pMutex;
    std::map<std::string, Page> pPages;
    std::map<std::string, int> pBusyAnswered;
    std::vector<Request> pRequests;
};

} // namespace pindlo::test
