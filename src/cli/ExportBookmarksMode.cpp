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
    // The terminal has no dialog to ask before replacing a file.
    if (QFileInfo::exists(file))
        return ConsoleFailure(file, Tekster::kBookmarksFileExists());

    FolderBookmarks walk(folder, file);
    ConsoleProgress progress(Tekster::kBookmarksExportProgress());
    constexpr qsizetype kFilesPerStep = 64;
    while (walk.Step(kFilesPerStep))
        progress.Show(walk.Seen(), 0);
    progress.Clear();
    if (const std::optional<QString> reason = WriteBookmarkFile(file, walk.Entries()))
        return ConsoleFailure(file, Tekster::ReplaceAll(Tekster::kBookmarksCannotWrite(), u"^", *reason));
    ConsolePrint(ExportReport(walk, file));
    return 0;
}

} // namespace pindlo
