// Reading a map picture along a ray from the ring's centre: how many separate dark strokes cross it.
#pragma once

#include "scene/Geometry.h"

#include <QColor>
#include <QImage>

#include <cstdint>

// Walks outwards at the position's angle from offset inner to offset outer (pixels from the
// ring) and counts the dark strokes met: the bare ring gives 1, a gene band outlined in black
// and filled white over the ring gives 2.
inline int DarkStrokesAcross(const QImage &image, const MapGeometry &g, std::int32_t position, int inner, int outer)
{
    int strokes = 0;
    bool inStroke = false;
    for (int offset = inner; offset <= outer; ++offset) {
        const QPoint p = RingPoint(g, position, offset);
        const bool dark = image.valid(p) && qGray(image.pixel(p)) < 128;
        if (dark && !inStroke)
            ++strokes;
        inStroke = dark;
    }
    return strokes;
}
