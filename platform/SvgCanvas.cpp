// SVG written by hand: a few elements, every one as the screen draws it.
#include "platform/SvgCanvas.h"

#include "model/LineMeasure.h"
#include "platform/VectorShapes.h"

#include <QFontInfo>

#include <charconv>
#include <cmath>

namespace {

// Turns each drawing call into a finished SVG element, with the pen, brush and font of that moment
// written into it, and appends it to m_body, so later shapes lie over earlier ones. Hatch patterns
// gather separately in m_patterns while fills are written, because finish puts them in a defs
// block ahead of the shapes. finish joins the head, patterns and body into a document and leaves
// the canvas as it was.
QString Escaped(const QString &text) { return text.toHtmlEscaped(); }

// A coordinate to ten significant digits, as QString::number(value, 'g', 10) writes it; most are
// whole pixels, written as integers, and the rest through std::to_chars: a figure writes thousands,
// and Qt's conversion of a double is many times dearer.
QString Number(double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e9)
        return QString::number(static_cast<qint64>(value));
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 10);
    return QString::fromLatin1(digits, written.ptr - digits);
}

QString Points(std::span<const QPoint> points)
{
    QString list;
    list.reserve(static_cast<qsizetype>(points.size()) * 10);
    for (const QPoint &point : points) {
        if (!list.isEmpty())
            list += u' ';
        list += QString::number(point.x());
        list += u',';
        list += QString::number(point.y());
    }
    return list;
}

// The colour's name without its leading #, so red gives hatch-ff0000, which Fill then refers to as
// url(#hatch-ff0000).
QString HatchId(const CanvasBrush &brush) { return QStringLiteral("hatch-%1").arg(brush.color.name().mid(1)); }

} // namespace

SvgCanvas::SvgCanvas(const QRect &area, const QColor &background) : m_area(area), m_background(background) {}

// A pen of width 0 is written as 1, since SVG draws nothing for a stroke of no width.
QString SvgCanvas::Stroke() const
{
    // A pen that inverts what is under it draws on white paper in its colour.
    return QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"").arg(m_pen.color.name()).arg(std::max(1, m_pen.width));
}

// Not const: the first use of a hatch colour adds its pattern to m_patterns.
QString SvgCanvas::Fill()
{
    switch (m_brush.style) {
    case BrushStyle::Clear:
        return QStringLiteral("fill=\"none\"");
    case BrushStyle::Cross: {
        const QString id = HatchId(m_brush);
        // Searching the text is enough to find a pattern, as the ids all have the same length and
        // none can be the start of another. The tiles are laid out in user space, so the hatches
        // of neighbouring shapes line up. The added 0.5 centres each one-pixel line on its pixel
        // column or row.
        if (!m_patterns.contains(id))
            m_patterns += QStringLiteral("<pattern id=\"%1\" patternUnits=\"userSpaceOnUse\" width=\"%2\" height=\"%2\">"
                                         "<path d=\"M%4,0 V%2 M0,%5 H%2\" stroke=\"%3\" stroke-width=\"1\"/></pattern>\n")
                              .arg(id)
                              .arg(HatchPitch)
                              .arg(m_brush.color.name())
                              .arg(HatchColumn + 0.5)
                              .arg(HatchRow + 0.5);
        return QStringLiteral("fill=\"url(#%1)\"").arg(id);
    }
    case BrushStyle::Solid:
        break;
    }
    return QStringLiteral("fill=\"%1\"").arg(m_brush.color.name());
}

void SvgCanvas::arc(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    const EllipseArc arc = ArcOnEllipse(left, top, right, bottom, start, end);
    // A full turn needs its own element: a path arc whose two ends coincide draws nothing. Shorter
    // arcs become a path, whose large-arc flag is 1 above 180 degrees. For the box 0, 0, 101, 101
    // with start (100,50) and end (50,0), the centre is (50,50), both radii are 50 and the sweep
    // is 90, giving M100,50 A50,50 0 0 0 50,0.
    if (arc.SweepDegrees >= 360) {
        m_body += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"none\" %5/>\n")
                      .arg(Number(arc.Center.x()), Number(arc.Center.y()), Number(arc.RadiusX), Number(arc.RadiusY), Stroke());
        return;
    }
    // Counter-clockwise on the screen is SVG's negative sweep.
    m_body += QStringLiteral("<path d=\"M%1,%2 A%3,%4 0 %5 0 %6,%7\" fill=\"none\" %8/>\n")
                  .arg(Number(arc.From.x()), Number(arc.From.y()), Number(arc.RadiusX), Number(arc.RadiusY))
                  .arg(arc.SweepDegrees > 180 ? 1 : 0)
                  .arg(Number(arc.To.x()), Number(arc.To.y()), Stroke());
}

void SvgCanvas::polygon(std::span<const QPoint> points)
{
    // The hatch pattern is clear between its lines, so the ground goes in first as a shape of its
    // own, without a stroke; the outline comes with the second element.
    if (HasGround())
        m_body += QStringLiteral("<polygon points=\"%1\" fill-rule=\"evenodd\" fill=\"%2\" stroke=\"none\"/>\n")
                      .arg(Points(points), m_brush.ground.name());
    m_body += QStringLiteral("<polygon points=\"%1\" fill-rule=\"evenodd\" %2 %3/>\n").arg(Points(points), Fill(), Stroke());
}

