#include "WaitingInputFilter.h"

#include "StopSignal.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace pindlo {

WaitingInputFilter::WaitingInputFilter(StopSignal& stop) : pStop(stop) {
    QCoreApplication::instance()->installEventFilter(this);
}

WaitingInputFilter::~WaitingInputFilter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool WaitingInputFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        pStop.Stop();
        return true;
    }
    // An accepted shortcut override keeps a key from reaching the menus' shortcuts too.
    if (event->isInputEvent() || event->type() == QEvent::ShortcutOverride ||
        event->type() == QEvent::Shortcut) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace pindlo
