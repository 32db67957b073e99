// A gene's outline on a ring as true curves.
#include "scene/GeneOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Arcs longer than a quarter turn are cut into quarters at most, which every writer draws alike.
constexpr double LongestPiece = std::numbers::pi / 2;
// An arc of positions far beyond the plasmid goes round no farther than the polygon does.
constexpr double LongestArc = (GeneShape::MaxVertices - 7) / 2 * double{MapGeometry::AngleStep};

class OutlineOnRing {
public:
    OutlineOnRing(const MapGeometry &g, std::int32_t offset, float angle) : m_g(g)
    {
        m_outline.From = Point(offset, angle);
    }

    QPointF Point(std::int32_t offset, double angle) const
    {
        const double r = double(m_g.Radius) + offset;
        return {m_g.CenterX + r * std::cos(angle), m_g.CenterY + r * std::sin(angle)};
    }
    void Line(std::int32_t offset, float angle) { m_outline.Pieces.push_back({Point(offset, angle), false, {}, 0, 0}); }
    // Along the circle of the offset from the angle by the sweep (clockwise when positive).
    void Arc(std::int32_t offset, double from, double sweep)
    {
        sweep = std::clamp(sweep, -LongestArc, LongestArc);
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / LongestPiece)));
        const QPointF centre(m_g.CenterX, m_g.CenterY);
        const double radius = std::abs(double(m_g.Radius) + offset);
        for (int i = 1; i <= pieces; ++i)
            m_outline.Pieces.push_back({Point(offset, from + sweep * i / pieces), true, centre, radius, sweep / pieces});
    }
    ExactOutline Done() { return std::move(m_outline); }

private:
    const MapGeometry &m_g;
    ExactOutline m_outline;
};

} // namespace

std::optional<ExactOutline> GeneOutline(const MapGeometry &g, const GeneFields &gene)
{
    if (g.Linear)
        return std::nullopt;
    const std::int32_t t = GeneThickness(g, gene.Thick);
    const std::int32_t level = LevelOffset(gene.Level);
    const std::int32_t outer = Saturate32(std::int64_t{level} + t);
    const std::int32_t inner = Saturate32(std::int64_t{level} - t);
    const auto angle = [&g](std::int64_t position) { return double{PositionToAngle(g, position)}; };
    constexpr double Turn = 2 * std::numbers::pi;
    // Only a gene that reads one way or the other has arcs; the polygon of any other joins its
    // corners straight.
    const bool arcs = gene.Clockwise == 0 || gene.Clockwise == 1;

    if (!HasArrowHead(g, gene.Start, gene.End, gene.Sharp)) {
        // From Start clockwise to End outside, and back inside.
        const double sweep = angle(gene.End) + (gene.End < gene.Start ? Turn : 0) - angle(gene.Start);
        OutlineOnRing o(g, outer, PositionToAngle(g, gene.Start));
        if (arcs)
            o.Arc(outer, angle(gene.Start), sweep);
        o.Line(outer, PositionToAngle(g, gene.End));
        o.Line(inner, PositionToAngle(g, gene.End));
        if (arcs)
            o.Arc(inner, angle(gene.Start) + sweep, -sweep);
        o.Line(inner, PositionToAngle(g, gene.Start));
        return o.Done();
    }
    // From the tail s along the outer edge to the head's base b, round the head's tip at e, and
    // back along the inner edge.
    const bool clockwise = gene.Clockwise == 1;
    const std::int64_t s = clockwise ? gene.Start : gene.End;
    const std::int64_t e = clockwise ? gene.End : gene.Start;
    const std::int64_t b = e + (clockwise ? -std::int64_t{HeadLength(g)} : HeadLength(g));
    const double sweep = clockwise ? angle(b) + (b < s ? Turn : 0) - angle(s) : angle(b) - angle(s) - (s < b ? Turn : 0);
    OutlineOnRing o(g, outer, PositionToAngle(g, s));
    if (arcs)
        o.Arc(outer, angle(s), sweep);
    o.Line(outer, PositionToAngle(g, b));
    o.Line(Saturate32(std::int64_t{outer} + t), PositionToAngle(g, b));
    o.Line(level, PositionToAngle(g, e));
    o.Line(Saturate32(std::int64_t{inner} - t), PositionToAngle(g, b));
    o.Line(inner, PositionToAngle(g, b));
    if (arcs)
        o.Arc(inner, angle(s) + sweep, -sweep);
    o.Line(inner, PositionToAngle(g, s));
    return o.Done();
}
