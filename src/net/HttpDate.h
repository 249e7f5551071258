#pragma once
// HTTP dates as servers write them and as a request names one, and the wait a Retry-After asks.

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace pindlo {

// An HTTP date in any of its three forms: the IMF-fixdate servers send today
// ("Sun, 06 Nov 1994 08:49:37 GMT") and the two obsolete ones a recipient still reads,
// RFC 850's ("Sunday, 06-Nov-94 08:49:37 GMT") and C's asctime ("Sun Nov  6 08:49:37 1994").
std::optional<QDateTime> HttpDate(const QString& text);
// Only the IMF-fixdate, and only a date and time that exist: for headers that allow no other form.
std::optional<QDateTime> FixedHttpDate(const QString& text);
// `moment` as an IMF-fixdate, in UTC, as a request header gives it.
QString HttpDateText(const QDateTime& moment);

// Seconds, or an HTTP date, as Retry-After gives them; none when it says neither. Seconds are
// digits only, and any number of them stays within the longest wait told, never a product that
// overflows.
std::optional<std::chrono::milliseconds> RetryAfterDelay(const QString& value);

} // namespace pindlo
