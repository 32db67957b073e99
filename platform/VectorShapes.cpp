// Arcs and hatches for the vector canvases.
#include "platform/VectorShapes.h"

#include <QPoint>

#include <cmath>

namespace {

// Where the ray from the centre through a point meets the ellipse.
QPointF OnEllipse(const QPointF &center, double rx, double ry, QPoint through)
{
    const double dx = through.x() - center.x();
    const double dy = through.y() - center.y();
    if ((dx == 0 && dy == 0) || rx <= 0 || ry <= 0)
        return {center.x() + rx, center.y()};
    const double t = 1.0 / std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
    return {center.x() + t * dx, center.y() + t * dy};
}

// The angle of a point round the centre, counted counter-clockwise on the screen.
double ScreenAngle(const QPointF &center, const QPointF &point)
{
    return std::atan2(center.y() - point.y(), point.x() - center.x()) * 180.0 / M_PI;
}

} // namespace

EllipseArc ArcOnEllipse(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    EllipseArc arc;
    // The box leaves out its right and bottom edges.
    arc.Center = QPointF((left + right - 1) / 2.0, (top + bottom - 1) / 2.0);
    arc.RadiusX = (right - left - 1) / 2.0;
    arc.RadiusY = (bottom - top - 1) / 2.0;
    arc.From = OnEllipse(arc.Center, arc.RadiusX, arc.RadiusY, start);
    arc.To = OnEllipse(arc.Center, arc.RadiusX, arc.RadiusY, end);
    double sweep = ScreenAngle(arc.Center, arc.To) - ScreenAngle(arc.Center, arc.From);
    while (sweep <= 0)
        sweep += 360;
    while (sweep > 360)
        sweep -= 360;
    // Rays through the same direction give the whole ellipse.
    if (std::abs(sweep - 360) < 1e-9 || (arc.From - arc.To).manhattanLength() < 1e-9)
        sweep = 360;
    arc.SweepDegrees = sweep;
    return arc;
}

std::vector<QLineF> HatchLines(const QRectF &box)
{
    std::vector<QLineF> lines;
    const double firstX = std::floor(box.left() / HatchPitch) * HatchPitch;
    const double firstY = std::floor(box.top() / HatchPitch) * HatchPitch;
    for (double x = firstX; x <= box.right(); x += HatchPitch)
        lines.emplace_back(x + 0.5, box.top(), x + 0.5, box.bottom());
    for (double y = firstY; y <= box.bottom(); y += HatchPitch)
        lines.emplace_back(box.left(), y + 0.5, box.right(), y + 0.5);
    return lines;
}
