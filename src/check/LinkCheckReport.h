#pragma once
// One checked link as every report writes it: a line on the terminal, a JSON object, a CSV
// row. The columns are those of the link check window.

#include "ArchiveLookup.h"
#include "LinkFileScan.h"
#include "LinkVerdict.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace pindlo {

struct CheckedLink {
    FoundLink file;
    CheckTrace trace;
    Judgement judgement;
    QDateTime checkedAt;
    std::optional<ArchivedCopy> archived; // when its archived copy was looked up

    // The verdict and its reason for a link that was never fetched (not acceptable, unreadable).
    static CheckedLink NotFetched(const FoundLink& file);
    static CheckedLink Checked(const FoundLink& file, const CheckTrace& trace);
};

// "12 of 40 checked, about 9 s left", the time left only once it can be told.
QString ProgressText(int done, int total, std::optional<std::chrono::milliseconds> left);

class LinkCheckReport {
public:
    // "Verdict  address  file  answer  reason", tab-separated, for people at a terminal: control
    // characters in the fields are shown escaped (ShownEscaped), so a link stays one line.
    static QString TextLine(const CheckedLink& link);
    // One JSON object on one line, for programs.
    static QByteArray JsonLine(const CheckedLink& link);
    static QByteArray CsvHeader();
    static QByteArray CsvLine(const CheckedLink& link);
    // Every link, as a JSON array.
    static QByteArray Json(const std::vector<CheckedLink>& links);
    // Every link, as CSV with its header.
    static QByteArray Csv(const std::vector<CheckedLink>& links);
};

} // namespace pindlo