void SvgCanvas::outline(const ExactOutline &exact, std::span<const QPoint>)
{
    // Lines and arcs at full precision: SVG's arc runs the positive way (clockwise on the
    // screen) with its sweep flag set, and no piece is longer than a quarter turn.
    QString path = QStringLiteral("M%1,%2").arg(Number(exact.From.x()), Number(exact.From.y()));
    for (const OutlinePiece &piece : exact.Pieces) {
        if (piece.IsArc)
            path += QStringLiteral(" A%1,%1 0 0 %2 %3,%4").arg(Number(piece.Radius)).arg(piece.Sweep > 0 ? 1 : 0).arg(Number(piece.To.x()), Number(piece.To.y()));
        else
            path += QStringLiteral(" L%1,%2").arg(Number(piece.To.x()), Number(piece.To.y()));
    }
    path += QStringLiteral(" Z");
    if (HasGround())
        m_body += QStringLiteral("<path d=\"%1\" fill-rule=\"evenodd\" fill=\"%2\" stroke=\"none\"/>\n").arg(path, m_brush.ground.name());
    m_body += QStringLiteral("<path d=\"%1\" fill-rule=\"evenodd\" %2 %3/>\n").arg(path, Fill(), Stroke());
}

void SvgCanvas::polyline(std::span<const QPoint> points)
{
    m_body += QStringLiteral("<polyline points=\"%1\" fill=\"none\" %2/>\n").arg(Points(points), Stroke());
}

void SvgCanvas::lineTo(QPoint point)
{
    m_body += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                  .arg(m_current.x())
                  .arg(m_current.y())
                  .arg(point.x())
                  .arg(point.y())
                  .arg(Stroke());
    // The end becomes the next start, so one moveTo followed by several lineTo calls draws a
    // connected chain.
    m_current = point;
}

void SvgCanvas::rectangle(int left, int top, int right, int bottom)
{
    const CanvasRectangle shape = RectangleOf(left, top, right, bottom);
    if (shape.Shape == CanvasRectangle::Kind::Line) {
        m_body += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                      .arg(Number(shape.Line.x1()), Number(shape.Line.y1()), Number(shape.Line.x2()),
                           Number(shape.Line.y2()), Stroke());
        return;
    }
    if (shape.Shape == CanvasRectangle::Kind::Nothing)
        return;
    const QRectF &box = shape.Box;
    const QString place = QStringLiteral("x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"")
                              .arg(Number(box.x()), Number(box.y()), Number(box.width()), Number(box.height()));
    if (HasGround())
        m_body += QStringLiteral("<rect %1 fill=\"%2\" stroke=\"none\"/>\n").arg(place, m_brush.ground.name());
    m_body += QStringLiteral("<rect %1 %2 %3/>\n").arg(place, Fill(), Stroke());
}

void SvgCanvas::textOut(int x, int y, const QString &text)
{
    writeText(QPointF(x, y), text, QString());
}

void SvgCanvas::turnedTextOut(QPointF middle, double degrees, const QString &text)
{
    const LineMeasure line = MeasureLine(m_font, text);
    writeText(middle - QPointF(line.Advance / 2.0, line.Height / 2.0), text,
              QStringLiteral(" transform=\"rotate(%1 %2 %3)\"").arg(Number(degrees), Number(middle.x()), Number(middle.y())));
}

void SvgCanvas::writeText(QPointF corner, const QString &text, const QString &transform)
{
    // The family the screen really used (a family asked for but not installed is replaced by
    // Qt), and a generic family after it for a reader that lacks that one too.
    const QFontInfo used(m_font);
    const LineMeasure line = MeasureLine(m_font, text);
    if (m_brush.style == BrushStyle::Solid && line.Advance > 0)
        m_body += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"%6/>\n")
                      .arg(Number(corner.x()), Number(corner.y()))
                      .arg(line.Advance)
                      .arg(line.Height)
                      .arg(m_brush.color.name(), transform);
    m_body += QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3, sans-serif\" font-size=\"%4\"%5%6 fill=\"%7\"%8 "
                             "xml:space=\"preserve\">%9</text>\n")
                  .arg(Number(corner.x()), Number(corner.y() + line.Ascent), Escaped(used.family()))
                  .arg(used.pixelSize())
                  .arg(used.bold() ? QStringLiteral(" font-weight=\"bold\"") : QString(),
                       used.italic() ? QStringLiteral(" font-style=\"italic\"") : QString(), m_pen.color.name(), transform,
                       Escaped(text));
}

QByteArray SvgCanvas::finish()
{
    const bool onPaper = !m_paper.isEmpty();
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1\" height=\"%2\" "
                                      "viewBox=\"%3 %4 %5 %6\">\n")
                           .arg(onPaper ? Number(m_paper.width()) + QStringLiteral("mm") : QString::number(m_area.width()),
                                onPaper ? Number(m_paper.height()) + QStringLiteral("mm") : QString::number(m_area.height()))
                           .arg(m_area.left())
                           .arg(m_area.top())
                           .arg(m_area.width())
                           .arg(m_area.height());
    if (!m_patterns.isEmpty())
        document += QStringLiteral("<defs>\n") + m_patterns + QStringLiteral("</defs>\n");
    if (m_background.alpha() != 0 && !m_area.isEmpty())
        document += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                        .arg(m_area.left())
                        .arg(m_area.top())
                        .arg(m_area.width())
                        .arg(m_area.height())
                        .arg(m_background.name());
    // The body is most of a big map's file: converted once, straight after the head, not copied
    // into one long text first.
    QByteArray bytes = document.toUtf8();
    bytes += m_body.toUtf8();
    bytes += "</svg>\n";
    return bytes;
}
