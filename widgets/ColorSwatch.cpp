// The colour swatch.
#include "widgets/ColorSwatch.h"

#include <QPainter>

void PaintSwatch(QPainter &painter, const QRect &square, const QColor &color, const QColor &frame)
{
    painter.fillRect(square, color.alpha() == 0 ? QColor(Qt::white) : color);
    painter.setPen(frame);
    // The one-pixel outline reaches one pixel right of and below the square, so a caller must
    // leave room for it.
    painter.drawRect(square);
    if (color.alpha() == 0)
        painter.drawLine(square.bottomLeft(), square.topRight());
}
