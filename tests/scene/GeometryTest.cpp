// The map geometry: rounding, ring and line points, angles, wrap-aware spans, gene sizes.
#include "scene/Geometry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Checks the map's arithmetic in both directions, from base positions to pixels and from pixels
// back to angles and positions, on one shared ring and line. Most groups are tables of named rows
// fed to one parameterised test, while rounding and snapping are also compared with plain
// reference versions written out here. Those references define the expected result, including ties
// and fallbacks, so a faster implementation must match them exactly. The last test feeds in the
// ends of the 32-bit range, where results have to saturate rather than overflow.
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// The ring of a new 10000-base plasmid in a 483 x 421 image.
MapGeometry ringOf483x421()
{
    // The radius is what ComputeRadius gives for this image, and the line keeps 25 pixels free at
    // either side, so it is 433 pixels long. Tests that need other values change their own copy.
    MapGeometry g;
    g.Length = 10000;
    g.CenterX = 241;
    g.CenterY = 210;
    g.Radius = 139;
    g.LineLeft = 25;
    g.LineRight = 483 - 25;
    g.LineY = 210;
    return g;
}

// Works for any row type with a name member. GoogleTest accepts just letters, digits and
// underscores in these names, and they must be unique within a suite.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// --- rounding -----------------------------------------------------------------------

struct RoundCase {
    const char *name;
    float value;
    std::int32_t expected;
};

class RoundHalfUpTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfUpTest, roundsHalvesUpwards)
{
    EXPECT_EQ(RoundHalfUp(GetParam().value), GetParam().expected);
}

// Halves go up, not away from zero, so -2.5 gives -2 while 2.5 gives 3. Values outside the 32-bit
// range stop at its ends and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundHalfUpTest,
    testing::Values(RoundCase{"positiveHalf", 2.5f, 3}, RoundCase{"negativeHalf", -2.5f, -2},
                    RoundCase{"belowHalf", 2.49f, 2}, RoundCase{"negativeAboveHalf", -2.51f, -3},
                    RoundCase{"zero", 0.0f, 0}, RoundCase{"minusHalf", -0.5f, 0},
                    RoundCase{"farAboveRange", 1e20f, Max32}, RoundCase{"farBelowRange", -1e20f, Min32},
                    RoundCase{"infinity", std::numeric_limits<float>::infinity(), Max32},
                    RoundCase{"notANumber", std::numeric_limits<float>::quiet_NaN(), 0}),
    rowName<RoundCase>);

// Rounding works on the fraction below the floor rather than with ceil and floor; across
// the floats it must agree with the plain definition: whichever whole number is nearer,
// the upper one when both are as near.
TEST(RoundHalfUp, agreesWithTheNearerOfCeilingAndFloorAcrossTheFloats)
{
    const auto plain = [](float x) -> std::int32_t {
        const float up = std::ceil(x);
        const float down = std::floor(x);
        // A tie takes the upper number through <=. For infinity the differences are NaN, the
        // comparison fails and down, which is infinite too, goes on to the range checks.
        const float nearest = up - x <= x - down ? up : down;
        // NaN has to be caught first: it would pass both range checks below, and casting it to an
        // integer is undefined.
        if (std::isnan(nearest))
            return 0;
        // 2147483647 has no float of its own, so the limit is 2^31 itself with >=. The lower
        // limit, -2^31, is exact and still fits, hence the strict < there.
        if (nearest >= 2147483648.0f)
            return Max32;
        if (nearest < -2147483648.0f)
            return Min32;
        return static_cast<std::int32_t>(nearest);
    };
    // Every 1021st bit pattern of both signs, and the floats either side of each half.
    for (std::uint32_t bits = 0; bits < 0x7F800000u; bits += 1021) {
        // The loop stops before 0x7F800000, the pattern of infinity, so these are finite values:
        // about two million magnitudes from zero up, tiny fractions included.
        const float magnitude = std::bit_cast<float>(bits);
        for (const float x : {magnitude, -magnitude})
            ASSERT_EQ(RoundHalfUp(x), plain(x)) << x;
    }
    // Halves are exact in a float at this size, and their neighbours are where adding 0.5 and
    // flooring could slip. Near 70000 floats are 1/128 apart: 70000.4921875 must give 70000, and
    // 70000.5 must give 70001.
    for (int whole = -70000; whole <= 70000; ++whole) {
        const float half = static_cast<float>(whole) + 0.5f;
        for (const float x : {std::nextafter(half, -1e9f), half, std::nextafter(half, 1e9f)})
            ASSERT_EQ(RoundHalfUp(x), plain(x)) << x;
    }
}

