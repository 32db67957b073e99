// The map window's mouse: cursor and selection, their readouts, the popup's commands, presses on
// labels, the stretch handle, and drops on the map.
#include "map/Unit2.h"

#include "model/DraggedObjects.h"

#include "app/MainForm.h"
#include "app/SchemaTables.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Selection.h"
#include "model/Classes.h"
#include "platform/DragDrop.h"
#include "platform/MemoEdit.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "widgets/Listboxcb.h"
#include "widgets/StretchHandle.h"

#include "RingProbe.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Plays presses, moves and releases to a map window and judges them by the cursor state, the
// texts, the records and the pixels they leave. Tests of the cursor and the selection call the
// window's handlers directly with points on the map; tests of labels and boxes send Qt events to
// the map image, so that finding the label under the point is covered too. Many tests copy the
// picture first and compare it whole afterwards, since what a selection or a leader draws must be
// taken away again without a trace. Table tests are named after their rows, and the drop tests add
// a second window to copy from.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}


// The mouse as the platform delivers it to the widget pressed on.
void SendMouse(QWidget *receiver, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Follows Qt's convention, which callers must keep: held includes the button on its press and
    // no longer on its release, and a move passes NoButton as its button. The local point is
    // worked out from the global one, so the two cannot disagree.
    QMouseEvent event(type, QPointF(receiver->mapFromGlobal(global)), QPointF(global), button, held, modifiers);
    QApplication::sendEvent(receiver, &event);
}

// Whether any pixel within reach of the point differs between the two pictures.
bool ChangedNear(const QImage &a, const QImage &b, QPoint p, int reach)
{
    // Looks at a square of 2 * reach + 1 pixels a side: 9 pixels for a reach of 1, 49 for a reach
    // of 3. A reach of 1 forgives a rounded point, and 3 makes sure that a whole neighbourhood is
    // untouched.
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dy = -reach; dy <= reach; ++dy) {
            const QPoint q = p + QPoint(dx, dy);
            // Pixels outside the picture are skipped. Only a is tested for that, so both pictures
            // must have the same size.
            if (a.valid(q) && a.pixel(q) != b.pixel(q))
                return true;
        }
    }
    return false;
}

// Halves the size as the code under test does for leaders and connectors. QRect::center() can
// differ by a pixel: a label at x = 0 that is 20 wide gives 10 here and 9 there.
QPoint CentreOf(const MapLabel &label)
{
    return QPoint(label.x() + label.width() / 2, label.y() + label.height() / 2);
}

// A new 10000-base plasmid window with its ring drawn.
class MouseTest : public testing::Test {
protected:
    // The geometry has to be there before the ring can be drawn by it. Drawing it now means that a
    // picture copied at the start of a test already holds the ring.
    MouseTest() : window(form.NewPlasmidWindow(10000))
    {
        window->InitGeometry();
        window->RedrawMap();
    }
    void TearDown() override
    {
        // The drag belongs to the platform layer and not to a window, so one that a failed test
        // left running would reach into the next test.
        platform::cancelDrag();
        platform::processPostedMessages();
    }

    const MapGeometry &map() const { return window->Map; }
    // A live reference: whatever is drawn later shows in it. A test that wants to compare takes a
    // copy() first.
    QImage &picture() { return window->Image1->Picture(); }
    // The point of a position on the ring or line: where the user points at it.
    QPoint at(std::int32_t position) const { return CursorPointOf(map(), position); }
    QPoint centre() const { return QPoint(map().CenterX, map().CenterY); }

    // These three call the window's handlers without a Qt event, with points in the coordinates of
    // the map image.
    void press(Qt::MouseButton button, QPoint p) { window->FrmMusDwn(button, Qt::NoModifier, p.x(), p.y()); }
    void move(QPoint p) { window->FrmMusMov(Qt::NoModifier, p.x(), p.y()); }
    // The point can be (0, 0) because a release does not take the cursor along; the first test
    // below releases at a different position and finds the cursor unmoved.
    void release(Qt::MouseButton button) { window->FrmMusUp(button, Qt::NoModifier, 0, 0); }
    // Left press at from, right press, then the moves; both buttons stay down.
    void select(std::int32_t from, const std::vector<std::int32_t> &through)
    {
        // The order matters: the left press starts tracking, and a right press then starts the
        // selection. A right press without tracking opens the popup instead.
        press(Qt::LeftButton, at(from));
        press(Qt::RightButton, at(from));
        for (std::int32_t position : through)
            move(at(position));
    }
    void switchToLine()
    {
        window->Map.Linear = true;
        // The labels need their places on the line before the map is drawn, because leaders and
        // connectors are drawn to them.
        window->LayoutMap();
        window->RedrawMap();
    }

    // Reads the values through the inspector for this window's category, so a test sees what the
    // user would be shown. The index counts from 0 and must stay below MaxRows, as the array
    // access does not check it.
    QString row(int kind, int index)
    {
        std::array<QString, MaxRows> texts;
        form.Inspector()->ReadKindValues(window->CategoryIndex, kind, false, false, texts);
        return texts[static_cast<std::size_t>(index)];
    }
    QString status() const { return window->StatusPanels[2]->text(); }

    template <typename Object>
    Object *entry(TListBoxCB *list, int index)
    {
        // Null when the entry is of another class, which is why tests assert on the result before
        // they use it for long.
        return qobject_cast<Object *>(list->GetObject(index));
    }

    // Declared ahead of window because the constructor makes the window through it.
    TForm1 form;
    TForm2 *window;
};

// --- the cursor ---

