// pindlo --check, the real binary without a display: lines, JSON lines, the summary and the
// exit status, against a real server on 127.0.0.1.

#include "TerminalRun.h"
#include "TestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = TerminalRun;

Outcome Check(const QStringList& arguments) {
    return RunWithoutDisplay(QStringLiteral(PINDLO_BINARY), QStringList{u"--check"_s} + arguments);
}

void Write(const QString& path, const QString& address) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[InternetShortcut]\nURL=" + address + "\n").toUtf8());
}

std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head></html>";
}

class CheckModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server.Page("/ok", 200, Page("Fine"));
        server.Page("/gone", 404, Page("Gone"));
        server.Redirect("/old", 301, [this] { return server.Url("/ok").toStdString(); });
        server.Start();
    }
    QString In(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    TestServer server;
};

TEST_F(CheckModeTest, AllGoodEndsWithZero) {
    Write(In(u"a.url"_s), server.Url("/ok"));
    Write(In(u"sub/b.url"_s), server.Url("/ok"));
    const Outcome run = Check({dir.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(u'\n'), 3) << run.out.toStdString(); // two links and the summary
    EXPECT_TRUE(run.out.contains(u"sub/b.url"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"1 links in 2 files: OK 2"_s)) << run.out.toStdString();
}

TEST_F(CheckModeTest, ADeadOrMovedLinkEndsWithOneAndJsonTellsEachVerdict) {
    Write(In(u"ok.url"_s), server.Url("/ok"));
    Write(In(u"gone.url"_s), server.Url("/gone"));
    Write(In(u"old.url"_s), server.Url("/old"));
    const Outcome run = Check({u"--json"_s, u"--per-host"_s, u"2"_s, u"--jobs"_s, u"4"_s, dir.path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    std::map<QString, QString> verdicts;
    for (const QString& line : run.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        verdicts[object.value(u"file"_s).toString()] = object.value(u"verdict"_s).toString();
    }
    EXPECT_EQ(verdicts, (std::map<QString, QString>{
                            {u"gone.url"_s, u"dead"_s}, {u"ok.url"_s, u"ok"_s}, {u"old.url"_s, u"moved"_s}}));
}

TEST_F(CheckModeTest, ControlCharactersInNamesAndAddressesAreShownEscaped) {
    // A name that would retitle the terminal and forge a second result line, and an address
    // that would colour it.
    const QString forged = u"evil\x1B]0;pwned\x07\nOK\tforged.url"_s;
    Write(In(forged), server.Url("/ok"));
    {
        QFile file(In(u"red.url"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[InternetShortcut]\nURL=" + server.Url("/ok").toUtf8() + "\x1B[31m\n");
    }
    const Outcome run = Check({dir.path()});
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 3) << run.out.toStdString(); // two links and the summary
    for (const QChar c : run.out)
        EXPECT_TRUE(c == u'\t' || c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
            << "U+" << std::hex << int(c.unicode()) << " in " << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"evil\\e]0;pwned\\x07\\nOK\\tforged.url"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"\\e[31m"_s)) << run.out.toStdString();
}

TEST_F(CheckModeTest, AMistakeInTheOptionsEndsWithTwo) {
    Write(In(u"a.url"_s), server.Url("/ok"));
    const struct {
        const char* what;
        QStringList arguments;
    } rows[] = {
        {"no path", {}},
        {"jobs not a number", {u"--jobs"_s, u"many"_s, dir.path()}},
        {"no connections", {u"--per-host"_s, u"0"_s, dir.path()}},
        {"an unknown option", {u"--fast"_s, dir.path()}},
    };
    for (const auto& row : rows) {
        const Outcome run = Check(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.what;
        EXPECT_FALSE(run.err.isEmpty()) << row.what;
        EXPECT_TRUE(run.out.isEmpty()) << row.what;
    }
}

TEST_F(CheckModeTest, WithNoNetworkItSaysSoCallsNothingDeadAndEndsWithThree) {
    // A network of its own with nothing in it, not even loopback: the machine's name server is
    // out of reach, as on a laptop with no connection.
    const QString unshare = QStandardPaths::findExecutable(u"unshare"_s);
    if (unshare.isEmpty() || QProcess::execute(unshare, {u"-rn"_s, u"true"_s}) != 0)
        GTEST_SKIP() << "no user and network namespaces on this machine";
    for (int i = 0; i < 7; ++i)
        Write(In(u"site%1.url"_s.arg(i)), u"https://www.site%1.test/page"_s.arg(i));
    const Outcome run =
        RunWithoutDisplay(unshare, {u"-rn"_s, QStringLiteral(PINDLO_BINARY), u"--check"_s, dir.path()});
    EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"No network: 7 links not checked."_s)) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(u"Dead"_s)) << run.out.toStdString();
    EXPECT_EQ(run.out.count(u"Unknown\t"_s), 7) << run.out.toStdString();
}

} // namespace
