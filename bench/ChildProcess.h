#pragma once
// A program started for a benchmark with an environment of its own; ended (SIGTERM, then
// SIGKILL) and reaped when the object goes.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace pindlo::bench {

class ChildProcess {
public:
    // `extraEnvironment` entries ("NAME=value") come on top of this process's environment.
    ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pPid; }
    std::chrono::steady_clock::time_point Started() const { return pStarted; }
    // Resident memory in MiB, from /proc; 0 when the process is gone.
    double ResidentMiB() const;
    // Waits for the process to end by itself; false when it still runs after `limit`.
    bool WaitForExit(std::chrono::milliseconds limit);

private:
    pid_t pPid = -1;
    std::chrono::steady_clock::time_point pStarted;
};

} // namespace pindlo::bench