TEST_F(MouseTest, theLeftButtonPutsTheCursorUnderTheMouseAndItFollowsUntilRelease)
{
    // The angle alone gives the position: straight down is half way round, 5000 of 10000, although
    // the point is just 50 pixels from the centre. To the right is a quarter, 2500, and to the
    // left 7500.
    const QPoint below = centre() + QPoint(0, 50);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::mousePress(window->Image1, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_TRUE(window->Cursor.Tracking);
    EXPECT_EQ(window->Cursor.CurPos, 5000);
    const QPoint bottom = RingPoint(map(), 5000, 0);
    // The cursor's panel has its corner 3 pixels left of and above the ring point, so that the
    // point lies inside it.
    EXPECT_EQ(window->CurPanel->pos(), bottom - QPoint(3, 3));

    move(centre() + QPoint(50, 0));
    EXPECT_EQ(window->Cursor.CurPos, 2500);
    // Released at the point for 5000 while the cursor is at 2500: the last check finds it still at
    // 2500, so neither the release nor the later move took it along.
    QTest::mouseRelease(window->Image1, Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_FALSE(window->Cursor.Tracking);

    move(centre() + QPoint(-50, 0));
    EXPECT_EQ(window->Cursor.CurPos, 2500) << "without a button the cursor stays";
}

TEST_F(MouseTest, pressingTheCentreGivesPositionZero)
{
    // Moves the cursor away from 0 first; otherwise the check would pass with a press that did
    // nothing.
    press(Qt::LeftButton, at(3000));
    release(Qt::LeftButton);
    // The centre has no angle to compute a position from, so this press must come out as a defined
    // value.
    press(Qt::LeftButton, centre());
    EXPECT_EQ(window->Cursor.CurPos, 0);
    EXPECT_EQ(window->CurPanel->pos(), RingPoint(map(), 0, 0) - QPoint(3, 3));
}

TEST_F(MouseTest, onTheLineThePositionComesFromXAlone)
{
    switchToLine();
    // 20 pixels beyond an end is held to that end, 0 on the left and 10000 on the right. The
    // heights 5 and 300 differ to show that y plays no part.
    press(Qt::LeftButton, QPoint(map().LineLeft - 20, 5));
    EXPECT_EQ(window->Cursor.CurPos, 0);
    move(QPoint(map().LineRight + 20, 300));
    EXPECT_EQ(window->Cursor.CurPos, 10000);
    EXPECT_EQ(window->CurPanel->pos(), QPoint(map().LineRight - 3, map().LineY - 3));
}

TEST_F(MouseTest, newGeometryEndsTrackingAndSelecting)
{
    // With no positions to move through, both buttons are simply down. The new geometry must drop
    // both states, or the next move would go on selecting on the changed map.
    select(1000, {});
    ASSERT_TRUE(window->Cursor.Tracking && window->Cursor.Selecting);
    window->InitGeometry();
    EXPECT_FALSE(window->Cursor.Tracking);
    EXPECT_FALSE(window->Cursor.Selecting);
}

// --- selecting ---

TEST_F(MouseTest, theDirectionWaitsForAMoveThatChangesThePosition)
{
    select(2500, {});
    EXPECT_TRUE(window->Cursor.Selecting);
    EXPECT_FALSE(window->CurPanel->isVisible()) << "the cursor hides while selecting";
    // The right press takes the cursor's position as the fixed end, so the selection starts out
    // empty.
    EXPECT_EQ(window->Cursor.OldPos, window->Cursor.CurPos);

    // A move to the same position tells nothing about the direction, so the choice is put off to
    // the next one.
    move(at(2500));
    EXPECT_TRUE(window->Cursor.DirectionUndecided);
    // 3000 lies clockwise of 2500, which settles the direction as 1. Drawing starts with the move
    // after this, so a selection needs at least two moves that change the position before it
    // shows.
    move(at(3000));
    EXPECT_FALSE(window->Cursor.DirectionUndecided);
    EXPECT_EQ(window->Cursor.SelDirection, 1);
    EXPECT_FALSE(window->Cursor.SelectionShown) << "the deciding move draws nothing yet";
    move(at(3500));
    EXPECT_TRUE(window->Cursor.SelectionShown);
}

TEST_F(MouseTest, leavingZeroCounterClockwiseSelectsBackwardsToZero)
{
    // 9900 is the larger number, yet from 0 it is reached by going back 100 bases. The direction
    // must therefore come from the shorter way round and not from comparing the numbers.
    select(0, {9900, 9500});
    EXPECT_EQ(window->Cursor.OldPos, 0);
    EXPECT_EQ(window->Cursor.SelDirection, 0);
    const std::int32_t cur = window->Cursor.CurPos;
    // The length is counted through zero: for a cursor at 9500 it is 10000 - 9500 = 500. The
    // cursor is read back because a position taken from a whole pixel can be some bases off.
    EXPECT_EQ(status(), QStringLiteral("Old: 0 Current: %1 Length: %2").arg(cur).arg(10000 - cur));
}

TEST_F(MouseTest, eitherReleaseEndsTrackingAndSelectingAndTheSelectionStays)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        select(1000, {1500, 2000});
        release(button);
        EXPECT_FALSE(window->Cursor.Tracking);
        EXPECT_FALSE(window->Cursor.Selecting);
        // The direction is open again, so the next selection can run the other way; the stretch
        // already drawn stays as it is.
        EXPECT_TRUE(window->Cursor.DirectionUndecided);
        EXPECT_TRUE(window->CurPanel->isVisible());
        EXPECT_TRUE(window->Cursor.SelectionShown);
        // Lets the other button up too, so that the second round starts with none held. Its first
        // left press also erases this round's selection.
        release(button == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton);
    }
}

// One drag: pressed at from, then moved through the positions in order. through needs two entries
// or more, since the first one just settles the direction and draws nothing.
struct SelectionRow {
    const char *name;
    bool linear;
    std::int32_t from;
    std::vector<std::int32_t> through;
};

// GoogleTest finds this by the argument's type and prints the row's name in its messages instead
// of the bytes of the struct.
void PrintTo(const SelectionRow &row, std::ostream *out) { *out << row.name; }

class SelectionPixelsTest : public MouseTest, public testing::WithParamInterface<SelectionRow> {};

TEST_P(SelectionPixelsTest, theSelectionCoversItsStretchAndTheNextPressLeavesThePictureAsBefore)
{
    const SelectionRow &row = GetParam();
    if (row.linear)
        switchToLine();
    platform::send(window->handle(), UM_NEWGENE);  // 7000 to 1000: black and white under the selection
    // Taken after the gene is drawn, so that the comparison at the end covers the gene's pixels as
    // well as the bare ring.
    const QImage before = picture().copy();

    select(row.from, row.through);
    ASSERT_TRUE(window->Cursor.SelectionShown);
    // Puts the two ends in clockwise order. Row backwardArc goes from 3000 back to 1200 with
    // direction 0, so first is about 1200 and last about 3000.
    const bool forward = window->Cursor.SelDirection == 1;
    const std::int32_t first = forward ? window->Cursor.OldPos : window->Cursor.CurPos;
    const std::int32_t last = forward ? window->Cursor.CurPos : window->Cursor.OldPos;
    if (row.linear) {
        // The line does not wrap, so the bar lies between the smaller and the larger end whatever
        // the direction was.
        const std::int32_t lo = std::min(first, last);
        const std::int32_t hi = std::max(first, last);
        EXPECT_TRUE(ChangedNear(before, picture(), at(lo + (hi - lo) / 2), 1));
        // A point well outside the bar: half way from its upper end to 10000, so 7000 for a bar
        // ending at 4000. If the bar reached 8000 or more, that would be too close, and half way
        // from 0 to its lower end is used.
        const std::int32_t outside = hi < 8000 ? hi + (10000 - hi) / 2 : lo / 2;
        EXPECT_FALSE(ChangedNear(before, picture(), at(outside), 3));
    } else {
        // The middle is taken clockwise from first to last, through zero if need be: 9000 to 800
        // is 1800 bases with the middle at 9900. Swapping the ends gives the middle of the rest,
        // here 4900.
        EXPECT_TRUE(ChangedNear(before, picture(), at(MidPosition(map(), first, last)), 1))
            << "the arc covers the stretch from " << first << " clockwise to " << last;
        EXPECT_FALSE(ChangedNear(before, picture(), at(MidPosition(map(), last, first)), 3))
            << "and nothing of the rest of the ring";
    }
    release(Qt::RightButton);
    release(Qt::LeftButton);

    // The press starts the next round at the old anchor and has to erase the selection before it
    // does anything else to the picture.
    press(Qt::LeftButton, at(row.from));
    EXPECT_FALSE(window->Cursor.SelectionShown);
    EXPECT_EQ(picture(), before) << "no pixel of the selection is left behind";
}

