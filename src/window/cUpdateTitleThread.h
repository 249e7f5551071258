#pragma once
// A window's worker: runs the link's internet check off the user-interface thread.
// Stop() takes effect at once (the transfer is woken), and the thread counts as
// running until its run has really ended.

#include "StopSignal.h"

#include <QString>
#include <QThread>

namespace pindlo {

class cHenvisning;

class cUpdateTitleThread : public QThread {
    Q_OBJECT
public:
    explicit cUpdateTitleThread(cHenvisning& link, QObject* parent = nullptr);
    ~cUpdateTitleThread() override; // stops and waits: the link must outlive every run

    // Starts a run unless one is still going.
    void Start();
    // Asks a running check to end now; harmless when nothing runs.
    void Stop();

signals:
    // A run that was not stopped ended without a title for `address` (the address it checked);
    // `lasting`: checking it again soon would only repeat the failure (a redirection loop, no head).
    void CheckFailed(const QString& address, bool lasting);

protected:
    void run() override;

private:
    cHenvisning& pHenvisning;
    StopSignal pStopSignal;
};

} // namespace pindlo