// --- radius -------------------------------------------------------------------------

struct RadiusCase {
    const char *name;
    std::int32_t width;
    std::int32_t height;
    std::int32_t expected;
};

class ComputeRadiusTest : public testing::TestWithParam<RadiusCase> {};

TEST_P(ComputeRadiusTest, takesAThirdOfTheSmallerSide)
{
    const RadiusCase &row = GetParam();
    EXPECT_EQ(ComputeRadius(66, row.width, row.height), row.expected);
}

// The first argument, 66, acts as a percentage of the smaller side taken as the diameter: 421 * 66
// / 200 is 138.93, giving 139, and 493 gives 162.69, so 163. Swapping width and height changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ComputeRadiusTest,
    testing::Values(RadiusCase{"widerThanHigh", 483, 421, 139}, RadiusCase{"higherThanWide", 421, 483, 139},
                    RadiusCase{"square", 493, 493, 163}, RadiusCase{"empty", 0, 0, 0}),
    rowName<RadiusCase>);

// --- angles -------------------------------------------------------------------------

struct AngleCase {
    const char *name;
    std::int32_t x;
    std::int32_t y;
    float angle;
    std::int32_t position; // on a 10000-base plasmid
};

class AngleOfPointTest : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleOfPointTest, measuresClockwiseFromTwelve)
{
    MapGeometry g = ringOf483x421();
    // A centre at 100, 100 makes the offsets in the rows easy to read: 150, 50 is 50 right and 50
    // up, an eighth of a turn.
    g.CenterX = 100;
    g.CenterY = 100;
    const AngleCase &row = GetParam();

    const float angle = AngleOfPoint(g, row.x, row.y);

    EXPECT_NEAR(angle, row.angle, 1e-5);
    EXPECT_EQ(PositionAtAngle(g, angle), row.position);
}

// The centre itself has no direction and counts as twelve o'clock. One pixel right and 100 up is
// an angle of about 0.01, or 15.9 bases of 10000, which rounds to 16.
INSTANTIATE_TEST_SUITE_P(
    Points, AngleOfPointTest,
    testing::Values(AngleCase{"centre", 100, 100, 0.0f, 0},
                    AngleCase{"straightAbove", 100, 50, 0.0f, 0},
                    AngleCase{"straightBelow", 100, 150, 3.14159f, 5000},
                    AngleCase{"rightOfCentre", 150, 100, 1.570795f, 2500},
                    AngleCase{"leftOfCentre", 50, 100, 4.7123863f, 7500},
                    AngleCase{"upperRight", 150, 50, 0.7853982f, 1250},
                    AngleCase{"lowerRight", 150, 150, 2.3561932f, 3750},
                    AngleCase{"lowerLeft", 50, 150, 3.9269882f, 6250},
                    AngleCase{"upperLeft", 50, 50, 5.4977832f, 8750},
                    AngleCase{"justRightOfTwelve", 101, 0, 0.0099997f, 16}),
    rowName<AngleCase>);

TEST(PositionToAngle, startsAtTwelveAndTurnsClockwise)
{
    const MapGeometry g = ringOf483x421();
    // These angles start at three o'clock, as cosine and sine do, so position 0 is at minus a
    // quarter turn. AngleOfPoint counts from twelve instead; going from one to the other takes
    // half of Pi.
    EXPECT_FLOAT_EQ(PositionToAngle(g, 0), -MapGeometry::Pi * 0.5f);
    EXPECT_FLOAT_EQ(PositionToAngle(g, 2500), 0.0f);
    // Positions of a full turn or more are not wrapped, so an angle keeps growing and an arc
    // through the origin can be followed without a jump.
    EXPECT_FLOAT_EQ(PositionToAngle(g, 10000), MapGeometry::Pi * 1.5f);
    EXPECT_FLOAT_EQ(PositionToAngle(g, 15000), MapGeometry::Pi * 2.5f);
    // Three degrees, so 120 steps make a full turn.
    EXPECT_FLOAT_EQ(MapGeometry::AngleStep, 3.14159f / 60);
}