// The rows reach the special paths: a stretch across zero in both directions, one of 9500 bases
// because 1500 had already fixed the direction before the mouse came to 500, and a bar whose
// moving end crosses its own start, from 6000 to 3000 and on to 7000.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionPixelsTest,
    testing::Values(SelectionRow{"forwardArc", false, 1000, {1500, 2000, 2600}},
                    SelectionRow{"backwardArc", false, 3000, {2500, 2000, 1200}},
                    SelectionRow{"backwardThroughZero", false, 0, {9900, 9500, 9000}},
                    SelectionRow{"forwardThroughZero", false, 9000, {9500, 9900, 300, 800}},
                    SelectionRow{"forwardTheLongWayRound", false, 1000, {1500, 500}},
                    SelectionRow{"barForward", true, 1000, {2000, 3000, 4000}},
                    SelectionRow{"barBackward", true, 6000, {5000, 4000, 2000}},
                    SelectionRow{"barBackAndForth", true, 5000, {6000, 3000, 7000}}),
    RowName<SelectionRow>);

TEST_F(MouseTest, aRedrawTakesTheSelectionAlongSoTheNextPressDrawsNothing)
{
    select(1000, {1500, 2000});
    release(Qt::RightButton);
    release(Qt::LeftButton);
    // The redraw paints the map without the selection, so the flag has to be cleared with it. If
    // it stayed set, the next press would erase something that is no longer there and so mark the
    // picture.
    platform::send(window->handle(), UM_NEWSITE);  // redraws the map
    const QImage redrawn = picture().copy();
    EXPECT_FALSE(window->Cursor.SelectionShown);

    press(Qt::LeftButton, at(3000));
    EXPECT_EQ(picture(), redrawn);
}

TEST_F(MouseTest, losingActivationErasesTheSelection)
{
    const QImage before = picture().copy();
    select(1000, {1500, 2000});
    release(Qt::LeftButton);
    window->FrmDeact();
    EXPECT_FALSE(window->Cursor.SelectionShown);
    EXPECT_EQ(picture(), before);
    // Without a shown selection the readout loses its length, while both positions keep their
    // values.
    EXPECT_EQ(status(), QStringLiteral("Old: %1 Current: %2").arg(window->Cursor.OldPos).arg(window->Cursor.CurPos));
}

TEST_F(MouseTest, aSelectionErasedWhileStillDraggedIsDrawnAfreshByTheNextMove)
{
    const QImage before = picture().copy();
    select(1000, {1500, 2000});
    // Both buttons are still down, so the selection goes on although nothing of it is drawn any
    // more.
    window->FrmDeact();
    // This move has to draw the whole stretch from 1000 to 2500. If it added just the piece from
    // 2000, the erase below would run over pixels that were never drawn and leave marks.
    move(at(2500));
    EXPECT_TRUE(window->Cursor.SelectionShown);
    release(Qt::LeftButton);
    window->EraseSelection();
    EXPECT_EQ(picture(), before);
}

// --- readouts ---

TEST_F(MouseTest, aPressWritesTheShortMouseReadoutAndThePlasmidRows)
{
    // The operation row is compared with its own earlier text, so the test does not depend on what
    // it holds at the start.
    const QString operationCurPos = row(KindOperation, 5);
    press(Qt::LeftButton, centre() + QPoint(0, 50));
    EXPECT_EQ(status(), "Old: 0 Current: 5000");
    EXPECT_EQ(row(KindPlasmid, 2), "0");
    EXPECT_EQ(row(KindPlasmid, 3), "5000");
    EXPECT_EQ(row(KindOperation, 5), operationCurPos) << "CursorUpdate is off";
}

TEST_F(MouseTest, aSelectionAddsItsLengthAndCursorUpdateMirrorsIntoTheOperationRows)
{
    // Turns on the copying of the cursor into the operation rows: 4, 5 and 6 then hold the old
    // position, the current one and the length, the same values that plasmid rows 2 to 4 show.
    window->Plasmid->CursorUpdate = 1;
    select(1000, {1500, 2000});
    const QString cur = QString::number(window->Cursor.CurPos);
    const QString len = QString::number(window->Cursor.CurPos - window->Cursor.OldPos);
    EXPECT_EQ(status(), QStringLiteral("Old: %1 Current: %2 Length: %3").arg(window->Cursor.OldPos).arg(cur, len));
    EXPECT_EQ(row(KindPlasmid, 3), cur);
    EXPECT_EQ(row(KindPlasmid, 4), len);
    EXPECT_EQ(row(KindOperation, 4), QString::number(window->Cursor.OldPos));
    EXPECT_EQ(row(KindOperation, 5), cur);
    EXPECT_EQ(row(KindOperation, 6), len);
}

TEST_F(MouseTest, onTheLineMovesLeaveTheReadoutToTheNextPress)
{
    switchToLine();
    press(Qt::LeftButton, at(1000));
    const QString afterPress = status();
    // The cursor itself does move, as the last check shows; on the line it is just the text that
    // waits for a press.
    move(at(4000));
    EXPECT_EQ(status(), afterPress);
    EXPECT_NE(window->Cursor.CurPos, 1000);
}

TEST_F(MouseTest, theInspectorMovesTheCursorAndSetsAForwardSelectionWithTheShortReadout)
{
    const QImage before = picture().copy();
    window->SetCursorFromInspector(1234);
    EXPECT_EQ(window->Cursor.CurPos, 1234);
    EXPECT_EQ(window->CurPanel->pos(), RingPoint(map(), 1234, 0) - QPoint(3, 3));
    // The inspector's changes use the short form with both positions; the old position is 0
    // because nothing has been selected in this window yet.
    EXPECT_EQ(status(), "(0,1234)");

    // Set to backwards on purpose: the inspector's selection must put it to 1, so that 100 to 900
    // covers these 800 bases and not the other 9200.
    window->Cursor.SelDirection = 0;
    window->SetSelectionFromInspector(100, 900);
    EXPECT_EQ(window->Cursor.OldPos, 100);
    EXPECT_EQ(window->Cursor.CurPos, 900);
    EXPECT_EQ(window->Cursor.SelDirection, 1);
    EXPECT_TRUE(window->Cursor.SelectionShown);
    // Unlike a selection dragged with the mouse, this one leaves the cursor in view.
    EXPECT_TRUE(window->CurPanel->isVisible());
    EXPECT_EQ(status(), "(100,900)");
    EXPECT_TRUE(ChangedNear(before, picture(), at(500), 1));

    // Moving the cursor from the inspector takes the selection away, and the picture is as it was
    // before the first call.
    window->SetCursorFromInspector(50);
    EXPECT_FALSE(window->Cursor.SelectionShown);
    EXPECT_EQ(picture(), before);
}

