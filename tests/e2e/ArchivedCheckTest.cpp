// pindlo --check --archived, the real binary without a display, against a web archive and a web
// server on 127.0.0.1: each dead link comes with the archived copy nearest the day its file was
// saved, or why there is none, in the lines and in the JSON.

#include "LocalTimeGate.h"
#include "TerminalRun.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>
#include <cstdlib>
#include <map>

using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

// Noon in UTC, so the expected stamps, such as 20150301120000, do not depend on the machine's time
// zone.
QDateTime Day(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(12, 0), QTimeZone::utc());
}

// A link file saved on `saved`, as the bookmark import leaves it.
void Write(const QString& path, const QString& address, const QDateTime& saved) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[InternetShortcut]\nURL=" + address + "\n").toUtf8());
    ASSERT_TRUE(file.flush()); // a write after the time is set would set it anew
    ASSERT_TRUE(file.setFileTime(saved, QFileDevice::FileModificationTime));
}

// Pairs a web server that has one good page and two dead ones with an archive that holds copies of
// just one of the dead ones. The link files in the folder differ in address and in the day they
// were saved, which is what decides the copy.
class ArchivedCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A value inherited from the shell that runs the tests would otherwise name another
        // archive.
        unsetenv("PINDLO_ARCHIVE");
        server.Page("/ok", 200, "<html><head><title>Fine</title></head></html>");
        server.Page("/gone", 404, "<html><head><title>Gone</title></head></html>");
        server.Page("/lost", 404, "<html><head><title>Lost</title></head></html>");
        server.Start();
        // Three copies of /gone are held and none of /lost, which is what makes lost.url come out
        // as never archived.
        gate.Hold(server.Url("/gone"),
                  {{{Day(2015, 3, 1), 200}, {Day(2018, 6, 1), 200}, {Day(2021, 9, 1), 200}}});
        Write(dir.filePath(u"ok.url"_s), server.Url("/ok"), Day(2017, 1, 1));
        // Saved 306 days after the copy of 2015-03-01 and 882 days before that of 2018-06-01, so
        // the older copy is the nearest.
        Write(dir.filePath(u"gone 2016.url"_s), server.Url("/gone"), Day(2016, 1, 1));
        // Here the copy of 2018-06-01 is 151 days away and the one of 2015-03-01 is 1037, so a
        // later copy wins over an earlier one.
        Write(dir.filePath(u"gone 2018.url"_s), server.Url("/gone"), Day(2018, 1, 1));
        Write(dir.filePath(u"lost.url"_s), server.Url("/lost"), Day(2018, 1, 1));
    }
    // Runs even when a test stopped at a failed assertion, so the variable does not leak into the
    // next test.
    void TearDown() override { unsetenv("PINDLO_ARCHIVE"); }

    QTemporaryDir dir;
    TestServer server;
    LocalTimeGate gate;
};

// Runs the same check twice, naming the archive once by option and once by environment variable,
// and expects identical answers.
TEST_F(ArchivedCheckTest, JsonTellsEachDeadLinksCopyOrWhyNone) {
    const struct {
        const char* what;
        bool byEnvironment;
    } rows[] = {{"--archive names the archive", false}, {"PINDLO_ARCHIVE names the archive", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QStringList arguments{u"--check"_s, u"--archived"_s, u"--json"_s};
        if (row.byEnvironment)
            setenv("PINDLO_ARCHIVE", gate.TimeGate().toUtf8().constData(), 1);
        else
            arguments << u"--archive"_s << gate.TimeGate();
        const TerminalRun run = RunWithoutDisplay(QStringLiteral(PINDLO_BINARY), arguments << dir.path());
        unsetenv("PINDLO_ARCHIVE");
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        // Keyed by file name, so the order in which the links are reported does not matter.
        std::map<QString, QJsonObject> byFile;
        for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts)) {
            QJsonParseError error;
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8(), &error).object();
            ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            byFile[object.value(u"file"_s).toString()] = object;
        }
        ASSERT_EQ(byFile.size(), 4U) << run.out.toStdString();
        // A copy's address is the archive's own, the copy's 14-digit stamp, a slash and then the
        // full original address.
        const auto copyOf = [&](const char* stamp) -> QString {
            return gate.TimeGate() + QString::fromLatin1(stamp) + u'/' + server.Url("/gone");
        };
        const struct {
            QString file;
            QString archivedAt, archivedAddress, archiveReason;
        } expected[] = {
            {u"gone 2016.url"_s, u"2015-03-01T12:00:00Z"_s, copyOf("20150301120000"), u""_s},
            {u"gone 2018.url"_s, u"2018-06-01T12:00:00Z"_s, copyOf("20180601120000"), u""_s},
            {u"lost.url"_s, u""_s, u""_s, u"never archived"_s},
        };
        for (const auto& link : expected) {
            SCOPED_TRACE(link.file.toStdString());
            const QJsonObject object = byFile[link.file];
            EXPECT_EQ(object.value(u"verdict"_s).toString(), u"dead"_s);
            // The fallback "missing" tells an absent field from an empty one: lost.url has to
            // carry archivedAt and archivedAddress as empty strings, not leave them out.
            EXPECT_EQ(object.value(u"archivedAt"_s).toString(u"missing"_s), link.archivedAt);
            EXPECT_EQ(object.value(u"archivedAddress"_s).toString(u"missing"_s), link.archivedAddress);
            EXPECT_EQ(object.value(u"archiveReason"_s).toString(u"missing"_s), link.archiveReason);
        }
        // A link that is fine is never asked about.
        EXPECT_FALSE(byFile[u"ok.url"_s].contains(u"archivedAt"_s));
    }
    // Looks at the requests of both runs together, so neither way of naming the archive may ask
    // about the good link.
    for (const LocalTimeGate::Request& request : gate.Requests())
        EXPECT_EQ(request.path.find("/ok"), std::string::npos) << request.path;
}

