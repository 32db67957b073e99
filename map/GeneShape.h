// The outline of a gene on the map: a band or an arrow along the ring, or along the line.
#pragma once

#include "map/Geometry.h"

#include <QPoint>

#include <cstdint>
#include <vector>

// The gene fields the outline depends on.
struct GeneFields {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Level = 1;
    std::int16_t Thick = 3;
    bool Sharp = true;
    std::uint8_t Clockwise = 1;
};

// A polygon, or for a plain band on the line a rectangle.
struct GeneShape {
    // A vertex list never holds more points than this; a full ring takes about 250.
    static constexpr int MaxVertices = 400;

    bool IsRectangle = false;
    MapRect Box;                // the rectangle, right and bottom edges left out
    std::vector<QPoint> Points; // the polygon, at most MaxVertices points
};

// The outline of a gene in the map's current layout. Positions far beyond the plasmid's
// length make arcs of many turns; each arc is cut short where the vertex list would
// overflow.
GeneShape MakeGeneShape(const MapGeometry &g, const GeneFields &gene);
