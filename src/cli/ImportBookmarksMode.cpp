// pindlo --import-bookmarks FILE DIR [--format FORMAT]: a browser's bookmarks become a folder tree
// of link documents, or of link files in the format named as --convert names it.

#include "ImportBookmarksMode.h"

#include "BookmarkFileReader.h"
#include "BookmarkImport.h"
#include "BookmarkMessages.h"
#include "ConsoleText.h"
#include "LinkFileWriter.h"
#include "Tekster.h"

#include <QCommandLineParser>

namespace pindlo {

int RunImportBookmarksMode(const QCommandLineParser& parser) {
    const QString file = parser.value(QStringLiteral("import-bookmarks"));
    const QStringList rest = parser.positionalArguments();
    if (rest.size() != 1)
        return ConsoleUsageMistake(QStringLiteral("--import-bookmarks FILE DIR [--format FORMAT]"));
    const QString folder = rest.first();
    // The default goes through the same lookup by name as a format the user gives.
    const QString formatName = parser.isSet(QStringLiteral("format"))
                                   ? parser.value(QStringLiteral("format"))
                                   : LinkFormat::Row(LinkFormatId::Html).name;
    // Settled before the bookmark file is read or a folder made, so a mistyped format leaves the
    // disk as it was.
    const std::optional<LinkFormatId> format = LinkFormat::Named(formatName);
    if (!format) {
        // The status 1 that ConsoleFailure returns is dropped on purpose: a wrong format is a
        // mistake in the arguments, which ends with 2.
        ConsoleFailure(QStringLiteral("--format"),
                       Tekster::ReplaceFirst(Tekster::kConvertUnknownFormat(), u"^", formatName));
        return 2;
    }

    BookmarkRead read = ReadBookmarkFile(file);
    if (const auto* problem = std::get_if<BookmarkProblem>(&read))
        return ConsoleFailure(file, BookmarkProblemText(*problem));
    // The list is moved out of `read`, which must not be used for its bookmarks afterwards.
    BookmarkImport import(std::move(std::get<BookmarkList>(read)), folder, *format);
    // Has to succeed before the first Step; a reason returned here ends the run with no entry
    // handled.
    if (const std::optional<QString> reason = import.Start())
        return ConsoleFailure(folder,
                              Tekster::ReplaceAll(Tekster::kBookmarksCannotMakeFolder(), u"^", *reason));
    ConsoleProgress progress(Tekster::kBookmarksImportProgress());
    constexpr qsizetype kEntriesPerStep = 256;
    while (import.Step(kEntriesPerStep))
        progress.Show(import.Done(), import.Total());
    // The progress line goes before the report, or the report's first line would begin behind it
    // on a terminal.
    progress.Clear();

    ConsolePrint(ImportReport(import.Summary(), folder));
    // Only a bookmark that could not be written makes the status 1; those skipped for other
    // reasons appear in the report and leave it 0.
    for (const SkippedBookmark& skipped : import.Summary().skipped) {
        if (skipped.reason == SkippedBookmark::Reason::CannotWrite)
            return 1;
    }
    return 0;
}

} // namespace pindlo
