// Gene outlines: bands and arrows on the ring and on the line, and their bounded vertex lists.
#include "scene/GeneShape.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Builds gene outlines with MakeGeneShape on one fixed ring or line and compares their corners,
// point counts and edges with points taken straight from the geometry functions. The helpers
// supply the map and the gene's fields, so a test states just what differs. A ring outline is read
// as one cycle: out along the outer edge from the first corner, round the end or the arrow head,
// and back along the inner edge to a snapped closing corner. The cache test depends on call order:
// what ShapeOf was asked for before EndRedraw decides what stays.
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// A 10000-base plasmid in a 483 x 421 image: radius 139, so Thick 3 is 12 pixels and
// the head is 400 bases.
MapGeometry ring()
{
    // The point counts and offsets in the tests hang on these numbers. A gene of 12 pixels either
    // side has its edges at radius 151 and 127, and the line is 458 - 25 = 433 pixels long, about
    // 23 bases a pixel.
    MapGeometry g;
    g.Length = 10000;
    g.CenterX = 241;
    g.CenterY = 210;
    g.Radius = 139;
    g.LineLeft = 25;
    g.LineRight = 458;
    g.LineY = 210;
    return g;
}

MapGeometry line()
{
    // The ring's fields stay filled in because the line still needs Radius: a gene's thickness
    // comes from it, 12 pixels either side here too.
    MapGeometry g = ring();
    g.Linear = true;
    return g;
}

// Level and Thick keep the defaults of GeneFields, and the expected offsets of +12 and -12 rest on
// them. Clockwise is a number, not a bool, since a value of 2 is tested as well.
GeneFields gene(std::int32_t start, std::int32_t end, bool sharp, std::uint8_t clockwise = 1)
{
    GeneFields fields;
    fields.Start = start;
    fields.End = end;
    fields.Sharp = sharp;
    fields.Clockwise = clockwise;
    return fields;
}

std::ptrdiff_t indexOf(const std::vector<QPoint> &points, QPoint p)
{
    // The first match counts, which matters where an outline repeats a corner. A missing point
    // gives -1, so a caller's ASSERT_GE(tip, 2) stops the test before it indexes in front of the
    // list.
    const auto it = std::find(points.begin(), points.end(), p);
    return it == points.end() ? -1 : it - points.begin();
}

// Clockwise angle of a point from twelve o'clock, for following an arc.
float clockAngle(const MapGeometry &g, QPoint p) { return AngleOfPoint(g, p.x(), p.y()); }

TEST(GeneShape, bandRunsClockwiseFromStartToEndAndBack)
{
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(1000, 3000, false));

    ASSERT_FALSE(shape.IsRectangle);
    const std::vector<QPoint> &p = shape.Points;
    EXPECT_EQ(p.front(), RingPoint(g, 1000, 12));
    // The closing corner is snapped and the first one is not, so each has to be compared with its
    // own function; swapping them could be a pixel out.
    EXPECT_EQ(p.back(), SnappedRingPoint(g, 1000, -12));
    // 72 degrees in 3-degree steps; the summed steps end a hair short of the end angle,
    // so the arcs take 24 points each.
    const std::ptrdiff_t end = indexOf(p, RingPoint(g, 3000, 12));
    EXPECT_EQ(end, 25);
    EXPECT_EQ(p[end + 1], RingPoint(g, 3000, -12));
    // Index 0 is the first corner, 1 to 24 the outer arc, 25 and 26 the two corners at the end, 27
    // to 50 the inner arc and 51 the closing corner: 52 points.
    EXPECT_EQ(p.size(), static_cast<std::size_t>(2 * end + 2));
    // The loop leaves out both outer corners, which are plain ring points and need not meet the
    // snapping tolerance.
    for (std::ptrdiff_t i = 1; i < end; ++i) {
        EXPECT_GE(clockAngle(g, p[i]), clockAngle(g, p[i - 1])) << "outer edge goes clockwise at " << i;
        const std::int64_t dx = p[i].x() - g.CenterX;
        const std::int64_t dy = p[i].y() - g.CenterY;
        // The tolerance is in squared pixels: 139 / 2 is 69, which at radius 151 is under a
        // quarter of a pixel.
        EXPECT_LT(std::llabs(dx * dx + dy * dy - 151 * 151), g.Radius / 2) << "snapped onto the outer edge";
    }
    // Starts at the first inner arc point, compared with the inner corner at end + 1, and stops
    // before the closing corner.
    for (std::size_t i = end + 2; i + 1 < p.size(); ++i)
        EXPECT_LE(clockAngle(g, p[i]), clockAngle(g, p[i - 1])) << "inner edge comes back at " << i;
}

