#pragma once
// While a window waits for a synchronous check: every user input of the application is taken
// away, so that no command runs while the check is on the stack, except Escape, which stops
// the check. The window keeps painting meanwhile (the wheel turns).

#include <QObject>

namespace pindlo {

class StopSignal;

class WaitingInputFilter : public QObject {
public:
    // Filters the application's events until destroyed.
    explicit WaitingInputFilter(StopSignal& stop);
    ~WaitingInputFilter() override;
    WaitingInputFilter(const WaitingInputFilter&) = delete;
    WaitingInputFilter& operator=(const WaitingInputFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StopSignal& pStop;
};

} // namespace pindlo
