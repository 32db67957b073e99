// The map's geometry: base positions to ring or line points and back, in single precision.
#include "scene/Geometry.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Wide enough for the square of any difference of two 32-bit values, and for a position
// sum times an image width; plain 64 bits are not.
using Wide = __int128;

constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// Converts a float that already holds an integer value; out-of-range values saturate.
std::int32_t IntegralToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return Int32Max;
    if (value < -2147483648.0f)
        return Int32Min;
    return static_cast<std::int32_t>(value);
}

std::int32_t SaturateWide(Wide value)
{
    if (value > Int32Max)
        return Int32Max;
    if (value < Int32Min)
        return Int32Min;
    return static_cast<std::int32_t>(value);
}

Wide AbsWide(Wide value) { return value < 0 ? -value : value; }

// Of the 4 x 4 pixels from two left and above to one right and below the point (dx, dy)
// away from the centre, the step to the one whose squared distance from the centre comes
// nearest the squared radius, if it comes within the tolerance. Ties go to the first in
// column order.
template <typename Int>
std::optional<QPoint> NearestOnCircle(Int x0, Int y0, Int radius, Int tolerance)
{
    const Int rSquared = radius * radius;
    // The squares of the four columns and rows, each found once for the sixteen pixels.
    Int columns[4];
    Int rows[4];
    for (int k = 0; k < 4; ++k) {
        columns[k] = (x0 + k - 2) * (x0 + k - 2);
        rows[k] = (y0 + k - 2) * (y0 + k - 2) - rSquared;
    }
    Int best = 10000;
    std::optional<QPoint> nearest;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            Int error = columns[i] + rows[j];
            if (error < 0)
                error = -error;
            if (error < tolerance && error < best) {
                best = error;
                nearest = QPoint(i - 2, j - 2);
            }
        }
    }
    return nearest;
}

} // namespace

std::int32_t RoundHalfUp(float x)
{
    // From 2^23 on every float is a whole number; NaN fails the test too.
    if (!(std::fabs(x) < 8388608.0f))
        return IntegralToInt32(x);
    // Below that, x - floor(x) is exact, so this is "up when at least half-way".
    auto down = static_cast<std::int32_t>(x);
    if (static_cast<float>(down) > x)
        --down;
    return x - static_cast<float>(down) >= 0.5f ? down + 1 : down;
}

std::int32_t Saturate32(std::int64_t value) { return SaturateWide(value); }

std::int32_t ComputeRadius(std::int32_t sizePercent, std::int32_t imageWidth, std::int32_t imageHeight)
{
    const std::int32_t side = imageHeight < imageWidth ? imageHeight : imageWidth;
    return RoundHalfUp(static_cast<float>(sizePercent) * 0.005f * static_cast<float>(side));
}

float PositionToAngle(const MapGeometry &g, std::int64_t position)
{
    return static_cast<float>(position) / static_cast<float>(g.Length) * 2.0f * MapGeometry::Pi
        - MapGeometry::Pi * 0.5f;
}

QPointF ExactPointOnRing(const MapGeometry &g, std::int32_t offset, float angle)
{
    const float r = static_cast<float>(std::int64_t{g.Radius} + offset);
    const float cx = static_cast<float>(g.CenterX);
    const float cy = static_cast<float>(g.CenterY);
    const float xf = cx + r * std::cos(angle);
    const float yf = cy + r * std::sin(angle);
    // y comes from the circle equation rather than the sine, so that x and y lie on the
    // same circle; rounding can push the radicand a hair below zero.
    const float dx = xf - cx;
    const float radicand = r * r - dx * dx;
    const float root = std::sqrt(radicand > 0.0f ? radicand : 0.0f);
    const float y = yf > cy ? cy + root : cy - root;
    return QPointF(xf, y);
}

QPoint NearestPixel(QPointF exact)
{
    return QPoint(RoundHalfUp(static_cast<float>(exact.x())), RoundHalfUp(static_cast<float>(exact.y())));
}

QPoint PointOnRing(const MapGeometry &g, std::int32_t offset, float angle)
{
    return NearestPixel(ExactPointOnRing(g, offset, angle));
}

QPoint RingPoint(const MapGeometry &g, std::int64_t position, std::int32_t offset)
{
    return PointOnRing(g, offset, PositionToAngle(g, position));
}

QPoint SnappedPointOnRing(const MapGeometry &g, std::int32_t offset, float angle)
{
    const Wide r = Wide{g.Radius} + offset;
    // The tolerance uses the plain radius, so a tiny ring may have no qualifying pixel at
    // all; one full turn of one-degree steps is as far as the search goes.
    const Wide tolerance = g.Radius / 2;
    constexpr int MaxTries = 360;
    float tried = angle;
    for (int attempt = 0; attempt < MaxTries; ++attempt) {
        const QPoint p = PointOnRing(g, offset, tried);
        const Wide dx = Wide{p.x()} - g.CenterX;
        const Wide dy = Wide{p.y()} - g.CenterY;
        // Any ring that fits on a screen keeps every square within 64 bits, which are
        // much quicker than 128.
        constexpr Wide Small = Wide{1} << 29;
        const bool small = AbsWide(dx) < Small && AbsWide(dy) < Small && AbsWide(r) < Small;
        const std::optional<QPoint> step
            = small ? NearestOnCircle<std::int64_t>(static_cast<std::int64_t>(dx), static_cast<std::int64_t>(dy),
                                                    static_cast<std::int64_t>(r), static_cast<std::int64_t>(tolerance))
                    : NearestOnCircle<Wide>(dx, dy, r, tolerance);
        if (step)
            return QPoint(SaturateWide(Wide{p.x()} + step->x()), SaturateWide(Wide{p.y()} + step->y()));
        tried += MapGeometry::Pi * (1.0f / 180);
    }
    return PointOnRing(g, offset, angle);
}