TEST_F(MouseTest, positionsOffTheLineFromTheInspectorDrawAndEraseCleanly)
{
    switchToLine();
    // A position left of the line whose point has x = -1.
    std::int32_t minusOne = 0;
    // Steps down base by base until the point leaves the picture on the left. A pixel covers more
    // than one base here, so no x is jumped over, and the assertion after the loop makes sure of
    // it.
    while (LinePoint(map(), minusOne, 0).x() > -1)
        --minusOne;
    ASSERT_EQ(LinePoint(map(), minusOne, 0).x(), -1);
    const QImage before = picture().copy();
    // Two pairs of ends off the line: the extremes, whose distance does not fit into 32 bits, and
    // one whose left end falls just outside the picture at x = -1.
    for (const std::array<std::int32_t, 2> &ends :
         {std::array<std::int32_t, 2>{INT_MIN, INT_MAX}, std::array<std::int32_t, 2>{minusOne, 5000}}) {
        window->SetSelectionFromInspector(ends[0], ends[1]);
        EXPECT_EQ(status(), QStringLiteral("(%1,%2)").arg(ends[0]).arg(ends[1]));
        EXPECT_NE(picture(), before);
        // Erasing must go over the very pixels the drawing touched, including where the bar was
        // cut off at the picture's edge.
        window->SetCursorFromInspector(0);
        EXPECT_EQ(picture(), before);
    }
}

// --- the popup ---

TEST_F(MouseTest, theRightButtonOpensThePopupOnlyWhenNotTracking)
{
    press(Qt::RightButton, at(2000));
    EXPECT_TRUE(window->PopupMenu1->isVisible());
    // Closed by hand, so that the second half starts with no popup and can tell that none was
    // opened.
    window->PopupMenu1->hide();
    release(Qt::RightButton);

    press(Qt::LeftButton, at(2000));
    press(Qt::RightButton, at(2000));
    EXPECT_FALSE(window->PopupMenu1->isVisible());
    EXPECT_TRUE(window->Cursor.Selecting);
}

TEST_F(MouseTest, lockedAndProportionalToggleWithTheirCheckMarks)
{
    // The starting values show here: Locked begins off and Proportional on, so the first trigger
    // turns them opposite ways.
    window->LockedItem->trigger();
    EXPECT_TRUE(window->Locked);
    EXPECT_TRUE(window->LockedItem->isChecked());
    window->ProportionalItem->trigger();
    EXPECT_FALSE(window->Proportional);
    EXPECT_FALSE(window->ProportionalItem->isChecked());
    window->LockedItem->trigger();
    EXPECT_FALSE(window->Locked);
    EXPECT_FALSE(window->LockedItem->isChecked());
}

TEST_F(MouseTest, invalidateErasesTheSelectionAndRedraws)
{
    const QImage before = picture().copy();
    select(1000, {1500, 2000});
    release(Qt::LeftButton);
    window->InvalidateItem->trigger();
    EXPECT_FALSE(window->Cursor.SelectionShown);
    EXPECT_EQ(picture(), before);
}

// gene is what the selection should become, or empty when both ends are the same and there is no
// stretch to make a gene of.
struct CreateGeneRow {
    const char *name;
    std::int32_t oldPos;
    std::int32_t curPos;
    std::uint8_t direction;
    std::optional<GeneStretch> gene;
};

void PrintTo(const CreateGeneRow &row, std::ostream *out) { *out << row.name; }

class CreateGeneTest : public MouseTest, public testing::WithParamInterface<CreateGeneRow> {};

