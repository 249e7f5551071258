// pindlo --import-bookmarks FILE DIR: a browser's bookmarks become a folder tree of link documents.

#include "BookmarkFileReader.h"
#include "BookmarkImport.h"
#include "BookmarkMessages.h"
#include "ConsoleText.h"
#include "Tekster.h"

#include <QCommandLineParser>

namespace pindlo {

// The file is read in full before the import starts, so a file that cannot be read ends the run
// before anything is done in the folder.
int ImportBookmarksMode(const QCommandLineParser& parser) {
    const QString file = parser.value(QStringLiteral("import-bookmarks"));
    const QStringList rest = parser.positionalArguments();
    if (rest.size() != 1)
        return ConsoleUsageMistake(QStringLiteral("--import-bookmarks FILE DIR"));
    const QString folder = rest.first();

    BookmarkRead read = ReadBookmarkFile(file);
    if (const auto* problem = std::get_if<BookmarkProblem>(&read))
        return ConsoleFailure(file, BookmarkProblemText(*problem));
    // The list is moved out of the read result, which must not be used for its bookmarks after
    // this.
    BookmarkImport import(std::move(std::get<BookmarkList>(read)), folder);
    if (const std::optional<QString> reason = import.Start())
        return ConsoleFailure(folder,
                              Tekster::ReplaceAll(Tekster::kBookmarksCannotMakeFolder(), u"^", *reason));
    ConsoleProgress progress(Tekster::kBookmarksImportProgress());
    constexpr qsizetype kEntriesPerStep = 256;
    // Progress is shown between steps, not after the last one, whose false result ends the loop.
    while (import.Step(kEntriesPerStep))
        progress.Show(import.Done(), import.Total());
    progress.Clear();

    ConsolePrint(ImportReport(import.Summary(), folder));
    // One bookmark that could not be written makes the exit code 1; other reasons for skipping
    // leave it at 0.
    for (const SkippedBookmark& skipped : import.Summary().skipped) {
        if (skipped.reason == SkippedBookmark::Reason::CannotWrite)
            return 1;
    }
    return 0;
}

} // namespace pindlo
