#pragma once
// For tests of the dialogs the real desktop shows: the code under test opens a modal dialog and
// waits in the dialog's event loop, so a watch started beforehand finds the dialog there and acts
// on it (looks at it, then accepts or rejects it).

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace pindlo::test {

class DialogWatch {
public:
    // From now on, every 20 ms, looks for a visible top-level widget that `wanted` picks, and
    // hands the first one found to `act`, once.
    DialogWatch(std::function<bool(const QWidget&)> wanted, std::function<void(QWidget&)> act) {
        pPoll.setInterval(20);
        QObject::connect(&pPoll, &QTimer::timeout, &pPoll,
                         [this, wanted = std::move(wanted), act = std::move(act)] {
                             for (QWidget* widget : QApplication::topLevelWidgets()) {
                                 if (!widget->isVisible() || !wanted(*widget))
                                     continue;
                                 pPoll.stop();
                                 pSeen = true;
                                 act(*widget);
                                 return;
                             }
                         });
        pPoll.start();
    }
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    // Whether a widget was found and handed over.
    bool Seen() const { return pSeen; }

private:
    QTimer pPoll;
    bool pSeen = false;
};

// A watch for the first visible dialog of type T.
template <typename T> DialogWatch WatchFor(std::function<void(T&)> act) {
    return DialogWatch([](const QWidget& widget) { return qobject_cast<const T*>(&widget) != nullptr; },
                       [act = std::move(act)](QWidget& widget) { act(*qobject_cast<T*>(&widget)); });
}

} // namespace pindlo::test
