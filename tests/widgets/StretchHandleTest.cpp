// The stretch handle: attaching and detaching, dragging with the mouse, keys, painting, passing presses on.
#include "widgets/StretchHandle.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A widget that notes the mouse presses and releases it gets.
class MouseRecorder : public QWidget {
public:
    using QWidget::QWidget;
    // The type tells a press from a release, since both go into the same list; pos is in the
    // recorder's own coordinates.
    struct Press {
        QEvent::Type type;
        QPoint pos;
    };
    std::vector<Press> presses;

protected:
    // The base handler is not called: QWidget's would ignore the event and let it travel on to the
    // parent, so one press could be noted by both a child recorder and the image.
    void mousePressEvent(QMouseEvent *event) override { presses.push_back({event->type(), event->position().toPoint()}); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        presses.push_back({event->type(), event->position().toPoint()});
    }
};

// Sends a mouse event to the handle at a point of its own, with exactly the buttons given held.
void mouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons held = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The global point is worked out from where the widget stands at this moment, so a handle that
    // has moved since the last event still gets matching local and global points.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, modifiers);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effects can be checked on return.
    QApplication::sendEvent(widget, &event);
}

// A map image 400 x 300 with a box (50, 40, 100 x 60) on it, and the handle it owns.
class StretchHandleTest : public testing::Test {
protected:
    // The children are made before the image is shown, so box and other become visible with it.
    // All three belong to the image and are deleted with it.
    void SetUp() override
    {
        image.resize(400, 300);
        box = new QWidget(&image);
        box->setGeometry(50, 40, 100, 60);
        other = new QWidget(&image);
        other->setGeometry(200, 150, 60, 40);
        handle = new TStretchHandle(&image);
        // Notes the first attached control as it stands during the callback, so a test can tell
        // both that the mouse-up came and whether the control was still attached then.
        handle->SetOnMouseUp([this](TStretchHandle *sender, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
            mouseUps.push_back(sender->Children(0));
        });
        image.show();
    }

