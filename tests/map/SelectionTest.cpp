// The cursor and selection rules: the position under the mouse, the selection's direction and
// length, the gene made from a selection, the readout texts.
#include "map/Selection.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Tables of worked cases for the free functions behind the mouse cursor, the selection, the gene
// made from it and the readout texts. Each table pairs a row struct with a fixture parameterised
// by it, one test body and a list of rows. Where a function needs a geometry it comes from Map,
// whose fixed numbers let the expected values be worked out by hand. RowName turns a row's name
// into the test's name, so names must be unique within a table and hold only letters, digits and
// underscores, as GoogleTest demands.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// A 10000-base plasmid in a 483 x 421 image: centre (241, 210), radius 139; the line runs
// from x 25 to x 458 at y 210.
MapGeometry Map(bool linear)
{
    MapGeometry g;
    g.Length = 10000;
    g.CenterX = 241;
    g.CenterY = 210;
    g.Radius = 139;
    // CircleRect is handed g as filled so far, so this line has to stay below the centre and the
    // radius.
    g.CircleRect = CircleRect(g);
    g.LineLeft = 25;
    g.LineRight = 458;
    g.LineY = 210;
    g.Linear = linear;
    return g;
}

// --- the cursor under the mouse ---

struct SpotRow {
    const char *name;
    bool linear;
    QPoint mouse;
    std::int32_t position;
    // The point on the ring or line that stands for the position, not the mouse point itself.
    QPoint shown;
};

// GoogleTest finds this by argument lookup, so it must stay in the row's namespace; without it a
// failure would print the struct as raw bytes.
void PrintTo(const SpotRow &row, std::ostream *out) { *out << row.name; }

class CursorUnderTest : public testing::TestWithParam<SpotRow> {};

TEST_P(CursorUnderTest, givesThePositionUnderTheMouseAndThePointShownForIt)
{
    const SpotRow &row = GetParam();
    const CursorSpot spot = CursorUnder(Map(row.linear), row.mouse.x(), row.mouse.y());
    EXPECT_EQ(spot.Position, row.position);
    EXPECT_EQ(spot.Point, row.shown);
}

// On the ring only the angle counts, clockwise from the top, rounded to the nearest base. For
// (300,150) the offsets are 59 right and 60 up, an angle of 0.1237 of a turn, so 1237; the shown
// point lies 139 pixels out at that angle. On the line, x 26 is 1 of 433 pixels: 10000 / 433 gives
// 23.
INSTANTIATE_TEST_SUITE_P(
    Spots, CursorUnderTest,
    testing::Values(
        // The centre itself has angle 0: the top of the ring.
        SpotRow{"centre", false, {241, 210}, 0, {241, 71}},
        SpotRow{"straightAbove", false, {241, 100}, 0, {241, 71}},
        SpotRow{"straightBelow", false, {241, 400}, 5000, {241, 349}},
        SpotRow{"straightRight", false, {400, 210}, 2500, {380, 210}},
        SpotRow{"straightLeft", false, {100, 210}, 7500, {102, 210}},
        SpotRow{"justLeftOfTwelve", false, {240, 100}, 9986, {240, 71}},
        SpotRow{"justRightOfTwelve", false, {242, 100}, 14, {242, 71}},
        SpotRow{"upperRightQuarter", false, {300, 150}, 1237, {338, 111}},
        // On the line only x counts, clamped to the line's ends.
        SpotRow{"lineLeftOfItsStart", true, {0, 77}, 0, {25, 210}},
        SpotRow{"lineOnePixelIn", true, {26, 77}, 23, {26, 210}},
        SpotRow{"lineMiddle", true, {241, 400}, 4988, {241, 210}},
        SpotRow{"lineAtItsEnd", true, {458, 0}, 10000, {458, 210}},
        SpotRow{"lineRightOfItsEnd", true, {1000, 77}, 10000, {458, 210}}),
    RowName<SpotRow>);

// INT_MIN minus the centre's 241 does not fit in 32 bits, so a plain int subtraction would
// overflow here. Just the range is checked; Length itself is allowed, since the line's right end
// gives 10000.
TEST(CursorUnder, survivesTheFarEndsOfTheCoordinateRange)
{
    for (const bool linear : {false, true}) {
        const MapGeometry g = Map(linear);
        for (const std::int32_t x : {INT_MIN, -1, INT_MAX}) {
            for (const std::int32_t y : {INT_MIN, 0, INT_MAX}) {
                const std::int32_t position = CursorUnder(g, x, y).Position;
                EXPECT_GE(position, 0);
                EXPECT_LE(position, g.Length);
            }
        }
    }
}

// --- the selection's direction ---

struct DirectionRow {
    const char *name;
    bool linear;
    std::int32_t oldPos;
    std::int32_t curPos;
    std::uint8_t before;  // the direction left from an earlier selection
    bool undecided;
    std::uint8_t direction;
    std::int64_t length;  // SelLen of the selection
};

void PrintTo(const DirectionRow &row, std::ostream *out) { *out << row.name; }

class DirectionTest : public testing::TestWithParam<DirectionRow> {};

TEST_P(DirectionTest, theFirstMoveThatChangesThePositionDecides)
{
    const DirectionRow &row = GetParam();
    const MapGeometry g = Map(row.linear);
    // The chosen direction goes straight on into ForwardSpan, so a row also fails when the two
    // functions disagree about which way the selection runs.
    const DirectionChoice choice = ChooseDirection(g, row.oldPos, row.curPos, row.before);
    EXPECT_EQ(choice.Undecided, row.undecided);
    EXPECT_EQ(choice.Direction, row.direction);
    EXPECT_EQ(ForwardSpan(g, row.oldPos, row.curPos, choice.Direction), row.length);
}

