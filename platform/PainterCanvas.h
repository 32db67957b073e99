// A canvas over a QPainter on any vector device (a PDF page): shapes as paths, text as text, the
// cross hatch as lines clipped to the shape at the screen's pitch, so every reader shows it.
#pragma once

#include "platform/Canvas.h"

#include <QPainter>

class PainterCanvas : public Canvas {
public:
    // Draws with the painter as it is set up (its transform places the map on the page).
    explicit PainterCanvas(QPainter &painter) : m_painter(painter) {}

    void setPen(const CanvasPen &pen) override { m_pen = pen; }
    void setBrush(const CanvasBrush &brush) override { m_brush = brush; }
    void setFont(const QFont &font) override;
    void arc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
    void polygon(std::span<const QPoint> points) override;
    void outline(const ExactOutline &exact, std::span<const QPoint> pixels) override;
    void polyline(std::span<const QPoint> points) override;
    void moveTo(QPoint point) override { m_current = point; }
    void lineTo(QPoint point) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, const QString &text) override;
    void turnedTextOut(QPointF middle, double degrees, const QString &text) override;
    bool isMetafile() const override { return true; }

private:
    QPen Pen() const;
    // Fills the shape with the brush: a colour, nothing, or hatch lines inside it.
    void Fill(const QPainterPath &shape);

    QPainter &m_painter;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    QPoint m_current;
};
