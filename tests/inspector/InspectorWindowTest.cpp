// The inspector window: its menu rules, the Objects list, collapsing, drags of plasmids and the two panes.
#include "inspector/MInspector.h"

#include "app/MainForm.h"
#include "app/SchemaTables.h"
#include "inspector/MessageNumbers.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "inspector/PPanel.h"
#include "map/Unit2.h"
#include "platform/DragDrop.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace {


// Runs against a whole main form, so plasmid windows made through the form register themselves in
// the inspector under test.
class InspectorWindowTest : public testing::Test {
protected:
    // Later checks read visibility, focus and mouse positions, which need a window that is on the
    // screen. An ASSERT would not compile here, because it returns from its function and a
    // constructor cannot return a value.
    InspectorWindowTest() { EXPECT_TRUE(QTest::qWaitForWindowExposed(&inspector())); }
    void TearDown() override
    {
        // The drag is held by the platform layer and not by the form, so a press left open would
        // carry over into the next test. The queue is emptied while the form still exists, since
        // TearDown runs before the fixture's members are destroyed.
        platform::cancelDrag();
        platform::processPostedMessages();
    }

    TMainInspector &inspector() { return *form.Inspector(); }
    // The search goes down the form's tree of Qt children, which finds a window made by a menu
    // command that hands back no pointer.
    QList<TForm2 *> windows() { return form.findChildren<TForm2 *>(); }

    // The enabled state of "&New", "&Delete", "D&uplicate".
    std::vector<bool> menuEnabled()
    {
        std::vector<bool> enabled;
        for (QAction *item : inspector().InspMnu->actions())
            enabled.push_back(item->isEnabled());
        return enabled;
    }

    // The system-menu commands greyed at the moment.
    std::vector<platform::SystemCommand> greyed()
    {
        std::vector<platform::SystemCommand> off;
        // The order of this list is the order of the result. Comparing the result with a
        // one-element vector therefore fails both when nothing is greyed and when a second command
        // is.
        for (platform::SystemCommand command : {platform::SC_MINIMIZE, platform::SC_MAXIMIZE, platform::SC_RESTORE})
            if (!inspector().SystemMenu->IsEnabled(command))
                off.push_back(command);
        return off;
    }

    TForm1 form;
};

// --- objects and the menu ------------------------------------------------------------------------

