/*
 * Turns HTTP date text into UTC moments and back, and reads a Retry-After value as a wait in
 * milliseconds. One parser tries three layouts in turn, while the strict one takes a single layout
 * and also checks the weekday. The Retry-After reader treats plain digits as seconds and hands
 * anything else to the lenient parser, measuring from the current time. Both routes end in the
 * same cap.
 */
#include "HttpDate.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pindlo {

using std::chrono::milliseconds;

namespace {

// Longer than any wait worth telling: a Retry-After beyond it is told as this, whatever its size.
constexpr qint64 kLongestRetryAfterSeconds = 400LL * 24 * 60 * 60;

// Gives 1 to 12 whatever the case of the name. An unknown name gives 0, since indexOf returns -1,
// and QDate then counts the date as invalid.
int MonthOf(const QString& name) {
    static const QStringList kMonths{u"jan"_s, u"feb"_s, u"mar"_s, u"apr"_s, u"may"_s, u"jun"_s,
                                     u"jul"_s, u"aug"_s, u"sep"_s, u"oct"_s, u"nov"_s, u"dec"_s};
    return static_cast<int>(kMonths.indexOf(name.toLower())) + 1;
}

const QRegularExpression& FixdatePattern() {
    static const QRegularExpression pattern(
        uR"(^([A-Za-z]{3}), (\d{2}) ([A-Za-z]{3}) (\d{4}) (\d{2}):(\d{2}):(\d{2}) GMT$)"_s);
    return pattern;
}

} // namespace

// A day that does not exist, such as 31 Feb, still matches a pattern and comes back as a filled
// optional holding an invalid QDateTime, so callers must check isValid() too. The weekday is not
// compared with the date.
std::optional<QDateTime> HttpDate(const QString& text) {
    struct Form {
        QRegularExpression pattern;
        int day, month, year, hour; // where each stands among the captures
    };
    // Minute and second directly follow the hour in each pattern, so only the hour's place is
    // kept. The last form puts the month first and the year at the end.
    static const Form kForms[] = {
        {QRegularExpression(uR"(^[A-Za-z]{3}, (\d{2}) ([A-Za-z]{3}) (\d{4}) (\d{2}):(\d{2}):(\d{2}) GMT$)"_s),
         1, 2, 3, 4},
        {QRegularExpression(uR"(^[A-Za-z]+, (\d{2})-([A-Za-z]{3})-(\d{2}) (\d{2}):(\d{2}):(\d{2}) GMT$)"_s),
         1, 2, 3, 4},
        {QRegularExpression(uR"(^[A-Za-z]{3} ([A-Za-z]{3}) ([ \d]\d) (\d{2}):(\d{2}):(\d{2}) (\d{4})$)"_s), 2,
         1, 6, 3},
    };
    for (const Form& form : kForms) {
        const QRegularExpressionMatch m = form.pattern.match(text);
        if (!m.hasMatch())
            continue;
        // For example, "94" read in 2030 gives 2094, which is past 2080, so it becomes 1994.
        int year = m.captured(form.year).toInt();
        // A two-digit year more than 50 years ahead is one of the last century.
        if (m.captured(form.year).size() == 2)
            year += year + 2000 > QDate::currentDate().year() + 50 ? 1900 : 2000;
        const QDate date(year, MonthOf(m.captured(form.month)), m.captured(form.day).trimmed().toInt());
        const QTime time(m.captured(form.hour).toInt(), m.captured(form.hour + 1).toInt(),
                         m.captured(form.hour + 2).toInt());
        return QDateTime(date, time, Qt::UTC);
    }
    return std::nullopt;
}

std::optional<QDateTime> FixedHttpDate(const QString& text) {
    const QRegularExpressionMatch m = FixdatePattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(4).toInt(), MonthOf(m.captured(3)), m.captured(2).toInt());
    const QTime time(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    // The weekday must be the date's own: a date that contradicts itself is no date.
    static const QStringList kDays{u"mon"_s, u"tue"_s, u"wed"_s, u"thu"_s, u"fri"_s, u"sat"_s, u"sun"_s};
    // Qt numbers Monday 1 to Sunday 7, hence the + 1; an unknown weekday gives 0, which no valid
    // date has.
    if (!date.isValid() || !time.isValid() || kDays.indexOf(m.captured(1).toLower()) + 1 != date.dayOfWeek())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString HttpDateText(const QDateTime& moment) {
    // The C locale keeps day and month names English whatever the user's language.
    return QLocale::c().toString(moment.toUTC(), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'"_s);
}

std::optional<milliseconds> RetryAfterDelay(const QString& value) {
    const QString text = value.trimmed();
    // all_of is true for an empty text, which would otherwise be taken for a number too large to
    // read and give the longest wait.
    if (!text.isEmpty() &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        bool fits = false;
        const qulonglong seconds = text.toULongLong(&fits);
        // Capping before the multiplication keeps the product in range: "120" gives 120000 ms, and
        // digits too many for 64 bits give the cap.
        const qint64 kept = fits ? qint64(std::min<qulonglong>(seconds, kLongestRetryAfterSeconds))
                                 : kLongestRetryAfterSeconds;
        return milliseconds(kept * 1000);
    }
    const std::optional<QDateTime> at = HttpDate(text);
    if (!at || !at->isValid())
        return std::nullopt;
    // Negative for a date already past, which the clamp turns into no wait.
    const qint64 wait = QDateTime::currentDateTimeUtc().msecsTo(*at);
    return milliseconds(std::clamp<qint64>(wait, 0, kLongestRetryAfterSeconds * 1000));
}

} // namespace pindlo
