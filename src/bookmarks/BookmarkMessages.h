#pragma once
// What an import or an export tells the user at its end, the same on the terminal and in the
// summary window: the counts, then each item left out with its reason.

#include "Bookmark.h"
#include "BookmarkImport.h"
#include "FolderBookmarks.h"

#include <QString>
#include <QStringList>

namespace pindlo {

QString BookmarkProblemText(BookmarkProblem problem);
// "N bookmarks in M folders were made in DIR.", then "K skipped:" and one line per bookmark.
QStringList ImportReport(const ImportSummary& summary, const QString& folder);
QStringList ExportReport(const FolderBookmarks& walk, const QString& file);

} // namespace pindlo