TEST(GeneShape, bandThroughTheOriginPassesTwelveOClock)
{
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(9000, 1000, false));
    // These are 72 degrees as well, yet with one arc point fewer each way than from 1000 to 3000.
    // At an exact multiple of 3 degrees, the rounding of the summed steps decides whether the last
    // one still falls short of the end.
    EXPECT_EQ(shape.Points.size(), 4u + 2 * 23);
    EXPECT_EQ(shape.Points.front(), RingPoint(g, 9000, 12));
    EXPECT_EQ(shape.Points.back(), SnappedRingPoint(g, 9000, -12));
    // From 9000, at -36 degrees, twelve steps of 3 degrees reach twelve o'clock. Three pixels of
    // slack allow for snapping, and the test on y rules out six o'clock.
    const bool passesTop = std::any_of(shape.Points.begin(), shape.Points.end(), [&](QPoint p) {
        return std::abs(p.x() - g.CenterX) <= 3 && p.y() < g.CenterY;
    });
    EXPECT_TRUE(passesTop);
}

TEST(GeneShape, bandWithStartEqualToEndCollapsesToARadialStroke)
{
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(3000, 3000, false));
    // Equal ends give a band no length, so the corners stand alone without arc points. A sharp
    // gene with equal ends is treated the other way, as a full turn.
    EXPECT_EQ(shape.Points, (std::vector<QPoint>{RingPoint(g, 3000, 12), RingPoint(g, 3000, 12),
                                                 RingPoint(g, 3000, -12), SnappedRingPoint(g, 3000, -12)}));
}

TEST(GeneShape, otherClockwiseValuesDrawNoArcs)
{
    const GeneShape shape = MakeGeneShape(ring(), gene(1000, 3000, false, 2));
    // The four corners remain; just the arc points between them are missing.
    EXPECT_EQ(shape.Points.size(), 4u);
}

TEST(GeneShape, clockwiseArrowPointsAtEnd)
{
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(1000, 3000, true, 1));
    const std::vector<QPoint> &p = shape.Points;
    const std::ptrdiff_t tip = indexOf(p, RingPoint(g, 3000, 0));
    // Guards the indexes tip - 2 and tip - 1 below.
    ASSERT_GE(tip, 2);
    // The head's base is 400 bases before the tip, twice as wide as the band.
    EXPECT_EQ(p[tip - 2], RingPoint(g, 2600, 12));
    EXPECT_EQ(p[tip - 1], RingPoint(g, 2600, 24));
    EXPECT_EQ(p[tip + 1], RingPoint(g, 2600, -24));
    EXPECT_EQ(p[tip + 2], RingPoint(g, 2600, -12));
    EXPECT_EQ(p.front(), RingPoint(g, 1000, 12));
    EXPECT_EQ(p.back(), SnappedRingPoint(g, 1000, -12));
    // 1000 to 2600 is 57.6 degrees: 19 arc points each way.
    EXPECT_EQ(p.size(), 7u + 2 * 19);
}

