// The outline of a gene on the map: a band or an arrow along the ring, or along the line.
#pragma once

#include "scene/Geometry.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The gene fields the outline depends on.
struct GeneFields {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Level = 1;
    std::int16_t Thick = 3;
    bool Sharp = true;
    std::uint8_t Clockwise = 1;

    friend bool operator==(const GeneFields &, const GeneFields &) = default;
};

// The stretches a gene is drawn in: itself round a ring; along a line, a gene through the origin
// (its end before its start) in two, from its start to the line's end and from the line's start
// to its end, the arrow's head on the piece it reads towards.
struct GenePieces {
    std::array<GeneFields, 2> Pieces;
    std::size_t Count = 1;

    const GeneFields *begin() const { return Pieces.data(); }
    const GeneFields *end() const { return Pieces.data() + Count; }
};
GenePieces PiecesOf(const MapGeometry &g, const GeneFields &gene);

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

// Whether a point lies on the outline's area, its edge included.
bool ShapeHolds(const GeneShape &shape, QPoint point);
// Whether a point lies on any piece of the gene as the map draws it.
bool GeneHolds(const MapGeometry &g, const GeneFields &gene, QPoint point);

// Of genes drawn in this order (a later one over an earlier), the one whose shape is under the
// point, if any.
std::optional<std::size_t> TopmostGeneAt(const MapGeometry &g, const std::vector<GeneFields> &genes, QPoint point);

// The outlines of the genes drawn in a map's last redraw, kept while its geometry stays as it
// was: a redraw after a small change makes only the outlines that changed.
class GeneShapeCache {
public:
    // The outline of a gene with these fields, made now when not kept.
    const GeneShape &ShapeOf(const MapGeometry &g, const GeneFields &gene);

    // Forgets every outline not asked for since the last call.
    void EndRedraw();

    std::size_t Size() const { return m_kept.size(); }

private:
    struct Hash {
        std::size_t operator()(const GeneFields &gene) const;
    };
    struct Kept {
        GeneShape Shape;
        std::uint64_t LastUsed = 0;
    };

    MapGeometry m_geometry;
    std::unordered_map<GeneFields, Kept, Hash> m_kept;
    std::uint64_t m_redraw = 0;
};
