// Headers of a caller's own on the HTTP client: those it sends arrive as written, and the
// response's headers it names come back, a header sent more than once with its values joined.

#include "CurlConnections.h"
#include "HttpClient.h"
#include "HttpDate.h"
#include "QtPrinters.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <QTimeZone>

#include <mutex>

using namespace pindlo;
using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

// The two dates differ, 2016 in the request and 2018 in the answer, so a header that came from the
// wrong side would show at once.
TEST(HttpClientHeaders, SentAsWrittenAndKeptByName) {
    TestServer server;
    // httplib calls the handler on a thread of its own, so the write is locked; the test reads
    // `received` after Get has returned.
    std::mutex mutex;
    std::string received;
    server.Get("/copy", [&](const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex);
            received = request.get_header_value("Accept-Datetime");
        }
        response.set_header("Memento-Datetime", "Fri, 01 Jun 2018 12:00:00 GMT");
        // In httplib a second set_header with the same name adds a line instead of replacing the
        // first, so the answer carries two Link headers.
        response.set_header("Link", "<http://a.example/>; rel=\"original\"");
        response.set_header("Link", "<http://127.0.0.1/tm>; rel=\"timemap\"");
        response.set_content("<html><head><title>x</title></head></html>", "text/html");
    });
    server.Start();
    const QDateTime moment(QDate(2016, 2, 29), QTime(23, 59, 58), QTimeZone::utc());
    // The first list holds whole header lines to send, the second the names to keep.
    // "memento-datetime" is in lower case although the server writes "Memento-Datetime": names
    // have to match without regard to case.
    const HttpClient::Headers headers{{"Accept-Datetime: " + HttpDateText(moment).toLatin1()},
                                      {"memento-datetime", "Link", "X-Not-Sent"}};
    const HttpClient::Response response = HttpClient::Get(CurlConnections::Process(), server.Url("/copy"),
                                                          nullptr, {}, HttpClient::Options{}, headers);
    ASSERT_EQ(response.failure, HttpClient::Failure::None);
    EXPECT_EQ(received, "Mon, 29 Feb 2016 23:59:58 GMT");
    EXPECT_EQ(response.keptHeaders.value("memento-datetime"), u"Fri, 01 Jun 2018 12:00:00 GMT"_s);
    // The two values are joined with a comma and a space, in the order the server set them.
    EXPECT_EQ(response.keptHeaders.value("Link"),
              u"<http://a.example/>; rel=\"original\", <http://127.0.0.1/tm>; rel=\"timemap\""_s);
    // A name the server did not send has no entry at all, which a caller can tell from an empty
    // value.
    EXPECT_FALSE(response.keptHeaders.contains("X-Not-Sent"));
}

TEST(HttpDates, OnlyTheFixedFormOfADayThatExistsIsADate) {
    const struct {
        const char* text;
        std::optional<QDateTime> date;
    } rows[] = {
        {"Fri, 01 Jun 2018 12:00:00 GMT", QDateTime(QDate(2018, 6, 1), QTime(12, 0), QTimeZone::utc())},
        {"Mon, 29 Feb 2016 23:59:58 GMT", QDateTime(QDate(2016, 2, 29), QTime(23, 59, 58), QTimeZone::utc())},
        {"Thu, 29 Feb 2018 12:00:00 GMT", std::nullopt},   // no such day
        {"Mon, 01 Jun 2018 12:00:00 GMT", std::nullopt},   // a Friday
        {"Fri, 01 Jun 2018 25:00:00 GMT", std::nullopt},   // no such hour
        {"Friday, 01-Jun-18 12:00:00 GMT", std::nullopt},  // an obsolete form
        {"Fri Jun  1 12:00:00 2018", std::nullopt},        // another
        {"Fri, 01 Jun 2018 12:00:00 +0000", std::nullopt}, // not GMT
        {"2018-06-01T12:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FixedHttpDate(QString::fromLatin1(row.text)), row.date);
        // Rows with a date are also written back, so reading and writing must agree to the letter;
        // "Mon, 29 Feb 2016 23:59:58 GMT" has to survive both ways.
        if (row.date) {
            EXPECT_EQ(HttpDateText(*row.date), QString::fromLatin1(row.text));
        }
    }
}

} // namespace
