#pragma once
// Takes what is dragged onto a link window or its address field when it holds an address or
// files (see DropContent). Text that is no address, or that is dragged within the field, is
// left to the field.

#include "DropContent.h"

#include <QObject>

#include <functional>

class QWidget;

namespace pindlo {

class DropTarget : public QObject {
public:
    // Whether the window takes a drop now.
    using MayTake = std::function<bool()>;
    using Take = std::function<void(const DropContent&)>;

    // Watches `window` and `field` (a child of the window) for drags, for as long as both live.
    DropTarget(QWidget* window, QWidget* field, MayTake mayTake, Take take);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* pField;
    MayTake pMayTake;
    Take pTake;
};

} // namespace pindlo
