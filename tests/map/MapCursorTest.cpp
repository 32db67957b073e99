// The cursor and selection of a map without a window: a whole mouse gesture on a picture.
#include "map/MapCursor.h"

#include "platform/RasterCanvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace {

// A 10000-base ring in a 483 x 421 picture: centre (241, 210), radius 139.
MapGeometry Ring()
{
    MapGeometry g;
    g.Length = 10000;
    g.CenterX = 241;
    g.CenterY = 210;
    g.Radius = 139;
    g.CircleRect = CircleRect(g);
    return g;
}

QImage WhitePicture()
{
    QImage picture(483, 421, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

} // namespace

TEST(MapCursorTest, aGestureDrawsTheSelectionAndTheNextLeftPressErasesItPixelForPixel)
{
    const MapGeometry g = Ring();
    QImage picture = WhitePicture();
    // QImage shares its pixels until one copy is painted on, so blank stays white while picture
    // changes.
    const QImage blank = picture;
    MapCursor cursor;
    const auto at = [&](std::int32_t position) { return RingPoint(g, position, 0); };
    // Each event gets a canvas of its own that is gone when the lambda returns, so the picture is
    // compared with no canvas open on it.
    const auto press = [&](Qt::MouseButton button, QPoint p) {
        RasterCanvas canvas(picture);
        return cursor.Press(g, canvas, button, p.x(), p.y());
    };
    const auto move = [&](QPoint p) {
        RasterCanvas canvas(picture);
        return cursor.Move(g, canvas, p.x(), p.y());
    };

    const MapCursor::Answer left = press(Qt::LeftButton, at(1000));
    EXPECT_TRUE(cursor.Tracking);
    EXPECT_FALSE(left.Popup);
    ASSERT_TRUE(left.MarkAt.has_value());
    // The ring is about 2 x 3.14 x 139 = 873 pixels round, so one pixel spans some 11 bases and a
    // point in whole pixels loses the exact position; 20 bases is less than two pixels.
    EXPECT_NEAR(cursor.CurPos, 1000, 20);

    // The left button is still held, which makes this right press start a selection instead of
    // asking for the popup.
    const MapCursor::Answer right = press(Qt::RightButton, at(1000));
    EXPECT_TRUE(cursor.Selecting);
    EXPECT_TRUE(right.HideMark);
    EXPECT_FALSE(right.Popup);
    EXPECT_EQ(cursor.OldPos, cursor.CurPos);

    // The first move that leaves the anchor decides the direction, the next one draws.
    move(at(1500));
    EXPECT_FALSE(cursor.DirectionUndecided);
    EXPECT_EQ(cursor.SelDirection, SelectionForward);
    EXPECT_EQ(picture, blank);
    move(at(2000));
    EXPECT_TRUE(cursor.SelectionShown);
    EXPECT_NE(picture, blank);
    // From 1000 to 2000 is 1000 bases; both ends carry the tolerance of 20 bases, hence 40.
    EXPECT_NEAR(cursor.SelectionLength(g), 1000, 40);

    // Release ends the gesture only: the selection and its pixels stay until the next left press.
    cursor.Release();
    EXPECT_FALSE(cursor.Tracking);
    EXPECT_FALSE(cursor.Selecting);
    EXPECT_TRUE(cursor.HasSelection());
    EXPECT_NE(picture, blank);

    press(Qt::LeftButton, at(3000));
    EXPECT_FALSE(cursor.SelectionShown);
    EXPECT_EQ(picture, blank);
}

TEST(MapCursorTest, aRightPressWithoutTheLeftHeldAsksForThePopupAndMovesNothing)
{
    const MapGeometry g = Ring();
    QImage picture = WhitePicture();
    MapCursor cursor;
    cursor.CurPos = 42;
    RasterCanvas canvas(picture);
    const MapCursor::Answer answer = cursor.Press(g, canvas, Qt::RightButton, 10, 10);
    EXPECT_TRUE(answer.Popup);
    EXPECT_FALSE(answer.MarkAt.has_value());
    EXPECT_FALSE(cursor.Selecting);
    EXPECT_EQ(cursor.CurPos, 42);
    // Nothing follows the mouse without a press.
    EXPECT_FALSE(cursor.Move(g, canvas, 300, 300).MarkAt.has_value());
}

TEST(MapCursorTest, aPictureDrawnAfreshForgetsTheSelectionSoErasingDrawsNothing)
{
    const MapGeometry g = Ring();
    QImage picture = WhitePicture();
    MapCursor cursor;
    {
        RasterCanvas canvas(picture);
        cursor.SelectForward(g, canvas, 100, 900);
    }
    EXPECT_TRUE(cursor.SelectionShown);
    picture.fill(Qt::white);
    const QImage fresh = picture;
    // The fill has wiped the selection's pixels; once it is forgotten, EraseSelection has nothing
    // to undo on the white picture.
    cursor.ForgetDrawnSelection();
    {
        RasterCanvas canvas(picture);
        cursor.EraseSelection(g, canvas);
    }
    EXPECT_EQ(picture, fresh);
}

TEST(MapCursorTest, aSelectionHoldsTheBasesAfterItsFirstPositionUpToItsLast)
{
    const MapGeometry g = Ring();
    MapCursor cursor;
    EXPECT_EQ(cursor.SelectedRun(g), std::nullopt) << "no selection, no bases";
    const auto run = [&](std::uint8_t direction, std::int32_t oldPos, std::int32_t curPos) {
        cursor.SelDirection = direction;
        cursor.OldPos = oldPos;
        cursor.CurPos = curPos;
        cursor.SelectionShown = true;
        const std::optional<BaseRun> bases = cursor.SelectedRun(g);
        return bases ? std::pair{bases->First, bases->Count} : std::pair{-1, -1};
    };
    EXPECT_EQ(run(SelectionForward, 395, 452), (std::pair{396, 57}));
    EXPECT_EQ(run(SelectionBackward, 452, 395), (std::pair{396, 57}));
    EXPECT_EQ(run(SelectionForward, 9990, 10), (std::pair{9991, 20})) << "through the origin";
    EXPECT_EQ(run(SelectionForward, 10000, 10), (std::pair{1, 10})) << "the end of the ring is its origin";
    EXPECT_EQ(run(SelectionForward, -50, 10), (std::pair{1, 10})) << "positions off the map held to its ends";
}

// Along the line a stretch picked through the origin (a gene across it) stands at both ends of the
// line, as the gene does; a stretch within the line is one bar, whichever way it was made.
TEST(MapCursorTest, aSelectionThroughTheOriginStandsAtBothEndsOfTheLine)
{
    MapGeometry g = Ring();
    g.Linear = true;
    g.LineLeft = 25;
    g.LineRight = 458;
    g.LineY = 210;
    const auto inked = [&](const QImage &picture, std::int32_t position) {
        return (picture.pixel(LinePoint(g, position, 0)) & 0xFFFFFF) != 0xFFFFFF;
    };
    struct Case {
        std::uint8_t direction;
        std::int32_t oldPos;
        std::int32_t curPos;
        std::vector<std::int32_t> in;
        std::vector<std::int32_t> out;
    };
    const Case cases[] = {
        {SelectionForward, 7000, 1000, {8500, 9900, 300}, {2000, 4000, 6000}},
        {SelectionBackward, 1000, 7000, {8500, 9900, 300}, {2000, 4000, 6000}},
        {SelectionForward, 1000, 7000, {2000, 4000, 6000}, {300, 8500}},
        {SelectionBackward, 7000, 1000, {2000, 4000, 6000}, {300, 8500}},
    };
    for (const Case &c : cases) {
        QImage picture = WhitePicture();
        const QImage blank = picture;
        MapCursor cursor;
        {
            RasterCanvas canvas(picture);
            cursor.SelDirection = c.direction;
            cursor.OldPos = c.oldPos;
            cursor.CurPos = c.curPos;
            cursor.DrawSelection(g, canvas);
        }
        for (const std::int32_t position : c.in)
            EXPECT_TRUE(inked(picture, position)) << c.oldPos << " to " << c.curPos << ": over " << position;
        for (const std::int32_t position : c.out)
            EXPECT_FALSE(inked(picture, position)) << c.oldPos << " to " << c.curPos << ": not over " << position;
        {
            RasterCanvas canvas(picture);
            cursor.EraseSelection(g, canvas);
        }
        EXPECT_EQ(picture, blank) << "erased pixel for pixel";
    }
}
