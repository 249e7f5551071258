#include "BackgroundCheck.h"

#include "TextRules.h"
#include "cHenvisning.h"
#include "cUpdateTitleThread.h"

#include <QWidget>

namespace pindlo {

namespace {

// A background check that has run this long shows the wheel.
constexpr std::chrono::milliseconds kSlowCheck{500};

} // namespace

BackgroundCheck::BackgroundCheck(cHenvisning& link, const WindowTiming& timing, std::function<void()> tick)
    : pLink(&link), pClock(*timing.clock), pOpdaterTitelTraad(std::make_unique<cUpdateTitleThread>(link)),
      pCheckBackoff(*timing.clock) {
    pOpdaterTitelTimer.setInterval(timing.tick);
    connect(&pOpdaterTitelTimer, &QTimer::timeout, this, std::move(tick));
    // Queued: the worker reports from its own thread. A failure of an address the user has
    // replaced meanwhile does not hold back the new one.
    connect(pOpdaterTitelTraad.get(), &cUpdateTitleThread::CheckFailed, this,
            [this](const QString& address, bool lasting) {
                if (pLink && Equal(address, pLink->Url())) {
                    pCheckBackoff.Failed(lasting);
                }
            });
}

BackgroundCheck::~BackgroundCheck() {
    LetGoOfLink();
}

void BackgroundCheck::StartTimer() {
    pOpdaterTitelTimer.start();
}

void BackgroundCheck::StopTimer() {
    pOpdaterTitelTimer.stop();
}

void BackgroundCheck::Start() {
    if (!pOpdaterTitelTraad || pOpdaterTitelTraad->isRunning() || !pCheckBackoff.MayStart()) {
        return;
    }
    pOpdaterTitelTraad->Start();
    pStarted = pClock.Now();
}

void BackgroundCheck::Stop() {
    if (pOpdaterTitelTraad) {
        pOpdaterTitelTraad->Stop();
    }
}

bool BackgroundCheck::IsRunning() const {
    return pOpdaterTitelTraad && pOpdaterTitelTraad->isRunning();
}

void BackgroundCheck::AddressChanged() {
    pCheckBackoff.Reset();
}

void BackgroundCheck::ShowWheelWhileSlow(QWidget& wheel, const QWidget& window) const {
    const bool slow = IsRunning() && pStarted && pClock.Now() - *pStarted > kSlowCheck;
    if (wheel.isVisibleTo(&window) != slow) {
        wheel.setVisible(slow);
    }
}

void BackgroundCheck::LetGoOfLink() {
    pOpdaterTitelTimer.stop();
    pOpdaterTitelTraad.reset(); // stops the check and waits for its end
    pLink = nullptr;
}

} // namespace pindlo
