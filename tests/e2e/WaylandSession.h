#pragma once
// A private headless Weston compositor with its own runtime and home folders, and the real pindlo
// started in it on Qt's Wayland platform. What a pindlo asks of the compositor and hears back is
// read from the Wayland library's own protocol log (WAYLAND_DEBUG).

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace pindlo::e2e {

class WaylandSession {
public:
    WaylandSession();  // starts Weston; check Ready()
    ~WaylandSession(); // stops every pindlo and Weston

    bool Ready() const { return pReady; }
    // Why Weston is not ready, for the test's skip line.
    QString Failure() const { return pFailure; }
    QString Files() const { return pFiles.path(); }

    // Starts pindlo with `arguments` in the files folder, with settings ("NAME=value") added to
    // its environment; it keeps running.
    QProcess& Launch(const QStringList& arguments, const QStringList& extraEnvironment = {});
    // Runs a later pindlo to its end; its exit code, or -1 when it did not end in time.
    int LaunchAndWait(const QStringList& arguments, const QStringList& extraEnvironment = {});
    // Everything `pindlo` has logged so far.
    QString Log(QProcess& pindlo);
    // Polls the log of `pindlo` until it contains `text`; false when it never did.
    bool WaitForLog(QProcess& pindlo, const QString& text, int timeoutMs = 20000);

private:
    QTemporaryDir pRuntime;
    QTemporaryDir pHome;
    QTemporaryDir pFiles;
    QProcess pWeston;
    bool pReady = false;
    QString pFailure;
    std::vector<std::unique_ptr<QProcess>> pPindlos;
    std::vector<QString> pLogs;
};

} // namespace pindlo::e2e
