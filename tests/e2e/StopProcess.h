#pragma once
// Ending the programs a test session started: pindlos are killed, a display server is asked to
// terminate first.

#include <QProcess>

#include <memory>
#include <vector>

namespace pindlo::e2e {

inline void KillAll(std::vector<std::unique_ptr<QProcess>>& processes) {
    for (auto& process : processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

inline void Terminate(QProcess& server) {
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished(5000);
    }
}

} // namespace pindlo::e2e
