// The object list box: entries and what they carry, deleting, selection, Tag, and its mouse events.
#include "widgets/Listboxcb.h"

#include "platform/DragDrop.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three entries: two carry objects, the last a window handle.
class ListBoxFixture {
protected:
    // The order of adding fixes the indexes the tests use: 0 is lacZ, 1 is bla and 2 is the entry
    // with a number. The list gets bare pointers, while the fixture's unique_ptrs keep the
    // ownership.
    ListBoxFixture()
    {
        list.AddCBObject(QStringLiteral("lacZ"), first.get());
        list.AddCBObject(QStringLiteral("bla"), second.get());
        list.AddCBData(QStringLiteral("Plasmid 1"), 0xBEEF);
    }

    // Declared before the list, so the objects are destroyed after it and are still alive while
    // the list is torn down.
    std::unique_ptr<QObject> first = std::make_unique<QObject>();
    std::unique_ptr<QObject> second = std::make_unique<QObject>();
    TListBoxCB list;
};

// The shared fixture does not derive from testing::Test itself. TestWithParam already brings that
// base, and the parameterised class below would otherwise have it twice.
class ListBoxTest : public ListBoxFixture, public testing::Test {};

TEST_F(ListBoxTest, entriesCarryTheirObjectOrNumber)
{
    EXPECT_EQ(list.GetCount(), 3);
    // Add returns the new entry's index, which is the count before it was added: 3 after the
    // entries 0 to 2.
    EXPECT_EQ(list.Add(QStringLiteral("plain")), 3);
    EXPECT_EQ(list.GetObject(0), first.get());
    EXPECT_EQ(list.GetObject(1), second.get());
    EXPECT_EQ(list.GetData(2), 0xBEEFu);
    EXPECT_EQ(list.GetObject(3), nullptr);
    EXPECT_EQ(list.GetObject(4), nullptr) << "an index past the end names nothing";
    EXPECT_EQ(list.GetData(-1), 0u);

    // The entry stays in the list with its object destroyed, so GetObject must notice the
    // destruction and not return the stale pointer.
    second.reset();
    EXPECT_EQ(list.GetObject(1), nullptr) << "an object that is gone is not handed out";
}

TEST_F(ListBoxTest, deleteRemovesTheEntryButNotItsObject)
{
    // A QPointer turns null when its object is destroyed, so it shows whether removing the entry
    // also deleted the object.
    QPointer<QObject> guard(first.get());
    list.Delete(0);

    EXPECT_EQ(list.GetCount(), 2);
    // The later entries move up by one: the object that was at index 1 is now found at 0.
    EXPECT_EQ(list.GetObject(0), second.get());
    EXPECT_TRUE(guard);

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(guard);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0) << "clearing an empty list does nothing";
}

// An index outside the fixture's entries 0 to 2, with the name its test is shown under.
struct DeleteCase {
    const char *name;
    int index;
};

class ListBoxDeleteOutsideTest : public ListBoxFixture, public testing::TestWithParam<DeleteCase> {};

TEST_P(ListBoxDeleteOutsideTest, changesNothing)
{
    // A middle entry is selected first, so that a Delete which dropped or shifted the selection
    // would show as well as one which removed an entry.
    list.SetItemIndex(1);
    list.Delete(GetParam().index);

    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetObject(0), first.get());
    EXPECT_EQ(list.GetData(2), 0xBEEFu);
    EXPECT_EQ(list.ItemIndex(), 1);
}

// With three entries, 3 is the first index past the end. The function at the end names each test
// after its case; such names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Indexes, ListBoxDeleteOutsideTest,
                         testing::Values(DeleteCase{"atTheCount", 3}, DeleteCase{"pastTheCount", 40},
                                         DeleteCase{"negative", -1}),
                         [](const testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

TEST_F(ListBoxTest, selectionFollowsTheItemIndex)
{
    // -1 stands for no selection, and adding entries selects none of them.
    EXPECT_EQ(list.ItemIndex(), -1);

    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(0));
    EXPECT_FALSE(list.Selected(7));

    list.SetItemIndex(2);
    EXPECT_FALSE(list.Selected(1)) << "one entry at a time";

    // An index past the end clears the selection; it neither keeps entry 2 nor stops at the last
    // entry.
    list.SetItemIndex(9);
    EXPECT_EQ(list.ItemIndex(), -1);
    // Selecting an entry first gives the -1 below something to clear.
    list.SetItemIndex(0);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_FALSE(list.Selected(0));

    list.SetSelected(2, true);
    EXPECT_EQ(list.ItemIndex(), 2);
}

