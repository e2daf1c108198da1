/*
 * Paints the 32 × 32 icon in code: a white sheet outlined in black, a blue line down its middle at
 * x = 16, and a red dot centred on (16, 16).
 */
#include "app/ProgramIcon.h"

#include <QPainter>

namespace trelvan {

QImage drawProgramIcon() {
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(QColor(0x99, 0xB4, 0xD1));
    QPainter painter(&icon);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(9, 2, 14, 27);
    painter.setPen(QPen(Qt::blue, 1));
    painter.drawLine(16, 3, 16, 28);
    painter.setBrush(Qt::red);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(16, 16), 2.5, 2.5);
    return icon;
}

} // namespace trelvan