    // A left-button drag on the handle from one of its points to another, in handle coordinates.
    void drag(const QPoint &from, const QPoint &to)
    {
        // The hover holds no button, because a move with the left button held starts a drag by
        // itself.
        mouse(handle, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(handle, QEvent::MouseButtonPress, from);
        // A move names no button of its own and only reports the held one, while the release below
        // no longer counts its button as held. This is how Qt fills in real events.
        mouse(handle, QEvent::MouseMove, to, Qt::NoButton);
        mouse(handle, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    MouseRecorder image;
    QWidget *box = nullptr;
    QWidget *other = nullptr;
    TStretchHandle *handle = nullptr;
    std::vector<QWidget *> mouseUps;
};

TEST_F(StretchHandleTest, startsHiddenDisabledAndSmall)
{
    EXPECT_FALSE(handle->isVisible());
    EXPECT_FALSE(handle->isEnabled());
    EXPECT_EQ(handle->size(), QSize(24, 24));
    // An index without a control gives nullptr rather than failing, so Children(0) also serves as
    // the test for an empty handle.
    EXPECT_EQ(handle->Children(0), nullptr);
}

TEST_F(StretchHandleTest, attachSurroundsTheControl)
{
    EXPECT_EQ(handle->Attach(box), 0);

    EXPECT_TRUE(handle->isVisible());
    EXPECT_TRUE(handle->isEnabled());
    EXPECT_EQ(handle->parentWidget(), &image);
    // The frame begins 2 pixels before the control and ends 3 after it: 50 - 2 = 48 and 100 + 2 +
    // 3 = 105 across, 40 - 2 = 38 and 60 + 2 + 3 = 65 down.
    EXPECT_EQ(handle->geometry(), QRect(48, 38, 105, 65));
    EXPECT_EQ(handle->Children(0), box);
    EXPECT_EQ(handle->Children(1), nullptr);
    EXPECT_EQ(handle->Children(-1), nullptr);
    EXPECT_EQ(image.children().last(), handle) << "the handle lies on top of its siblings";
}

TEST_F(StretchHandleTest, attachingTheSameControlTwiceChangesNothing)
{
    handle->Attach(box);
    // A plain move shifts the handle without its control. If the second Attach worked out the
    // frame again, the handle would jump back to (48, 38).
    handle->move(60, 60);

    EXPECT_EQ(handle->Attach(box), 1) << "its index + 1";
    EXPECT_EQ(handle->ChildCount(), 1);
    EXPECT_EQ(handle->pos(), QPoint(60, 60));
    EXPECT_EQ(box->geometry(), QRect(50, 40, 100, 60));
}

TEST_F(StretchHandleTest, attachingAFormFailsAndNullDoesNothing)
{
    // A widget without a parent is a window, which is what Attach refuses as a form.
    QWidget form;
    try {
        handle->Attach(&form);
        // Reached only when Attach returns normally; FAIL then ends the test before the checks
        // below.
        FAIL() << "no error raised";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "Handles can not be attached to a Form!");
    }
    // The refused form must leave nothing behind, so the handle is still empty and hidden after
    // both calls.
    EXPECT_EQ(handle->Attach(nullptr), 0);
    EXPECT_EQ(handle->Children(0), nullptr);
    EXPECT_FALSE(handle->isVisible());
}

TEST_F(StretchHandleTest, detachHidesShrinksAndUnlocks)
{
    handle->Attach(box);
    // Set so that the check below shows Detach clearing the lock; otherwise the next control
    // attached would start out locked.
    handle->Locked = true;

    handle->Detach();

    EXPECT_EQ(handle->Children(0), nullptr);
    EXPECT_FALSE(handle->isVisible());
    EXPECT_FALSE(handle->isEnabled());
    EXPECT_EQ(handle->size(), QSize(24, 24));
    EXPECT_FALSE(handle->Locked);
    EXPECT_EQ(handle->parentWidget(), &image) << "back with its owner";
}

TEST_F(StretchHandleTest, aSecondControlGrowsTheFrameAndLeavesTheFirstInPlace)
{
    handle->Attach(box);
    handle->Attach(other);

    EXPECT_EQ(handle->ChildCount(), 2);
    // The frames of the two controls end at 153 and 263 across and at 103 and 193 down, so their
    // union from (48, 38) is 263 - 48 = 215 wide and 193 - 38 = 155 high.
    EXPECT_EQ(handle->geometry(), QRect(48, 38, 215, 155));
    EXPECT_EQ(box->geometry(), QRect(50, 40, 100, 60));
    EXPECT_EQ(other->geometry(), QRect(200, 150, 60, 40));
}

TEST_F(StretchHandleTest, aControlOfAnotherParentDetachesTheOthers)
{
    QWidget elsewhere;
    auto *far = new QWidget(&elsewhere);
    far->setGeometry(10, 10, 20, 20);
    elsewhere.show();
    handle->Attach(box);

    // The controls of one handle share a parent, as the handle lies among them as a sibling. A
    // control from elsewhere therefore replaces those attached and takes the handle to its own
    // parent.
    handle->Attach(far);

    EXPECT_EQ(handle->ChildCount(), 1);
    EXPECT_EQ(handle->Children(0), far);
    EXPECT_EQ(handle->parentWidget(), &elsewhere);
    EXPECT_EQ(handle->geometry(), QRect(8, 8, 25, 25));
    // Brings the handle home before elsewhere goes out of scope, as a widget deletes its children
    // when it is destroyed.
    handle->Detach();
    EXPECT_EQ(handle->parentWidget(), &image);
}

TEST_F(StretchHandleTest, boundsChangeMovesAndResizesTheControlsUnlessLocked)
{
    handle->Attach(box);
    handle->Attach(other);

    // Against the frame (48, 38, 215, 155) this is +10 left, -5 top, +10 width and +5 height. Each
    // control takes the same differences and is not scaled, so box goes from 100 x 60 to 110 x 65.
    handle->SetBounds(58, 33, 225, 160);
    EXPECT_EQ(box->geometry(), QRect(60, 35, 110, 65));
    EXPECT_EQ(other->geometry(), QRect(210, 145, 70, 45));
    EXPECT_EQ(handle->geometry(), QRect(58, 33, 225, 160));

    handle->Locked = true;
    handle->SetBounds(0, 0, 50, 50);
    EXPECT_EQ(box->geometry(), QRect(60, 35, 110, 65));
    EXPECT_EQ(handle->geometry(), QRect(58, 33, 225, 160));
}

TEST_F(StretchHandleTest, draggingInsideMovesTheControlAndShowsTheRubberBand)
{
    handle->Attach(box);
    // The point lies away from the edges, so the zone is Move; the later move to (70, 40) is then
    // a shift by 20 and 10.
    mouse(handle, QEvent::MouseMove, {50, 30}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(handle->Zone(), StretchZone::Move);
    mouse(handle, QEvent::MouseButtonPress, {50, 30});
    mouse(handle, QEvent::MouseMove, {70, 40}, Qt::NoButton);

    EXPECT_TRUE(handle->Dragging());
    EXPECT_EQ(handle->RubberBand(), QRect(70, 50, 100, 60)) << "where the box will go";
    EXPECT_EQ(box->pos(), QPoint(50, 40)) << "nothing moves before the release";
    EXPECT_TRUE(mouseUps.empty());

    mouse(handle, QEvent::MouseButtonRelease, {70, 40}, Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(box->geometry(), QRect(70, 50, 100, 60));
    EXPECT_EQ(handle->geometry(), QRect(68, 48, 105, 65));
    EXPECT_FALSE(handle->Dragging());
    EXPECT_TRUE(handle->RubberBand().isNull());
    EXPECT_EQ(mouseUps, std::vector<QWidget *>{box}) << "the map's mouse-up finds the moved box";
}

TEST_F(StretchHandleTest, aCornerDraggedPastTheOppositeOneStopsAtFive)
{
    handle->Attach(box);
    // The right edge would land far left of the left one, so it stops 5 pixels after it, at 53.
    // The frame's margins use up those 5 pixels, which leaves the control a size of 0.
    drag({102, 62}, {-200, -200}); // from the bottom-right grab square

    EXPECT_EQ(handle->geometry(), QRect(48, 38, 5, 5));
    EXPECT_EQ(box->geometry(), QRect(50, 40, 0, 0));
}

TEST_F(StretchHandleTest, everyPixelIsReachableWithGridOneAndTheGridSnaps)
{
    handle->Attach(box);
    // With a grid of 1 the drag by (1, 3) arrives unrounded.
    drag({50, 30}, {51, 33});
    EXPECT_EQ(box->pos(), QPoint(51, 43));

    handle->SetSnapToGrid(true);
    EXPECT_EQ(handle->GridX, 8);
    EXPECT_TRUE(handle->SnapToGrid());
    // The snap works on the control's position and not on the distance dragged, so the top moves
    // from 43 to 40 although the mouse did not move vertically.
    drag({50, 30}, {55, 30});
    EXPECT_EQ(box->pos(), QPoint(56, 40)) << "51 + 5 snapped down to 56, 43 to 40";
}

TEST_F(StretchHandleTest, theMouseIsClampedToTheParent)
{
    handle->Attach(box);
    drag({50, 30}, {-500, -500});
    EXPECT_EQ(box->pos(), QPoint(-48, -28)) << "the point stops at the parent's corner, 98 and 68 pixels away";
}

TEST_F(StretchHandleTest, aMoveWithTheButtonAlreadyHeldStartsTheDrag)
{
    handle->Attach(box); // as from a press on the box's caption
    // No press comes first: the held button alone begins the drag at (20, 20), and the release 10
    // and 5 further on moves the box by that much.
    mouse(handle, QEvent::MouseMove, {20, 20}, Qt::NoButton);
    EXPECT_TRUE(handle->Dragging());
    mouse(handle, QEvent::MouseMove, {30, 25}, Qt::NoButton);
    mouse(handle, QEvent::MouseButtonRelease, {30, 25}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(box->pos(), QPoint(60, 45));
    EXPECT_EQ(mouseUps.size(), 1u);
}

TEST_F(StretchHandleTest, lockedControlsDoNotMove)
{
    handle->Attach(box);
    handle->Locked = true;

    // Unlocked, this corner would show a diagonal size cursor, as in zonesShowTheirCursors.
    mouse(handle, QEvent::MouseMove, {0, 0}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(handle->cursor().shape(), Qt::ForbiddenCursor);
    drag({50, 30}, {70, 40});
    QTest::keyClick(handle, Qt::Key_Right);

    EXPECT_EQ(box->geometry(), QRect(50, 40, 100, 60));
    EXPECT_TRUE(mouseUps.empty());
}

TEST_F(StretchHandleTest, zonesShowTheirCursors)
{
    handle->Attach(box);
    // On the 105 x 65 frame the side middles lie at 53 across and 33 down, the halves rounded up.
    const std::vector<std::pair<QPoint, Qt::CursorShape>> points{
        {{0, 0}, Qt::SizeFDiagCursor}, {{104, 0}, Qt::SizeBDiagCursor}, {{53, 0}, Qt::SizeVerCursor},
        {{0, 33}, Qt::SizeHorCursor},  {{50, 30}, Qt::ArrowCursor}};
    for (const auto &[point, shape] : points) {
        mouse(handle, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(handle->cursor().shape(), shape) << point.x() << ", " << point.y();
    }
}

TEST_F(StretchHandleTest, arrowKeysMoveTheControlsByOnePixel)
{
    handle->Attach(box);
    QTest::keyClick(handle, Qt::Key_Right);
    QTest::keyClick(handle, Qt::Key_Right);
    QTest::keyClick(handle, Qt::Key_Up);
    EXPECT_EQ(box->pos(), QPoint(52, 39));
    QTest::keyClick(handle, Qt::Key_Left);
    QTest::keyClick(handle, Qt::Key_Down);
    EXPECT_EQ(box->pos(), QPoint(51, 40));
    // The handle goes with its control, keeping its 2 pixels before it: 51 - 2 = 49 and 40 - 2 =
    // 38.
    EXPECT_EQ(handle->pos(), QPoint(49, 38));
}

TEST_F(StretchHandleTest, paintsGrabSquaresInTheColourOfTheCount)
{
    handle->Color = Qt::red;
    handle->SecondaryColor = Qt::blue;
    handle->Attach(box);
    auto render = [this] {
        QImage picture(handle->size(), QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // DrawChildren alone leaves out the widget's background, so a pixel the handle does not
        // paint stays transparent.
        handle->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        return picture;
    };

    QImage one = render();
    EXPECT_EQ(one.pixelColor(0, 0), QColor(Qt::red));
    // The last pixel of the bottom-right square, which covers 99 to 103 across and 59 to 63 down.
    EXPECT_EQ(one.pixelColor(103, 63), QColor(Qt::red));
    EXPECT_EQ(one.pixelColor(53, 2), QColor(Qt::red)) << "a side middle";
    EXPECT_EQ(one.pixelColor(50, 30).alpha(), 0) << "the box shows through";

    handle->Attach(other);
    QImage two = render();
    EXPECT_EQ(two.pixelColor(0, 0), QColor(Qt::blue));
    // The same point was red with one control; now just the corners of each control are marked,
    // and box's top corners cover 0 to 4 and 99 to 103.
    EXPECT_EQ(two.pixelColor(53, 2).alpha(), 0) << "no side squares with several controls";
}

TEST_F(StretchHandleTest, pressesOutsideTheControlsGoToTheControlBeneath)
{
    auto *beneath = new MouseRecorder(&image);
    beneath->setGeometry(170, 50, 20, 20);
    // A child added to a parent already on screen stays hidden until it is shown.
    beneath->show();
    handle->Attach(box);
    handle->Attach(other); // the frame now spans the gap where `beneath` lies

    const QPoint overBeneath = handle->mapFromParent(QPoint(175, 55));
    mouse(handle, QEvent::MouseButtonPress, overBeneath, Qt::RightButton, Qt::RightButton);
    mouse(handle, QEvent::MouseButtonRelease, overBeneath, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(beneath->presses.size(), 2u);
    EXPECT_EQ(beneath->presses[0].type, QEvent::MouseButtonPress);
    // The position is translated to the receiver: (175, 55) on the image less its corner (170,
    // 50).
    EXPECT_EQ(beneath->presses[0].pos, QPoint(5, 5));
    EXPECT_EQ(beneath->presses[1].type, QEvent::MouseButtonRelease);

    // Inside the frame, which reaches down to 193, but below box and left of other.
    const QPoint overNothing = handle->mapFromParent(QPoint(60, 180));
    mouse(handle, QEvent::MouseButtonPress, overNothing);
    // The count of 1 also shows that the two events for beneath did not reach the image.
    ASSERT_EQ(image.presses.size(), 1u) << "no control there: the parent gets it";
    EXPECT_EQ(image.presses[0].pos, QPoint(60, 180));
    EXPECT_FALSE(handle->Dragging());
}

} // namespace