QPoint SnappedRingPoint(const MapGeometry &g, std::int64_t position, std::int32_t offset)
{
    return SnappedPointOnRing(g, offset, PositionToAngle(g, position));
}

QPoint LinePoint(const MapGeometry &g, std::int64_t position, std::int32_t offset)
{
    const Wide span = Wide{g.LineRight} - g.LineLeft;
    const Wide x = g.LineLeft + Wide{position} * span / g.Length;
    return QPoint(SaturateWide(x), SaturateWide(Wide{g.LineY} - offset));
}

QPointF ExactLinePoint(const MapGeometry &g, std::int64_t position, std::int32_t offset)
{
    const double span = double(g.LineRight) - g.LineLeft;
    return QPointF(g.LineLeft + double(position) * span / g.Length, double(g.LineY) - offset);
}

QPoint ClampToLine(const MapGeometry &g, std::int32_t x)
{
    // Written out rather than std::clamp: a very narrow window gives LineRight < LineLeft.
    std::int32_t clamped = x < g.LineLeft ? g.LineLeft : x;
    if (clamped > g.LineRight)
        clamped = g.LineRight;
    return QPoint(clamped, g.LineY);
}

float AngleOfPoint(const MapGeometry &g, std::int32_t x, std::int32_t y)
{
    constexpr float Pi = MapGeometry::Pi;
    const std::int64_t dx = std::int64_t{x} - g.CenterX;
    const std::int64_t dy = std::int64_t{y} - g.CenterY;
    const float adx = static_cast<float>(dx < 0 ? -dx : dx);
    const float ady = static_cast<float>(dy < 0 ? -dy : dy);
    if (dx == 0)
        return dy > 0 ? Pi : 0.0f;
    if (dx > 0)
        return dy < 0 ? std::atan2(adx, ady) : std::atan2(ady, adx) + Pi * 0.5f;
    return dy >= 0 ? std::atan2(adx, ady) + Pi : std::atan2(ady, adx) + Pi + Pi * 0.5f;
}

std::int32_t PositionAtAngle(const MapGeometry &g, float angle)
{
    return RoundHalfUp(angle / (2.0f * MapGeometry::Pi) * static_cast<float>(g.Length));
}

std::int32_t PositionAtLineX(const MapGeometry &g, std::int32_t x)
{
    const std::int32_t cx = ClampToLine(g, x).x();
    const float along = static_cast<float>(std::int64_t{cx} - g.LineLeft);
    const float span = static_cast<float>(std::int64_t{g.LineRight} - g.LineLeft);
    return RoundHalfUp(along / span * static_cast<float>(g.Length));
}

std::int64_t ForwardSpan(const MapGeometry &g, std::int64_t a, std::int64_t b, int direction)
{
    if (direction == 1)
        return a < b ? b - a : b - a + g.Length;
    return a >= b ? a - b : a - b + g.Length;
}

std::int32_t MidPosition(const MapGeometry &g, std::int32_t a, std::int32_t b)
{
    if (a == b)
        return b;
    if (a < b)
        return Saturate32(std::int64_t{a} + (std::int64_t{b} - a) / 2);
    const std::int64_t m = std::int64_t{a} + (std::int64_t{g.Length} + b - a) / 2;
    return Saturate32(m > g.Length ? m - g.Length : m);
}

std::int32_t GeneThickness(const MapGeometry &g, std::int16_t thick)
{
    float factor = 1.0f / 12;
    switch (thick) {
    case 0: factor = 0.04f; break;
    case 1: factor = 0.05f; break;
    case 2: factor = 1.0f / 15; break;
    case 4: factor = 0.125f; break;
    default: break;
    }
    return RoundHalfUp(static_cast<float>(g.Radius) * factor);
}

std::int32_t LevelOffset(std::int32_t level)
{
    switch (level) {
    case 0: return -20;
    case 2: return 20;
    default: return 0;
    }
}

std::int32_t HeadLength(const MapGeometry &g)
{
    return IntegralToInt32(std::floor(static_cast<float>(g.Length) * 0.04f));
}

bool HasArrowHead(const MapGeometry &g, std::int32_t start, std::int32_t end, bool sharp)
{
    return sharp && ForwardSpan(g, start, end, 1) >= HeadLength(g);
}

MapRect CircleRect(const MapGeometry &g)
{
    const std::int64_t cx = g.CenterX;
    const std::int64_t cy = g.CenterY;
    return MapRect{Saturate32(cx - g.Radius + 1), Saturate32(cy - g.Radius + 1),
                   Saturate32(cx + g.Radius + 1), Saturate32(cy + g.Radius + 1)};
}
