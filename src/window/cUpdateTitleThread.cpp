#include "cUpdateTitleThread.h"

#include "cHenvisning.h"

namespace pindlo {

cUpdateTitleThread::cUpdateTitleThread(cHenvisning& link, QObject* parent)
    : QThread(parent), pHenvisning(link) {}

cUpdateTitleThread::~cUpdateTitleThread() {
    Stop();
    wait();
}

void cUpdateTitleThread::Start() {
    if (isRunning()) {
        return;
    }
    // A Stop() that arrived while nothing ran must not end the new run.
    pStopSignal.Reset();
    start(QThread::NormalPriority);
}

void cUpdateTitleThread::Stop() {
    pStopSignal.Stop();
}

void cUpdateTitleThread::run() {
    // The window's OpdaterTitelTraad_Run: the message is dropped, the link keeps what was found.
    if (pHenvisning.ErTjekketPaaInternet()) {
        return;
    }
    const QString address = pHenvisning.Url();
    bool lasting = false;
    pHenvisning.TjekPaaInternet(false, &pStopSignal, &lasting);
    if (!pStopSignal.Stopped() && !pHenvisning.ErTjekketPaaInternet()) {
        emit CheckFailed(address, lasting);
    }
}

} // namespace pindlo