TEST(GeneShape, counterClockwiseArrowPointsAtStart)
{
    // The default gene: 7000 to 1000 through the origin, read counter-clockwise.
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(7000, 1000, true, 0));
    const std::vector<QPoint> &p = shape.Points;
    const std::ptrdiff_t tip = indexOf(p, RingPoint(g, 7000, 0));
    ASSERT_GE(tip, 2);
    // The outline starts at End and runs back to the tip at Start, so the head's base lies 400
    // bases after Start: 7000 + 400.
    EXPECT_EQ(p[tip - 2], RingPoint(g, 7400, 12));
    EXPECT_EQ(p[tip + 2], RingPoint(g, 7400, -12));
    EXPECT_EQ(p.front(), RingPoint(g, 1000, 12));
    EXPECT_EQ(p.back(), SnappedRingPoint(g, 1000, -12));
    const bool passesTop = std::any_of(p.begin(), p.begin() + tip, [&](QPoint q) {
        return std::abs(q.x() - g.CenterX) <= 3 && q.y() < g.CenterY;
    });
    EXPECT_TRUE(passesTop) << "from 1000 back through the origin to 7400";
    // 3600 bases are 129.6 degrees: 43 arc points each way.
    EXPECT_EQ(p.size(), 7u + 2 * 43);
}

TEST(GeneShape, sharpGeneWithStartEqualToEndRunsAlmostRoundTheRing)
{
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(0, 0, true, 1));
    // 360 degrees less the head's 14.4: 115 arc points each way, none cut off.
    EXPECT_EQ(shape.Points.size(), 7u + 2 * 115);
    // The tip follows the first corner, 115 arc points, the band's corner at the head and the
    // head's outer corner: index 118 of 237 points.
    EXPECT_EQ(indexOf(shape.Points, RingPoint(g, 0, 0)), 1 + 115 + 2);
}

TEST(GeneShape, shortGeneIsABandEvenWhenSharp)
{
    const MapGeometry g = ring();
    // A span of 399 is one base short of the 400-base head, so Sharp changes nothing; at 400 it
    // does.
    EXPECT_EQ(MakeGeneShape(g, gene(1000, 1399, true)).Points,
              MakeGeneShape(g, gene(1000, 1399, false)).Points);
    EXPECT_NE(MakeGeneShape(g, gene(1000, 1400, true)).Points,
              MakeGeneShape(g, gene(1000, 1400, false)).Points);
}

// A gene is drawn in one piece round the ring; along the line, one through the origin in two, at
// the line's ends, the head on the piece it reads towards; positions off the plasmid keep their
// one stretch.
TEST(GeneShape, aGeneThroughTheOriginStandsInTwoPiecesAlongTheLine)
{
    struct Case {
        MapGeometry geometry;
        GeneFields gene;
        std::vector<GeneFields> pieces;
    };
    const Case cases[] = {
        {ring(), gene(7000, 1000, true), {gene(7000, 1000, true)}},
        {line(), gene(1000, 3000, true), {gene(1000, 3000, true)}},
        {line(), gene(7000, 1000, true), {gene(7000, 10000, false), gene(0, 1000, true)}},
        {line(), gene(7000, 1000, true, 0), {gene(7000, 10000, true, 0), gene(0, 1000, false, 0)}},
        {line(), gene(7000, 1000, false), {gene(7000, 10000, false), gene(0, 1000, false)}},
        // Ending at the origin, or starting at the line's end, it is one piece, head and all.
        {line(), gene(7000, 0, true), {gene(7000, 10000, true)}},
        {line(), gene(10000, 1000, true, 0), {gene(0, 1000, true, 0)}},
        {line(), gene(Max32, 1000, true), {gene(Max32, 1000, true)}},
        {line(), gene(7000, Min32, true), {gene(7000, Min32, true)}},
    };
    for (const Case &c : cases) {
        const GenePieces pieces = PiecesOf(c.geometry, c.gene);
        EXPECT_EQ(std::vector<GeneFields>(pieces.begin(), pieces.end()), c.pieces) << c.gene.Start << " to " << c.gene.End;
    }
    // A point on either piece is the gene's; one between them is not.
    EXPECT_TRUE(GeneHolds(line(), gene(7000, 1000, true), LinePoint(line(), 8500, 0)));
    EXPECT_TRUE(GeneHolds(line(), gene(7000, 1000, true), LinePoint(line(), 500, 0)));
    EXPECT_FALSE(GeneHolds(line(), gene(7000, 1000, true), LinePoint(line(), 4000, 0)));
}