// --- ring and line points ---------------------------------------------------------

struct PointCase {
    const char *name;
    std::int64_t position;
    std::int32_t offset;
    QPoint expected;
};

class RingPointTest : public testing::TestWithParam<PointCase> {};

TEST_P(RingPointTest, liesOnTheRingOfTheOffset)
{
    const PointCase &row = GetParam();
    EXPECT_EQ(RingPoint(ringOf483x421(), row.position, row.offset), row.expected);
}

// Coordinates are rounded: at 1250 the offset is 139 * 0.7071 = 98.29 either way, so 339.29 gives
// 339 and 111.71 gives 112. Positive offsets lie outside the ring, and positions below 0 or past
// the end wrap round.
INSTANTIATE_TEST_SUITE_P(
    Positions, RingPointTest,
    testing::Values(PointCase{"twelveOClock", 0, 0, QPoint(241, 71)},
                    PointCase{"threeOClock", 2500, 0, QPoint(380, 210)},
                    PointCase{"sixOClock", 5000, 0, QPoint(241, 349)},
                    PointCase{"nineOClock", 7500, 0, QPoint(102, 210)},
                    PointCase{"halfWayToThree", 1250, 0, QPoint(339, 112)},
                    PointCase{"fortyInside", 2500, -40, QPoint(340, 210)},
                    PointCase{"fiftyOutside", 5000, 50, QPoint(241, 399)},
                    PointCase{"fullTurn", 10000, 0, QPoint(241, 71)},
                    PointCase{"beforeTheOrigin", -2500, 0, QPoint(102, 210)}),
    rowName<PointCase>);

class LinePointTest : public testing::TestWithParam<PointCase> {};

TEST_P(LinePointTest, runsFromLeftToRightEnd)
{
    const PointCase &row = GetParam();
    EXPECT_EQ(LinePoint(ringOf483x421(), row.position, row.offset), row.expected);
}

// Unlike the ring's, these points are cut off and not rounded: 9999 * 433 / 10000 is 432.96, so x
// is 25 + 432 = 457. Cutting towards zero turns -4.33 into -4, not -5. A positive offset goes up
// the screen, to a smaller y.
INSTANTIATE_TEST_SUITE_P(
    Positions, LinePointTest,
    testing::Values(PointCase{"origin", 0, 0, QPoint(25, 210)},
                    PointCase{"end", 10000, 0, QPoint(458, 210)},
                    PointCase{"middleAbove", 5000, 10, QPoint(241, 200)},
                    PointCase{"fortyBelow", 5000, -40, QPoint(241, 250)},
                    PointCase{"truncatesTowardsZero", 9999, 0, QPoint(457, 210)},
                    PointCase{"negativeTruncatesTowardsZero", -100, 0, QPoint(21, 210)}),
    rowName<PointCase>);

TEST(ClampToLine, keepsXBetweenTheEnds)
{
    MapGeometry g = ringOf483x421();
    EXPECT_EQ(ClampToLine(g, 0), QPoint(25, 210));
    EXPECT_EQ(ClampToLine(g, 300), QPoint(300, 210));
    EXPECT_EQ(ClampToLine(g, 1000), QPoint(458, 210));
    // (241 - 25) * 10000 / 433 is 4988.4. Position 5000 is drawn at x 241 too, so going to a pixel
    // and back can lose up to a pixel's worth of bases, about 23.
    EXPECT_EQ(PositionAtLineX(g, 241), 4988);
    EXPECT_EQ(PositionAtLineX(g, 1000), 10000);

    // A window narrower than both margins puts the right end left of the left one.
    g.LineRight = 10;
    // With the ends crossed, the right one wins: 100 is past the left limit and is then cut to 10.
    // std::clamp would be undefined here, since its lower bound may not exceed the upper one.
    EXPECT_EQ(ClampToLine(g, 100), QPoint(10, 210));
}

// --- snapping -----------------------------------------------------------------------

