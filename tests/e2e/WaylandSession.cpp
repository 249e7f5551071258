/*
 * Runs a headless Weston on a socket in a temporary runtime folder and starts pindlo processes
 * that can connect to it. The constructor waits for that socket and records success or the reason
 * for failure. Launch builds each environment afresh and stores the process with a log slot; Log
 * moves new output into that slot, and WaitForLog and LaunchAndWait build on these two. Output is
 * consumed when read, so it should be taken through Log.
 */
#include "WaylandSession.h"

#include "StopProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace pindlo::e2e {

namespace {

constexpr int kStartTimeoutMs = 20000;
const QString kSocket = QStringLiteral("pindlo-test");

} // namespace

WaylandSession::WaylandSession() {
    // A runtime folder is expected to be open to its owner alone.
    QFile::setPermissions(pRuntime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pRuntime.path());
    env.insert(QStringLiteral("HOME"), pHome.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    pWeston.setProcessEnvironment(env);
    pWeston.setProcessChannelMode(QProcess::MergedChannels);
    pWeston.start(QStringLiteral("weston"),
                  {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + kSocket,
                   QStringLiteral("--idle-time=0")});
    if (!pWeston.waitForStarted(kStartTimeoutMs)) {
        pFailure = QStringLiteral("weston cannot be started: ") + pWeston.errorString();
        return;
    }
    const QString socket = QDir(pRuntime.path()).filePath(kSocket);
    QElapsedTimer timer;
    timer.start();
    // A started process is not yet listening, so wait for its socket file; an early exit of Weston
    // ends the loop without using up the timeout.
    while (!QFile::exists(socket) && timer.elapsed() < kStartTimeoutMs &&
           pWeston.state() == QProcess::Running)
        QThread::msleep(50);
    pReady = QFile::exists(socket) && pWeston.state() == QProcess::Running;
    if (!pReady)
        pFailure = QStringLiteral("headless weston did not start: ") +
                   QString::fromUtf8(pWeston.readAll()).right(600);
}

WaylandSession::~WaylandSession() {
    // Clients go first, so that none is left running without its compositor.
    KillAll(pPindlos);
    Terminate(pWeston);
}

QProcess& WaylandSession::Launch(const QStringList& arguments, const QStringList& extraEnvironment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These would tie pindlo to the surrounding desktop session. With the XDG folders unset, their
    // defaults fall under the temporary HOME.
    for (const char* name :
         {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
          "XDG_STATE_HOME", "XDG_ACTIVATION_TOKEN", "DESKTOP_STARTUP_ID"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), pRuntime.path());
    env.insert(QStringLiteral("HOME"), pHome.path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    // Qt's Wayland platform and nothing else: no fallback to X11.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // The protocol log goes to standard error, which the merged channels below bring into Log.
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // In a sanitizer build: Qt's Wayland platform leaves the connection's objects to the end of
    // the process, which LeakSanitizer would count against a later launch that ends at once.
    QStringList leakOptions = env.value(QStringLiteral("LSAN_OPTIONS")).split(u':', Qt::SkipEmptyParts);
    // Appended, so that options already set in the surrounding environment stay in force.
    leakOptions << QStringLiteral("suppressions=" PINDLO_E2E_DIR "/wayland-lsan.supp");
    env.insert(QStringLiteral("LSAN_OPTIONS"), leakOptions.join(u':'));
    // Applied last, so a setting can override those above. Only the first equals sign splits:
    // "A=b=c" sets A to "b=c".
    for (const QString& setting : extraEnvironment)
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    auto& pindlo = pPindlos.emplace_back(std::make_unique<QProcess>());
    // Keeps pLogs in step with pPindlos, since Log uses one index for both. The processes are held
    // by pointer, so references returned earlier stay valid when the vector grows.
    pLogs.emplace_back();
    pindlo->setProcessEnvironment(env);
    pindlo->setWorkingDirectory(pFiles.path());
    pindlo->setProcessChannelMode(QProcess::MergedChannels);
    pindlo->start(QStringLiteral(PINDLO_BINARY), arguments);
    pindlo->waitForStarted(kStartTimeoutMs);
    return *pindlo;
}

int WaylandSession::LaunchAndWait(const QStringList& arguments, const QStringList& extraEnvironment) {
    QProcess& pindlo = Launch(arguments, extraEnvironment);
    // A crash gives -1 too. A pindlo that outlasts the wait is left running until the destructor.
    if (!pindlo.waitForFinished(kStartTimeoutMs) || pindlo.exitStatus() != QProcess::NormalExit)
        return -1;
    return pindlo.exitCode();
}

QString WaylandSession::Log(QProcess& pindlo) {
    for (std::size_t i = 0; i < pPindlos.size(); ++i) {
        if (pPindlos[i].get() == &pindlo) {
            // Takes in output already waiting in the pipe without blocking, as no event loop is
            // needed for it here.
            pindlo.waitForReadyRead(0);
            pLogs[i] += QString::fromUtf8(pindlo.readAll());
            return pLogs[i];
        }
    }
    return {};
}

bool WaylandSession::WaitForLog(QProcess& pindlo, const QString& text, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // The search covers the whole log, so text from before the call matches at once.
    while (!Log(pindlo).contains(text)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        pindlo.waitForReadyRead(100);
    }
    return true;
}

} // namespace pindlo::e2e
