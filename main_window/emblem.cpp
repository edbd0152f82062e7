/*
 * Paints a bar-chart emblem from fractions of its side, so one routine serves each size the icon
 * collects.
 */
#include "emblem.h"

#include <QPainter>
#include <QPainterPath>

namespace mainwin {

QPixmap ProgramEmblem(int size)
{
    // Smaller, zero or negative requests yield a 16-pixel picture, so the painter always gets a
    // valid pixmap.
    size = qMax(size, 16);
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath frame;
    frame.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.12, s * 0.12);
    p.fillPath(frame, QColor(32, 84, 140));
    // Rising columns of a yearly plan, the last one the year being planned.
    const QColor bars[] = {QColor(190, 214, 236), QColor(190, 214, 236), QColor(190, 214, 236), QColor(102, 153, 102)};
    const qreal heights[] = {0.28, 0.42, 0.56, 0.70};
    const qreal w = s * 0.14;
    for (int i = 0; i < 4; ++i) {
        // Columns step by 0.19 of the side: the last spans 0.73 to 0.87, inside the frame's 0.96
        // edge.
        const qreal x = s * 0.16 + i * (w + s * 0.05);
        const qreal h = s * heights[i];
        // Y grows downwards, so subtracting the height makes the columns share a bottom at 0.84.
        p.fillRect(QRectF(x, s * 0.84 - h, w, h), bars[i]);
    }
    p.setPen(QPen(QColor(255, 255, 255), qMax(1.0, s * 0.02)));
    p.drawLine(QPointF(s * 0.12, s * 0.85), QPointF(s * 0.88, s * 0.85));
    return pm;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(ProgramEmblem(size));
    return icon;
}

} // namespace mainwin
