// Arcs and hatches for the vector canvases.
#include "platform/VectorShapes.h"

#include <QPoint>

#include <algorithm>
#include <cmath>
#include <utility>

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

// The chords an arc of the radius and sweep (in radians) is cut into so that none strays from it
// by more than the tolerance: a ring of radius 125 takes about 140 a turn at a thirty-second of a
// pixel. The count is bounded for a radius far beyond any picture.
int ChordCount(double radius, double sweep, double tolerance)
{
    constexpr int MostChords = 4096;
    if (!(radius > tolerance) || !(tolerance > 0))
        return std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2))), 1, 4);
    const double step = 2 * std::acos(1 - tolerance / radius);
    const double chords = std::ceil(std::abs(sweep) / step);
    return chords >= MostChords ? MostChords : std::max(1, static_cast<int>(chords));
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

std::vector<QPointF> ArcPoints(const EllipseArc &arc, double tolerance)
{
    // The ellipse's own angle t, counter-clockwise on the screen: C + (rx cos t, -ry sin t).
    const auto angleOf = [&arc](const QPointF &point) {
        const double x = arc.RadiusX > 0 ? (point.x() - arc.Center.x()) / arc.RadiusX : 0;
        const double y = arc.RadiusY > 0 ? (arc.Center.y() - point.y()) / arc.RadiusY : 0;
        return std::atan2(y, x);
    };
    const double from = angleOf(arc.From);
    double sweep = 2 * M_PI;
    if (arc.SweepDegrees < 360) {
        sweep = angleOf(arc.To) - from;
        while (sweep <= 0)
            sweep += 2 * M_PI;
        while (sweep > 2 * M_PI)
            sweep -= 2 * M_PI;
    }
    const int chords = ChordCount(std::max(arc.RadiusX, arc.RadiusY), sweep, tolerance);
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(chords) + 1);
    points.push_back(arc.From);
    for (int i = 1; i < chords; ++i) {
        const double t = from + sweep * i / chords;
        points.emplace_back(arc.Center.x() + arc.RadiusX * std::cos(t), arc.Center.y() - arc.RadiusY * std::sin(t));
    }
    // The whole ellipse closes on its start.
    points.push_back(arc.SweepDegrees < 360 ? arc.To : arc.From);
    return points;
}

std::vector<QPointF> OutlinePoints(const ExactOutline &outline, double tolerance)
{
    std::vector<QPointF> points{outline.From};
    for (const OutlinePiece &piece : outline.Pieces) {
        if (!piece.IsArc) {
            points.push_back(piece.To);
            continue;
        }
        // Screen angles grow clockwise, as the piece's sweep does.
        const QPointF from = points.back();
        const double start = std::atan2(from.y() - piece.Center.y(), from.x() - piece.Center.x());
        const int chords = ChordCount(piece.Radius, piece.Sweep, tolerance);
        for (int i = 1; i < chords; ++i) {
            const double angle = start + piece.Sweep * i / chords;
            points.emplace_back(piece.Center.x() + piece.Radius * std::cos(angle),
                                piece.Center.y() + piece.Radius * std::sin(angle));
        }
        points.push_back(piece.To);
    }
    return points;
}

CanvasRectangle RectangleOf(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    CanvasRectangle shape;
    if (left == right || top == bottom)
        return shape;
    // right - 1 may not fit 32 bits when right is the least integer; as doubles it always does.
    const double lastX = double(right) - 1;
    const double lastY = double(bottom) - 1;
    if (lastX == left || lastY == top) {
        shape.Shape = CanvasRectangle::Kind::Line;
        shape.Line = QLineF(left, top, lastX, lastY);
        return shape;
    }
    shape.Shape = CanvasRectangle::Kind::Box;
    shape.Box = QRectF(QPointF(left, top), QPointF(lastX, lastY));
    return shape;
}

namespace {

// The first hatch line at or after a coordinate, for lines at offset + k * pitch.
double FirstHatchLine(double from, int offset)
{
    return std::ceil((from - 0.5 - offset) / HatchPitch) * HatchPitch + offset;
}

} // namespace

std::vector<QLineF> HatchLines(const QRectF &box)
{
    std::vector<QLineF> lines;
    const double firstX = FirstHatchLine(box.left(), HatchColumn);
    const double firstY = FirstHatchLine(box.top(), HatchRow);
    for (double x = firstX; x <= box.right(); x += HatchPitch)
        lines.emplace_back(x + 0.5, box.top(), x + 0.5, box.bottom());
    for (double y = firstY; y <= box.bottom(); y += HatchPitch)
        lines.emplace_back(box.left(), y + 0.5, box.right(), y + 0.5);
    return lines;
}

std::vector<QLine> HatchSegments(std::span<const PixelRun> runs)
{
    std::vector<QLine> segments;
    if (runs.empty())
        return segments;
    int left = runs.front().left;
    int right = runs.front().right;
    for (const PixelRun &run : runs) {
        left = std::min(left, run.left);
        right = std::max(right, run.right);
    }
    // The open segment of each hatch column: its first row and the row after its last, which
    // the next run on the row after must meet for the column to go on.
    struct Open {
        bool open = false;
        int top = 0;
        int end = 0;
    };
    const int firstColumn = FirstHatchColumn(left);
    std::vector<Open> columns(static_cast<std::size_t>(std::max(0, (right - firstColumn + HatchPitch - 1) / HatchPitch)));
    const auto close = [&](std::size_t index) {
        Open &open = columns[index];
        if (open.open) {
            const int x = firstColumn + static_cast<int>(index) * HatchPitch;
            segments.emplace_back(x, open.top, x, open.end);
            open.open = false;
        }
    };
    for (const PixelRun &run : runs) {
        if (run.right <= run.left)
            continue;
        if (IsHatchRow(run.y))
            segments.emplace_back(run.left, run.y, run.right, run.y);
        for (int x = FirstHatchColumn(run.left); x < run.right; x += HatchPitch) {
            const auto index = static_cast<std::size_t>((x - firstColumn) / HatchPitch);
            Open &open = columns[index];
            if (!open.open || open.end != run.y) {
                close(index);
                open = Open{true, run.y, run.y};
            }
            open.end = run.y + 1;
        }
    }
    for (std::size_t index = 0; index < columns.size(); ++index)
        close(index);
    return segments;
}
