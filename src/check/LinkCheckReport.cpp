/*
 * Builds a checked link from a found file and its trace, and writes it as text, JSON or CSV. JSON
 * and CSV share one path: ObjectOf() makes an object that is either written as it stands or read
 * back column by column through kCsvColumns, so a value changed there changes in both. The
 * terminal line is put together separately from the same judgement and trace. No state is kept
 * between calls.
 */
#include "LinkCheckReport.h"

#include "SafeText.h"
#include "Tekster.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace pindlo {
namespace {

// CSV cells are looked up by these key names, so a key renamed here must be renamed in kCsvColumns
// too, or its column comes out empty. The status is a number and CsvLine() reads only strings, so
// it could not become a column without being converted.
QJsonObject ObjectOf(const CheckedLink& link) {
    QJsonObject object{
        {u"verdict"_qs, VerdictKey(link.judgement.verdict)},
        {u"reason"_qs, link.judgement.reason},
        {u"title"_qs, link.file.title},
        {u"address"_qs, link.file.address},
        {u"answer"_qs, AnswerText(link.trace)},
        {u"status"_qs, static_cast<qint64>(link.trace.status)},
        {u"endsAt"_qs, link.trace.fetched ? link.trace.FinalAddress() : QString()},
        {u"pageTitle"_qs, link.trace.title},
        {u"file"_qs, link.file.shownPath},
        {u"path"_qs, link.file.path},
        {u"checkedAt"_qs, link.checkedAt.toUTC().toString(Qt::ISODate)},
    };
    // Only a link whose copy was looked up has these: the others were never asked about.
    if (const std::optional<ArchivedCopy>& copy = link.archived) {
        // A copy looked up but not found still gets the three keys, with an empty date, which
        // tells it apart from a link that was not looked up.
        object.insert(u"archivedAt"_qs, copy->Found() ? copy->date.toUTC().toString(Qt::ISODate) : QString());
        object.insert(u"archivedAddress"_qs, copy->address);
        object.insert(u"archiveReason"_qs, copy->reason);
    }
    return object;
}

// The CSV columns, and the JSON keys they are read from.
constexpr std::pair<const char*, const char*> kCsvColumns[] = {
    {"verdict", "verdict"},
    {"reason", "reason"},
    {"title", "title"},
    {"address", "address"},
    {"answer", "answer"},
    {"ends_at", "endsAt"},
    {"page_title", "pageTitle"},
    {"file", "file"},
    {"checked_at", "checkedAt"},
    {"archived_at", "archivedAt"},
    {"archived_address", "archivedAddress"},
    {"archive_reason", "archiveReason"},
};

// A CSV field: quoted, with quotes doubled, so commas and line breaks stay inside it. A cell
// that a spreadsheet would take for a formula (page titles come from any server) gets a leading
// apostrophe, which spreadsheets read as "text follows".
QByteArray Field(const QString& text) {
    static constexpr QStringView kFormulaStarts = u"=+-@\t\r";
    QByteArray bytes = text.toUtf8();
    if (!text.isEmpty() && kFormulaStarts.contains(text.front()))
        bytes.prepend('\'');
    // The apostrophe is already in place and so ends up inside the quotes: =A"B becomes "'=A""B".
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

} // namespace

CheckedLink CheckedLink::NotFetched(const FoundLink& file) {
    CheckedLink link;
    link.file = file;
    link.trace.address = file.address;
    link.trace.fetched = false;
    link.judgement = Judge(link.trace);
    // The file's own problem replaces only the reason; the verdict stays the one Judge() gave.
    if (!file.problem.isEmpty())
        link.judgement.reason = file.problem;
    link.checkedAt = QDateTime::currentDateTimeUtc();
    return link;
}

CheckedLink CheckedLink::Checked(const FoundLink& file, const CheckTrace& trace) {
    CheckedLink link;
    link.file = file;
    link.trace = trace;
    link.judgement = Judge(trace);
    // The verdict is that of the address the file held when it was read.
    if (!file.Unchanged())
        link.judgement.reason += u' ' + Tekster::kCheckFileChangedDuringCheck();
    link.checkedAt = QDateTime::currentDateTimeUtc();
    return link;
}

// The answer and the archived copy are left out when there is none, so a line has four to six
// fields and the reason is the fourth or the fifth. Each field is escaped before the separating
// tabs are added. The line end is left to the caller.
QString LinkCheckReport::TextLine(const CheckedLink& link) {
    QString line = VerdictName(link.judgement.verdict) + u'\t' + ShownEscaped(link.file.address) + u'\t' +
                   ShownEscaped(link.file.shownPath);
    const QString answer = AnswerText(link.trace);
    if (!answer.isEmpty())
        line += u'\t' + ShownEscaped(answer);
    line += u'\t' + ShownEscaped(link.judgement.reason);
    if (link.archived)
        line += u'\t' + ShownEscaped(link.archived->Text());
    return line;
}

QByteArray LinkCheckReport::JsonLine(const CheckedLink& link) {
    return QJsonDocument(ObjectOf(link)).toJson(QJsonDocument::Compact);
}

QByteArray LinkCheckReport::CsvHeader() {
    QByteArray header;
    for (const auto& [column, key] : kCsvColumns)
        header += (header.isEmpty() ? "" : ",") + QByteArray(column);
    return header + "\r\n";
}

QByteArray LinkCheckReport::CsvLine(const CheckedLink& link) {
    const QJsonObject o = ObjectOf(link);
    QByteArray line;
    for (const auto& [column, key] : kCsvColumns) {
        // Field() returns at least its two quotes, so the line is empty only before the first
        // column, even when the first values are empty.
        if (!line.isEmpty())
            line += ',';
        // The archive keys may be absent; they then read as an empty string, and the row keeps as
        // many cells as the header.
        line += Field(o.value(QLatin1StringView(key)).toString());
    }
    return line + "\r\n";
}

QByteArray LinkCheckReport::Json(const std::vector<CheckedLink>& links) {
    QJsonArray all;
    for (const CheckedLink& link : links)
        all.append(ObjectOf(link));
    return QJsonDocument(all).toJson(QJsonDocument::Indented);
}

QByteArray LinkCheckReport::Csv(const std::vector<CheckedLink>& links) {
    QByteArray csv = CsvHeader();
    for (const CheckedLink& link : links)
        csv += CsvLine(link);
    return csv;
}

QString ProgressText(int done, int total, std::optional<std::chrono::milliseconds> left) {
    // Whether a time is given also chooses the text: without one it is the text for a finished
    // check, and ^3 is not filled in.
    QString text = left ? Tekster::kCheckProgress() : Tekster::kCheckDone();
    text = Tekster::ReplaceAll(text, u"^1", QString::number(done));
    text = Tekster::ReplaceAll(text, u"^2", QString::number(total));
    // Rounded up to whole seconds, so that time still left is not shown as 0: 1 ms gives 1, 8001
    // ms gives 9, 9000 ms gives 9.
    if (left)
        text = Tekster::ReplaceAll(text, u"^3", QString::number((left->count() + 999) / 1000));
    return text;
}

} // namespace pindlo
