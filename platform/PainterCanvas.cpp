// Canvas calls as QPainter paths and text.
#include "platform/PainterCanvas.h"

#include "platform/VectorShapes.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPainterPath>

// Polygons and rectangles are painted in two steps, the brush through Fill and then the outline
// over it, while arcs and lines take the outline alone. Pen and brush are only stored when set and
// read at drawing time, so they must be set before the shape. The font goes straight into the
// painter, where textOut reads it back to measure.
QPen PainterCanvas::Pen() const
{
    // A pen that inverts what is under it draws on white paper in its colour.
    QPen pen(m_pen.color);
    pen.setWidthF(std::max(1, m_pen.width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void PainterCanvas::setFont(const QFont &font)
{
    // The family the screen really used, never one that is not installed.
    QFont used(font);
    used.setFamily(QFontInfo(font).family());
    // Sizes are map pixels, whatever the device's resolution: a size in points is taken at 96
    // pixels an inch, as the screen measured it.
    if (used.pixelSize() <= 0)
        used.setPixelSize(std::max(1, qRound(QFontInfo(font).pointSizeF() * 96 / 72)));
    // Latin text with any letter spacing is set without ligatures, one glyph a letter: "AflII" set
    // with the fl ligature could be neither found nor copied in the document. The least spacing
    // Qt keeps, 1/64 of a pixel, moves no letter that a reader could see.
    used.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    m_painter.setFont(used);
}

void PainterCanvas::Fill(const QPainterPath &shape)
{
    switch (m_brush.style) {
    case BrushStyle::Clear:
        return;
    case BrushStyle::Solid:
        m_painter.fillPath(shape, m_brush.color);
        return;
    case BrushStyle::Cross:
        break;
    }
    // The ground goes down before the hatch, which it would otherwise cover; with alpha 0 the gaps
    // stay transparent.
    if (m_brush.ground.alpha() != 0)
        m_painter.fillPath(shape, m_brush.ground);
    // The lines span the whole bounding box, so the clip trims them to the shape; save and restore
    // keep that clip off the outline and later shapes.
    m_painter.save();
    m_painter.setClipPath(shape, Qt::IntersectClip);
    m_painter.setPen(QPen(m_brush.color, 1));
    for (const QLineF &line : HatchLines(shape.boundingRect()))
        m_painter.drawLine(line);
    m_painter.restore();
}

void PainterCanvas::arc(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    const EllipseArc arc = ArcOnEllipse(left, top, right, bottom, start, end);
    const QRectF box(arc.Center.x() - arc.RadiusX, arc.Center.y() - arc.RadiusY, 2 * arc.RadiusX, 2 * arc.RadiusY);
    // Qt's angles run counter-clockwise while y grows downwards, hence the reversed y difference:
    // a start straight above the centre gives 90 degrees.
    const double from = std::atan2(arc.Center.y() - arc.From.y(), arc.From.x() - arc.Center.x()) * 180.0 / M_PI;
    QPainterPath path;
    path.arcMoveTo(box, from);
    path.arcTo(box, from, arc.SweepDegrees);
    m_painter.strokePath(path, Pen());
}

void PainterCanvas::polygon(std::span<const QPoint> points)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
    path.closeSubpath();
    Fill(path);
    m_painter.strokePath(path, Pen());
}

void PainterCanvas::outline(const ExactOutline &exact, std::span<const QPoint>)
{
    QPainterPath path(exact.From);
    path.setFillRule(Qt::OddEvenFill);
    for (const OutlinePiece &piece : exact.Pieces) {
        if (!piece.IsArc) {
            path.lineTo(piece.To);
            continue;
        }
        // Qt's angles run counter-clockwise on the screen, in degrees from three o'clock.
        const QPointF from = path.currentPosition();
        const double start = std::atan2(piece.Center.y() - from.y(), from.x() - piece.Center.x()) * 180 / M_PI;
        const QRectF box(piece.Center.x() - piece.Radius, piece.Center.y() - piece.Radius, 2 * piece.Radius, 2 * piece.Radius);
        path.arcTo(box, start, -piece.Sweep * 180 / M_PI);
    }
    path.closeSubpath();
    Fill(path);
    m_painter.strokePath(path, Pen());
}

void PainterCanvas::polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    QPainterPath path(points.front());
    for (const QPoint &point : points.subspan(1))
        path.lineTo(point);
    m_painter.strokePath(path, Pen());
}

void PainterCanvas::lineTo(QPoint point)
{
    QPainterPath path(m_current);
    path.lineTo(point);
    m_painter.strokePath(path, Pen());
    m_current = point;
}

void PainterCanvas::rectangle(int left, int top, int right, int bottom)
{
    const CanvasRectangle shape = RectangleOf(left, top, right, bottom);
    QPainterPath path;
    if (shape.Shape == CanvasRectangle::Kind::Line) {
        path.moveTo(shape.Line.p1());
        path.lineTo(shape.Line.p2());
        m_painter.strokePath(path, Pen());
        return;
    }
    if (shape.Shape == CanvasRectangle::Kind::Nothing)
        return;
    path.addRect(shape.Box);
    Fill(path);
    m_painter.strokePath(path, Pen());
}

void PainterCanvas::textOut(int x, int y, const QString &text)
{
    const QFontMetrics metrics(m_painter.font());
    if (m_brush.style == BrushStyle::Solid && !text.isEmpty())
        m_painter.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), m_brush.color);
    m_painter.setPen(m_pen.color);
    m_painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void PainterCanvas::turnedTextOut(QPointF middle, double degrees, const QString &text)
{
    const QFontMetricsF metrics(m_painter.font());
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    m_painter.save();
    m_painter.translate(middle);
    m_painter.rotate(degrees);
    const QPointF corner(-size.width() / 2, -size.height() / 2);
    if (m_brush.style == BrushStyle::Solid && !text.isEmpty())
        m_painter.fillRect(QRectF(corner, size), m_brush.color);
    m_painter.setPen(m_pen.color);
    m_painter.drawText(corner + QPointF(0, metrics.ascent()), text);
    m_painter.restore();
}
