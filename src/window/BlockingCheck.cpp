/*
 * Runs work on a helper thread inside a nested event loop and keeps a close request until it is
 * asked for.
 */
#include "BlockingCheck.h"

#include "WaitingInputFilter.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace pindlo {

QString BlockingCheck::Run(const Work& work) {
    QString result;
    StopSignal* stop = &pStop;
    stop->Reset();
    std::unique_ptr<QThread> helper(QThread::create([&work, stop, &result] { result = work(stop); }));
    QEventLoop loop;
    // The quit is queued to this thread, so work that ends before exec() still ends the loop.
    QObject::connect(helper.get(), &QThread::finished, &loop, &QEventLoop::quit);
    helper->start();
    {
        // Escape stops the work; every other input waits for the loop to end.
        const WaitingInputFilter filter(pStop);
        loop.exec();
    }
    // `finished` is emitted just before the thread ends; a QThread must not be destroyed while
    // running.
    helper->wait();
    return result;
}

void BlockingCheck::StopForClose() {
    pStop.Stop();
    pCloseArrived = true;
}

bool BlockingCheck::TakeClose() {
    const bool arrived = pCloseArrived;
    pCloseArrived = false;
    return arrived;
}

} // namespace pindlo
