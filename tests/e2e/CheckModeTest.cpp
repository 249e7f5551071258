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

#include <httplib.h>

#include <csignal>
#include <thread>

using namespace pindlo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = TerminalRun;

Outcome Check(const QStringList& arguments) {
    return RunWithoutDisplay(QStringLiteral(PINDLO_BINARY), QStringList{u"--check"_s} + arguments);
}

// Creates the parent folders too, so a name such as "sub/b.url" needs no preparation.
void Write(const QString& path, const QString& address) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[InternetShortcut]\nURL=" + address + "\n").toUtf8());
}

std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head></html>";
}

// Serves pages that answer well, fail, redirect, answer late or keep silent. Each test writes link
// files that point at the ones it needs and checks the whole folder.
class CheckModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        server.Page("/ok", 200, Page("Fine"));
        server.Page("/gone", 404, Page("Gone"));
        // The target is worked out when a request comes in, by which time the server is running
        // and its address is known.
        server.Redirect("/old", 301, [this] { return server.Url("/ok").toStdString(); });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // The delay keeps this link open long after /ok has answered, which gives the progress
            // line a moment at "1 of 2".
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(Page("Slow"), "text/html");
        });
        server.Silent("/silent", 10);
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
    // Both files hold the same address. The links are counted by distinct address, giving 1, but
    // the verdicts by file, giving OK 2.
    EXPECT_TRUE(run.out.contains(u"1 link in 2 files: OK 2"_s)) << run.out.toStdString();
}

// A 404 has to read as dead and a 301 as moved, even though the redirect leads to a page that
// works.
TEST_F(CheckModeTest, ADeadOrMovedLinkEndsWithOneAndJsonTellsEachVerdict) {
    Write(In(u"ok.url"_s), server.Url("/ok"));
    Write(In(u"gone.url"_s), server.Url("/gone"));
    Write(In(u"old.url"_s), server.Url("/old"));
    const Outcome run = Check({u"--json"_s, u"--per-host"_s, u"2"_s, u"--jobs"_s, u"4"_s, dir.path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // Results may arrive in any order when links are checked side by side, so they are compared by
    // file name.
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
    // The name's newline, printed as it is, would make a fourth line that looks like a result.
    EXPECT_EQ(lines.size(), 3) << run.out.toStdString(); // two links and the summary
    // Tab and newline are the separators of the output itself; other characters below 0x20, and
    // 0x7F, must not appear in it.
    for (const QChar c : run.out)
        EXPECT_TRUE(c == u'\t' || c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7F))
            << "U+" << std::hex << int(c.unicode()) << " in " << run.out.toStdString();
    // Escape is shown as \e, bell as \x07, and newline and tab as \n and \t, so the whole name
    // stays readable on one line.
    EXPECT_TRUE(run.out.contains(u"evil\\e]0;pwned\\x07\\nOK\\tforged.url"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"\\e[31m"_s)) << run.out.toStdString();
}

TEST_F(CheckModeTest, AMistakeInTheOptionsEndsWithTwo) {
    Write(In(u"a.url"_s), server.Url("/ok"));
    // The last row pairs a good folder with a missing file: one mistaken path has to stop the
    // whole run, not just its own part.
    const struct {
        const char* what;
        QStringList arguments;
    } rows[] = {
        {"no path", {}},
        {"jobs not a number", {u"--jobs"_s, u"many"_s, dir.path()}},
        {"no connections", {u"--per-host"_s, u"0"_s, dir.path()}},
        {"an unknown option", {u"--fast"_s, dir.path()}},
        {"a path that does not exist", {dir.filePath(u"no/such/folder"_s)}},
        {"one path of two that does not exist", {dir.path(), dir.filePath(u"missing.url"_s)}},
    };
    for (const auto& row : rows) {
        const Outcome run = Check(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.what;
        EXPECT_FALSE(run.err.isEmpty()) << row.what;
        // Empty output shows that the arguments are judged before any link is reported.
        EXPECT_TRUE(run.out.isEmpty()) << row.what;
        EXPECT_FALSE(run.err.contains(u"Not checked"_s)) << row.what;
    }
    EXPECT_TRUE(Check({dir.filePath(u"no/such/folder"_s)}).err.contains(u"There is no file or folder "_s));
}

TEST_F(CheckModeTest, WithNoNetworkItSaysSoCallsNothingDeadAndEndsWithThree) {
    // A network of its own with nothing in it, not even loopback: the machine's name server is
    // out of reach, as on a laptop with no connection.
    const QString unshare = QStandardPaths::findExecutable(u"unshare"_s);
    // Tries the namespaces with a harmless command first, as some systems do not let ordinary
    // users create them. The -r option maps the user to root inside, which is what permits the new
    // network.
    if (unshare.isEmpty() || QProcess::execute(unshare, {u"-rn"_s, u"true"_s}) != 0)
        GTEST_SKIP() << "no user and network namespaces on this machine";
    // Seven separate hosts under .test, a domain reserved for testing that does not exist in the
    // public name system.
    for (int i = 0; i < 7; ++i)
        Write(In(u"site%1.url"_s.arg(i)), u"https://www.site%1.test/page"_s.arg(i));
    const Outcome run =
        RunWithoutDisplay(unshare, {u"-rn"_s, QStringLiteral(PINDLO_BINARY), u"--check"_s, dir.path()});
    // Status 3 sets a missing network apart from dead links (1) and mistaken options (2).
    EXPECT_EQ(run.exitCode, 3) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"No network: 7 links not checked."_s)) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(u"Dead"_s)) << run.out.toStdString();
    // The links are still listed one by one, as Unknown, so none drops out of the results.
    EXPECT_EQ(run.out.count(u"Unknown\t"_s), 7) << run.out.toStdString();
}