TEST(SnappedPointOnRing, landsOnPixelsCloseToTheCircle)
{
    const MapGeometry g = ringOf483x421();
    for (const std::int32_t offset : {-40, -12, 0, 12, 20}) {
        const std::int64_t r = g.Radius + offset;
        // 120 steps of 3 degrees cover the whole ring once, starting at twelve o'clock.
        for (int step = 0; step < 120; ++step) {
            const float angle = -MapGeometry::Pi * 0.5f + step * MapGeometry::AngleStep;
            const QPoint p = SnappedPointOnRing(g, offset, angle);
            const std::int64_t dx = p.x() - g.CenterX;
            const std::int64_t dy = p.y() - g.CenterY;
            const std::int64_t error = std::llabs(dx * dx + dy * dy - r * r);
            // The tolerance comes from the ring's own radius, not from that of the offset circle.
            // It is 69 in squared pixels, about a quarter of a pixel at radius 139.
            EXPECT_LT(error, g.Radius / 2) << "offset " << offset << ", step " << step;
            // A point with no close pixel nearby is looked for a few degrees further clockwise.
            float behind = AngleOfPoint(g, p.x(), p.y()) - (angle + MapGeometry::Pi * 0.5f);
            // Just left of twelve the angle is nearly a full turn while the one asked for is 0.
            // Taking off a turn makes that a small step backwards.
            if (behind > MapGeometry::Pi)
                behind -= 2 * MapGeometry::Pi;
            // The search reaches two pixels left and up of a rounded point, so the result may lie
            // a few pixels counter-clockwise; dividing by r turns pixels into radians.
            EXPECT_GT(behind, -3.5f / static_cast<float>(r)) << "offset " << offset << ", step " << step;
            EXPECT_LT(behind, 0.2f) << "offset " << offset << ", step " << step;
        }
    }
}

TEST(SnappedPointOnRing, fallsBackToThePlainPointWhenNoPixelQualifies)
{
    // With a radius of 0 or 1 the tolerance (half the radius) is 0, so nothing qualifies.
    MapGeometry g = ringOf483x421();
    g.CenterX = 5;
    g.CenterY = 5;
    for (const std::int32_t radius : {0, 1}) {
        g.Radius = radius;
        EXPECT_EQ(SnappedPointOnRing(g, 0, 0.0f), PointOnRing(g, 0, 0.0f));
        // With an offset of 10 the circle itself has a radius of 10 or 11, yet nothing qualifies,
        // because the tolerance follows Radius alone.
        EXPECT_EQ(SnappedPointOnRing(g, 10, 1.0f), PointOnRing(g, 10, 1.0f));
        // The offset exceeds the radius here, so the circle's radius is negative; the fallback
        // must still agree with the plain point.
        EXPECT_EQ(SnappedRingPoint(g, 2500, -3), RingPoint(g, 2500, -3));
    }
}

// The search written out plainly in 128 bits: of the 4 x 4 pixels from two left and above
// to one right and below the ring point, the first in column order whose squared distance
// from the centre misses the squared radius by least, and by less than half the radius;
// else one degree further, at most a full turn, and then the ring point itself.
QPoint plainSnap(const MapGeometry &g, std::int32_t offset, float angle)
{
    using Wide = __int128;
    const Wide r = Wide{g.Radius} + offset;
    float tried = angle;
    for (int attempt = 0; attempt < 360; ++attempt) {
        const QPoint p = PointOnRing(g, offset, tried);
        // A second limit beside half the radius. It takes effect once half the radius exceeds
        // 10000, and keeps the search equally strict on huge rings.
        Wide best = 10000;
        std::optional<QPoint> found;
        for (int i = -2; i <= 1; ++i) {
            for (int j = -2; j <= 1; ++j) {
                const Wide dx = Wide{p.x()} + i - g.CenterX;
                const Wide dy = Wide{p.y()} + j - g.CenterY;
                Wide error = dx * dx + dy * dy - r * r;
                if (error < 0)
                    error = -error;
                // The strict < keeps the earlier pixel on a tie, so the order of the loops,
                // columns first and then rows, is part of the expected result.
                if (error < g.Radius / 2 && error < best) {
                    best = error;
                    found = QPoint(p.x() + i, p.y() + j);
                }
            }
        }
        if (found)
            return *found;
        // The degrees are summed in a float, so later attempts carry its rounding. Computing angle
        // + attempt * step instead could pick other pixels.
        tried += MapGeometry::Pi * (1.0f / 180);
    }
    // Uses the angle asked for, not tried, which has gone a full turn by now and gathered rounding
    // on the way.
    return PointOnRing(g, offset, angle);
}

