#pragma once
// pindlo --export-bookmarks DIR FILE: a folder tree of link files becomes one bookmark file.

class QCommandLineParser;

namespace pindlo {

int RunExportBookmarksMode(const QCommandLineParser& parser);

} // namespace pindlo
