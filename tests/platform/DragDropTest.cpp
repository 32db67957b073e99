// The in-process drag and drop: threshold, targets found under the mouse, accept and refuse, drop, cancel.
#include "platform/DragDrop.h"

#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the drag and drop of the platform layer with two real list windows, through synthetic
// mouse events or by calling BeginDrag, moveDrag and finishDrag directly. The lists' handlers
// decide the outcome: drag-over accepts a different list, and drag-drop appends a Drop record that
// the tests inspect afterwards. The drag itself is state behind free functions in the platform
// namespace, shared by all tests in the process, so the fixture cancels it after each one. A drag
// must begin before it can move or finish, and a drop is recorded only where the target accepts.
struct Drop {
    TListBoxCB *sender;
    QObject *source;
    std::int32_t tag;
    QPoint pos;
    int sourceIndex;
};

// A window at a place of the screen holding one list.
struct ListWindow {
    explicit ListWindow(const QRect &geometry)
    {
        // Without margins the list fills the window, so a point inside the window is also a point
        // on the list. The list is a child of the window and is deleted with it.
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        list = new TListBoxCB(&window);
        layout->addWidget(list);
        window.setGeometry(geometry);
        window.show();
    }
    QWidget window;
    TListBoxCB *list = nullptr;
};

// The mouse as the platform delivers it while a button is held: to the widget pressed on.
void mouse(QWidget *receiver, QEvent::Type type, const QPoint &global, Qt::MouseButtons held = Qt::LeftButton)
{
    // The local position may lie far outside the receiver: during a drag the widget pressed on
    // keeps getting the events while the global position is already over another window.
    QMouseEvent event(type, QPointF(receiver->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

Qt::CursorShape cursorShown()
{
    // No override cursor reads as the arrow, so tests that need to know the override was removed
    // compare the pointer with null instead.
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Two list windows side by side with a gap between them; the right one takes lists of others.
class DragDropTest : public testing::Test {
protected:
    void SetUp() override
    {
        source = std::make_unique<ListWindow>(QRect(20, 20, 200, 200));
        target = std::make_unique<ListWindow>(QRect(320, 20, 200, 200));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&source->window));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target->window));
        source->list->Add(QStringLiteral("lacZ"));
        source->list->Add(QStringLiteral("bla"));
        // Both lists get the same handlers, the source included, so dragging a list over itself
        // reaches a handler that says no rather than a list without one.
        for (ListWindow *window : {source.get(), target.get()}) {
            window->list->SetTag(100);
            window->list->SetOnDragOver([](TListBoxCB *sender, QObject *from, const QPoint &) {
                return from != sender && qstrcmp(from->metaObject()->className(), "TListBoxCB") == 0;
            });
            window->list->SetOnDragDrop([this](TListBoxCB *sender, QObject *from, const QPoint &pos) {
                // The tag and the source's selected index are read at the moment of the drop,
                // which shows whether either changed while the drag was under way.
                drops.push_back({sender, from, platform::dragTag(from), pos, source->list->ItemIndex()});
            });
        }
        // The tag changes from 100 to 103 in the press itself, so a drop carrying 103 proves the
        // tag was not captured earlier. Passing false leaves the drag waiting for the mouse to
        // move.
        source->list->SetOnMouseDown([](TListBoxCB *sender, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
            sender->SetTag(103);
            sender->BeginDrag(false);
        });
    }

    // A failed ASSERT leaves a test in the middle of a drag; cancelling here keeps that drag and
    // its cursor out of the next test.
    void TearDown() override { platform::cancelDrag(); }

    QPoint globalOfEntry(int index) const
    {
        // Item rectangles are in viewport coordinates, so the mapping has to go through the
        // viewport and not the list.
        TListBoxCB *list = source->list;
        return list->viewport()->mapToGlobal(list->visualItemRect(list->item(index)).center());
    }
    QPoint targetCentre() const { return target->list->mapToGlobal(target->list->rect().center()); }

    std::unique_ptr<ListWindow> source;
    std::unique_ptr<ListWindow> target;
    std::vector<Drop> drops;
    const QPoint gap{270, 100}; // between the two windows
};

