// The outline of a gene on the map: a band or an arrow along the ring, or along the line.
#include "scene/GeneShape.h"

#include <QHashFunctions>
#include <QLineF>
#include <QPolygon>

#include <algorithm>

namespace {

// Turns a gene's fields and the map geometry into an outline, and keeps outlines between redraws.
// MakeGeneShape derives the outer and inner offsets, then picks a rectangle or seven-point arrow
// for the line, or a band or arrow for the ring. Ring outlines run along the outer edge and back
// along the inner one, which closes the polygon. GeneShapeCache calls MakeGeneShape only for
// fields it does not hold; a redraw asks for its shapes first and calls EndRedraw last.
constexpr float Pi = MapGeometry::Pi;
constexpr float Step = MapGeometry::AngleStep;

// Adds in 64 bits before clamping, so the sum cannot overflow a 32-bit integer on the way.
std::int32_t OffsetSum(std::int32_t a, std::int32_t b) { return Saturate32(std::int64_t{a} + b); }

float Angle(const MapGeometry &g, std::int64_t position) { return PositionToAngle(g, position); }

// Collects vertices and hands out the room left for each arc, so that the fixed corner
// points always fit however many turns an arc would take.
class Vertices {
public:
    // fixedPoints and arcs must match what the caller adds: with 7 corners and 2 arcs each arc
    // gets (400 - 7) / 2 = 196 vertices, so the total stays at 399 or below.
    Vertices(std::vector<QPoint> &points, int fixedPoints, int arcs)
        : m_points(points)
        , m_arcRoom((GeneShape::MaxVertices - fixedPoints) / arcs)
    {
        // No room is set aside for the most vertices: a map window keeps every gene's outline.
    }

