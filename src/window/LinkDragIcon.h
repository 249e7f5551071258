#pragma once
// The small link icon inside the address field, at its start: pulling on it drags the link out
// of the window, as a link file onto a folder or the desktop, or as the web address into a
// browser, an editor or a chat window. The window decides whether there is anything to drag.

#include "LinkDragData.h"
#include "WindowState.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace pindlo {

class LinkDragIcon : public QWidget {
public:
    // Sits inside `field` (its parent), whose text then starts after it.
    explicit LinkDragIcon(QLineEdit* field);

    // At each pull, drags the link that `linkToDrag` gives, when it gives one (the window says
    // whether it may act and what its link is now). The window counts as waiting for an answer
    // (`state`, which outlives this icon) while the drag runs and while a failure is told.
    void DragsOutOf(WindowState& state, std::function<std::optional<DraggedLink>()> linkToDrag);

    // Runs a drag of `link` until it is dropped or given up. The link file goes to a private
    // temporary folder first, for targets that copy files. A direct save into the target's
    // folder may come after the drop: `tellFailure` then hears, from the event loop, when it
    // could not write the file (never after this icon has gone).
    void Drag(const DraggedLink& link, std::function<void(const FileError&)> tellFailure);

    // The private temporary folder's copy of `file` for one drag: a new subfolder each time, so
    // no earlier copy a target may still be reading is touched. "" when it cannot be written.
    static QString CopyForDrag(const DraggedFile& file);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PlaceInField();

    QLineEdit* pField;
    std::function<void()> pPull;
    std::optional<QPoint> pPressedAt;
};

} // namespace pindlo
