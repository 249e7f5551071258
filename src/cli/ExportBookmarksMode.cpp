// pindlo --export-bookmarks DIR FILE: a folder tree of link files becomes one bookmark file.

#include "ExportBookmarksMode.h"

#include "BookmarkFileWriter.h"
#include "BookmarkMessages.h"
#include "ConsoleText.h"
#include "FolderBookmarks.h"
#include "Tekster.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace pindlo {

int RunExportBookmarksMode(const QCommandLineParser& parser) {
    const QString folder = parser.value(QStringLiteral("export-bookmarks"));
    const QStringList rest = parser.positionalArguments();
    if (rest.size() != 1)
        return ConsoleUsageMistake(QStringLiteral("--export-bookmarks DIR FILE"));
    const QString file = rest.first();
    if (!QFileInfo(folder).isDir())
        return ConsoleFailure(folder, Tekster::kBookmarksNotAFolder());
    // The terminal has no dialog to ask before replacing a file; a symbolic link counts as a file
    // even where its target is missing, and is never written through.
    const QFileInfo there(file);
    if (there.exists() || there.isSymLink())
        return ConsoleFailure(file, Tekster::kBookmarksFileExists());

    FolderBookmarks walk(folder, file);
    ConsoleProgress progress(Tekster::kBookmarksExportProgress());
    constexpr qsizetype kFilesPerStep = 64;
    while (walk.Step(kFilesPerStep))
        progress.Show(walk.Seen(), 0);
    progress.Clear();
    if (const std::optional<FileError> error = WriteNewBookmarkFile(file, walk.Entries())) {
        if (error->cause == FileError::Cause::AlreadyExists) // made while the folder was read
            return ConsoleFailure(file, Tekster::kBookmarksFileExists());
        return ConsoleFailure(
            file, Tekster::ReplaceAll(Tekster::kBookmarksCannotWrite(), u"^", error->systemReason));
    }
    ConsolePrint(ExportReport(walk, file));
    return 0;
}

} // namespace pindlo
