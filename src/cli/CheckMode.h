#pragma once
// pindlo --check PATH…: checks every link file below the paths on the terminal and ends.

class QCommandLineParser;

namespace pindlo {

int RunCheckMode(const QCommandLineParser& parser);

} // namespace pindlo
