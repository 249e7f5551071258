#pragma once
// The command line as a Linux user meets it: --help and --version print and end the launch
// before any window or running instance is involved; a wrong option is told and ends it too.

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

namespace pindlo {

class CommandLine {
public:
    // What a launch prints and how it ends when it does not run the application.
    struct Answer {
        int exitCode = 0;
        QString out;
        QString err;
    };

    // Pindlo's options and arguments, for the help and the man page alike.
    static void Describe(QCommandLineParser& parser);
    // Before the application exists (Qt's own options may still be in `arguments`): an answer for
    // --help and --version, none otherwise.
    static std::optional<Answer> HelpOrVersion(const QStringList& arguments);
    // Once Qt has taken its own options out: an answer for an option Pindlo does not know, none
    // when the arguments are fine.
    static std::optional<Answer> Mistake(const QStringList& arguments);
};

} // namespace pindlo