TEST_F(InspectorWindowTest, theMenuNeedsAnObjectForDeleteAndDuplicateFromFirstToLastWindow)
{
    EXPECT_EQ(menuEnabled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(inspector().SelectedObject, -1);
    EXPECT_EQ(inspector().Current->ActiveKind, -1) << "no page is shown before the first plasmid";
    EXPECT_FALSE(inspector().ObjCmbBox->isEnabled()) << "one category only";
    EXPECT_TRUE(inspector().DatCmbBox->isEnabled());

    // The command travels on as a message, so the queue is run before the new window is looked
    // for.
    inspector().InspMnu->actions()[0]->trigger();
    platform::processPostedMessages();
    ASSERT_EQ(windows().size(), 1) << "New with no object reaches the main window";
    EXPECT_EQ(menuEnabled(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(inspector().SelectedObject, 0);
    EXPECT_EQ(inspector().ObjLstBox->ItemIndex(), 0);
    EXPECT_EQ(inspector().Current->ActiveKind, 0) << "the Plasmid page is shown";
    EXPECT_EQ(inspector().DatCmbBox->currentText(), "Plasmid");

    // The queue is not run after this close: the entry, the selection and the menu must be up to
    // date by the time close() returns.
    windows()[0]->close();
    EXPECT_EQ(inspector().SelectedObject, -1);
    EXPECT_EQ(inspector().ObjLstBox->GetCount(), 0);
    EXPECT_EQ(menuEnabled(), (std::vector<bool>{true, false, false}));
}

TEST_F(InspectorWindowTest, closingTheSelectedWindowSelectsAndActivatesTheFirstRemaining)
{
    // Three windows tell "first remaining" from "nearest neighbour": after index 2 closes, the
    // selection must go to 0 and not to 1.
    TForm2 *first = form.NewPlasmidWindow(10000);
    form.NewPlasmidWindow(10000);
    TForm2 *third = form.NewPlasmidWindow(10000);
    platform::processPostedMessages();
    ASSERT_EQ(inspector().SelectedObjectWindow(), third->handle());

    third->close();
    EXPECT_EQ(inspector().SelectedObject, 0);
    EXPECT_EQ(inspector().SelectedObjectWindow(), first->handle());
    // Activation is up to the window system and may come later, so it is waited for, unlike the
    // selection checked above.
    EXPECT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(menuEnabled(), (std::vector<bool>{true, true, true}));
}

TEST_F(InspectorWindowTest, clickingAnEntryActivatesItsWindowWhoseNoticeFindsItChosen)
{
    // The second window is the selected one once its messages have run, so the click on entry 0
    // has a real change to make.
    TForm2 *first = form.NewPlasmidWindow(10000);
    form.NewPlasmidWindow(10000);
    platform::processPostedMessages();
    TListBoxCB *objects = inspector().ObjLstBox;
    // visualItemRect gives viewport coordinates, so an entry scrolled out of view would be missed
    // by the click.
    objects->scrollToItem(objects->item(0));

    QTest::mouseClick(objects->viewport(), Qt::LeftButton, {}, objects->visualItemRect(objects->item(0)).center());
    // A left press on this list also begins a drag. It is dropped here so that just the selection
    // made by the click is left.
    platform::cancelDrag();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    // Runs the notice that the activated window posts. The selection must still be entry 0
    // afterwards.
    platform::processPostedMessages();

    EXPECT_EQ(inspector().SelectedObject, 0);
    EXPECT_EQ(objects->ItemIndex(), 0);
    EXPECT_EQ(inspector().SelectedObjectWindow(), first->handle());
}

// A window that records the messages it receives.
class Recorder : public platform::MessageTarget {
public:
    // The fields are copied out because the message is passed by reference and belongs to the
    // sender.
    void windowMessage(platform::Message &message) override { received.push_back({message.msg, message.wParam, message.lParam}); }

    struct Received {
        std::uint32_t msg;
        platform::WParam wParam;
        platform::LParam lParam;
        // Lets whole vectors be compared, so the number and order of the messages are checked
        // along with their contents.
        bool operator==(const Received &) const = default;
    };
    std::vector<Received> received;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a readable triple when a
// comparison fails.
void PrintTo(const Recorder::Received &r, std::ostream *out) { *out << '{' << r.msg << ", " << r.wParam << ", " << r.lParam << '}'; }

TEST(InspectorRelayTest, appliesFontRequestsAndCommandsGoToTheCurrentObjectOrElseTheOwner)
{
    // Both recorders are declared before the inspector. Locals are destroyed in reverse order, so
    // the handles it holds stay valid for as long as it lives.
    Recorder owner;
    Recorder object;
    TMainInspector inspector;
    PObject description;
    description.OwnerWindow = owner.handle();
    description.Caption = "Things";
    // The counts say how many entries of the arrays are filled: two kind names here and one menu
    // caption below.
    description.KindCount = 2;
    description.KindNames[0] = "Thing";
    description.KindNames[1] = "Part";
    description.MenuCount = 1;
    description.MenuCaptions[0] = "&New";
    inspector.RegisterCategory(description);

    // No object is registered yet, so the request falls to the owner, with both parameters passed
    // on unchanged.
    platform::post(inspector.handle(), UM_APPLY, 3, 1);
    // This number is not relayed: the owner's expected list holds UM_APPLY and the menu command
    // and nothing between them.
    platform::post(inspector.handle(), 1137, 3, 1);
    inspector.InspMnu->actions()[0]->trigger();
    platform::processPostedMessages();
    EXPECT_EQ(owner.received, (std::vector<Recorder::Received>{{UM_APPLY, 3, 1}, {UM_MENUCOMMAND, 0, 0}}));

    // The object becomes the current one in category 0, and from here on requests and commands go
    // to it.
    inspector.RegisterObject(0, PPlugin{object.handle(), "thing"});
    // Emptied so that the last check proves the owner gets no second copy of what the object
    // receives.
    owner.received.clear();
    platform::post(inspector.handle(), UM_EDITFONT, 2, 1);
    inspector.InspMnu->actions()[0]->trigger();
    platform::processPostedMessages();
    EXPECT_EQ(object.received, (std::vector<Recorder::Received>{{UM_EDITFONT, 2, 1}, {UM_MENUCOMMAND, 0, 0}}));
    EXPECT_TRUE(owner.received.empty());
}

// --- drags of plasmids ---------------------------------------------------------------------------

struct DragCase {
    const char *name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // The tag is 500 plus the drag kind of the modifiers. Ctrl with Shift is kind 3 and gives 503,
    // while Shift alone is kind 0 and leaves 500.
    std::int32_t tag;
    bool drags;
};

void PrintTo(const DragCase &row, std::ostream *out) { *out << row.name; }

class ObjectsDragTest : public InspectorWindowTest, public testing::WithParamInterface<DragCase> {};

TEST_P(ObjectsDragTest, aPressMarksTheTagWithTheModifiersAndOnlyTheLeftButtonDrags)
{
    const DragCase &row = GetParam();
    form.NewPlasmidWindow(10000);
    TListBoxCB *objects = inspector().ObjLstBox;
    const QPoint onEntry = objects->visualItemRect(objects->item(0)).center();

    // Pressed without a release, so the state can be looked at while the button is still down.
    QTest::mousePress(objects->viewport(), row.button, row.modifiers, onEntry);

    // The right button marks the tag as well, although it begins no drag.
    EXPECT_EQ(objects->Tag(), row.tag);
    EXPECT_EQ(platform::dragTag(objects), row.tag);
    EXPECT_EQ(platform::isDragging(), row.drags);
    if (row.drags) {
        EXPECT_EQ(platform::dragSource(), objects);
        EXPECT_FALSE(platform::dragStarted()) << "the drag waits for the threshold";
        // Forty pixels is beyond the threshold, so the waiting drag now counts as started.
        platform::moveDrag(QCursor::pos() + QPoint(40, 0));
        EXPECT_TRUE(platform::dragStarted());
    }
    QTest::mouseRelease(objects->viewport(), row.button, row.modifiers, onEntry);
}

// The lambda turns the row's name into part of the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modifiers, ObjectsDragTest,
    testing::Values(DragCase{"leftAlone", Qt::LeftButton, Qt::NoModifier, 500, true},
                    DragCase{"leftWithCtrl", Qt::LeftButton, Qt::ControlModifier, 501, true},
                    DragCase{"leftWithShiftAlone", Qt::LeftButton, Qt::ShiftModifier, 500, true},
                    DragCase{"leftWithCtrlShift", Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, 503, true},
                    DragCase{"leftWithAltShift", Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, 504, true},
                    DragCase{"rightButton", Qt::RightButton, Qt::NoModifier, 500, false},
                    DragCase{"rightButtonWithCtrl", Qt::RightButton, Qt::ControlModifier, 501, false}),
    [](const testing::TestParamInfo<DragCase> &info) { return std::string(info.param.name); });

// --- collapse, expand, restore -------------------------------------------------------------------

struct SizeCase {
    const char *name;
    // Must hold at least one command, because the test takes the last one as the command expected
    // to be greyed.
    std::vector<platform::SystemCommand> commands;
    QSize size;
    bool collapsed;
};

void PrintTo(const SizeCase &row, std::ostream *out) { *out << row.name; }

class CollapseTest : public InspectorWindowTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(CollapseTest, eachCommandGivesItsSizeAndGreysExactlyItself)
{
    const SizeCase &row = GetParam();
    // This size lies within the window's limits and differs from the collapsed and the maximized
    // size, so a restore to it cannot be mistaken for either.
    inspector().resize(250, 300);
    ASSERT_EQ(inspector().size(), QSize(250, 300));

    for (platform::SystemCommand command : row.commands)
        inspector().SysCommand(command);

    EXPECT_EQ(inspector().size(), row.size);
    EXPECT_EQ(inspector().Collapsed != 0, row.collapsed);
    EXPECT_EQ(inspector().DatCntrl->isVisible(), !row.collapsed);
    EXPECT_EQ(greyed(), std::vector<platform::SystemCommand>{row.commands.back()});
}

constexpr auto Min = platform::SC_MINIMIZE;
constexpr auto Max = platform::SC_MAXIMIZE;
constexpr auto Res = platform::SC_RESTORE;

// The three-step rows guard the remembered size. With Max, Min, Res the window goes from 250x300
// to 300x400 to 100x1 and back to 250x300. Neither the maximized nor the collapsed size may be
// stored as the one to return to.
INSTANTIATE_TEST_SUITE_P(
    Commands, CollapseTest,
    testing::Values(SizeCase{"collapseKeepsTheCaptionAndOnePixelAtWidth100", {Min}, QSize(100, 1), true},
                    SizeCase{"restoreReturnsToTheSizeBeforeCollapsing", {Min, Res}, QSize(250, 300), false},
                    SizeCase{"maximizeFromCollapsedGoesTo300x400", {Min, Max}, QSize(300, 400), false},
                    SizeCase{"restoreAfterMaximize", {Max, Res}, QSize(250, 300), false},
                    SizeCase{"collapsingTheMaximizedKeepsTheNormalSize", {Max, Min, Res}, QSize(250, 300), false},
                    SizeCase{"restoreAfterMaximizeFromCollapsed", {Min, Max, Res}, QSize(250, 300), false}),
    [](const testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

TEST_F(InspectorWindowTest, theSizeIsLimitedAndHeldWhileCollapsed)
{
    // Both directions are clamped: 1000 comes down to 300 by 400, and 10 comes up to 150 by 150.
    inspector().resize(1000, 1000);
    EXPECT_EQ(inspector().size(), QSize(300, 400));
    inspector().resize(10, 10);
    EXPECT_EQ(inspector().size(), QSize(150, 150));

    // The collapsed size of 100 by 1 is below the usual minimum of 150, so the limits have to
    // change together with the state.
    inspector().Collapse();
    inspector().resize(250, 300);
    EXPECT_EQ(inspector().size(), QSize(100, 1)) << "a collapsed window cannot be sized";

    // The window returns to 150 by 150, the size it had before collapsing, which shows that the
    // refused 250 by 300 was not remembered.
    inspector().CaptionDoubleClick();
    EXPECT_EQ(inspector().size(), QSize(150, 150));
    EXPECT_EQ(inspector().Collapsed, 0);
}

TEST_F(InspectorWindowTest, theSystemMenusCommandsRunThroughTheWindow)
{
    // The first entry is the one that collapses. Going through its action, not SysCommand, covers
    // the link from the menu to the window, and since trigger() does nothing on a disabled action,
    // the state is asserted first.
    QAction *minimize = inspector().SystemMenu->Menu()->actions()[0];
    ASSERT_TRUE(minimize->isEnabled());
    minimize->trigger();
    EXPECT_EQ(inspector().Collapsed, 1);
}

TEST_F(InspectorWindowTest, altSpaceOpensTheMenuAndItsRollUpKeyTogglesTheWindow)
{
    inspector().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&inspector()));
    QTest::keyClick(&inspector(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(inspector().SystemMenu->Menu()->isVisible());
    // An open popup takes the keyboard, so it has to go before the next key is sent to the window.
    inspector().SystemMenu->Menu()->hide();

    const QList<QAction *> items = inspector().SystemMenu->Menu()->actions();
    // The entry is looked up by its key and not by its position. If no entry carries the key, the
    // search yields end() and the assertion below stops the test.
    const auto rollUp = std::find_if(items.begin(), items.end(), [](QAction *item) {
        return item->shortcut() == platform::SystemMenu::RollUpKey();
    });
    ASSERT_NE(rollUp, items.end()) << "the menu shows the key";
    QTest::keySequence(&inspector(), platform::SystemMenu::RollUpKey());
    EXPECT_EQ(inspector().Collapsed, 1);
    // The same key must work in both directions, even though the collapse command is greyed while
    // the window is collapsed.
    QTest::keySequence(&inspector(), platform::SystemMenu::RollUpKey());
    EXPECT_EQ(inspector().Collapsed, 0);
}

// --- the Data tab: selectors and the two panes ---------------------------------------------------

TEST_F(InspectorWindowTest, theValuePaneScrollsByRowsAndTheCaptionsFollow)
{
    form.NewPlasmidWindow(10000);
    // The smallest size the window takes, which makes the fifteen rows overflow the pane.
    inspector().resize(150, 150);
    inspector().DatCntrl->setCurrentIndex(1);
    inspector().ShowKind(form.CategoryIndex(), KindMcs);
    QScrollBar *values = inspector().RPane->verticalScrollBar();
    QScrollBar *captions = inspector().LPane->verticalScrollBar();
    EXPECT_EQ(values->singleStep(), 19);
    EXPECT_TRUE(values->hasTracking());
    ASSERT_GT(values->maximum(), 0) << "fifteen rows do not fit";

    PInspector *page = inspector().Current->page(KindMcs);
    page->Row(0)->Select(true);
    // Up from row 0 wraps round to row 14, the last one. That row is out of sight at first, so
    // opening it has to scroll the value pane.
    QTest::keyClick(page->Row(0)->Edit, Qt::Key_Up);

    ASSERT_TRUE(page->Row(14)->Editing);
    EXPECT_GT(values->value(), 0);
    EXPECT_EQ(captions->value(), values->value());
    // Caption and value sit in two separate scroll areas. Each position is mapped to its own pane,
    // and equal heights mean that the two halves of the row line up.
    const QWidget *caption = page->Row(14)->NamePanel;
    const QWidget *value = page->Row(14)->Editor();
    EXPECT_EQ(caption->mapTo(inspector().LPane, QPoint()).y(), value->mapTo(inspector().RPane, QPoint()).y());

    // The link also works from the captions to the values, tried here with one step of 19 pixels.
    captions->setValue(19);
    EXPECT_EQ(values->value(), 19) << "a wheel over the captions moves the values too";
}

TEST_F(InspectorWindowTest, resizingOrMovingTheBarReLaysTheRowsOnDisplay)
{
    form.NewPlasmidWindow(10000);
    inspector().DatCntrl->setCurrentIndex(1);
    PInspector *page = inspector().Current->page(0);
    // Run after each change of width: the captions must fill the left viewport, and the values and
    // their editors the right one.
    const auto laidOut = [&] {
        for (std::int32_t i = 0; i < page->RowCount; ++i) {
            EXPECT_EQ(page->Row(i)->NamePanel->width(), inspector().LPane->viewport()->width()) << "row " << i;
            EXPECT_EQ(page->Row(i)->ValuePanel->width(), inspector().RPane->viewport()->width()) << "row " << i;
            EXPECT_EQ(page->Row(i)->Editor()->width(), inspector().RPane->viewport()->width()) << "row " << i;
        }
        EXPECT_EQ(inspector().DatCmbBox->width(), inspector().Panel2->width());
    };
    EXPECT_EQ(inspector().SplWnd->handleWidth(), 2);

    inspector().resize(280, 380);
    laidOut();
    // Taken after the window was resized, so the later comparison shows the effect of the bar
    // alone.
    const int captionsBefore = page->Row(0)->NamePanel->width();
    // QSplitter treats these as proportions when they do not add up to its width, so the captions
    // get about 60 parts in 260.
    inspector().SplWnd->setSizes({60, 200});
    laidOut();
    EXPECT_LT(page->Row(0)->NamePanel->width(), captionsBefore);

    // The other tab has its own selector, in its own panel, and is checked while that tab is in
    // front.
    inspector().DatCntrl->setCurrentIndex(0);
    inspector().resize(160, 200);
    EXPECT_EQ(inspector().ObjCmbBox->width(), inspector().Panel1->width());
}

TEST_F(InspectorWindowTest, choosingAKindShowsItsPageAndHidesTheOther)
{
    form.NewPlasmidWindow(10000);
    inspector().DatCntrl->setCurrentIndex(1);
    PInspector *plasmid = inspector().Current->page(0);
    PInspector *operation = inspector().Current->page(4);

    // The choice is set first and the handler run after it, as the handler acts on the current
    // choice.
    inspector().DatCmbBox->setCurrentIndex(4);
    inspector().DatCmbBoxChg();

    EXPECT_EQ(inspector().Current->ActiveKind, 4);
    EXPECT_FALSE(plasmid->Row(0)->ValuePanel->isVisible());
    EXPECT_TRUE(operation->Row(0)->ValuePanel->isVisible());
    EXPECT_EQ(operation->Row(0)->ValuePanel->text(), "Delete");
    // The scrolled widget takes its height from the page now shown, so the scroll range does not
    // keep the length of the page before.
    EXPECT_EQ(inspector().RPane->widget()->height(), operation->Bottom);
}

TEST_F(InspectorWindowTest, destroyingTheInspectorWithAnOpenRowIsClean)
{
    auto owner = std::make_unique<QWidget>();
    // The plain widget owns the inspector as its Qt parent. The QPointer turns null once the
    // inspector is destroyed, which is what the end of the test checks.
    QPointer<TMainInspector> spare = new TMainInspector(owner.get());
    PObject description;
    description.Caption = "Things";
    description.KindCount = 1;
    description.KindNames[0] = "Thing";
    spare->RegisterCategory(description);
    spare->CreateKindPage(0, 0, {" A", " B", QString()}, {1, 0}, 19, 2);
    spare->ShowKind(0, 0);
    spare->show();
    // Opens the row's editor and leaves it open, so the destruction below happens in the middle of
    // an edit.
    spare->Current->page(0)->Row(0)->Select(true);

    owner.reset();
    EXPECT_TRUE(spare.isNull());
}

} // namespace
