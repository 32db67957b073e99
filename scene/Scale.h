// The scale drawn inside a ring: ticks at round numbers of bases, the larger ones numbered.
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
    QPoint Outer;      // on the circle the ticks hang from
    QPoint Inner;      // towards the centre
    QString Number;    // empty for a small tick and for the origin
    QRect NumberRect;  // where the number stands, inside its tick
};
// The font of the numbers: smaller than the labels', that they do not compete with the names.
QFont ScaleFont();
// The ticks of the ring's scale, inside the bands within the ring; none on a line or a ring too
// small to hold them. A number that would meet the rectangle to keep clear (the title) or the
// number before it is left out; its tick stays.
std::vector<ScaleTick> RingScale(const MapGeometry &g, const QRect &clearOf = QRect());
// How far from the centre the ticks hang from.
std::int32_t ScaleRadius(const MapGeometry &g);
