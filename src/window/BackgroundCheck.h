#pragma once
// A link window's check in the background: the timer `OpdaterTitelTimer` whose tick the window
// handles, the worker `OpdaterTitelTraad` that runs the link's check, the pauses after failed
// checks of one address, and the wheel that turns once a check has run for more than half a
// second. The window decides at each tick whether a check is due; this class starts, stops and
// times it.

#include "CheckBackoff.h"
#include "WindowTiming.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace pindlo {

class cHenvisning;
class cUpdateTitleThread;

class BackgroundCheck : public QObject {
public:
    // Checks `link`, which outlives this check or is let go first (LetGoOfLink). `tick` runs at
    // each tick of the timer, once StartTimer() has started it.
    BackgroundCheck(cHenvisning& link, const WindowTiming& timing, std::function<void()> tick);
    ~BackgroundCheck() override; // stops the worker and waits for its end

    const QTimer& OpdaterTitelTimer() const { return pOpdaterTitelTimer; }
    void StartTimer();
    void StopTimer();

    // Starts the worker unless it runs already or the pause after a failure has not passed.
    void Start();
    // Asks a running worker to end now; harmless when nothing runs.
    void Stop();
    bool IsRunning() const;
    // The address changed: its first check may start at once.
    void AddressChanged();
    CheckBackoff& Backoff() { return pCheckBackoff; }

    // Shows `wheel` while the worker has run for longer than half a second, and hides it
    // otherwise: a quick check shows nothing, and a slow one no note, as its failures stay silent.
    void ShowWheelWhileSlow(QWidget& wheel, const QWidget& window) const;

    // Stops the timer and ends the worker for good, before the link goes.
    void LetGoOfLink();

private:
    cHenvisning* pLink;
    const WindowClock& pClock;
    QTimer pOpdaterTitelTimer;
    std::unique_ptr<cUpdateTitleThread> pOpdaterTitelTraad;
    CheckBackoff pCheckBackoff;
    std::optional<std::chrono::milliseconds> pStarted; // the worker's current run, on pClock
};

} // namespace pindlo