TEST_P(CreateGeneTest, aGeneOverTheSelectionIsListedUnselectedAndDrawn)
{
    const CreateGeneRow &row = GetParam();
    // Sets the cursor's state directly instead of dragging, which gives exact positions free of
    // pixel rounding. DrawSelection then puts the selection in the picture, for the command to
    // erase.
    window->Cursor.OldPos = row.oldPos;
    window->Cursor.CurPos = row.curPos;
    window->Cursor.SelDirection = row.direction;
    window->DrawSelection();

    window->CreateGeneItem->trigger();

    EXPECT_FALSE(window->Cursor.SelectionShown);
    TListBoxCB *genes = window->ListWindow->GenLstBox;
    ASSERT_EQ(genes->GetCount(), 1);
    // The popup adds the gene without selecting it, unlike the UM_NEWGENE message, which selects
    // what it makes.
    EXPECT_EQ(genes->ItemIndex(), -1);
    PGene *gene = entry<PGene>(genes, 0);
    ASSERT_NE(gene, nullptr);
    if (row.gene) {
        // Start and End are stored in clockwise order, and Clockwise keeps the way the selection
        // ran. Dragged back from 4000 to 1000, the gene is still 1000 to 4000, but with Clockwise
        // 0.
        EXPECT_EQ(gene->Start, row.gene->Start);
        EXPECT_EQ(gene->End, row.gene->End);
        EXPECT_EQ(gene->Clockwise, row.gene->Clockwise);
        EXPECT_EQ(genes->Text(0), "Unnamed");
        EXPECT_TRUE(gene->isVisible());
        EXPECT_NE(gene->pos(), QPoint(10, 10)) << "placed";
        // A third of the way along (clear of its label, which sits half way): the band's two
        // edges instead of the bare ring.
        EXPECT_EQ(DarkStrokesAcross(picture(), map(), 2000, -25, 25), 2);
    } else {
        // Without a stretch an entry is still added to the list, but with empty text, both ends at
        // 0 and a hidden label.
        EXPECT_EQ(gene->Start, 0);
        EXPECT_EQ(gene->End, 0);
        EXPECT_EQ(gene->Clockwise, 1);
        EXPECT_EQ(genes->Text(0), "");
        EXPECT_FALSE(gene->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selections, CreateGeneTest,
    testing::Values(CreateGeneRow{"forward", 1000, 4000, 1, GeneStretch{1000, 4000, 1}},
                    CreateGeneRow{"backward", 4000, 1000, 0, GeneStretch{1000, 4000, 0}},
                    CreateGeneRow{"noSelection", 2500, 2500, 1, std::nullopt}),
    RowName<CreateGeneRow>);

TEST_F(MouseTest, createRstPutsASiteAtTheCursorListedUnselected)
{
    // The site takes the cursor's current position; no selection is needed.
    window->Cursor.CurPos = 1234;
    window->CreateRstItem->trigger();
    TListBoxCB *sites = window->ListWindow->SitLstBox;
    ASSERT_EQ(sites->GetCount(), 1);
    EXPECT_EQ(sites->ItemIndex(), -1);
    EXPECT_EQ(sites->Text(0), "Unnamed 1234");
    PRst *site = entry<PRst>(sites, 0);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->Pos, 1234);
    EXPECT_TRUE(site->isVisible());
    // The leader starts on the ring itself, at offset 0 from it, at the site's own position.
    EXPECT_EQ(site->Leader[0], RingPoint(map(), 1234, 0));
}

// --- labels ---

TEST_F(MouseTest, aPressedGeneIsShownAndItsLabelFollowsTheMouseAndStays)
{
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWGENE);
    // The second gene's label lies over the first's: a press there is the second's.
    PGene *gene = entry<PGene>(window->ListWindow->GenLstBox, 1);
    ASSERT_NE(gene, nullptr);
    // Selects the first gene, so that the change to entry 1 must come from the press on the second
    // gene's label.
    window->ListWindow->GenLstBox->SetItemIndex(0);
    const QPoint origin = gene->pos();
    // The label is a child of the map image, so its geometry is already in the image's coordinates
    // and needs no other step to become a screen point.
    const QPoint start = window->Image1->mapToGlobal(gene->geometry().center());

    SendMouse(window->Image1, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->ListWindow->GenLstBox->ItemIndex(), 1);
    EXPECT_EQ(gene->Tag, 0);
    EXPECT_FALSE(platform::isDragging()) << "without modifier keys nothing is dragged";
    EXPECT_TRUE(window->IsMovingLabel());

    SendMouse(window->Image1, QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(window->IsMovingLabel());
    EXPECT_EQ(gene->pos(), origin + QPoint(30, 20));
    // Moving a label changes where the name stands and nothing about the stretch the gene covers.
    EXPECT_EQ(gene->Start, 7000);
    EXPECT_EQ(gene->End, 1000);

    window->LayoutMap();
    EXPECT_EQ(gene->pos(), origin + QPoint(30, 20)) << "the label keeps the place it was dropped at";
}

TEST_F(MouseTest, aGeneLabelMovedOffTheMapStopsAtItsEdge)
{
    platform::send(window->handle(), UM_NEWGENE);
    PGene *gene = entry<PGene>(window->ListWindow->GenLstBox, 0);
    const QPoint origin = gene->pos();
    const QPoint start = window->Image1->mapToGlobal(gene->geometry().center());
    const QPoint startOnMap = window->Image1->mapFromGlobal(start);

    SendMouse(window->Image1, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseMove, start + QPoint(5000, 5000), Qt::NoButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, start + QPoint(5000, 5000), Qt::LeftButton, Qt::NoButton);

    // The mouse is held to the last pixel of the image, and the label moves by that shortened way.
    // In an image 600 wide, a press at x = 200 can move it 399 pixels at most; the label itself
    // may still reach over the edge.
    const QPoint corner(window->Image1->width() - 1, window->Image1->height() - 1);
    EXPECT_EQ(gene->pos(), origin + (corner - startOnMap));
}

TEST_F(MouseTest, modifierKeysOnAGeneStoreTheirCodeAndStartADragAtOnce)
{
    platform::send(window->handle(), UM_NEWGENE);
    PGene *gene = entry<PGene>(window->ListWindow->GenLstBox, 0);
    const QPoint start = window->Image1->mapToGlobal(gene->geometry().center());
    // Shift alone counts as no modifier and starts no drag, but with Alt it takes part in code 4.
    // The code goes into the label's Tag, where it can be read once the drag has begun.
    const struct {
        Qt::KeyboardModifiers keys;
        std::int32_t code;
    } cases[] = {{Qt::ControlModifier, 1}, {Qt::AltModifier | Qt::ShiftModifier, 4}, {Qt::ShiftModifier, 0}};
    for (const auto &c : cases) {
        SendMouse(window->Image1, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, c.keys);
        EXPECT_EQ(gene->Tag, c.code);
        // Checked right after the press: no movement of the mouse is needed to start the drag.
        EXPECT_EQ(platform::dragStarted(), c.code != 0);
        EXPECT_EQ(platform::dragSource(), c.code != 0 ? gene : nullptr);
        // Ends the drag before the button goes up, so that the release is not taken for a drop and
        // the next case starts clean.
        platform::cancelDrag();
        SendMouse(window->Image1, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton, c.keys);
    }
}

TEST_F(MouseTest, aMovedSiteLabelTakesItsLeaderAlongWithoutLeavingPixelsBehind)
{
    platform::send(window->handle(), UM_NEWSITE);
    PRst *site = entry<PRst>(window->ListWindow->SitLstBox, 0);
    ASSERT_NE(site, nullptr);
    // Nothing is selected, so the entry found selected below was chosen by the press.
    window->ListWindow->SitLstBox->SetItemIndex(-1);
    const QImage withLeader = picture().copy();
    const QPoint origin = site->pos();
    const QPoint start = window->Image1->mapToGlobal(site->geometry().center());

    SendMouse(window->Image1, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->ListWindow->SitLstBox->ItemIndex(), 0);
    EXPECT_EQ(row(KindSite, 1), "0");

    SendMouse(window->Image1, QEvent::MouseMove, start + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    // Leader[2] is the end at the label and has to match the label's centre in mid-drag, not just
    // after the release.
    EXPECT_EQ(site->Leader[2], CentreOf(*site)) << "the leader follows the label while it moves";
    EXPECT_TRUE(ChangedNear(withLeader, picture(), site->Leader[2], 1)) << "and is drawn there";
    SendMouse(window->Image1, QEvent::MouseButtonRelease, start + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(site->pos(), origin + QPoint(40, 25));
    EXPECT_EQ(site->Leader[2], CentreOf(*site));
    const QImage afterMove = picture().copy();
    // A full redraw is the measure: if the old leader had not been removed, or the new one drawn
    // otherwise, the two pictures would differ.
    window->RedrawMap();
    EXPECT_EQ(afterMove, picture()) << "the picture is the map with the leader at its new place";
}

// A leader in a colour and the selection do not undo each other in any order: moving the label
// under a selection still leaves the map and the selection as they are drawn afresh.
TEST_F(MouseTest, aColouredLeaderMovedUnderASelectionLeavesNoPixelsBehind)
{
    platform::send(window->handle(), UM_NEWSITE);
    SiteRecord coloured = window->Document->Sites()[0];
    coloured.Ink = QColor(0x46, 0x82, 0xB4);
    window->Document->Set(0, coloured);
    // Set changes the record; the layout and the redraw after it bring the new colour into the
    // picture before the drag begins.
    window->LayoutMap();
    window->RedrawMap();
    window->ListWindow->SitLstBox->SetItemIndex(-1);
    // 9800 to 200 is a stretch of 400 bases around zero, where the site sits, so the selection
    // covers the root of its leader.
    window->SetSelectionFromInspector(9800, 200);
    ASSERT_TRUE(window->Cursor.SelectionShown);
    PRst *site = entry<PRst>(window->ListWindow->SitLstBox, 0);
    const QPoint start = window->Image1->mapToGlobal(site->geometry().center());

    SendMouse(window->Image1, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, start + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);

    EXPECT_TRUE(window->Cursor.SelectionShown) << "the selection stays";
    const QImage afterMove = picture().copy();
    window->RedrawMap();
    // The redraw drops the selection, so it has to be drawn again before the two pictures can be
    // compared.
    window->DrawSelection();
    EXPECT_EQ(afterMove, picture()) << "the map and the selection, drawn afresh";
}

TEST_F(MouseTest, withoutProportionalAMovedSiteLabelReturnsToItsPlace)
{
    platform::send(window->handle(), UM_NEWSITE);
    PRst *site = entry<PRst>(window->ListWindow->SitLstBox, 0);
    window->ProportionalItem->trigger();
    // Pressed, the site is picked and drawn so: the picture to come back to is the picked one's.
    window->ShowInInspector(ObjectKind::Site, site->Id);
    window->RedrawMap();
    const QImage before = picture().copy();
    const QPoint origin = site->pos();
    const QPoint start = window->Image1->mapToGlobal(site->geometry().center());

    SendMouse(window->Image1, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseMove, start + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, start + QPoint(40, 25), Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(site->pos(), origin);
    EXPECT_EQ(picture(), before);
}

// Where a person presses a box: on its caption, or on its memo under the caption.
QPoint CaptionOf(const PMcs &mcs)
{
    // 3 pixels below the top edge, which is within the caption; the point is in the map image's
    // coordinates, like the box's geometry.
    return mcs.geometry().topLeft() + QPoint(mcs.width() / 2, 3);
}
QPoint MemoOf(const PMcs &mcs)
{
    // 5 pixels above the bottom edge, inside the frame and clear of the caption.
    return mcs.geometry().topLeft() + QPoint(mcs.width() / 2, mcs.height() - 5);
}

TEST_F(MouseTest, theMcsCaptionTakesTheStretchHandleAndItsReleaseMovesTheConnector)
{
    platform::send(window->handle(), UM_NEWMCS);
    PMcs *mcs = entry<PMcs>(window->ListWindow->McsLstBox, 0);
    ASSERT_NE(mcs, nullptr);
    window->ListWindow->McsLstBox->SetItemIndex(-1);
    const QPoint caption = window->Image1->mapToGlobal(CaptionOf(*mcs));

    SendMouse(window->Image1, QEvent::MouseButtonPress, caption, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(window->GrippedBox(), mcs);
    EXPECT_TRUE(window->StretchHandle1->isVisible());
    // Were the press passed on to the map, the cursor would start tracking while the box is being
    // held.
    EXPECT_FALSE(window->Cursor.Tracking) << "the caption's press does not reach the map";
    EXPECT_EQ(window->ListWindow->McsLstBox->ItemIndex(), 0);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, caption, Qt::LeftButton, Qt::NoButton);

    const QRect box = mcs->geometry();
    // Moves the handle and widens it in one call. A box of 80 by 40 at (100, 50) becomes 100 by 40
    // at (140, 80), and its connector has to end at the new centre, (190, 100).
    window->StretchHandle1->SetBounds(window->StretchHandle1->x() + 40, window->StretchHandle1->y() + 30,
                                      window->StretchHandle1->width() + 20, window->StretchHandle1->height());
    ASSERT_EQ(mcs->geometry(), box.translated(40, 30).adjusted(0, 0, 20, 0)) << "the box follows the handle";
    // The release is what records the new place: the connector and the inspector's width row are
    // checked after it.
    window->StrMcsHndUp();
    EXPECT_EQ(mcs->geometry(), box.translated(40, 30).adjusted(0, 0, 20, 0)) << "the box stays where it was put";
    EXPECT_EQ(mcs->Connector[1], CentreOf(*mcs));
    EXPECT_EQ(row(KindMcs, 3), QString::number(mcs->width()));
    const QImage afterUp = picture().copy();
    window->RedrawMap();
    EXPECT_EQ(afterUp, picture());
}

TEST_F(MouseTest, theMemoAndThePlainMapLetTheStretchHandleGo)
{
    platform::send(window->handle(), UM_NEWMCS);
    PMcs *mcs = entry<PMcs>(window->ListWindow->McsLstBox, 0);
    window->McsCaptionPressed(*mcs);
    ASSERT_EQ(window->GrippedBox(), mcs);

    const QPoint memo = window->Image1->mapToGlobal(MemoOf(*mcs));
    SendMouse(window->Image1, QEvent::MouseButtonPress, memo, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, memo, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->GrippedBox(), nullptr);
    EXPECT_FALSE(window->StretchHandle1->isVisible());

    // Takes hold of the box again, so that the second way of letting go, a press on the plain map,
    // is tested from the same state.
    window->McsCaptionPressed(*mcs);
    press(Qt::LeftButton, at(2000));
    EXPECT_EQ(window->GrippedBox(), nullptr);
}

// A press on the memo shows its cloning site and lays an editor over the memo: what is typed there
// is the box's text in the document and on the map; Escape closes the editor and keeps the text.
TEST_F(MouseTest, aPressIntoTheMemoShowsItsCloningSiteAndTypesIntoIt)
{
    window->show();
    // Keyboard focus needs an active window; without this the editor could be open and still not
    // have it.
    QApplication::setActiveWindow(window);
    platform::send(window->handle(), UM_NEWMCS);
    platform::send(window->handle(), UM_NEWGENE);
    PMcs *mcs = entry<PMcs>(window->ListWindow->McsLstBox, 0);
    ASSERT_NE(mcs, nullptr);
    // Clears the selection and turns to the gene page, so that entry 0 on page 2 can be credited
    // to the press.
    window->ListWindow->McsLstBox->SetItemIndex(-1);
    window->ListWindow->ObjCntrl->setCurrentIndex(0);

    const QPoint memo = window->Image1->mapToGlobal(MemoOf(*mcs));
    SendMouse(window->Image1, QEvent::MouseButtonPress, memo, Qt::LeftButton, Qt::LeftButton);
    SendMouse(window->Image1, QEvent::MouseButtonRelease, memo, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(window->ListWindow->McsLstBox->ItemIndex(), 0);
    EXPECT_EQ(window->ListWindow->ObjCntrl->currentIndex(), 2);
    MemoEdit *editor = window->MemoEditor();
    ASSERT_NE(editor, nullptr);
    // Both rectangles are in the coordinates of the map image, which lets them be compared
    // directly.
    EXPECT_TRUE(mcs->geometry().contains(editor->geometry())) << "the editor lies over the box";
    EXPECT_TRUE(editor->hasFocus());

    QTest::keyClicks(editor, QStringLiteral("EcoRI"));
    // The text is in the document while the editor is still open, which is why Escape has nothing
    // to undo when it closes the editor.
    EXPECT_EQ(window->Document->Mcs()[0].Memo, QStringLiteral("EcoRI"));
    EXPECT_EQ(mcs->Memo(), QStringLiteral("EcoRI"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(window->MemoEditor(), nullptr);
    EXPECT_EQ(window->Document->Mcs()[0].Memo, QStringLiteral("EcoRI"));
}

// A double-click on a site's label lays a line edit over it: Enter renames the site as one step
// of the history; Escape leaves the name as it was.
TEST_F(MouseTest, aDoubleClickOnALabelRenamesItsObjectInPlace)
{
    window->show();
    QApplication::setActiveWindow(window);
    platform::send(window->handle(), UM_NEWSITE);
    PRst *site = entry<PRst>(window->ListWindow->SitLstBox, 0);
    ASSERT_NE(site, nullptr);
    // Closes the step that made the site; otherwise the renaming could be joined to it and the
    // count would not grow. The count is taken after this for the same reason.
    window->History->EndStep();
    const int steps = window->History->Stack().count();

    QTest::mouseDClick(window->Image1, Qt::LeftButton, Qt::NoModifier, site->geometry().center());
    QLineEdit *editor = window->NameEditor();
    ASSERT_NE(editor, nullptr);
    // The editor offers the bare name, without the position that the label's caption adds to it.
    EXPECT_EQ(editor->text(), QStringLiteral("Unnamed"));
    EXPECT_TRUE(editor->geometry().contains(site->geometry().center()));
    // The typed name replaces the old one: the result is XhoI and not both names in a row, so the
    // old text must be selected when the editor opens.
    QTest::keyClicks(editor, QStringLiteral("XhoI"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(window->NameEditor(), nullptr);
    EXPECT_EQ(window->Document->Sites()[0].Name, QStringLiteral("XhoI"));
    EXPECT_EQ(site->text(), QStringLiteral("XhoI 0"));
    EXPECT_EQ(window->History->Stack().count(), steps + 1) << "one step";

    QTest::mouseDClick(window->Image1, Qt::LeftButton, Qt::NoModifier, site->geometry().center());
    ASSERT_NE(window->NameEditor(), nullptr);
    QTest::keyClicks(window->NameEditor(), QStringLiteral("NotI"));
    QTest::keyClick(window->NameEditor(), Qt::Key_Escape);
    EXPECT_EQ(window->NameEditor(), nullptr);
    EXPECT_EQ(window->Document->Sites()[0].Name, QStringLiteral("XhoI")) << "Escape keeps the name";
    // A cancelled renaming leaves no step behind, so one undo still takes back the change to XhoI.
    EXPECT_EQ(window->History->Stack().count(), steps + 1);
}

// A memo longer and wider than its small box is typed into without scroll bars over its text.
TEST_F(MouseTest, theMemoEditorOfASmallBoxShowsNoScrollBars)
{
    window->show();
    QApplication::setActiveWindow(window);
    platform::send(window->handle(), UM_NEWMCS);
    McsRecord box = window->Document->Mcs()[0];
    // Twelve lines of eight names are too long and too wide for a new box, which would make an
    // ordinary text editor show both bars.
    box.Memo = QStringLiteral("EcoRI BanII SacI Acc65I AvaI KpnI XmaI SmaI\n").repeated(12);
    window->Document->Set(0, box);
    window->McsMemoEntered(*entry<PMcs>(window->ListWindow->McsLstBox, 0));
    MemoEdit *editor = window->MemoEditor();
    ASSERT_NE(editor, nullptr);
    // Lets the editor's pending layout run, for scroll bars appear there and not at the moment the
    // text is set.
    QApplication::processEvents();
    EXPECT_FALSE(editor->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(editor->verticalScrollBar()->isVisible());
}

TEST_F(MouseTest, lettingTheStretchHandleGoHandsTheFocusToNoMemo)
{
    window->show();
    QApplication::setActiveWindow(window);
    platform::send(window->handle(), UM_NEWMCS);
    PMcs *mcs = entry<PMcs>(window->ListWindow->McsLstBox, 0);
    window->McsCaptionPressed(*mcs);
    // Gives the handle the focus on purpose. When a widget with the focus is hidden, Qt passes it
    // on to another one, and a memo that took it would show its cloning site.
    window->StretchHandle1->setFocus();
    ASSERT_TRUE(window->StretchHandle1->hasFocus());
    window->ListWindow->McsLstBox->SetItemIndex(-1);

    press(Qt::LeftButton, at(2000));
    release(Qt::LeftButton);

    EXPECT_EQ(window->GrippedBox(), nullptr);
    EXPECT_EQ(window->MemoEditor(), nullptr);
    EXPECT_EQ(window->ListWindow->McsLstBox->ItemIndex(), -1) << "a press on the map shows no cloning site";
}

// --- drops on the map ---

// A second window with one gene, one site and one MCS, each selected in its list.
class MapDropTest : public MouseTest {
protected:
    // The base class has already made window, so this is the second window of the same form. One
    // object of each kind is enough, since a drop copies what is selected, and a new object is
    // selected.
    MapDropTest() : other(form.NewPlasmidWindow(10000))
    {
        other->InitGeometry();
        platform::send(other->handle(), UM_NEWGENE);
        platform::send(other->handle(), UM_NEWSITE);
        platform::send(other->handle(), UM_NEWMCS);
    }
    // In the order of the list pages, genes, sites and MCS, which is also the order of the added
    // counts in the drop table.
    std::array<int, 3> counts() const
    {
        return {window->ListWindow->GenLstBox->GetCount(), window->ListWindow->SitLstBox->GetCount(),
                window->ListWindow->McsLstBox->GetCount()};
    }
    // Selects a window in the inspector's object list.
    void selectInInspector(TForm2 *selected)
    {
        TMainInspector *inspector = form.Inspector();
        for (int i = 0; i < inspector->ObjLstBox->GetCount(); ++i) {
            // Selecting an entry is how the inspector is asked for its window. The loop stops at
            // the match and leaves it selected for the test that follows.
            inspector->ObjLstBox->SetItemIndex(i);
            if (inspector->SelectedObjectWindow() == selected->handle())
                return;
        }
        // FAIL leaves this function only; the calling test goes on with the last entry selected.
        FAIL() << "the window is not in the inspector's list";
    }

    TForm2 *other;
};

TEST_F(MapDropTest, theMapAcceptsWhatComesFromElsewhere)
{
    TListBoxCB *ownGenes = window->ListWindow->GenLstBox;
    TListBoxCB *otherGenes = other->ListWindow->GenLstBox;
    // Both lists carry the same tag, so the differing answers below can come just from whose list
    // it is.
    otherGenes->SetTag(103);
    ownGenes->SetTag(103);
    platform::send(window->handle(), UM_NEWGENE);
    PGene *ownGene = entry<PGene>(ownGenes, 0);
    PGene *otherGene = entry<PGene>(otherGenes, 0);
    TListBoxCB *plasmids = form.Inspector()->ObjLstBox;
    plasmids->SetTag(500);

    // Asks the question the map answers while something is held over it; nothing is dropped and no
    // object is copied.
    auto accepts = [this](QObject *source) { return window->Image1DragOver(window->Image1, source, 0, 0); };
    EXPECT_FALSE(accepts(window->Image1)) << "its own image";
    EXPECT_FALSE(accepts(ownGenes)) << "its own list";
    EXPECT_TRUE(accepts(otherGenes));
    EXPECT_FALSE(accepts(ownGene)) << "its own label";
    EXPECT_TRUE(accepts(otherGene));
    EXPECT_FALSE(accepts(window->CurPanel)) << "anything else";
    // The inspector's list is one object for both windows, so the answer has to depend on the
    // window selected in it at that moment.
    selectInInspector(window);
    EXPECT_FALSE(accepts(plasmids)) << "its own plasmid";
    selectInInspector(other);
    EXPECT_TRUE(accepts(plasmids));
}

// The target map starts empty, so added is both what the drop brings and the total afterwards.
// failure says that the tag is refused, which the window reports in its caption.
struct DropRow {
    const char *name;
    int page;  // the source list: 0 genes, 1 sites, 2 MCS
    std::int32_t tag;
    std::array<int, 3> added;
    bool failure;
};

void PrintTo(const DropRow &row, std::ostream *out) { *out << row.name; }

class DropTableTest : public MapDropTest, public testing::WithParamInterface<DropRow> {};

TEST_P(DropTableTest, theSourceTagDecidesWhatTheDropDoes)
{
    const DropRow &row = GetParam();
    TListBoxCB *source = other->ListWindow->ListOfPage(row.page);
    // The tag is set by hand in place of a real drag, so that tags no drag would leave can be
    // tried too.
    source->SetTag(row.tag);
    const QString caption = window->windowTitle();

    window->Image1DragDrop(window->Image1, source, 0, 0);
    // Copies may come with a posted message, so the counts are right only after those have run.
    platform::processPostedMessages();

    EXPECT_EQ(counts(), row.added);
    // A drop that copies objects leaves the map with unsaved changes: its caption says so.
    EXPECT_EQ(window->windowTitle(), row.failure ? QStringLiteral("FAILURE") : caption + u'*');
    EXPECT_EQ(other->ListWindow->ListOfPage(row.page)->GetCount(), 1) << "the source keeps its objects";
}

// Besides the plain copies the rows test the edges of the ranges: 100 is refused where 101 is
// taken, and 305 where 304 is. A tag of 400, 999 or 0 is refused too, even though the source list
// has an object selected.
INSTANTIATE_TEST_SUITE_P(
    Tags, DropTableTest,
    testing::Values(DropRow{"genes", 0, 103, {1, 0, 0}, false}, DropRow{"genesWithCtrl", 0, 101, {1, 0, 0}, false},
                    DropRow{"sites", 1, 203, {0, 1, 0}, false}, DropRow{"mcs", 2, 304, {0, 0, 1}, false},
                    DropRow{"bareGeneBase", 0, 100, {0, 0, 0}, true},
                    DropRow{"pastTheMcsKinds", 2, 305, {0, 0, 0}, true},
                    DropRow{"inspectorBase", 0, 400, {0, 0, 0}, true},
                    DropRow{"unknown", 1, 999, {0, 0, 0}, true}, DropRow{"zero", 0, 0, {0, 0, 0}, true}),
    RowName<DropRow>);

TEST_F(MapDropTest, aPlasmidFromTheInspectorCopiesAllItsObjectsHere)
{
    selectInInspector(other);
    form.Inspector()->ObjLstBox->SetTag(502);
    const QString caption = window->windowTitle();

    window->Image1DragDrop(window->Image1, form.Inspector()->ObjLstBox, 0, 0);
    // The drop itself copies nothing yet; it posts a message and returns. The next line runs it,
    // and one object of each kind arrives.
    EXPECT_EQ(counts(), (std::array<int, 3>{0, 0, 0})) << "the copies come with the posted message";
    platform::processPostedMessages();

    EXPECT_EQ(counts(), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(window->windowTitle(), caption + u'*');
}

TEST_F(MapDropTest, aGeneLabelFromAnotherMapIsCopiedAndPlacedHere)
{
    PGene *source = entry<PGene>(other->ListWindow->GenLstBox, 0);
    const QPoint sourcePlace = source->pos();
    const QString caption = window->windowTitle();

    // A dropped label is copied within this call, with no posted message to run. The point (5, 5)
    // does not become the label's place.
    window->Image1DragDrop(window->Image1, source, 5, 5);

    ASSERT_EQ(counts(), (std::array<int, 3>{1, 0, 0}));
    PGene *copy = entry<PGene>(window->ListWindow->GenLstBox, 0);
    EXPECT_EQ(copy->Start, source->Start);
    EXPECT_EQ(copy->End, source->End);
    EXPECT_EQ(copy->Clockwise, source->Clockwise);
    EXPECT_EQ(copy->pos(), sourcePlace) << "both maps have the same size, so the automatic place is the same";
    EXPECT_EQ(window->windowTitle(), caption + u'*');
    EXPECT_EQ(other->ListWindow->GenLstBox->GetCount(), 1);
    EXPECT_EQ(source->pos(), sourcePlace);

    window->Image1DragDrop(window->Image1, copy, 5, 5);
    EXPECT_EQ(counts(), (std::array<int, 3>{1, 0, 0})) << "a label of this map is not copied onto it";
}

// What no label shows travels with a copy too: the feature a gene came from (which a GenBank
// export writes as its key) and the keys of a file this program does not know.
TEST_F(MapDropTest, aCopyKeepsTheFeatureKeyAndTheUnknownKeysOfItsRecord)
{
    GeneRecord gene = other->Document->Genes().at(0);
    gene.FeatureKey = QStringLiteral("CDS");
    gene.Unknown.insert(QStringLiteral("laterVersion"), 7);
    other->Document->Set(0, gene);
    SiteRecord site = other->Document->Sites().at(0);
    site.Unknown.insert(QStringLiteral("laterVersion"), 8);
    other->Document->Set(0, site);
    McsRecord mcs = other->Document->Mcs().at(0);
    mcs.Unknown.insert(QStringLiteral("laterVersion"), 9);
    other->Document->Set(0, mcs);

    // by a drag of each label, and from the other map's lists
    for (QObject *label : {static_cast<QObject *>(entry<PGene>(other->ListWindow->GenLstBox, 0)),
                           static_cast<QObject *>(entry<PRst>(other->ListWindow->SitLstBox, 0)),
                           static_cast<QObject *>(entry<PMcs>(other->ListWindow->McsLstBox, 0))})
        window->Image1DragDrop(window->Image1, label, 5, 5);
    window->CopyIn(TForm2::DraggedLabel(*entry<PGene>(other->ListWindow->GenLstBox, 0)).Objects.at(0),
                   *entry<PGene>(other->ListWindow->GenLstBox, 0));
    ASSERT_EQ(counts(), (std::array<int, 3>{2, 1, 1}));
    for (const GeneRecord &copy : window->Document->Genes()) {
        EXPECT_EQ(copy.FeatureKey, QStringLiteral("CDS"));
        EXPECT_EQ(copy.Unknown.value(QStringLiteral("laterVersion")).toInt(), 7);
    }
    EXPECT_EQ(window->Document->Sites().at(0).Unknown.value(QStringLiteral("laterVersion")).toInt(), 8);
    EXPECT_EQ(window->Document->Mcs().at(0).Unknown.value(QStringLiteral("laterVersion")).toInt(), 9);
}

} // namespace
