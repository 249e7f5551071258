// The files that tell the desktop about Pindlo pass the desktop's own validators and tell it
// the right things.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kData = QStringLiteral(PINDLO_DATA_DIR);

// Runs a tool to its end; its output (both channels), or a failure when it did not succeed.
QByteArray RunTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    const QString path = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " is missing; scripts/setup installs it";
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    const QByteArray output = process.readAll();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << output.toStdString();
    return output;
}

// Runs a validator; its output is shown when it fails.
void ExpectPasses(const QString& program, const QStringList& arguments) {
    RunTool(program, arguments);
}

QByteArray ReadData(const QString& name) {
    QFile file(kData + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

TEST(DesktopFiles, DesktopEntryIsValid) {
    ExpectPasses(QStringLiteral("desktop-file-validate"),
                 {kData + QStringLiteral("/dk.pindlo.pindlo.desktop")});
}

TEST(DesktopFiles, OpenInBrowserEntryIsValid) {
    ExpectPasses(QStringLiteral("desktop-file-validate"),
                 {kData + QStringLiteral("/dk.pindlo.pindlo.openinbrowser.desktop")});
}

// The entry "Open With" offers for sending a link file's address to the browser: it starts the
// console mode with files, speaks Danish, and stays out of the menus and the start-up feedback
// (it shows no window that could end a launch's busy cursor).
TEST(DesktopFiles, OpenInBrowserEntryHandsFilesToTheBrowseMode) {
    const QList<QByteArray> lines =
        ReadData(QStringLiteral("dk.pindlo.pindlo.openinbrowser.desktop")).split('\n');
    for (const char* line : {"Exec=pindlo --browse %F", "Icon=dk.pindlo.pindlo", "NoDisplay=true",
                             "StartupNotify=false", "Name=Open Link in Browser"})
        EXPECT_TRUE(lines.contains(line)) << "no " << line;
    for (const char* key : {"Name[da]=", "Comment[da]="}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [key](const QByteArray& line) { return line.startsWith(key); }))
            << "no " << key;
    }
}

TEST(DesktopFiles, MetainfoIsValidEvenToThePedanticValidator) {
    const QByteArray output =
        RunTool(QStringLiteral("appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--pedantic"),
                 kData + QStringLiteral("/dk.pindlo.pindlo.metainfo.xml")});
    // Pedantic remarks do not fail the validator; none are wanted either.
    EXPECT_FALSE(output.contains("P: ")) << output.toStdString();
}

TEST(DesktopFiles, MimeTypesBuildADatabase) {
    QTemporaryDir mime;
    ASSERT_TRUE(QDir(mime.path()).mkdir(QStringLiteral("packages")));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("/dk.pindlo.pindlo.xml"),
                            mime.filePath(QStringLiteral("packages/dk.pindlo.pindlo.xml"))));
    ASSERT_NO_FATAL_FAILURE(ExpectPasses(QStringLiteral("update-mime-database"), {mime.path()}));
    QFile globs(mime.filePath(QStringLiteral("globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QByteArray text = globs.readAll();
    EXPECT_TRUE(text.contains("application/x-webloc:*.webloc"));
    EXPECT_TRUE(text.contains("application/x-pindlo-website:*.website"));
}

TEST(DesktopFiles, EntryStartsPindloWithFilesOrAddressesAndNamesTheIcon) {
    const QList<QByteArray> lines = ReadData(QStringLiteral("dk.pindlo.pindlo.desktop")).split('\n');
    // %U: a file manager passes files (as file: URLs), a launcher or a browser web addresses.
    EXPECT_TRUE(lines.contains("Exec=pindlo %U"));
    EXPECT_TRUE(lines.contains("Icon=dk.pindlo.pindlo"));
    EXPECT_TRUE(QFile::exists(kData + QStringLiteral("/dk.pindlo.pindlo.svg")));
}

TEST(DesktopFiles, EntryAndMetainfoSpeakDanish) {
    const QList<QByteArray> lines = ReadData(QStringLiteral("dk.pindlo.pindlo.desktop")).split('\n');
    for (const char* key : {"Name[da]=", "GenericName[da]=", "Comment[da]=", "Keywords[da]="}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [key](const QByteArray& line) { return line.startsWith(key); }))
            << "no " << key;
    }
    // Each file type Pindlo defines is named in Danish too, in the file managers' type column.
    const QByteArray types = ReadData(QStringLiteral("dk.pindlo.pindlo.xml"));
    EXPECT_EQ(types.count("<comment xml:lang=\"da\">"), types.count("<mime-type "));
    const QByteArray metainfo = ReadData(QStringLiteral("dk.pindlo.pindlo.metainfo.xml"));
    for (const char* element :
         {"<summary xml:lang=\"da\">", "<p xml:lang=\"da\">", "<caption xml:lang=\"da\">"})
        EXPECT_TRUE(metainfo.contains(element)) << "no " << element;
}