    // Checks no limit itself; the arc loops must count down from ArcRoom.
    void Add(QPoint point) { m_points.push_back(point); }
    int ArcRoom() const { return m_arcRoom; }

private:
    std::vector<QPoint> &m_points;
    int m_arcRoom;
};

void CircularBand(const MapGeometry &g, const GeneFields &gene, std::int32_t outer, std::int32_t inner,
                  Vertices &v)
{
    // With any other Clockwise value the edges have no arc vertices, and the band is just its four
    // corners.
    const bool arcs = gene.Clockwise == 0 || gene.Clockwise == 1;
    const bool wraps = gene.End < gene.Start;
    v.Add(RingPoint(g, gene.Start, outer));
    if (arcs) {
        float theta = Angle(g, gene.Start) + Step;
        float thetaEnd = Angle(g, gene.End);
        // A gene through the origin ends at a smaller angle than it starts. With Length 1000,
        // Start 900 and End 100 the angles are 234 and -54 degrees; a full turn makes the end 306,
        // so the loop has 72 degrees to cover.
        if (wraps)
            thetaEnd += 2 * Pi;
        for (int room = v.ArcRoom(); theta < thetaEnd && room > 0; --room) {
            v.Add(SnappedPointOnRing(g, outer, theta));
            theta += Step;
        }
    }
    v.Add(RingPoint(g, gene.End, outer));
    v.Add(RingPoint(g, gene.End, inner));
    if (arcs) {
        float theta = Angle(g, gene.End);
        // The way back starts at End, so here the extra turn goes on the starting angle.
        if (wraps)
            theta += 2 * Pi;
        theta -= Step;
        const float thetaEnd = Angle(g, gene.Start);
        for (int room = v.ArcRoom(); theta > thetaEnd && room > 0; --room) {
            v.Add(SnappedPointOnRing(g, inner, theta));
            theta -= Step;
        }
    }
    v.Add(SnappedRingPoint(g, gene.Start, inner));
}

// The arrow's stretch: from s to the head's base b, with the tip at e.
struct ArrowEnds {
    std::int64_t s;
    std::int64_t e;
    std::int64_t b;
};

// The base b is not wrapped into the plasmid's range: Length 1000 gives a head of 40 bases, so a
// clockwise gene ending at 10 has b = -30. The callers' angle comparisons rely on this unwrapped
// value. Any Clockwise other than 1 puts the tip at Start.
ArrowEnds ArrowEndsOf(const MapGeometry &g, const GeneFields &gene)
{
    const bool clockwise = gene.Clockwise == 1;
    const std::int64_t s = clockwise ? gene.Start : gene.End;
    const std::int64_t e = clockwise ? gene.End : gene.Start;
    const std::int64_t h = HeadLength(g);
    return ArrowEnds{s, e, e + (clockwise ? -h : h)};
}

void CircularArrow(const MapGeometry &g, const GeneFields &gene, std::int32_t level, std::int32_t t,
                   std::int32_t outer, std::int32_t inner, Vertices &v)
{
    const auto [s, e, b] = ArrowEndsOf(g, gene);
    v.Add(RingPoint(g, s, outer));

    // Outer edge from s towards the head's base.
    if (gene.Clockwise == 1) {
        float theta = Angle(g, s);
        float thetaEnd = Angle(g, b);
        // With s = 900 and b = -30 the extra turn puts the end where position 970 lies, ahead of
        // s.
        if (b < s)
            thetaEnd += 2 * Pi;
        for (int room = v.ArcRoom(); room > 0; --room) {
            theta += Step;
            if (theta >= thetaEnd)
                break;
            v.Add(SnappedPointOnRing(g, outer, theta));
        }
    } else if (gene.Clockwise == 0) {
        float theta = Angle(g, s);
        // Counter-clockwise the angle falls, so s has to lie above b before the walk starts.
        if (s < b)
            theta += 2 * Pi;
        const float thetaEnd = Angle(g, b);
        for (int room = v.ArcRoom(); room > 0; --room) {
            theta -= Step;
            if (theta <= thetaEnd)
                break;
            v.Add(SnappedPointOnRing(g, outer, theta));
        }
    }

    v.Add(RingPoint(g, b, outer));
    // The head's shoulders stand out by another t on both sides of the body, and the tip lies on
    // the centre line.
    v.Add(RingPoint(g, b, OffsetSum(outer, t)));
    v.Add(RingPoint(g, e, level));
    v.Add(RingPoint(g, b, Saturate32(std::int64_t{inner} - t)));
    v.Add(RingPoint(g, b, inner));

    // Inner edge back from the head's base to s.
    float theta = Angle(g, b);
    float thetaEnd = Angle(g, s);
    if (gene.Clockwise == 1) {
        // The same turn as on the outer edge, now added to the starting angle because the walk
        // runs from b to s.
        if (b < s)
            theta += 2 * Pi;
        for (int room = v.ArcRoom(); room > 0; --room) {
            theta -= Step;
            if (!(theta > thetaEnd))
                break;
            v.Add(SnappedPointOnRing(g, inner, theta));
        }
    } else if (gene.Clockwise == 0) {
        if (s < b)
            thetaEnd += 2 * Pi;
        for (int room = v.ArcRoom(); room > 0; --room) {
            theta += Step;
            if (!(theta < thetaEnd))
                break;
            v.Add(SnappedPointOnRing(g, inner, theta));
        }
    }
    v.Add(SnappedRingPoint(g, s, inner));
}

void LinearArrow(const MapGeometry &g, const GeneFields &gene, std::int32_t level, std::int32_t t,
                 std::int32_t outer, std::int32_t inner, std::vector<QPoint> &points)
{
    const auto [s, e, b] = ArrowEndsOf(g, gene);
    // Offsets count upwards from the line, so the points go along the top edge to the tip and
    // return along the bottom one.
    points = {LinePoint(g, s, outer),
              LinePoint(g, b, outer),
              LinePoint(g, b, OffsetSum(outer, t)),
              LinePoint(g, e, level),
              LinePoint(g, b, Saturate32(std::int64_t{inner} - t)),
              LinePoint(g, b, inner),
              LinePoint(g, s, inner)};
}

} // namespace