TEST_F(ArchivedCheckTest, LinesTellTheCopyAndAMistakenArchiveEndsWithTwo) {
    // The files are given one by one instead of as a folder; the two dead links still make the
    // exit status 1.
    const TerminalRun run = RunWithoutDisplay(
        QStringLiteral(PINDLO_BINARY), {u"--check"_s, u"--archived"_s, u"--archive"_s, gate.TimeGate(),
                                        dir.filePath(u"gone 2018.url"_s), dir.filePath(u"lost.url"_s)});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"\tarchived copy of 2018-06-01T12:00:00Z: "_s + gate.TimeGate() +
                                 u"20180601120000/"_s + server.Url("/gone") + u'\n'))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"\tno archived copy: never archived\n"_s)) << run.out.toStdString();

    // Neither address is http or https. Status 2 with nothing on standard output shows that the
    // run is refused before any link is reported.
    for (const QString& archive : {u"file:///srv/archive/"_s, u"javascript:alert(1)"_s}) {
        SCOPED_TRACE(archive.toStdString());
        const TerminalRun mistaken =
            RunWithoutDisplay(QStringLiteral(PINDLO_BINARY),
                              {u"--check"_s, u"--archived"_s, u"--archive"_s, archive, dir.path()});
        EXPECT_EQ(mistaken.exitCode, 2);
        EXPECT_TRUE(mistaken.err.contains(archive + u" is not the web address of an archive."_s))
            << mistaken.err.toStdString();
        EXPECT_TRUE(mistaken.out.isEmpty()) << mistaken.out.toStdString();
    }
}

TEST_F(ArchivedCheckTest, CtrlCEndsTheLookupsAndTellsEveryLinkWithoutACopy) {
    // An archive that keeps the first lookup waiting for half a minute.
    gate.Hold(server.Url("/gone"), {{{Day(2018, 6, 1), 200}}, LocalTimeGate::Habit::Slow, 30000});
    // Started directly because the signal has to be sent while the program is still running.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    // The assertions below compare English text, so the language is fixed.
    environment.insert(u"LANGUAGE"_s, u"en"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PINDLO_BINARY),
                  {u"--check"_s, u"--archived"_s, u"--archive"_s, gate.TimeGate(),
                   dir.filePath(u"gone 2018.url"_s), dir.filePath(u"lost.url"_s)});
    ASSERT_TRUE(process.waitForStarted());
    // The signal must arrive during a lookup, so this waits for the archive's first request. Each
    // 50 ms wait is the pause between looks, and the state check ends the loop if the program
    // quits early.
    while (gate.Requests().empty() && process.state() == QProcess::Running)
        process.waitForFinished(50);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    // Ten seconds is well short of the archive's thirty, so the program passes only by abandoning
    // the lookup, not by sitting it out.
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus SIGINT's number, 2. Together with NormalExit it shows that the program
    // handled the signal and ended by itself.
    EXPECT_EQ(process.exitCode(), 130);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Both dead links are told, neither with a copy, and the summary follows.
    EXPECT_EQ(out.count(u"Dead\t"_s), 2) << out.toStdString();
    EXPECT_FALSE(out.contains(u"archived copy"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"2 links in 2 files: Dead 2"_s)) << out.toStdString();
    // The second dead link was not looked up any more once the signal had come.
    EXPECT_EQ(gate.Requests().size(), 1U);
}

} // namespace
