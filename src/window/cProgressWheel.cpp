/*
 * Draws a ring of spokes whose darkest one moves on a step at each timer tick. Showing the widget
 * starts the timer and hiding it stops it, so a hidden wheel asks for no repaints and resumes at
 * the step it had reached.
 */
#include "cProgressWheel.h"

#include <QPainter>

#include <algorithm>

namespace pindlo {

cProgressWheel::cProgressWheel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    pTurnTimer.setInterval(80);
    connect(&pTurnTimer, &QTimer::timeout, this, [this] {
        pStep = (pStep + 1) % kSpokes;
        update();
    });
}

void cProgressWheel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(std::max(1.5, side / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade out.
        const int behind = (pStep - i + kSpokes) % kSpokes;
        QColor colour = pen.color();
        // Opacity runs from 1.0 down to 0.25. At step 2, spoke 3 is (2 - 3 + 12) % 12 = 11 behind,
        // the faintest.
        colour.setAlphaF(1.0 - 0.75 * behind / (kSpokes - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / kSpokes);
        // The round cap reaches half a pen width further, so the line stops that much short of the
        // edge.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}

void cProgressWheel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    pTurnTimer.start();
}

void cProgressWheel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    pTurnTimer.stop();
}

} // namespace pindlo