GeneShape MakeGeneShape(const MapGeometry &g, const GeneFields &gene)
{
    // Half the band's width: Radius 240 and Thick 3 give t = 20, so Level 2 has outer 40 and inner
    // 0, and an arrow's shoulders reach 60 and -20.
    const std::int32_t t = GeneThickness(g, gene.Thick);
    const std::int32_t level = LevelOffset(gene.Level);
    const std::int32_t outer = OffsetSum(level, t);
    const std::int32_t inner = Saturate32(std::int64_t{level} - t);
    const bool head = HasArrowHead(g, gene.Start, gene.End, gene.Sharp);

    GeneShape shape;
    if (g.Linear) {
        if (head) {
            LinearArrow(g, gene, level, t, outer, inner, shape.Points);
        } else {
            // Sorting the ends puts the smaller position at the box's left, whichever way round
            // the gene gives them.
            const std::int32_t low = gene.Start < gene.End ? gene.Start : gene.End;
            const std::int32_t high = gene.Start < gene.End ? gene.End : gene.Start;
            const QPoint topLeft = LinePoint(g, low, outer);
            const QPoint bottomRight = LinePoint(g, high, inner);
            shape.IsRectangle = true;
            shape.Box = MapRect{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
        }
        return shape;
    }
    if (head) {
        Vertices vertices(shape.Points, 7, 2);
        CircularArrow(g, gene, level, t, outer, inner, vertices);
    } else {
        Vertices vertices(shape.Points, 4, 2);
        CircularBand(g, gene, outer, inner, vertices);
    }
    return shape;
}

std::size_t GeneShapeCache::Hash::operator()(const GeneFields &gene) const
{
    // Takes in the same six fields that equality compares, so equal genes hash alike.
    return qHashMulti(0, gene.Start, gene.End, gene.Level, gene.Thick, gene.Sharp, gene.Clockwise);
}

// The returned reference survives later insertions, as the map's nodes do not move, but it ends
// when a changed geometry clears the map or EndRedraw drops the entry.
const GeneShape &GeneShapeCache::ShapeOf(const MapGeometry &g, const GeneFields &gene)
{
    // The key holds no geometry, so outlines made for another layout must go before the lookup.
    if (!(g == m_geometry)) {
        m_kept.clear();
        m_geometry = g;
    }
    auto [kept, made] = m_kept.try_emplace(gene);
    if (made)
        kept->second.Shape = MakeGeneShape(g, gene);
    // Stamps found and new entries alike; without it a reused outline would be dropped at the end
    // of the redraw.
    kept->second.LastUsed = m_redraw;
    return kept->second.Shape;
}

void GeneShapeCache::EndRedraw()
{
    // Must come before the increment: afterwards no stamp would match and every outline would be
    // erased.
    std::erase_if(m_kept, [this](const auto &entry) { return entry.second.LastUsed != m_redraw; });
    ++m_redraw;
}

bool ShapeHolds(const GeneShape &shape, QPoint point)
{
    if (shape.IsRectangle)
        return point.x() >= shape.Box.left && point.x() < shape.Box.right && point.y() >= shape.Box.top &&
               point.y() < shape.Box.bottom;
    const QPolygon outline(QList<QPoint>(shape.Points.begin(), shape.Points.end()));
    if (outline.containsPoint(point, Qt::OddEvenFill))
        return true;
    // The outline's own pixels are the gene's too: a thin band is mostly edge.
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % outline.size()];
        const QPointF along = b - a;
        const double squared = QPointF::dotProduct(along, along);
        const double t = squared == 0 ? 0 : std::clamp(QPointF::dotProduct(QPointF(point) - a, along) / squared, 0.0, 1.0);
        const QPointF nearest = a + t * along;
        if (QLineF(nearest, point).length() <= 1.0)
            return true;
    }
    return false;
}

bool GeneHolds(const MapGeometry &g, const GeneFields &gene, QPoint point)
{
    const GenePieces pieces = PiecesOf(g, gene);
    return std::any_of(pieces.begin(), pieces.end(), [&](const GeneFields &piece) { return ShapeHolds(MakeGeneShape(g, piece), point); });
}

GenePieces PiecesOf(const MapGeometry &g, const GeneFields &gene)
{
    GenePieces pieces{{gene, gene}, 1};
    // Positions off the plasmid keep the one stretch they name.
    if (!g.Linear || gene.End >= gene.Start || gene.End < 0 || gene.Start > g.Length)
        return pieces;
    GeneFields &fromStart = pieces.Pieces[0];
    GeneFields &toEnd = pieces.Pieces[1];
    fromStart.End = g.Length;
    toEnd.Start = 0;
    // A gene that ends at the origin, or starts at the line's end, has one piece, head and all.
    if (gene.End == 0)
        return pieces;
    if (gene.Start == g.Length) {
        fromStart = toEnd;
        return pieces;
    }
    // The head stands where the gene reads to: its end going forwards, its start going back.
    (gene.Clockwise == 1 ? fromStart : toEnd).Sharp = false;
    pieces.Count = 2;
    return pieces;
}

std::optional<std::size_t> TopmostGeneAt(const MapGeometry &g, const std::vector<GeneFields> &genes, QPoint point)
{
    for (std::size_t i = genes.size(); i-- > 0;)
        if (GeneHolds(g, genes[i], point))
            return i;
    return std::nullopt;
}
