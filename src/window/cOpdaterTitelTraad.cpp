#include "cOpdaterTitelTraad.h"

#include "cHenvisning.h"

namespace pindlo {

cOpdaterTitelTraad::cOpdaterTitelTraad(cHenvisning& henvisning, QObject* parent)
    : QThread(parent), pHenvisning(henvisning) {}

cOpdaterTitelTraad::~cOpdaterTitelTraad() {
    Stop();
    wait();
}

void cOpdaterTitelTraad::Start() {
    if (isRunning()) {
        return;
    }
    // A Stop() that arrived while nothing ran must not end the new run.
    pStopSignal.Reset();
    start(QThread::NormalPriority);
}

void cOpdaterTitelTraad::Stop() {
    pStopSignal.Stop();
}

void cOpdaterTitelTraad::run() {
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
