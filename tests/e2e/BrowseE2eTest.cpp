// pindlo --browse with the real binary and no display: each link file's address goes to a
// stand-in browser (an xdg-open, or $BROWSER, that writes down what it was given).
#include "E2eFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class Browse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("bin")));
        // A PATH that points here finds no xdg-open, whatever the machine has installed.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("empty")));
        opened = folder.filePath(QStringLiteral("opened"));
        // Each address on its own line, as the browser was given it.
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toUtf8() + "'\n";
        // The same script under two names: the first is found through PATH, while the second lies
        // outside bin and is reached through BROWSER.
        for (const QString& name : {QStringLiteral("bin/xdg-open"), QStringLiteral("browser")}) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(script);
            // Closing writes out the script and also matters for running it, since Linux refuses
            // to execute a file that is still open for writing.
            file.close();
            ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        return pindlo::e2e::WriteFile(folder.filePath(name), bytes);
    }

    // An exitCode of -1 stands for a run that timed out or crashed.
    struct Ended {
        int exitCode = -1;
        QString err;
    };

    // The environment is built from nothing instead of copied, so the machine's DISPLAY, BROWSER
    // and PATH cannot reach the program. A test has to pass whatever it wants found.
    Ended Run(const QStringList& arguments, const QStringList& environment) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("HOME"), folder.path());
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        // Splits at the first equals sign only: "PATH=/a=b" becomes the name PATH with the value
        // "/a=b".
        for (const QString& setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        QProcess pindlo;
        pindlo.setProcessEnvironment(env);
        pindlo.setWorkingDirectory(folder.path());
        pindlo.start(QStringLiteral(PINDLO_BINARY), QStringList{QStringLiteral("--browse")} + arguments);
        Ended ended;
        if (pindlo.waitForFinished(20000) && pindlo.exitStatus() == QProcess::NormalExit)
            ended.exitCode = pindlo.exitCode();
        else
            pindlo.kill();
        ended.err = QString::fromUtf8(pindlo.readAllStandardError());
        return ended;
    }

    // The addresses the stand-in browser was given, once `count` have come (they run detached).
    QStringList Opened(qsizetype count) {
        QStringList lines;
        for (int waited = 0; waited < 100; ++waited) {
            QFile file(opened);
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (lines.size() >= count)
                break;
            QThread::msleep(100);
        }
        return lines;
    }

    QTemporaryDir folder;
    QString opened;
};

TEST_F(Browse, EveryFormatsAddressGoesToTheBrowserWithoutADisplay) {
    const QString webloc =
        Write(QStringLiteral("a.webloc"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>URL</key><string>https://example.org/webloc</string></dict></plist>\n");
    Write(QStringLiteral("b.url"), "[InternetShortcut]\r\nURL=https://example.org/url\r\n");
    const QString html =
        Write(QStringLiteral("c.html"), "<html><head><meta http-equiv=\"refresh\" content=\"0; "
                                        "url='http://example.org/html'\"></head></html>\n");

    const Ended ended = Run({webloc, QStringLiteral("b.url"), QStringLiteral("file://") + html},
                            {QStringLiteral("PATH=") + folder.filePath(QStringLiteral("bin"))});

    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    QStringList addresses = Opened(3);
    // The browsers run detached and may write in any order. Once sorted, "http:" comes before
    // "https:" because the colon sorts before the letter s.
    addresses.sort();
    EXPECT_EQ(addresses, QStringList({QStringLiteral("http://example.org/html"),
                                      QStringLiteral("https://example.org/url"),
                                      QStringLiteral("https://example.org/webloc")}));
}

TEST_F(Browse, WithoutAnOpenerTheBrowserNamedInTheEnvironmentGetsIt) {
    const QString url = Write(QStringLiteral("b.url"), "[InternetShortcut]\nURL=www.example.org\n");

    const Ended ended = Run({url}, {QStringLiteral("PATH=") + folder.filePath(QStringLiteral("empty")),
                                    QStringLiteral("BROWSER=") + folder.filePath(QStringLiteral("browser"))});

    EXPECT_EQ(ended.exitCode, 0) << ended.err.toStdString();
    EXPECT_EQ(Opened(1), QStringList{QStringLiteral("http://www.example.org")});
}

// A file that gives no web address is named with the message File ▸ Open shows; the others
// still go to the browser.
TEST_F(Browse, AFileWithoutAWebAddressIsToldByName) {
    const QString good = Write(QStringLiteral("good.url"), "[InternetShortcut]\nURL=https://example.org/\n");
    const QString script =
        Write(QStringLiteral("script.url"), "[InternetShortcut]\nURL=javascript:alert(1)\n");
    const QString empty = Write(QStringLiteral("empty.html"), "<html></html>\n");
    const QString missing = folder.filePath(QStringLiteral("typo.webloc"));

    // The good file stands between failing ones, so a failure before it must not keep it from
    // being opened.
    const Ended ended = Run({script, good, empty, missing},
                            {QStringLiteral("PATH=") + folder.filePath(QStringLiteral("bin"))});

    // One file that cannot be opened is enough for status 1, even though another went to the
    // browser.
    EXPECT_EQ(ended.exitCode, 1);
    for (const QString& path : {script, empty, missing})
        EXPECT_TRUE(ended.err.contains(QStringLiteral("Error opening file. ") + path))
            << ended.err.toStdString();
    EXPECT_TRUE(ended.err.contains(QStringLiteral("It holds no web address."))) << ended.err.toStdString();
    EXPECT_FALSE(ended.err.contains(good)) << ended.err.toStdString();
    EXPECT_EQ(Opened(1), QStringList{QStringLiteral("https://example.org/")});
}

TEST_F(Browse, WithoutFilesItSaysWhatItNeeds) {
    const Ended ended = Run({}, {QStringLiteral("PATH=") + folder.filePath(QStringLiteral("bin"))});
    // Status 2 marks a mistake in the command itself, apart from the 1 that files without an
    // address give.
    EXPECT_EQ(ended.exitCode, 2);
    EXPECT_TRUE(ended.err.contains(QStringLiteral("--browse"))) << ended.err.toStdString();
}

} // namespace
