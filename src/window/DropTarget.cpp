#include "DropTarget.h"

#include "LinkDragIcon.h"

#include <QDropEvent>
#include <QMimeData>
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
    DropContent content = DropContent::Read(drop->mimeData());
    // A link dragged out of a Pindlo window brings its address; its file is only a private copy.
    if (dynamic_cast<LinkDragIcon*>(drop->source()) != nullptr) {
        content = DropContent{};
        content.address = drop->mimeData()->text();
    }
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
