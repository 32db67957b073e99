// The map's geometry: base positions to ring or line points and back, in single precision.
#pragma once

#include <QPoint>
#include <QPointF>

#include <cstdint>

// A box with exclusive right and bottom edges, as the drawing calls take it.
struct MapRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const MapRect &, const MapRect &) = default;
};

// The geometry state of one map window. Every function below reads it; none changes it.
struct MapGeometry {
    // Used in place of full-precision pi everywhere except inside the arc tangent.
    static constexpr float Pi = 3.14159f;
    // Step between polygon vertices along arcs: 3 degrees.
    static constexpr float AngleStep = Pi * (1.0f / 60);

    std::int32_t Length = 1;        // plasmid length in bases; never 0
    std::int32_t SizePercent = 66;  // ring diameter in percent of the smaller image side
    std::int32_t McsOffset = 10;    // pixels between the ring (or line) and an MCS bracket
    std::int32_t Radius = 0;
    std::int32_t CenterX = 0;
    std::int32_t CenterY = 0;
    MapRect CircleRect;
    std::int32_t LineLeft = 25;     // x of position 0 in the linear layout
    std::int32_t LineRight = 25;    // x of position Length
    std::int32_t LineY = 0;
    std::int32_t PrevCenterX = 0;   // centre and radius of the last layout, for proportional rescaling
    std::int32_t PrevCenterY = 0;
    float PrevRadius = 0;
    bool Linear = false;
    bool ArrangedLabels = false;    // labels kept apart, round the ring or in rows off the line
    bool ShowScale = false;         // ticks and base numbers inside the ring, or under the line
    // The text of a printed figure, in pixels: the labels', and the plasmid's name; 0 where the
    // map's own fonts stand (the screen).
    std::int32_t TextPixels = 0;
    std::int32_t TitlePixels = 0;

    friend bool operator==(const MapGeometry &, const MapGeometry &) = default;
};

// Rounds to the nearest integer, exact halves upwards (2.5 gives 3, -2.5 gives -2).
// Values beyond the 32-bit range give the nearest end of the range; NaN gives 0.
std::int32_t RoundHalfUp(float x);

// Clamps a 64-bit value into the 32-bit range.
std::int32_t Saturate32(std::int64_t value);

// Ring radius for an image: SizePercent / 2 percent of the smaller side.
std::int32_t ComputeRadius(std::int32_t sizePercent, std::int32_t imageWidth, std::int32_t imageHeight);

// Angle of a position: 0 at twelve o'clock is -Pi/2, growing clockwise on screen.
// Positions beyond Length (or below 0) continue round the ring.
float PositionToAngle(const MapGeometry &g, std::int64_t position);

// The point at the given angle, offset pixels outside the ring (inside when negative); and the
// same point before it is rounded to a pixel.
QPoint PointOnRing(const MapGeometry &g, std::int32_t offset, float angle);
QPointF ExactPointOnRing(const MapGeometry &g, std::int32_t offset, float angle);
// The pixel a point falls on, each coordinate rounded as RoundHalfUp rounds it.
QPoint NearestPixel(QPointF exact);
QPoint RingPoint(const MapGeometry &g, std::int64_t position, std::int32_t offset);

// Like PointOnRing, but moved to the pixel nearest the true circle. When no pixel near the
// point is close enough, the search walks on one degree at a time for at most one full
// turn and then falls back to the unsnapped point.
QPoint SnappedPointOnRing(const MapGeometry &g, std::int32_t offset, float angle);
QPoint SnappedRingPoint(const MapGeometry &g, std::int64_t position, std::int32_t offset);

// The point of a position on the line, offset pixels above it (below when negative).
QPoint LinePoint(const MapGeometry &g, std::int64_t position, std::int32_t offset);
// The same point before it is cut to a whole pixel.
QPointF ExactLinePoint(const MapGeometry &g, std::int64_t position, std::int32_t offset);
// The point of the line nearest to x.
QPoint ClampToLine(const MapGeometry &g, std::int32_t x);

// Clockwise angle of a point from twelve o'clock around the centre, from 0 to about 2 Pi.
float AngleOfPoint(const MapGeometry &g, std::int32_t x, std::int32_t y);
// The position under a point at the given clockwise angle from twelve o'clock.
std::int32_t PositionAtAngle(const MapGeometry &g, float angle);
// The position under x on the line (x is clamped to the line first).
std::int32_t PositionAtLineX(const MapGeometry &g, std::int32_t x);

// Bases from a to b: with direction 1 forwards (equal positions give Length), with any
// other direction backwards (equal positions give 0). Wraps through the origin.
std::int64_t ForwardSpan(const MapGeometry &g, std::int64_t a, std::int64_t b, int direction);
// The position half way from a forwards to b, through the origin when b < a.
std::int32_t MidPosition(const MapGeometry &g, std::int32_t a, std::int32_t b);

// Half the band width of a gene in pixels for its Thick step.
std::int32_t GeneThickness(const MapGeometry &g, std::int16_t thick);
// Radial offset in pixels of a gene's centre line for its Level.
std::int32_t LevelOffset(std::int32_t level);
// Bases of an arrow head: 4 % of the plasmid, also the shortest gene that gets one.
std::int32_t HeadLength(const MapGeometry &g);
// A gene gets an arrow head when it is sharp and spans at least HeadLength bases from
// Start forwards to End (Start = End spans the whole plasmid).
bool HasArrowHead(const MapGeometry &g, std::int32_t start, std::int32_t end, bool sharp);

// Bounding box of the ring for the arc call.
MapRect CircleRect(const MapGeometry &g);
