#include "DropTarget.h"

#include <QDropEvent>
#include <QWidget>

namespace pindlo {

DropTarget::DropTarget(QWidget* window, QWidget* field, MayTake mayTake, Take take)
    : QObject(window), pField(field), pMayTake(std::move(mayTake)), pTake(std::move(take)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    // The field sees drops on it first.
    field->installEventFilter(this);
}

bool DropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (watched == pField && drop->source() == pField) {
        return false; // moving text within the field
    }
    if (!pMayTake()) {
        return false;
    }
    const DropContent content = DropContent::Read(drop->mimeData());
    if (content.Empty()) {
        return false;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        pTake(content);
    }
    return true;
}

} // namespace pindlo
