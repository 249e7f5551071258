/*
 * Runs the console mode whose option is set, under a QCoreApplication and with the parser that
 * already holds its values, and returns its exit code, or an empty result so that the ordinary
 * launch goes on.
 */
#include "ConsoleModes.h"

#include "BrowseMode.h"
#include "CheckMode.h"
#include "CommandLine.h"
#include "ConvertMode.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace pindlo {

// The modes, each in its own file.
int ImportBookmarksMode(const QCommandLineParser& parser);
int ExportBookmarksMode(const QCommandLineParser& parser);

std::span<const ConsoleMode> ConsoleModes::All() {
    static const std::vector<ConsoleMode> modes{
        {"import-bookmarks", &ImportBookmarksMode},
        {"export-bookmarks", &ExportBookmarksMode},
        {"browse", &BrowseMode::Run},
        {"check", &RunCheckMode},
        {"convert", &RunConvertMode},
    };
    return modes;
}

std::optional<int> ConsoleModes::Run(int argc, char** argv, const QStringList& arguments) {
    QCommandLineParser parser;
    CommandLine::Describe(parser);
    const bool understood = parser.parse(arguments);
    // With two mode options set, the earlier table entry wins.
    for (const ConsoleMode& mode : All()) {
        if (!parser.isSet(QLatin1String(mode.option)))
            continue;
        // A parse error counts only once a mode is chosen; otherwise the caller still takes Qt's
        // own options out before it judges the arguments.
        if (!understood) {
            std::fputs(
                CommandLine::Mistake(arguments).value_or(CommandLine::Answer{}).err.toLocal8Bit().constData(),
                stderr);
            return 2;
        }
        QCoreApplication application(argc, argv);
        return mode.run(parser);
    }
    return std::nullopt;
}

} // namespace pindlo
