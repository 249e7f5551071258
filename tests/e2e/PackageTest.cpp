// The Debian package as a user gets it: the distribution's checker finds no error in it, it
// names what Pindlo needs at run time, and unpacked into a throw-away root its pindlo starts
// and finds its icon there.
#include "XSession.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindlo::e2e {
namespace {

struct Result {
    int exitCode = -1;
    QString output;
};

Result RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 120000) {
    Result result;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.output = program + QStringLiteral(" is missing; scripts/setup installs it");
        return result;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The one package the test suite's build step made.
QString ThePackage() {
    const QFileInfoList found =
        QDir(QStringLiteral(PINDLO_PACKAGE_DIR)).entryInfoList({QStringLiteral("pindlo_*.deb")}, QDir::Files);
    return found.size() == 1 ? found.first().absoluteFilePath() : QString();
}

class Package : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(deb.isEmpty()) << "no single package in " PINDLO_PACKAGE_DIR; }

    const QString deb = ThePackage();
};

TEST_F(Package, LintianFindsNoError) {
    const Result lintian = RunTool(QStringLiteral("lintian"),
                                   {QStringLiteral("--fail-on"), QStringLiteral("error"),
                                    QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb},
                                   300000);
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output.toStdString();
    EXPECT_FALSE(lintian.output.contains(
        QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)))
        << lintian.output.toStdString();
}

// libcurl is opened at run time and Qt's plugins are loaded by name: no library scan finds them,
// so the package must say so itself. Each dependency is a real package, installed here.
TEST_F(Package, DependsOnWhatPindloLoadsAtRunTime) {
    const Result field =
        RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(field.exitCode, 0) << field.output.toStdString();
    QStringList names;
    for (const QString& group : field.output.trimmed().split(QLatin1Char(','))) {
        // "name (>= version)" or alternatives "a | b": the first alternative's name.
        names << group.section(QLatin1Char('|'), 0, 0)
                     .trimmed()
                     .section(QLatin1Char(' '), 0, 0)
                     .section(QLatin1Char(':'), 0, 0);
    }
    for (const char* needed :
         {"libcurl4", "qt6-qpa-plugins", "qt6-wayland", "libqt6svg6", "libqt6widgets6", "libc6"})
        EXPECT_TRUE(names.contains(QLatin1String(needed)))
            << needed << " not in " << field.output.toStdString();
    for (const QString& name : names) {
        const Result status =
            RunTool(QStringLiteral("dpkg-query"),
                    {QStringLiteral("--show"), QStringLiteral("--showformat=${Status}"), name});
        EXPECT_TRUE(status.output.contains(QStringLiteral("install ok installed")))
            << name.toStdString() << ": " << status.output.toStdString();
    }
}

TEST_F(Package, UnpackedIntoAFreshRootItsPindloStartsWithItsIcon) {
    QTemporaryDir root;
    const Result unpack = RunTool(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root.path()});
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();

    const QDir usr(root.filePath(QStringLiteral("usr")));
    QStringList expected = {QStringLiteral("bin/pindlo"),
                            QStringLiteral("share/applications/dk.pindlo.pindlo.desktop"),
                            QStringLiteral("share/applications/dk.pindlo.pindlo.openinbrowser.desktop"),
                            QStringLiteral("share/mime/packages/dk.pindlo.pindlo.xml"),
                            QStringLiteral("share/metainfo/dk.pindlo.pindlo.metainfo.xml"),
                            QStringLiteral("share/man/man1/pindlo.1.gz"),
                            QStringLiteral("share/doc/pindlo/copyright"),
                            QStringLiteral("share/icons/hicolor/scalable/apps/dk.pindlo.pindlo.svg")};
    for (const int edge : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/dk.pindlo.pindlo.png").arg(edge);
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo::exists(usr.filePath(file))) << file.toStdString();
    ASSERT_TRUE(QFileInfo(usr.filePath(QStringLiteral("bin/pindlo"))).isExecutable());

    XSession x;
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    x.UseBinary(usr.filePath(QStringLiteral("bin/pindlo")));
    // As an install under /usr would be found: its data folder first.
    x.AddEnvironment({QStringLiteral("XDG_DATA_DIRS=") + usr.filePath(QStringLiteral("share")) +
                      QStringLiteral(":/usr/share")});
    x.Launch({});
    const QString window = x.WaitForWindow(QStringLiteral("Untitled Link"));
    ASSERT_FALSE(window.isEmpty()) << "the installed pindlo showed no window";
    EXPECT_TRUE(XSession::WaitFor(
        [&] {
            return x.Property(window, QStringLiteral("_NET_WM_ICON")).startsWith(QStringLiteral("Icon ("));
        },
        10000));
    // The installed pindlo is a second launch's running instance like any other.
    EXPECT_EQ(x.LaunchAndWait({}), 0);
}

} // namespace
} // namespace pindlo::e2e