// Rings that fit a screen are searched in 64 bits, larger ones in 128: the same pixels
// come out on both sides of the switch at 2^29.
TEST(SnappedPointOnRing, choosesThePlainSearchsPixelForRingsOfEverySize)
{
    constexpr std::int32_t Switch = 1 << 29;
    struct Ring {
        std::int32_t centreX, centreY, radius;
    };
    // The first row is an ordinary ring. The next four have radii around the switch, which the
    // offsets of -2 to 2 cross, and the last three keep the radius small but put the centre near
    // or beyond it, up to the ends of the 32-bit range.
    const Ring rings[] = {
        {241, 210, 139}, {0, 0, Switch - 2}, {0, 0, Switch - 1}, {0, 0, Switch}, {7, -3, Switch + 1},
        {Switch - 150, Switch - 150, 140}, {-Switch - 1, 0, 300}, {Max32 - 200, Min32 + 200, 150},
    };
    for (const Ring &ring : rings) {
        MapGeometry g = ringOf483x421();
        g.CenterX = ring.centreX;
        g.CenterY = ring.centreY;
        g.Radius = ring.radius;
        for (const std::int32_t offset : {-2, -1, 0, 1, 2}) {
            for (int step = 0; step < 24; ++step) {
                // 24 steps of 0.26, about 15 degrees each, stay just under a full turn, so no
                // direction is tried twice.
                const float angle = -MapGeometry::Pi * 0.5f + step * 0.26f;
                ASSERT_EQ(SnappedPointOnRing(g, offset, angle), plainSnap(g, offset, angle))
                    << "centre " << ring.centreX << "," << ring.centreY << ", radius " << ring.radius << ", offset "
                    << offset << ", step " << step;
            }
        }
    }
}

// --- spans and middles -------------------------------------------------------------

struct SpanCase {
    const char *name;
    std::int64_t a;
    std::int64_t b;
    int direction;
    std::int64_t expected;
};

class ForwardSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(ForwardSpanTest, wrapsThroughTheOrigin)
{
    const SpanCase &row = GetParam();
    EXPECT_EQ(ForwardSpan(ringOf483x421(), row.a, row.b, row.direction), row.expected);
}

// Direction 1 takes b - a and adds the length if that is not positive, so equal ends make a whole
// plasmid. Other directions take a - b and add the length if that is negative, so equal ends make
// nothing. The length is added once at most, which is why the extreme rows stay negative:
// -4294967295 + 10000.
INSTANTIATE_TEST_SUITE_P(
    Stretches, ForwardSpanTest,
    testing::Values(SpanCase{"forwards", 100, 300, 1, 200},
                    SpanCase{"forwardsThroughOrigin", 7000, 1000, 1, 4000},
                    SpanCase{"forwardsEqualIsWholePlasmid", 500, 500, 1, 10000},
                    SpanCase{"backwards", 300, 100, 0, 200},
                    SpanCase{"backwardsThroughOrigin", 1000, 7000, 0, 4000},
                    SpanCase{"backwardsEqualIsNothing", 500, 500, 0, 0},
                    SpanCase{"otherDirectionCountsBackwards", 300, 100, 7, 200},
                    SpanCase{"extremeForwards", Min32, Max32, 1, 4294967295LL},
                    SpanCase{"extremeForwardsThroughOrigin", Max32, Min32, 1, -4294957295LL},
                    SpanCase{"extremeBackwards", Min32, Max32, 0, -4294957295LL}),
    rowName<SpanCase>);

struct MidCase {
    const char *name;
    std::int32_t a;
    std::int32_t b;
    std::int32_t expected;
};

class MidPositionTest : public testing::TestWithParam<MidCase> {};

TEST_P(MidPositionTest, liesHalfWayForwards)
{
    const MidCase &row = GetParam();
    EXPECT_EQ(MidPosition(ringOf483x421(), row.a, row.b), row.expected);
}