TEST_F(CheckModeTest, OnATerminalProgressIsOneLineOnStandardErrorAndNeverInAPipe) {
    Write(In(u"ok.url"_s), server.Url("/ok"));
    Write(In(u"slow.url"_s), server.Url("/slow"));
    // The same folder is checked through a pipe first, where standard error must stay free of
    // progress text and carriage returns.
    const Outcome piped = Check({dir.path()});
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains(u"checked"_s)) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains(u'\r')) << piped.err.toStdString();
    // A real terminal: script(1) gives the run a pseudo-terminal and copies what it shows.
    const QString script = QStandardPaths::findExecutable(u"script"_s);
    if (script.isEmpty())
        GTEST_SKIP() << "no script(1) for a terminal";
    const QString command = u"'%1' --check '%2'"_s.arg(QStringLiteral(PINDLO_BINARY), dir.path());
    // The -e option passes on the program's exit status, -c gives the command and -q drops
    // script's own messages. Standard output and standard error both reach the terminal, so they
    // arrive mixed in shown.out.
    const Outcome shown = RunWithoutDisplay(script, {u"-qec"_s, command, u"/dev/null"_s});
    EXPECT_EQ(shown.exitCode, 0) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains(u"\r1 of 2 checked"_s)) << shown.out.toStdString();
    // This sequence erases to the end of the line, so nothing of a longer progress text stays
    // behind.
    EXPECT_TRUE(shown.out.contains(u"\x1b[K"_s)) << shown.out.toStdString();
    // The summary ends on a clean line of its own.
    EXPECT_TRUE(shown.out.contains(u"\n2 links in 2 files: OK 2"_s)) << shown.out.toStdString();
}

// One link answers at once and the other keeps the check waiting, so the signal arrives with the
// work half done.
TEST_F(CheckModeTest, CtrlCEndsWithTheSummaryOfWhatWasChecked) {
    Write(In(u"ok.url"_s), server.Url("/ok"));
    Write(In(u"silent.url"_s), server.Url("/silent"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.insert(u"LANGUAGE"_s, u"en"_s);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PINDLO_BINARY), {u"--check"_s, dir.path()});
    ASSERT_TRUE(process.waitForStarted());
    // Until the quick link is told: the check is under way, the silent one still waiting.
    while (!process.readAllStandardOutput().contains("ok.url") && process.state() == QProcess::Running)
        process.waitForReadyRead(5000);
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130);
    // The loop above has already taken the output up to the ok.url line, so this reads just what
    // came after it, the summary included.
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Both links are counted in the total, but OK covers just the one that had answered.
    EXPECT_TRUE(out.contains(u"2 links in 2 files: OK 1"_s)) << out.toStdString();
}

// The same page is checked with no certificate file named and then with each of the two variables.
// Without one the verdict is Unknown and not Dead, since a certificate that cannot be verified
// does not show that the page is gone.
TEST(CheckModeCertificates, TheCertificateFileNamedAsCurlAndOpenSslTakeItIsTrusted) {
    // A server whose certificate only the test's own authority signed, as behind a company's.
    TestServer secure(TestServer::Kind::Https);
    secure.Page("/a", 200, Page("Inside"));
    secure.Start();
    QTemporaryDir dir;
    Write(dir.filePath(u"a.url"_s), secure.Url("/a"));
    const struct {
        const char* variable; // "" for none
        const char* verdict;
    } rows[] = {{"", "Unknown"}, {"CURL_CA_BUNDLE", "OK"}, {"SSL_CERT_FILE", "OK"}};
    for (const auto& row : rows) {
        // Set in the test's own environment, which the program inherits, and removed right after
        // the run so that the next row starts without it.
        if (*row.variable != '\0')
            qputenv(row.variable, TestServer::CaFile().toLocal8Bit());
        const Outcome run = Check({dir.path()});
        if (*row.variable != '\0')
            qunsetenv(row.variable);
        // With a single link file the first line of output is its result, which begins with the
        // verdict and a tab.
        EXPECT_TRUE(run.out.startsWith(QString::fromLatin1(row.verdict) + u'\t'))
            << row.variable << run.out.toStdString();
    }
}

} // namespace