TEST(GeneShape, levelsAndThicknessesMoveTheEdges)
{
    const MapGeometry g = ring();
    GeneFields outside = gene(1000, 3000, false);
    outside.Level = 2;
    outside.Thick = 0; // 4 % of 139 rounds to 6
    const GeneShape shape = MakeGeneShape(g, outside);
    EXPECT_EQ(shape.Points.front(), RingPoint(g, 1000, 26));
    EXPECT_EQ(shape.Points.back(), SnappedRingPoint(g, 1000, 14));
}

// A gene whose positions may lie far outside the plasmid's 10000 bases, with several turns between
// them or a span that one wrap cannot make positive.
struct FarCase {
    const char *name;
    std::int32_t start;
    std::int32_t end;
    bool sharp;
    std::uint8_t clockwise;
};

class FarPositionsTest : public testing::TestWithParam<FarCase> {};

TEST_P(FarPositionsTest, keepTheVertexListWithinCapacityAndClosed)
{
    const FarCase &row = GetParam();
    const MapGeometry g = ring();
    const GeneShape shape = MakeGeneShape(g, gene(row.start, row.end, row.sharp, row.clockwise));
    EXPECT_LE(shape.Points.size(), static_cast<std::size_t>(GeneShape::MaxVertices));
    ASSERT_GE(shape.Points.size(), 4u);
    const bool head = HasArrowHead(g, row.start, row.end, row.sharp);
    // An arrow read counter-clockwise is outlined from End; a band, or an arrow read clockwise,
    // from Start. The closing corner belongs to whichever end the outline began at.
    const std::int64_t s = head && row.clockwise != 1 ? row.end : row.start;
    EXPECT_EQ(shape.Points.back(), SnappedRingPoint(g, s, -12)) << "the closing corner is never cut off";

    const GeneShape onLine = MakeGeneShape(line(), gene(row.start, row.end, row.sharp, row.clockwise));
    // The line has no arcs, so however far apart the positions are, an arrow's seven points are
    // the most.
    EXPECT_LE(onLine.Points.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(
    Genes, FarPositionsTest,
    testing::Values(FarCase{"twoAndAHalfTurns", 0, 25000, false, 1},
                    FarCase{"twoAndAHalfTurnsSharp", 0, 25000, true, 1},
                    FarCase{"endAtTheTopOfTheRange", 0, Max32, false, 1},
                    FarCase{"endAtTheTopOfTheRangeSharp", 0, Max32, true, 1},
                    FarCase{"wholeRangeCounterClockwise", Min32, Max32, true, 0},
                    FarCase{"wrapFromTheTop", Max32, 0, true, 1},
                    FarCase{"wrapFromTheTopCounterClockwise", Max32, 0, true, 0},
                    FarCase{"wrapFromTheTopBand", Max32, Min32, false, 0}),
    [](const testing::TestParamInfo<FarCase> &info) { return std::string(info.param.name); });

TEST(GeneShape, plainBandOnTheLineIsARectangle)
{
    const MapGeometry g = line();
    // Both orders must give one box from the smaller position to the larger. The line has no
    // origin to wrap through, and left may not exceed right.
    for (const auto &[start, end] : {std::pair{1000, 3000}, std::pair{3000, 1000}}) {
        const GeneShape shape = MakeGeneShape(g, gene(start, end, false));
        ASSERT_TRUE(shape.IsRectangle);
        EXPECT_EQ(shape.Box, (MapRect{LinePoint(g, 1000, 0).x(), 210 - 12, LinePoint(g, 3000, 0).x(), 210 + 12}));
    }
}

TEST(GeneShape, arrowOnTheLineIsSevenPoints)
{
    const MapGeometry g = line();
    EXPECT_EQ(MakeGeneShape(g, gene(1000, 3000, true, 1)).Points,
              (std::vector<QPoint>{LinePoint(g, 1000, 12), LinePoint(g, 2600, 12), LinePoint(g, 2600, 24),
                                   LinePoint(g, 3000, 0), LinePoint(g, 2600, -24), LinePoint(g, 2600, -12),
                                   LinePoint(g, 1000, -12)}));
    // Read counter-clockwise, the arrow points at Start, its head's base 400 bases past it.
    EXPECT_EQ(MakeGeneShape(g, gene(3000, 1000, true, 0)).Points[3], LinePoint(g, 3000, 0));
}

} // namespace

TEST(GeneShapeCache, givesTheOutlineOfTheCurrentGeometryAndKeepsOnlyWhatTheLastRedrawDrew)
{
    GeneShapeCache cache;
    const GeneFields band = gene(1000, 3000, false);
    const GeneFields arrow = gene(7000, 1000, true, 0);
    // Compares the kept outline with a freshly made one and returns its address, so that a later
    // call can show whether the same object was handed out again.
    const auto expectMade = [&cache](const MapGeometry &g, const GeneFields &fields) {
        const GeneShape &kept = cache.ShapeOf(g, fields);
        const GeneShape now = MakeGeneShape(g, fields);
        EXPECT_EQ(kept.IsRectangle, now.IsRectangle);
        EXPECT_EQ(kept.Box, now.Box);
        EXPECT_EQ(kept.Points, now.Points);
        return &kept;
    };

    const GeneShape *first = expectMade(ring(), band);
    expectMade(ring(), arrow);
    // The same address shows that the band was reused and that adding the arrow did not move it.
    EXPECT_EQ(expectMade(ring(), band), first);
    EXPECT_EQ(cache.Size(), 2u);
    cache.EndRedraw();
    // Asking for the arrow alone marks it as drawn, so the next EndRedraw drops the band.
    expectMade(ring(), arrow);
    cache.EndRedraw();
    EXPECT_EQ(cache.Size(), 1u) << "the band was not drawn in the last redraw";

    // Another geometry makes every outline again.
    MapGeometry wider = ring();
    wider.Radius = 200;
    expectMade(wider, arrow);
    expectMade(line(), arrow);
    expectMade(line(), band);
    // Outlines of the earlier geometries went as soon as ShapeOf saw a new one, without an
    // EndRedraw. Had they stayed, the ring's arrow and the wider ring's arrow would make it four.
    EXPECT_EQ(cache.Size(), 2u);
}

// A press on a band picks the gene drawn there, the later one where two overlap, on the ring
// and on the line; a press beside every band picks none.
TEST(GeneShape, thePressedBandIsTheTopmostGeneUnderThePoint)
{
    for (const MapGeometry &g : {ring(), line()}) {
        const std::vector<GeneFields> genes{gene(1000, 3000, true), gene(2500, 4000, false), gene(6000, 6500, false)};
        const auto at = [&](std::int32_t position) { return TopmostGeneAt(g, genes, g.Linear ? LinePoint(g, position, 0) : RingPoint(g, position, 0)); };
        EXPECT_EQ(at(2000), 0u) << g.Linear;
        EXPECT_EQ(at(2700), 1u) << "the later of two overlapping genes is on top";
        EXPECT_EQ(at(3500), 1u);
        EXPECT_EQ(at(6250), 2u);
        EXPECT_EQ(at(5000), std::nullopt) << "between the genes";
        const QPoint off = g.Linear ? LinePoint(g, 2000, 0) + QPoint(0, 40) : RingPoint(g, 2000, 40);
        EXPECT_EQ(TopmostGeneAt(g, genes, off), std::nullopt) << "well off the band";
    }
    // The edge of a thin band is the band's.
    const MapGeometry g = ring();
    const GeneShape thin = MakeGeneShape(g, gene(1000, 1000, false));
    ASSERT_FALSE(thin.Points.empty());
    EXPECT_TRUE(ShapeHolds(thin, thin.Points.front()));
}
