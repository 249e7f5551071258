/*
 * Starts a program through posix_spawn, reads its memory use from /proc and ends it on
 * destruction. The constructor sets the process id that the other methods work on. WaitForExit
 * clears that id once it has reaped the child, which tells the destructor that nothing is left to
 * end.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace pindlo::bench {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> environment = extraEnvironment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry); // the first of two equal names wins
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // Pointers are taken only now that `environment` is complete: growing it further could move
    // the strings and leave them dangling.
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);

    // Taken before the spawn, so times measured from Started() include the cost of starting the
    // process.
    pStarted = std::chrono::steady_clock::now();
    // posix_spawn does not search PATH, so the first argument must be a path to the program.
    if (posix_spawn(&pPid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        throw std::runtime_error("cannot start " + arguments.front());
    }
}

ChildProcess::~ChildProcess() {
    if (pPid <= 0) {
        return;
    }
    kill(pPid, SIGTERM);
    if (!WaitForExit(std::chrono::seconds(3))) {
        kill(pPid, SIGKILL);
        // SIGKILL cannot be caught, so this wait needs no limit.
        waitpid(pPid, nullptr, 0);
    }
}

double ChildProcess::ResidentMiB() const {
    std::ifstream status("/proc/" + std::to_string(pPid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Skips the six characters of "VmRSS:"; the number after it is in KiB, so 2048 gives
            // 2.0.
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024.0;
        }
    }
    return 0;
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pPid, nullptr, WNOHANG) == pPid) {
            // Once reaped, the id may be reused by the system; clearing it keeps the destructor
            // from signalling a stranger.
            pPid = -1;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace pindlo::bench
