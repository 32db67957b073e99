// The scale of a map: ticks at round numbers of bases, the larger ones numbered, inside a ring or
// under a line as a ruler.
#pragma once

#include "scene/Geometry.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

// Bases between numbered ticks (1, 2 or 5 times a power of ten, giving 8 to 20 of them round
// the ring) and between the small ticks in between (none when the step has no whole part).
struct ScaleSteps {
    std::int32_t Numbered = 1;
    std::int32_t Small = 0;
};
ScaleSteps ScaleStepsFor(std::int32_t length);

struct ScaleTick {
    std::int32_t Position = 0;
    QPoint Outer;      // on the circle the ticks hang from, or on the ruler's top
    QPoint Inner;      // towards the centre, or down
    QString Number;    // empty for a small tick and for the origin
    QRect NumberRect;  // where the number stands, beyond the tick's end

    friend bool operator==(const ScaleTick &, const ScaleTick &) = default;
};
// The font of the numbers: smaller than the labels', that they do not compete with the names
// (9 pixels to the form font's 11, and as much smaller than a printed figure's text).
QFont ScaleFont(const MapGeometry &g);
// The ticks of the map's scale: inside the bands within a ring (none in a ring too small to hold
// them), or under the bands below a line. A tick that would meet the rectangle to keep clear (the
// title) is left out; a number that would meet it or the number before it is left out, its tick
// staying.
std::vector<ScaleTick> ScaleTicks(const MapGeometry &g, const QRect &clearOf = QRect());
// How far from the centre the ring's ticks hang from.
std::int32_t ScaleRadius(const MapGeometry &g);
// How far below a line its ruler reaches, numbers included: the room labels below the line and
// the title leave it. None when the map shows no scale or is a ring.
std::int32_t RulerDepth(const MapGeometry &g);
