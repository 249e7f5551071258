#include "CommandLine.h"

#include "Tekster.h"

#include <QCommandLineParser>

namespace pindlo {

namespace {

const char* const kProgram = "pindlo";

// The help, with the program named as the user calls it, whatever path started it.
QString Help(const QCommandLineParser& parser) {
    QString help = parser.helpText();
    const qsizetype usage = help.indexOf(QLatin1Char(':'));
    const qsizetype end = help.indexOf(QLatin1Char(' '), usage + 2);
    if (usage >= 0 && end > usage)
        help.replace(usage + 2, end - usage - 2, QLatin1String(kProgram));
    return help;
}

} // namespace

void CommandLine::Describe(QCommandLineParser& parser) {
    // "-platform" is one option, as Qt reads it, not "-p -l -a …" (which would hold a "-v").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Tekster::kCommandLineDescription());
    // Our own help option: Qt's would add "--help-all", which needs the application to answer.
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, Tekster::kCommandLineHelp()));
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("import-bookmarks"),
                                        Tekster::kCommandLineImportBookmarks(), QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("export-bookmarks"),
                                        Tekster::kCommandLineExportBookmarks(), QStringLiteral("DIR")));
    parser.addOption(QCommandLineOption(QStringLiteral("convert"), Tekster::kCommandLineConvert(),
                                        QStringLiteral("FORMAT")));
    parser.addPositionalArgument(QStringLiteral("FILE|ADDRESS"), Tekster::kCommandLineArguments(),
                                 QStringLiteral("[FILE|ADDRESS…]"));
}

std::optional<CommandLine::Answer> CommandLine::HelpOrVersion(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    // Qt's own options are still there and unknown to this parser; they are no mistake here.
    (void)parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return Answer{0, Help(parser), {}};
    if (parser.isSet(QStringLiteral("version")))
        return Answer{0,
                      Tekster::kApplicationName() + QStringLiteral(" %1.%2.%3\n")
                                                        .arg(PINDLO_VERSION_MAJOR)
                                                        .arg(PINDLO_VERSION_MINOR)
                                                        .arg(PINDLO_VERSION_PATCH),
                      {}};
    return std::nullopt;
}

std::optional<CommandLine::Answer> CommandLine::Mistake(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    if (parser.parse(arguments))
        return std::nullopt;
    // The mistake, then the usage line of the help.
    const QString usage = Help(parser).section(QLatin1Char('\n'), 0, 0);
    return Answer{2,
                  {},
                  QLatin1String(kProgram) + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') +
                      usage + QLatin1Char('\n')};
}

} // namespace pindlo
