/*
 * Paints a turning wheel: a timer advances the step, and each repaint shades the spokes by their
 * distance behind it. The timer runs from show to hide, and the step survives in between.
 */
#include "cVentehjul.h"

#include <QPainter>

#include <algorithm>

namespace pindlo {

cVentehjul::cVentehjul(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    pDrejning.setInterval(80);
    connect(&pDrejning, &QTimer::timeout, this, [this] {
        pTrin = (pTrin + 1) % kEger;
        update();
    });
}

void cVentehjul::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    QPen pen(palette().color(QPalette::WindowText));
    // Scales with the wheel but never goes below 1.5: a side of 18 gives 2, a side of 9 still 1.5.
    pen.setWidthF(std::max(1.5, side / 9.0));
    pen.setCapStyle(Qt::RoundCap);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kEger; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade out.
        const int behind = (pTrin - i + kEger) % kEger;
        QColor colour = pen.color();
        // The current spoke gets 1.0 and the last, kEger - 1 behind, gets 0.25, so none vanishes.
        colour.setAlphaF(1.0 - 0.75 * behind / (kEger - 1));
        pen.setColor(colour);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * i / kEger);
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.restore();
    }
}

void cVentehjul::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    pDrejning.start();
}

void cVentehjul::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    pDrejning.stop();
}

} // namespace pindlo