// Half the forward span is added to a: from 9000 to 2000 that is 9000 + 1500 = 10500, wrapped to
// 500. Landing exactly on the length stays 10000, and equal ends stay put rather than going half
// way round. Max32 + 4999 must be formed in more than 32 bits before 10000 comes off.
INSTANTIATE_TEST_SUITE_P(
    Stretches, MidPositionTest,
    testing::Values(MidCase{"equal", 500, 500, 500}, MidCase{"forwards", 100, 301, 200},
                    MidCase{"throughOrigin", 9000, 2000, 500},
                    MidCase{"throughOriginLandingOnLength", 9000, 1000, 10000},
                    MidCase{"defaultGene", 7000, 1000, 9000},
                    MidCase{"extremeForwards", Min32, Max32, -1},
                    MidCase{"extremeThroughOrigin", Max32, Min32, 5000},
                    MidCase{"pastTheTopOfTheRange", Max32, Max32 - 1, Max32 - 5001}),
    rowName<MidCase>);

// --- gene sizes ---------------------------------------------------------------------

struct ThicknessCase {
    const char *name;
    std::int16_t thick;
    std::int32_t expected; // with a radius of 120
};

class GeneThicknessTest : public testing::TestWithParam<ThicknessCase> {};

TEST_P(GeneThicknessTest, isAFractionOfTheRadius)
{
    MapGeometry g = ringOf483x421();
    // 120 divides evenly by 12 and by 8, so those rows need no rounding; thick 0 is 4 percent,
    // 4.8, which rounds to 5. Values outside 0 to 4 are treated as 3.
    g.Radius = 120;
    EXPECT_EQ(GeneThickness(g, GetParam().thick), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GeneThicknessTest,
    testing::Values(ThicknessCase{"thick0", 0, 5}, ThicknessCase{"thick1", 1, 6},
                    ThicknessCase{"thick2", 2, 8}, ThicknessCase{"thick3IsATwelfth", 3, 10},
                    ThicknessCase{"thick4IsAnEighth", 4, 15}, ThicknessCase{"otherIsATwelfth", 9, 10},
                    ThicknessCase{"negativeIsATwelfth", -1, 10}),
    rowName<ThicknessCase>);

TEST(LevelOffset, putsLevelsInsideOnAndOutsideTheRing)
{
    // The offsets are fixed pixels that do not grow with the ring, and an unknown level falls back
    // to the ring itself.
    EXPECT_EQ(LevelOffset(0), -20);
    EXPECT_EQ(LevelOffset(1), 0);
    EXPECT_EQ(LevelOffset(2), 20);
    EXPECT_EQ(LevelOffset(3), 0);
    EXPECT_EQ(LevelOffset(-1), 0);
}

struct HeadCase {
    const char *name;
    std::int32_t start;
    std::int32_t end;
    bool sharp;
    bool expected;
};

class ArrowHeadTest : public testing::TestWithParam<HeadCase> {};

TEST_P(ArrowHeadTest, needsFourPercentOfThePlasmid)
{
    const HeadCase &row = GetParam();
    const MapGeometry g = ringOf483x421();
    // The rows are written for a head of 400 bases, so a changed head length stops the test here
    // instead of failing in a less obvious way.
    ASSERT_EQ(HeadLength(g), 400);
    EXPECT_EQ(HasArrowHead(g, row.start, row.end, row.sharp), row.expected);
}

// The span is measured forwards through the origin: 9800 to 200 is 400 bases and just enough, 9800
// to 100 is 300 and too short. Equal ends count as 10000.
INSTANTIATE_TEST_SUITE_P(
    Genes, ArrowHeadTest,
    testing::Values(HeadCase{"justShorterThanHead", 1000, 1399, true, false},
                    HeadCase{"exactlyHeadLong", 1000, 1400, true, true},
                    HeadCase{"wrapsThroughOrigin", 9800, 200, true, true},
                    HeadCase{"shortWrap", 9800, 100, true, false},
                    HeadCase{"startEqualsEndIsWholePlasmid", 3000, 3000, true, true},
                    HeadCase{"notSharp", 1000, 5000, false, false}),
    rowName<HeadCase>);

TEST(HeadLength, isFourPercentRoundedDown)
{
    MapGeometry g;
    g.Length = 10000;
    EXPECT_EQ(HeadLength(g), 400);
    g.Length = 49;
    EXPECT_EQ(HeadLength(g), 1);
    g.Length = 24;
    // 4 percent of 24 is 0.96, so a plasmid under 25 bases has a head length of 0.
    EXPECT_EQ(HeadLength(g), 0);
}

TEST(CircleRect, boundsTheRingOnePixelDownRight)
{
    // All four sides are one pixel further right or down than centre minus or plus radius: 241 -
    // 139 + 1 is 103 and 241 + 139 + 1 is 381.
    EXPECT_EQ(CircleRect(ringOf483x421()), (MapRect{103, 72, 381, 350}));
}

// --- any 32-bit input -----------------------------------------------------------------

TEST(ExtremeValues, computeWithoutOverflow)
{
    MapGeometry g = ringOf483x421();
    for (const std::int32_t position : {Max32, Min32}) {
        const QPoint ring = RingPoint(g, position, 0);
        // However many turns the position makes, the point has to stay on the ring; the extra
        // pixel allows for rounding.
        EXPECT_LE(std::abs(ring.x() - g.CenterX), g.Radius + 1);
        EXPECT_LE(std::abs(ring.y() - g.CenterY), g.Radius + 1);
        const QPoint snapped = SnappedRingPoint(g, position, -12);
        // The offset of -12 leaves room inside the ring for the pixels the search may move by.
        EXPECT_LE(std::abs(snapped.x() - g.CenterX), g.Radius);
        EXPECT_EQ(LinePoint(g, position, 0).y(), 210);
        // Compared in turns, about 214748 of them. The tolerance of one turn takes in the quarter
        // turn by which position 0 starts early and the coarse float, whose steps are 0.125
        // radians at this size.
        EXPECT_NEAR(PositionToAngle(g, position) / (2 * MapGeometry::Pi), position / 10000.0, 1.0);
    }
    EXPECT_EQ(LinePoint(g, Max32, 0).x(), 25 + static_cast<std::int32_t>(2147483647LL * 433 / 10000));
    // The product needs 64 bits, and 210 - Min32 lies above the range, so y stops at Max32.
    EXPECT_EQ(LinePoint(g, Min32, Min32), QPoint(25 - static_cast<std::int32_t>(2147483648LL * 433 / 10000), Max32));
    EXPECT_EQ(LinePoint(g, std::int64_t{Max32} + Max32, Max32), QPoint(25 + static_cast<std::int32_t>(4294967294LL * 433 / 10000), 210 - Max32));

    g.Length = 1;
    // At one base to the whole line, x would be 433 times the position, far outside the range, so
    // it stops at either end.
    EXPECT_EQ(LinePoint(g, Max32, 0).x(), Max32);
    EXPECT_EQ(LinePoint(g, Min32, 0).x(), Min32);

    g.Length = Max32;
    // The exact 4 percent is 85899345.88, but floats of this size are 8 apart, so the result is
    // 85899344. Integer arithmetic would give another number and change this expectation.
    EXPECT_EQ(HeadLength(g), 85899344);
    g.Length = Min32;
    EXPECT_EQ(HeadLength(g), -85899344);

    g.Radius = Max32;
    g.CenterX = Max32;
    g.CenterY = Min32;
    // Left is Max32 - Max32 + 1 = 1 and bottom is Min32 + Max32 + 1 = 0. Top and right fall
    // outside the range and stop at its ends.
    EXPECT_EQ(CircleRect(g), (MapRect{1, Min32, Max32, 0}));
    // An eighth of Max32 is 268435455.9, which rounds up.
    EXPECT_EQ(GeneThickness(g, 4), 268435456);
    EXPECT_EQ(ComputeRadius(Max32, Max32, Max32), Max32);
    (void)SnappedPointOnRing(g, Max32, 1.0f);
    (void)SnappedPointOnRing(g, Min32, 1.0f);
    (void)PointOnRing(g, Min32, 1e30f);
    // The distance from the centre is close to 2^32 here and does not fit 32 bits. NaN would fail
    // this comparison too, so it also shows that a real angle came out.
    EXPECT_GE(AngleOfPoint(g, Min32, Max32), 0.0f);
    EXPECT_GE(AngleOfPoint(g, Min32, Min32), 0.0f);
}

} // namespace
