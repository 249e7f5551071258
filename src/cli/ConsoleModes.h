#pragma once
// Launches that do their work on the terminal and end: no display, no window and no running
// instance is involved (converting files, checking links, bookmarks in and out, ...). A new mode
// is its option in CommandLine::Describe, one row in ConsoleModes.cpp and its own files:
// `int Run<Name>Mode(const QCommandLineParser&)` in <Name>Mode.h and <Name>Mode.cpp.

#include <QStringList>

#include <optional>
#include <span>

class QCommandLineParser;

namespace pindlo {

struct ConsoleMode {
    // The long option that selects the mode.
    const char* option;
    // Does the work, with a QCoreApplication in place; the parser holds the launch's options and
    // arguments. Returns the launch's exit status.
    int (*run)(const QCommandLineParser& parser);
};

class ConsoleModes {
public:
    static std::span<const ConsoleMode> All();
    // The exit status of the mode the arguments select, once it has run; none when they select
    // none. A mistake in a mode's arguments is told on standard error with exit status 2.
    static std::optional<int> Run(int argc, char** argv, const QStringList& arguments);
};

} // namespace pindlo
