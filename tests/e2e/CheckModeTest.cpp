// pindlo --check, the real binary without a display: lines, JSON lines, the summary and the
// exit status, against a real server on 127.0.0.1.

#include "TestServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome Check(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.insert(u"LANG"_s, u"en_US.UTF-8"_s);
    environment.insert(u"LANGUAGE"_s, u"en"_s);
    for (const QString& proxy : {u"http_proxy"_s, u"https_proxy"_s, u"HTTP_PROXY"_s, u"HTTPS_PROXY"_s,
                                 u"ALL_PROXY"_s, u"all_proxy"_s})
        environment.remove(proxy);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PINDLO_BINARY), QStringList{u"--check"_s} + arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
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

} // namespace
