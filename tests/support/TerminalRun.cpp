/*
 * Runs a program to its end in a copy of the test's environment without display and proxy
 * variables, and returns its exit code with both output streams read as UTF-8.
 */
#include "TerminalRun.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace pindlo::test {

TerminalRun RunWithoutDisplay(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Unix tells upper and lower case apart in variable names, so both spellings of the proxies
    // are removed.
    for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"http_proxy"_s, u"https_proxy"_s,
                                u"HTTP_PROXY"_s, u"HTTPS_PROXY"_s, u"ALL_PROXY"_s, u"all_proxy"_s})
        environment.remove(name);
    environment.insert(u"LANG"_s, u"en_US.UTF-8"_s);
    environment.insert(u"LANGUAGE"_s, u"en"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Also false when the program could not be started. The failure is recorded, but the function
    // goes on and returns what there is.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace pindlo::test
