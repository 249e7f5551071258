#pragma once
// pindlo --convert FORMAT FILE…: each link file written again beside itself in another format.

class QCommandLineParser;

namespace pindlo {

// Writes every FILE of the parser's arguments in the format its --convert value names, one line
// per file written on standard output and one per failure on standard error. 0 when every file
// was written, 1 when any was not, 2 for an unknown format or no files.
int RunConvertMode(const QCommandLineParser& parser);

} // namespace pindlo
