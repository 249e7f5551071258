#pragma once
// pindlo --import-bookmarks FILE DIR [--format FORMAT]: a browser's bookmarks become a folder
// tree of link files.

class QCommandLineParser;

namespace pindlo {

// Prints what was made and skipped. 0 when every bookmark that could be written was, 1 when the
// file could not be read or a file could not be written, 2 for a mistake in the arguments.
int RunImportBookmarksMode(const QCommandLineParser& parser);

} // namespace pindlo
