#include "LinkCheckReport.h"

#include "SafeText.h"
#include "Tekster.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pindlo {
namespace {

QJsonObject ObjectOf(const CheckedLink& link) {
    return QJsonObject{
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
}

// A CSV field: quoted, with quotes doubled, so commas and line breaks stay inside it. A cell
// that a spreadsheet would take for a formula (page titles come from any server) gets a leading
// apostrophe, which spreadsheets read as "text follows".
QByteArray Field(const QString& text) {
    static constexpr QStringView kFormulaStarts = u"=+-@\t\r";
    QByteArray bytes = text.toUtf8();
    if (!text.isEmpty() && kFormulaStarts.contains(text.front()))
        bytes.prepend('\'');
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

QString LinkCheckReport::TextLine(const CheckedLink& link) {
    QString line = VerdictName(link.judgement.verdict) + u'\t' + ShownEscaped(link.file.address) + u'\t' +
                   ShownEscaped(link.file.shownPath);
    const QString answer = AnswerText(link.trace);
    if (!answer.isEmpty())
        line += u'\t' + ShownEscaped(answer);
    return line + u'\t' + ShownEscaped(link.judgement.reason);
}

QByteArray LinkCheckReport::JsonLine(const CheckedLink& link) {
    return QJsonDocument(ObjectOf(link)).toJson(QJsonDocument::Compact);
}

QByteArray LinkCheckReport::CsvHeader() {
    return "verdict,reason,title,address,answer,ends_at,page_title,file,checked_at\r\n";
}

QByteArray LinkCheckReport::CsvLine(const CheckedLink& link) {
    const QJsonObject o = ObjectOf(link);
    QByteArray line;
    for (const char* key :
         {"verdict", "reason", "title", "address", "answer", "endsAt", "pageTitle", "file", "checkedAt"}) {
        if (!line.isEmpty())
            line += ',';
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
    QString text = left ? Tekster::kCheckProgress() : Tekster::kCheckDone();
    text = Tekster::ReplaceAll(text, u"^1", QString::number(done));
    text = Tekster::ReplaceAll(text, u"^2", QString::number(total));
    if (left)
        text = Tekster::ReplaceAll(text, u"^3", QString::number((left->count() + 999) / 1000));
    return text;
}

} // namespace pindlo