// Starting at 0, the shorter way round decides: 5000 is still forward, while 5001 turns backward
// with 10000 - 5001 = 4999 bases. From 100 the plain comparison holds, so 9990 is forward and 9890
// long. Several rows pass in the opposite earlier direction, to show that a deciding move
// overrides it.
INSTANTIATE_TEST_SUITE_P(
    Moves, DirectionTest,
    testing::Values(
        DirectionRow{"aheadIsForward", false, 100, 300, 0, false, 1, 200},
        DirectionRow{"behindIsBackward", false, 300, 100, 1, false, 0, 200},
        // Nothing is decided; the earlier direction is left alone until a move decides.
        DirectionRow{"unchangedStaysUndecided", false, 300, 300, 1, true, 1, 10000},
        DirectionRow{"unchangedOnTheLineStaysUndecided", true, 300, 300, 0, true, 0, 0},
        // From 0 counter-clockwise the cursor lands near the end: backward, 10 bases long.
        DirectionRow{"fromZeroCounterClockwise", false, 0, 9990, 1, false, 0, 10},
        DirectionRow{"fromZeroClockwise", false, 0, 10, 0, false, 1, 10},
        DirectionRow{"fromZeroToExactlyHalfWay", false, 0, 5000, 0, false, 1, 5000},
        DirectionRow{"fromZeroJustPastHalfWay", false, 0, 5001, 1, false, 0, 4999},
        // The line has no way round: the far end is ahead.
        DirectionRow{"fromZeroToTheLinesFarEnd", true, 0, 9990, 0, false, 1, 9990},
        DirectionRow{"acrossTheOriginFromElsewhere", false, 100, 9990, 0, false, 1, 9890}),
    RowName<DirectionRow>);

// --- a gene from the selection ---

struct GeneRow {
    const char *name;
    std::int32_t oldPos;
    std::int32_t curPos;
    std::uint8_t direction;
    std::optional<GeneStretch> gene;
};

void PrintTo(const GeneRow &row, std::ostream *out) { *out << row.name; }

class GeneOverSelectionTest : public testing::TestWithParam<GeneRow> {};

TEST_P(GeneOverSelectionTest, coversExactlyTheSelectedStretch)
{
    const GeneRow &row = GetParam();
    const std::optional<GeneStretch> gene = GeneOverSelection(row.oldPos, row.curPos, row.direction);
    // Must be an ASSERT: with one side empty and the other not, the comparisons below would
    // dereference an empty optional.
    ASSERT_EQ(gene.has_value(), row.gene.has_value());
    if (!gene)
        return;
    EXPECT_EQ(gene->Start, row.gene->Start);
    EXPECT_EQ(gene->End, row.gene->End);
    EXPECT_EQ(gene->Clockwise, row.gene->Clockwise);
}

// Start to End is read clockwise whichever way the selection was drawn, so a backward selection
// swaps its ends and keeps its direction in the last field. A stretch through the origin has Start
// above End, as with 9990 and 0. Equal positions give no gene in either direction.
INSTANTIATE_TEST_SUITE_P(
    Selections, GeneOverSelectionTest,
    testing::Values(GeneRow{"forward", 100, 300, 1, GeneStretch{100, 300, 1}},
                    GeneRow{"backward", 300, 100, 0, GeneStretch{100, 300, 0}},
                    GeneRow{"backwardThroughTheOrigin", 0, 9990, 0, GeneStretch{9990, 0, 0}},
                    GeneRow{"forwardThroughTheOrigin", 9000, 500, 1, GeneStretch{9000, 500, 1}},
                    GeneRow{"noSelectionForward", 400, 400, 1, std::nullopt},
                    GeneRow{"noSelectionBackward", 400, 400, 0, std::nullopt}),
    RowName<GeneRow>);

// --- readouts ---

struct ReadoutRow {
    const char *name;
    // Built by the function under test while the table's rows are made; the test body just
    // compares it.
    QString text;
    const char *expected;
};

void PrintTo(const ReadoutRow &row, std::ostream *out) { *out << row.name; }

class ReadoutTest : public testing::TestWithParam<ReadoutRow> {};

TEST_P(ReadoutTest, writesPlainDecimals)
{
    EXPECT_EQ(GetParam().text, QString::fromLatin1(GetParam().expected));
}

// The far-ends row widens INT_MAX to 64 bits before doubling it, since 4294967294 does not fit in
// 32. An empty length leaves the Length part out altogether.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadoutTest,
    testing::Values(ReadoutRow{"mouseWithoutSelection", MouseReadout(0, 5000, std::nullopt), "Old: 0 Current: 5000"},
                    ReadoutRow{"mouseWithSelection", MouseReadout(0, 9990, 10), "Old: 0 Current: 9990 Length: 10"},
                    ReadoutRow{"mouseFarEnds", MouseReadout(INT_MIN, INT_MAX, std::int64_t{INT_MAX} * 2),
                               "Old: -2147483648 Current: 2147483647 Length: 4294967294"},
                    ReadoutRow{"inspector", InspectorReadout(100, 900), "(100,900)"},
                    ReadoutRow{"inspectorNegative", InspectorReadout(-5, 0), "(-5,0)"}),
    RowName<ReadoutRow>);

} // namespace
