/*
 * Turns the outcome of reading, importing or exporting bookmarks into lines of text, with the
 * wording taken from Tekster and the numbers and names put in here. Both reports run alike: one
 * line of counts, and only if something was skipped, a second count and a line per item with its
 * reason. Text from outside passes through Shown first, except the system's own reasons, which go
 * in as they are.
 */
#include "BookmarkMessages.h"

#include "SafeText.h"
#include "Tekster.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace pindlo {

namespace {

QString SkippedReason(const SkippedBookmark& skipped) {
    switch (skipped.reason) {
    case SkippedBookmark::Reason::UnsafeAddress:
        return Tekster::kBookmarksUnsafeAddress();
    case SkippedBookmark::Reason::CannotWrite:
        // Not always the system's words: for a link whose folder was not made, BookmarkImport puts
        // a Tekster text here.
        return skipped.systemReason;
    }
    return {};
}

QString SkippedReason(SkippedFile::Reason reason) {
    switch (reason) {
    case SkippedFile::Reason::NoAddress:
        return Tekster::kBookmarksNoAddress();
    case SkippedFile::Reason::CannotRead:
        return Tekster::kBookmarksCannotRead();
    case SkippedFile::Reason::TooDeep:
        return Tekster::kBookmarksTooDeepFolder();
    }
    return {};
}

// Titles and addresses come from the file: shown on one line, cut where a title runs on.
QString Shown(const QString& text) {
    constexpr qsizetype kLongest = 200;
    // Made safe before it is cut, so the limit counts what is shown: 200 UTF-16 units stay whole,
    // 201 become 200 and the ellipsis.
    const QString safe = ShownSafely(text);
    return safe.size() > kLongest ? safe.first(kLongest) + u'…' : safe;
}

} // namespace

QString BookmarkProblemText(BookmarkProblem problem) {
    switch (problem) {
    case BookmarkProblem::CannotRead:
        return Tekster::kBookmarksCannotRead();
    case BookmarkProblem::TooLarge:
        return Tekster::kBookmarksTooLarge();
    case BookmarkProblem::TooLittleMemory:
        return Tekster::kBookmarksTooLittleMemory();
    case BookmarkProblem::NotBookmarks:
        return Tekster::kBookmarksNotBookmarks();
    case BookmarkProblem::Damaged:
        return Tekster::kBookmarksDamaged();
    case BookmarkProblem::TooDeep:
        return Tekster::ReplaceAll(Tekster::kBookmarksTooDeep(), u"^",
                                   QString::number(BookmarkLimits::kDeepestFolder));
    }
    return {};
}

QStringList ImportReport(const ImportSummary& summary, const QString& folder) {
    QString made = Tekster::kBookmarksImported();
    made = Tekster::ReplaceAll(made, u"^1", QString::number(summary.links));
    made = Tekster::ReplaceAll(made, u"^2", QString::number(summary.folders));
    // The folder goes in last: a path may itself contain "^1" or "^2", which a later replacement
    // would fill with a count.
    made = Tekster::ReplaceAll(made, u"^3", Shown(QDir::toNativeSeparators(folder)));
    QStringList lines{made};
    if (summary.skipped.empty())
        return lines;
    lines.append(
        Tekster::ReplaceAll(Tekster::kBookmarksSkipped(), u"^", QString::number(summary.skipped.size())));
    for (const SkippedBookmark& skipped : summary.skipped) {
        // A skipped folder has no address, so its line goes straight from title to reason, without
        // empty angle brackets.
        const QString address =
            skipped.address.isEmpty() ? QString() : u" <"_s + Shown(skipped.address) + u'>';
        lines.append(u"  "_s + Shown(skipped.title) + address + u": "_s + SkippedReason(skipped));
    }
    return lines;
}

QStringList ExportReport(const FolderBookmarks& walk, const QString& file) {
    QString written = Tekster::kBookmarksExported();
    written = Tekster::ReplaceAll(written, u"^1", QString::number(walk.Links()));
    written = Tekster::ReplaceAll(written, u"^2", QString::number(walk.Folders()));
    // Last for the same reason as in ImportReport.
    written = Tekster::ReplaceAll(written, u"^3", Shown(file));
    QStringList lines{written};
    if (walk.Skipped().empty())
        return lines;
    lines.append(
        Tekster::ReplaceAll(Tekster::kBookmarksSkipped(), u"^", QString::number(walk.Skipped().size())));
    for (const SkippedFile& skipped : walk.Skipped())
        lines.append(u"  "_s + Shown(skipped.path) + u": "_s + SkippedReason(skipped.reason));
    return lines;
}

} // namespace pindlo