// With Pindlo's files first in the data folders, as a user's own or /usr/local install puts them,
// the desktop's MIME defaults send link files to Pindlo and leave web pages with the browser.
// Desktop link entries are application/x-desktop by their ".desktop" name, like every
// application's launcher, so Pindlo does not claim that type: they open from the command line.
TEST(DesktopFiles, PindloOpensLinkFilesButNeverBecomesTheWebPageOpener) {
    QTemporaryDir root;
    const QString applications = root.filePath(QStringLiteral("share/applications"));
    ASSERT_TRUE(QDir().mkpath(applications));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("home"))));
    // Both entries, as the package installs them: the editor stays the double-click default.
    for (const char* name : {"dk.pindlo.pindlo.desktop", "dk.pindlo.pindlo.openinbrowser.desktop"})
        ASSERT_TRUE(QFile::copy(kData + QLatin1Char('/') + QLatin1String(name),
                                applications + QLatin1Char('/') + QLatin1String(name)));
    ASSERT_NO_FATAL_FAILURE(ExpectPasses(QStringLiteral("update-desktop-database"), {applications}));

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       root.filePath(QStringLiteral("share")) + QStringLiteral(":/usr/share"));
    const auto defaultFor = [&environment](const char* type) {
        return RunTool(QStringLiteral("xdg-mime"),
                       {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(type)},
                       environment)
            .trimmed();
    };
    const struct {
        const char* type;
        bool pindlo;
    } cases[] = {{"application/x-webloc", true},   {"application/x-pindlo-website", true},
                 {"application/x-mswinurl", true}, {"text/html", false},
                 {"application/xhtml+xml", false}, {"application/x-desktop", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(defaultFor(c.type) == "dk.pindlo.pindlo.desktop", c.pindlo) << c.type;
    }

    // "Open With" offers the browser entry for exactly the link types, which a user can make the
    // default, as the README tells.
    QFile cache(applications + QStringLiteral("/mimeinfo.cache"));
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
    const QList<QByteArray> offers = cache.readAll().split('\n');
    for (const auto& c : cases) {
        const bool offered = std::any_of(offers.begin(), offers.end(), [&c](const QByteArray& line) {
            return line.startsWith(QByteArray(c.type).append('=')) &&
                   line.contains("dk.pindlo.pindlo.openinbrowser.desktop");
        });
        EXPECT_EQ(offered, c.pindlo) << c.type;
    }
    // A user's choice counts only for a program that is installed: a stand-in pindlo on the path.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("bin"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/true"), root.filePath(QStringLiteral("bin/pindlo"))));
    environment.insert(QStringLiteral("PATH"), root.filePath(QStringLiteral("bin")) + QLatin1Char(':') +
                                                   qEnvironmentVariable("PATH"));
    ASSERT_NO_FATAL_FAILURE(
        RunTool(QStringLiteral("xdg-mime"),
                {QStringLiteral("default"), QStringLiteral("dk.pindlo.pindlo.openinbrowser.desktop"),
                 QStringLiteral("application/x-webloc")},
                environment));
    EXPECT_EQ(defaultFor("application/x-webloc"), "dk.pindlo.pindlo.openinbrowser.desktop");
    EXPECT_EQ(defaultFor("application/x-mswinurl"), "dk.pindlo.pindlo.desktop");
}

} // namespace
