// Where a window opened from a file goes: clear of the program's own windows where the screen
// has room beside them.
#include "platform/FrameSize.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A screen of 1280 x 1024 with the main window's strip at the top and the inspector below its
// right end, as the program shows them.
const QRect Screen(0, 0, 1280, 1024);
const QRect Inspector(770, 190, 203, 371);
const QRect MainWindow(205, 125, 781, 65);

struct Placing {
    const char *what;
    std::vector<QRect> kept;
    QSize frame;
    QPoint at;
    QRect expected;
};

TEST(PlacedClearOf, takesThePartBesideTheKeptFramesThatShowsMostOfTheWindow)
{
    const Placing cases[] = {
        {"a large map: left of the inspector, below the main window, held to that room", {Inspector, MainWindow}, QSize(1008, 900),
         QPoint(275, 5), QRect(0, 190, 770, 834)},
        {"a small map keeps its place where it is already clear", {Inspector, MainWindow}, QSize(400, 300), QPoint(100, 400),
         QRect(100, 400, 400, 300)},
        {"moved the least to be clear", {Inspector, MainWindow}, QSize(400, 300), QPoint(600, 100), QRect(370, 190, 400, 300)},
        {"a wide, low map below the inspector", {Inspector}, QSize(1200, 300), QPoint(0, 0), QRect(0, 561, 1200, 300)},
        {"the right where it shows more", {QRect(100, 0, 100, 1024)}, QSize(900, 900), QPoint(0, 0), QRect(200, 0, 900, 900)},
        {"on a tie, the left", {QRect(590, 0, 100, 1024)}, QSize(900, 900), QPoint(0, 0), QRect(0, 0, 590, 900)},
        {"a kept frame off the screen is passed over", {QRect(2000, 0, 100, 100)}, QSize(900, 900), QPoint(50, 60),
         QRect(50, 60, 900, 900)},
        {"one covering the whole screen leaves nothing beside it and is passed over", {Screen}, QSize(900, 900), QPoint(50, 60),
         QRect(50, 60, 900, 900)},
        {"nothing kept: the screen holds the window", {}, QSize(2000, 2000), QPoint(50, 60), Screen},
        {"an empty frame is passed over", {QRect()}, QSize(300, 200), QPoint(-50, 2000), QRect(0, 824, 300, 200)},
    };
    for (const Placing &placing : cases) {
        const QRect placed = platform::PlacedClearOf(Screen, placing.kept, placing.frame, placing.at);
        EXPECT_EQ(placed, placing.expected) << placing.what;
        EXPECT_TRUE(Screen.contains(placed)) << placing.what;
    }
}

} // namespace

namespace {

TEST(SteppedFrom, stepsDownAndRightOffTheWindowsAtItsCornerKeepingItsFarCorner)
{
    const QRect placed(0, 190, 770, 834);
    const QSize least(240, 200);
    const std::vector<QRect> none;
    EXPECT_EQ(platform::SteppedFrom(placed, none, 24, least), placed);
    const std::vector<QRect> one{placed};
    EXPECT_EQ(platform::SteppedFrom(placed, one, 24, least), QRect(QPoint(24, 214), placed.bottomRight()));
    const std::vector<QRect> two{placed, QRect(24, 214, 746, 810)};
    EXPECT_EQ(platform::SteppedFrom(placed, two, 24, least), QRect(QPoint(48, 238), placed.bottomRight()));
    const std::vector<QRect> elsewhere{QRect(300, 500, 100, 100)};
    EXPECT_EQ(platform::SteppedFrom(placed, elsewhere, 24, least), placed) << "a window elsewhere is not in its way";
    const QRect small(0, 190, 250, 210);
    EXPECT_EQ(platform::SteppedFrom(small, std::vector<QRect>{small}, 24, least), small) << "no smaller than the least";
}

} // namespace