TEST_F(ListBoxTest, replacingTheTextKeepsTheObject)
{
    list.SetText(0, QStringLiteral("lacZ alpha"));
    // No entry has index 5: the call must be ignored, and the count of 3 below shows that it adds
    // no entry either.
    list.SetText(5, QStringLiteral("nowhere"));

    EXPECT_EQ(list.Text(0), QStringLiteral("lacZ alpha"));
    EXPECT_EQ(list.GetObject(0), first.get());
    EXPECT_EQ(list.GetCount(), 3);
}

TEST_F(ListBoxTest, targetsSeeTheClassNameAndTheTag)
{
    list.SetTag(103);
    EXPECT_STREQ(list.metaObject()->className(), "TListBoxCB");
    // The drag code's reading of the tag must agree with the list's own, whether the tag is set by
    // the method or by the property's name.
    EXPECT_EQ(platform::dragTag(&list), 103);
    list.setProperty("Tag", 204);
    EXPECT_EQ(list.Tag(), 204);
}

// The list shown, with the click and mouse-down events written to a log.
class ListBoxMouseTest : public ListBoxTest {
protected:
    // One callback as it was seen. The item index is read while the callback runs, so it shows
    // whether the selection had already changed by then. A click brings no button or modifiers and
    // leaves their defaults.
    struct Event {
        std::string name;
        int itemIndex;
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers shift = Qt::NoModifier;
    };

    // The handlers are set after the fixture has added its entries, so the log starts empty. The
    // list is given a size and shown so that its rows have places for the mouse to hit.
    void SetUp() override
    {
        list.resize(150, 200);
        list.show();
        list.SetOnClick([this](TListBoxCB *sender) { log.push_back({"click", sender->ItemIndex()}); });
        list.SetOnMouseDown([this](TListBoxCB *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                   const QPoint &) { log.push_back({"down", sender->ItemIndex(), button, shift}); });
    }

    // The rectangle is in the viewport's coordinates, which is why the tests send their mouse
    // events to list.viewport() and not to the list.
    QPoint centreOf(int index) const { return list.visualItemRect(list.item(index)).center(); }

    std::vector<Event> log;
};

TEST_F(ListBoxMouseTest, aLeftPressSelectsThenClicksThenReportsTheMouseDown)
{
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(1));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(1));

    // An ASSERT ends the test here if events are lacking, before log[0] and log[1] would read past
    // the end. Both events already name entry 1, so the selection came before either callback.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].name, "click");
    EXPECT_EQ(log[0].itemIndex, 1);
    EXPECT_EQ(log[1].name, "down");
    EXPECT_EQ(log[1].itemIndex, 1);
    EXPECT_EQ(log[1].button, Qt::LeftButton);
    EXPECT_EQ(log[1].shift, Qt::ControlModifier);
}

TEST_F(ListBoxMouseTest, aRightPressLeavesTheSelectionAndDoesNotClick)
{
    list.SetItemIndex(0);

    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, centreOf(2));

    // The single entry is the mouse-down: a right press reports itself but sends no click, and the
    // selection stays at 0 though the mouse was over entry 2.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "down");
    EXPECT_EQ(log[0].button, Qt::RightButton);
    EXPECT_EQ(list.ItemIndex(), 0);
}

TEST_F(ListBoxMouseTest, keysClickButTheProgramSettingTheSelectionDoesNot)
{
    list.SetItemIndex(0);
    EXPECT_TRUE(log.empty());

    // Keys go to the list itself, not to its viewport. Down moves the selection from 0 to 1, and
    // that change by the user does send a click.
    QTest::keyClick(&list, Qt::Key_Down);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].name, "click");
    EXPECT_EQ(log[0].itemIndex, 1);
}

TEST_F(ListBoxMouseTest, aClickThatBeginsADragLeavesNoDragBehindWhenTheMouseStaysPut)
{
    // This handler begins a drag from inside the press, before the list has seen the release. The
    // release at the same point must end the drag and still reach the list, which emits
    // itemClicked only then.
    list.SetOnMouseDown([](TListBoxCB *sender, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
        sender->BeginDrag(false);
    });
    QSignalSpy clicked(&list, &QListWidget::itemClicked);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(2));

    EXPECT_FALSE(platform::isDragging());
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(clicked.size(), 1) << "the list's own release handling still ran";
}

} // namespace
