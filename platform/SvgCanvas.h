// A canvas that writes SVG: shapes as paths, text as text in an installed font family with a
// generic fallback, the cross hatch as a pattern at the screen's pitch.
#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QRect>
#include <QSizeF>
#include <QString>

class SvgCanvas : public Canvas {
public:
    // The part of the picture the document shows, in pixels, on the background (none when it is
    // transparent).
    explicit SvgCanvas(const QRect &area, const QColor &background = Qt::white);

    void setPen(const CanvasPen &pen) override { m_pen = pen; }
    void setBrush(const CanvasBrush &brush) override { m_brush = brush; }
    void setFont(const QFont &font) override { m_font = font; }
    void arc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
    void polygon(std::span<const QPoint> points) override;
    void outline(const ExactOutline &exact, std::span<const QPoint> pixels) override;
    void polyline(std::span<const QPoint> points) override;
    void moveTo(QPoint point) override { m_current = point; }
    void lineTo(QPoint point) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, const QString &text) override;
    void turnedTextOut(QPointF middle, double degrees, const QString &text) override;
    // Drawn for a file: leaders and brackets, which the screen inverts, are drawn in the pen's colour.
    bool isMetafile() const override { return true; }

    // The document's size on paper, in millimetres; without it a pixel is a CSS pixel.
    void setPaperSize(const QSizeF &millimetres) { m_paper = millimetres; }
    // The document, closed.
    QByteArray finish();

private:
    // A line of text with its unturned top-left corner at the point, turned by the transform.
    void writeText(QPointF corner, const QString &text, const QString &transform);

    QString Stroke() const;
    QString Fill();
    // A hatch over a ground: the shape is filled with the ground first, under the pattern.
    bool HasGround() const { return m_brush.style == BrushStyle::Cross && m_brush.ground.alpha() != 0; }

    QRect m_area;
    QColor m_background;
    QSizeF m_paper;
    QString m_body;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    QFont m_font;
    QPoint m_current;
    QString m_patterns; // hatch patterns by colour, defined once each
};
