// The stretch handle's arithmetic: dragged bounds, zones, grab squares, and staying in 32 bits.
#include "widgets/StretchGeometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

// Kept outside the unnamed namespace because GoogleTest finds PrintTo through the namespace of the
// type it prints. Without it a failed comparison would show the bounds as raw bytes.
void PrintTo(const StretchBounds &b, std::ostream *out)
{
    *out << '(' << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ')';
}

namespace {

// The ends of the 32-bit range, from which the extreme cases below are built.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// A control at (10, 10), 40 x 30, and its handle.
constexpr StretchBounds Handle{8, 8, 45, 35};

// One drag: the handle's bounds before it, the zone held, the mouse's movement and the bounds
// expected after it. The movement is 64 bits wide, so that a case can go past the 32-bit range, as
// Min * 2 does.
struct DragCase {
    const char *name;
    StretchBounds handle;
    StretchZone zone;
    std::int64_t dx;
    std::int64_t dy;
    std::int32_t grid;
    StretchBounds expected;
};

// Adds nothing of its own; it only ties the parameter type to the tests.
class DraggedBoundsTest : public testing::TestWithParam<DragCase> {};

TEST_P(DraggedBoundsTest, movesOnlyTheNamedEdges)
{
    const DragCase &row = GetParam();
    // The one grid value serves both axes.
    EXPECT_EQ(draggedBounds(row.handle, row.zone, row.dx, row.dy, row.grid, row.grid), row.expected);
}

// Snapping acts on the control, not on the handle lying 2 pixels outside it. A move by 5 on a grid
// of 8 puts the control at 15, snapped to 8, so the handle's left is 6. At -15 the control is at
// -13 and snaps to -8, giving -10. The right edge moved by 10 puts the control's edge at 60,
// snapped to 56; the handle's edge is 3 further, at 59, so its width is 59 - 8 = 51. A handle
// never gets smaller than 5: its fixed right edge, 53, stops the left one at 48.
INSTANTIATE_TEST_SUITE_P(
    Zones, DraggedBoundsTest,
    testing::Values(
        DragCase{"moveKeepsSize", Handle, StretchZone::Move, 5, -3, 1, {13, 5, 45, 35}},
        DragCase{"moveWithoutMovementStays", Handle, StretchZone::Move, 0, 0, 1, Handle},
        DragCase{"moveSnapsTheControlToTheGrid", Handle, StretchZone::Move, 5, 0, 8, {6, 6, 45, 35}},
        DragCase{"negativePositionsSnapTowardZero", {-15, -15, 45, 35}, StretchZone::Move, 0, 0, 8,
                 {-10, -10, 45, 35}},
        DragCase{"gridBelowOneCountsAsOne", Handle, StretchZone::Move, 3, 3, 0, {11, 11, 45, 35}},
        DragCase{"rightEdgeKeepsLeft", Handle, StretchZone::Right, 10, 7, 1, {8, 8, 55, 35}},
        DragCase{"rightEdgeSnaps", Handle, StretchZone::Right, 10, 0, 8, {8, 8, 51, 35}},
        DragCase{"leftEdgeKeepsRight", Handle, StretchZone::Left, 4, 7, 1, {12, 8, 41, 35}},
        DragCase{"topEdgeKeepsBottom", Handle, StretchZone::Top, 7, -4, 1, {8, 4, 45, 39}},
        DragCase{"bottomEdgeKeepsTop", Handle, StretchZone::Bottom, 7, 6, 1, {8, 8, 45, 41}},
        DragCase{"topLeftCorner", Handle, StretchZone::TopLeft, -3, -2, 1, {5, 6, 48, 37}},
        DragCase{"topRightCorner", Handle, StretchZone::TopRight, 2, 2, 1, {8, 10, 47, 33}},
        DragCase{"bottomLeftCorner", Handle, StretchZone::BottomLeft, 2, 2, 1, {10, 8, 43, 37}},
        DragCase{"bottomRightCorner", Handle, StretchZone::BottomRight, 2, 2, 1, {8, 8, 47, 37}},
        DragCase{"bottomRightPastTheOppositeCornerStopsAtFive", Handle, StretchZone::BottomRight, -100, -100, 1,
                 {8, 8, 5, 5}},
        DragCase{"topLeftPastTheOppositeCornerStopsAtFive", Handle, StretchZone::TopLeft, 100, 100, 1,
                 {48, 38, 5, 5}},
        DragCase{"moveFarRightStaysRepresentable", {Max - 100, 0, 45, 35}, StretchZone::Move, Max, 0, 1,
                 {Max - 45, 0, 45, 35}},
        DragCase{"moveFarLeftStaysRepresentable", {Min + 10, 0, 45, 35}, StretchZone::Move,
                 std::int64_t(Min) * 2, 0, 1, {Min, 0, 45, 35}},
        DragCase{"rightEdgeFarOutStaysRepresentable", {Max - 100, 0, 45, 35}, StretchZone::Right, Max, 0, 1,
                 {Max - 100, 0, 100, 35}}),
    [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

// A point measured from the handle's top left corner, the handle's size and the zone expected
// there.
struct ZoneCase {
    const char *name;
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    StretchZone expected;
};

class ZoneAtTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneAtTest, findsTheEdgeOrCornerNearTheMouse)
{
    const ZoneCase &row = GetParam();
    EXPECT_EQ(zoneAt(row.x, row.y, row.width, row.height), row.expected);
}

// Near means at most 4 pixels from a corner: in a width of 45 the last column is 44, so 40 still
// counts. Along a side only 2 pixels either way of the middle count: 25 is still Top for the
// middle at 23, while 26 is Move. A point outside is Move even one pixel from a corner. In the 5 x
// 5 handle the point is near every corner and side at once, so that case fixes which zone wins.
INSTANTIATE_TEST_SUITE_P(
    Points, ZoneAtTest,
    testing::Values(ZoneCase{"topLeftCorner", 0, 0, 45, 35, StretchZone::TopLeft},
                    ZoneCase{"fourPixelsInIsStillNear", 4, 4, 45, 35, StretchZone::TopLeft},
                    ZoneCase{"fivePixelsInIsInside", 5, 5, 45, 35, StretchZone::Move},
                    ZoneCase{"bottomRightCorner", 44, 34, 45, 35, StretchZone::BottomRight},
                    ZoneCase{"bottomRightFourIn", 40, 30, 45, 35, StretchZone::BottomRight},
                    ZoneCase{"topRightCorner", 44, 0, 45, 35, StretchZone::TopRight},
                    ZoneCase{"bottomLeftCorner", 0, 34, 45, 35, StretchZone::BottomLeft},
                    ZoneCase{"topMiddle", 23, 0, 45, 35, StretchZone::Top},
                    ZoneCase{"topTwoPastMiddle", 25, 2, 45, 35, StretchZone::Top},
                    ZoneCase{"topThreePastMiddleIsNoZone", 26, 2, 45, 35, StretchZone::Move},
                    ZoneCase{"bottomMiddle", 21, 34, 45, 35, StretchZone::Bottom},
                    ZoneCase{"leftMiddle", 0, 18, 45, 35, StretchZone::Left},
                    ZoneCase{"rightMiddle", 44, 16, 45, 35, StretchZone::Right},
                    ZoneCase{"centre", 22, 17, 45, 35, StretchZone::Move},
                    ZoneCase{"outside", -1, 0, 45, 35, StretchZone::Move},
                    ZoneCase{"tinyHandleRightMiddleWinsLast", 2, 2, 5, 5, StretchZone::Right}),
    [](const testing::TestParamInfo<ZoneCase> &info) { return std::string(info.param.name); });

TEST(StretchGeometry, handleSurroundsTheControlAndGivesItBack)
{
    const StretchBounds control{10, 10, 40, 30};
    EXPECT_EQ(handleBoundsFor(control), Handle);
    EXPECT_EQ(controlBoundsFor(Handle), control);
    // The union runs from the smaller left and top, 8 and 0, to the larger right and bottom, 110
    // and 43, hence 102 x 43.
    EXPECT_EQ(unitedBounds(Handle, {100, 0, 10, 10}), (StretchBounds{8, 0, 102, 43}));
    // The left edge would be Min - 2 and stays at Min; the width would be Max + 5 and stays at
    // Max. The height grows to 1 + 5 = 6, and the top is drawn back to Max - 6 so that the bottom
    // edge still fits.
    EXPECT_EQ(handleBoundsFor({Min, Max - 1, Max, 1}), (StretchBounds{Min, Max - 6, Max, 6}))
        << "past the 32-bit range the bounds are clamped, never wrapped";
}

// Each 5 x 5 square is centred on a pixel of the control. Its last column is 2 + 40 - 1 = 41, so
// the right squares start at 39; its last row is 31, so the lower ones start at 29. The side
// middles are at 2 + 20 = 22 and 2 + 15 = 17, giving 20 and 15.
TEST(StretchGeometry, grabSquaresSitInTheCornersAndSideMiddles)
{
    const StretchBounds control{2, 2, 40, 30};
    const std::vector<StretchBounds> expectedCorners{{0, 0, 5, 5}, {39, 0, 5, 5}, {0, 29, 5, 5}, {39, 29, 5, 5}};
    EXPECT_EQ(grabSquares(control, false), expectedCorners);

    std::vector<StretchBounds> expectedAll = expectedCorners;
    // Vectors compare in order, so the sequence is tested too: the corners first, then top,
    // bottom, left and right.
    expectedAll.insert(expectedAll.end(), {{20, 0, 5, 5}, {20, 29, 5, 5}, {0, 15, 5, 5}, {39, 15, 5, 5}});
    EXPECT_EQ(grabSquares(control, true), expectedAll);
}

} // namespace