TEST_F(DragDropTest, aListDraggedOntoAnotherDeliversItselfAndItsTag)
{
    QWidget *pressed = source->list->viewport();
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(globalOfEntry(1)));
    ASSERT_TRUE(platform::isDragging());
    EXPECT_FALSE(platform::dragStarted()) << "not before the mouse moves";

    mouse(pressed, QEvent::MouseMove, targetCentre());
    EXPECT_TRUE(platform::dragStarted());
    EXPECT_TRUE(platform::dragAccepted());
    EXPECT_EQ(cursorShown(), Qt::DragMoveCursor);

    // Entry 0 lies in the source list but is not the entry pressed on. With the button held, a
    // list would normally move its selection there, which the sourceIndex check below would
    // notice.
    mouse(pressed, QEvent::MouseMove, globalOfEntry(0));
    EXPECT_FALSE(platform::dragAccepted()) << "a list refuses itself";
    EXPECT_EQ(cursorShown(), Qt::ForbiddenCursor);

    mouse(pressed, QEvent::MouseMove, targetCentre());
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(targetCentre()));

    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].sender, target->list);
    EXPECT_EQ(drops[0].source, source->list);
    EXPECT_EQ(drops[0].tag, 103);
    // The position arrives in the coordinates of the target list, not of the screen or the source.
    EXPECT_EQ(drops[0].pos, target->list->mapFromGlobal(targetCentre()));
    EXPECT_EQ(drops[0].sourceIndex, 1) << "the selection did not follow the mouse during the drag";
    EXPECT_FALSE(platform::isDragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// One row of the threshold table: the offset of a single mouse move and whether it must start the
// drag.
struct ThresholdCase {
    const char *name;
    int dx;
    int dy;
    bool starts;
};

class DragThresholdTest : public DragDropTest, public testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, startsOnlyOnceTheMouseHasMovedFarEnough)
{
    const ThresholdCase &row = GetParam();
    const int distance = QApplication::startDragDistance();
    const QPoint start = globalOfEntry(0);
    // With a drag distance of 10, the row (2, -1) moves by 5 and -2, together 7, which is too
    // short; the row (-2, 2) moves by -5 and 5, together 10, which is just enough.
    const QPoint moved = start + QPoint(row.dx * distance / 4, row.dy * distance / 4);
    QWidget *pressed = source->list->viewport();

    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(start));
    mouse(pressed, QEvent::MouseMove, moved);

    EXPECT_EQ(platform::dragStarted(), row.starts);
    EXPECT_EQ(QApplication::overrideCursor() != nullptr, row.starts);
    // The release is never over the other list, so even the rows that start a drag must end it
    // without a drop.
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(moved));
    EXPECT_FALSE(platform::isDragging());
    EXPECT_TRUE(drops.empty());
}

// Offsets in quarters of the drag distance; the distance is the sum of both directions.
INSTANTIATE_TEST_SUITE_P(Offsets, DragThresholdTest,
                         testing::Values(ThresholdCase{"notMoved", 0, 0, false},
                                         ThresholdCase{"threeQuartersAcross", 3, 0, false},
                                         ThresholdCase{"threeQuartersDiagonally", 2, -1, false},
                                         ThresholdCase{"fullDistanceAcross", 4, 0, true},
                                         ThresholdCase{"fullDistanceUp", 0, -4, true},
                                         ThresholdCase{"fullDistanceDiagonally", -2, 2, true}),
                         [](const testing::TestParamInfo<ThresholdCase> &info) { return std::string(info.param.name); });

TEST_F(DragDropTest, escapeCancelsAndTheReleaseDropsNothing)
{
    platform::BeginDrag(source->list, true, globalOfEntry(0));
    platform::moveDrag(targetCentre());
    ASSERT_TRUE(platform::dragAccepted());

    // The key goes to the target list, not to the source, so the drag has to notice Escape
    // whichever of the two receives it.
    QTest::keyClick(target->list, Qt::Key_Escape);

    EXPECT_FALSE(platform::isDragging());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // With the drag already cancelled, finishing it over a target that had accepted reports false
    // and calls no drop handler.
    EXPECT_FALSE(platform::finishDrag(targetCentre()));
    EXPECT_TRUE(drops.empty());
}

TEST_F(DragDropTest, aReleaseOverNothingOrARefusingTargetCancels)
{
    platform::BeginDrag(source->list, true, globalOfEntry(0));
    platform::moveDrag(targetCentre());
    // The last move was accepted, but what counts is the place of the release, so the earlier
    // acceptance must not carry over.
    EXPECT_FALSE(platform::finishDrag(gap));
    EXPECT_FALSE(platform::isDragging());

    target->list->SetOnDragOver([](TListBoxCB *, QObject *, const QPoint &) { return false; });
    platform::BeginDrag(source->list, true, globalOfEntry(0));
    // No move comes before this release, so finishDrag has to ask the target itself.
    EXPECT_FALSE(platform::finishDrag(targetCentre()));

    target->list->SetOnDragOver({});
    platform::BeginDrag(source->list, true, globalOfEntry(0));
    EXPECT_FALSE(platform::finishDrag(targetCentre())) << "without a drag-over handler a target refuses";

    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DragDropTest, widgetsThatGoAwayDuringADragEndNothingBadly)
{
    // Taken now because targetCentre reads through target, which is reset below.
    const QPoint overTarget = targetCentre();
    platform::BeginDrag(source->list, true, globalOfEntry(0));
    platform::moveDrag(overTarget);
    // Destroys the list that currently accepts the drag. The next move must look for a target
    // afresh instead of asking the old one; the drag goes on, since its source still exists.
    target.reset();
    platform::moveDrag(overTarget + QPoint(1, 1));
    EXPECT_FALSE(platform::dragAccepted());
    EXPECT_TRUE(platform::isDragging());

    // A drag cannot outlive its source: after the next move it has ended and its cursor is gone.
    // TearDown then cancels with neither window left.
    source.reset();
    platform::moveDrag(gap);
    EXPECT_FALSE(platform::isDragging()) << "the source is gone";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(drops.empty());
}

} // namespace
