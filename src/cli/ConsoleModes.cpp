/*
 * Picks the terminal mode a launch asks for from a table of option names and functions, and runs
 * the first match under a QCoreApplication that lives until the mode returns.
 */
#include "ConsoleModes.h"

#include "BrowseMode.h"
#include "CheckMode.h"
#include "CommandLine.h"
#include "ConvertMode.h"
#include "ExportBookmarksMode.h"
#include "ImportBookmarksMode.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace pindlo {

std::span<const ConsoleMode> ConsoleModes::All() {
    static const std::vector<ConsoleMode> modes{
        {"import-bookmarks", &RunImportBookmarksMode},
        {"export-bookmarks", &RunExportBookmarksMode},
        {"browse", &RunBrowseMode},
        {"check", &RunCheckMode},
        {"convert", &RunConvertMode},
    };
    return modes;
}

std::optional<int> ConsoleModes::Run(int argc, char** argv, const QStringList& arguments) {
    QCommandLineParser parser;
    CommandLine::Describe(parser);
    const bool understood = parser.parse(arguments);
    // Table order decides when several modes are given: --check together with --convert runs the
    // check.
    for (const ConsoleMode& mode : All()) {
        if (!parser.isSet(QLatin1String(mode.option)))
            continue;
        // A parse error counts only once a mode is selected; with none, the arguments are left to
        // the caller.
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
