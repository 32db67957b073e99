// The small square that shows a row's colour, in the edit and on the row's panel alike.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The colour in a thin frame; a colour with no alpha ("none") is a white square struck through.
void PaintSwatch(QPainter &painter, const QRect &square, const QColor &color, const QColor &frame);
