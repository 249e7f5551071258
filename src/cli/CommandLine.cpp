#include "CommandLine.h"

#include "Tekster.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <utility>

namespace pindlo {

namespace {

const char* const kProgram = "pindlo";

// What the parser writes itself, in whatever language Qt's catalogue in use gives it.
QString ParserText(const char* text) {
    return QCoreApplication::translate("QCommandLineParser", text);
}

// The help, with the program named as the user calls it, whatever path started it, and the words
// the parser adds itself in Pindlo's language: the help is printed before Qt's catalogues load.
QString Help(const QCommandLineParser& parser) {
    QString help = parser.helpText();
    const qsizetype lineEnd = help.indexOf(QLatin1Char('\n'));
    const QString optionsMark = ParserText("[options]");
    const qsizetype mark = help.indexOf(optionsMark);
    if (lineEnd < 0 || mark < 0 || mark > lineEnd)
        return help;
    help.replace(0, mark + optionsMark.size(),
                 Tekster::kCommandLineUsage() + QLatin1Char(' ') + QLatin1String(kProgram) +
                     QLatin1Char(' ') + Tekster::kCommandLineOptionsMark());
    const std::pair<QString, QString> headings[] = {
        {ParserText("Options:"), Tekster::kCommandLineOptionsHeading()},
        {ParserText("Arguments:"), Tekster::kCommandLineArgumentsHeading()}};
    for (const auto& [qt, ours] : headings)
        help.replace(QLatin1Char('\n') + qt + QLatin1Char('\n'),
                     QLatin1Char('\n') + ours + QLatin1Char('\n'));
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
    // Our own version option, so that its description is translated as well.
    parser.addOption(
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")}, Tekster::kCommandLineVersion()));
    parser.addOption(QCommandLineOption(QStringLiteral("import-bookmarks"),
                                        Tekster::kCommandLineImportBookmarks(), QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("format"), Tekster::kImportFormatDescription(),
                                        QStringLiteral("FORMAT")));
    parser.addOption(QCommandLineOption(QStringLiteral("export-bookmarks"),
                                        Tekster::kCommandLineExportBookmarks(), QStringLiteral("DIR")));
    parser.addOption(QCommandLineOption(QStringLiteral("browse"), Tekster::kCommandLineBrowse()));
    const QString argument = Tekster::kCommandLineArgumentName();
    parser.addPositionalArgument(argument, Tekster::kCommandLineArguments(),
                                 QLatin1Char('[') + argument + QStringLiteral("…]"));
    parser.addOption(QCommandLineOption(QStringLiteral("check"), Tekster::kCheckOptionDescription()));
    parser.addOption(QCommandLineOption(QStringLiteral("json"), Tekster::kCheckJsonDescription()));
    parser.addOption(QCommandLineOption(QStringLiteral("per-host"), Tekster::kCheckPerHostDescription(),
                                        QStringLiteral("N")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("jobs"), Tekster::kCheckJobsDescription(), QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("archived"), Tekster::kArchivedDescription()));
    parser.addOption(
        QCommandLineOption(QStringLiteral("archive"), Tekster::kArchiveDescription(), QStringLiteral("URL")));
    parser.addOption(QCommandLineOption(QStringLiteral("convert"), Tekster::kCommandLineConvert(),
                                        QStringLiteral("FORMAT")));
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
