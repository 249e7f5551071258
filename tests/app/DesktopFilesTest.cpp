// The files that tell the desktop about Pindlo pass the desktop's own validators.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kData = QStringLiteral(PINDLO_DATA_DIR);

// Runs a validator; its output is shown when it fails.
void ExpectPasses(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    ASSERT_FALSE(path.isEmpty()) << program.toStdString() << " is missing; scripts/setup installs it";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

TEST(DesktopFiles, DesktopEntryIsValid) {
    ExpectPasses(QStringLiteral("desktop-file-validate"),
                 {kData + QStringLiteral("/dk.pindlo.Pindlo.desktop")});
}

TEST(DesktopFiles, MetainfoIsValid) {
    ExpectPasses(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                  kData + QStringLiteral("/dk.pindlo.Pindlo.metainfo.xml")});
}

TEST(DesktopFiles, MimeTypesBuildADatabase) {
    QTemporaryDir mime;
    ASSERT_TRUE(QDir(mime.path()).mkdir(QStringLiteral("packages")));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("/dk.pindlo.Pindlo.xml"),
                            mime.filePath(QStringLiteral("packages/dk.pindlo.Pindlo.xml"))));
    ASSERT_NO_FATAL_FAILURE(ExpectPasses(QStringLiteral("update-mime-database"), {mime.path()}));
    QFile globs(mime.filePath(QStringLiteral("globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QByteArray text = globs.readAll();
    EXPECT_TRUE(text.contains("application/x-webloc:*.webloc"));
    EXPECT_TRUE(text.contains("application/x-pindlo-website:*.website"));
}

TEST(DesktopFiles, EntryStartsPindloWithFilesAndNamesTheIcon) {
    QFile entry(kData + QStringLiteral("/dk.pindlo.Pindlo.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = entry.readAll().split('\n');
    EXPECT_TRUE(lines.contains("Exec=pindlo %F"));
    EXPECT_TRUE(lines.contains("Icon=dk.pindlo.Pindlo"));
    EXPECT_TRUE(QFile::exists(kData + QStringLiteral("/dk.pindlo.Pindlo.svg")));
}

} // namespace
