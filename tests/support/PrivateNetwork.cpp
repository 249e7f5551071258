/*
 * Runs the current test a second time in a child process under unshare and judges it by the
 * child's exit and output. Entered is therefore called twice: outside, it starts this same program
 * with a filter for the one test and a variable set; inside, that variable makes it prepare the
 * network and return true.
 */
#include "PrivateNetwork.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace pindlo::test::PrivateNetwork {
namespace {

constexpr char kInsideVariable[] = "PINDLO_TEST_PRIVATE_NETWORK";

bool BringLoopbackUp() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The flags are read first and written back with IFF_UP added, so the others stay as they
    // were.
    bool up = ::ioctl(socket, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    up = up && ::ioctl(socket, SIOCSIFFLAGS, &request) == 0;
    ::close(socket);
    return up;
}

// Only the private mount namespace sees the file over /etc/resolv.conf.
bool ReplaceResolvConf(const std::string& content) {
    // Static, so that the directory lasts until the process ends, not just until this function
    // returns.
    static QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("resolv.conf")).toStdString();
    // The unnamed stream closes at the end of the statement, so the content is written before the
    // mount.
    std::ofstream(path) << content;
    return dir.isValid() && ::mount(path.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
}

// GTEST_SKIP returns from the function it stands in, which must be void; Entered returns a bool.
void SkipHere() {
    GTEST_SKIP() << "no user, network and mount namespaces on this machine";
}

} // namespace

bool Entered(const std::string& resolvConf, bool loopbackUp) {
    if (qEnvironmentVariableIsSet(kInsideVariable)) {
        EXPECT_TRUE(!loopbackUp || BringLoopbackUp()) << "loopback would not come up";
        EXPECT_TRUE(resolvConf.empty() || ReplaceResolvConf(resolvConf))
            << "resolv.conf could not be replaced";
        return true;
    }
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    // Whether this machine lets an unprivileged user have namespaces at all.
    if (unshare.isEmpty() ||
        QProcess::execute(unshare, {QStringLiteral("-rnm"), QStringLiteral("true")}) != 0) {
        SkipHere();
        return false;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInsideVariable), QStringLiteral("1"));
    QProcess inside;
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    // Resolved here, because /proc/self/exe would mean unshare itself once that is the running
    // process.
    const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());
    inside.start(unshare, {QStringLiteral("-rnm"), self, filter});
    const bool ended = inside.waitForFinished(120000);
    const std::string output = inside.readAll().toStdString();
    // The child's whole output is the failure message, so a check that failed inside can be read
    // outside.
    EXPECT_TRUE(ended && inside.exitStatus() == QProcess::NormalExit && inside.exitCode() == 0) << output;
    // A filter that matched nothing, or a test that skipped itself inside, proves nothing.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    return false;
}

} // namespace pindlo::test::PrivateNetwork
