// The messages between the windows: their numbers, and the routes of the inspector's commands.
#include "app/MainForm.h"

#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Pins the numbers of the window messages, then follows the inspector's commands to the windows
// that carry them out. A command chosen in the Objects menu goes to the selected map window, which
// handles Delete itself and forwards New to the main window; with no window selected, New goes to
// the main window directly. ProtocolTest triggers the real menu actions and drains the posted
// messages, then compares the form's child windows with the inspector's list and selection. The
// order matters in the tests that close a window, since it is unregistered at once but destroyed
// only when the deferred delete is delivered.
TEST(MessageNumbers, followTheFirstUserMessageByOneHundredOnward)
{
    // The numbers count from 1024, the first user message, plus 100, which makes UM_NEWGENE 1124.
    // The gaps at 1132, 1133, 1137 and 1138 are the numbers that the last test sends as plain
    // literals.
    const std::pair<std::uint32_t, std::uint32_t> numbers[] = {
        {UM_NEWGENE, 1124},       {UM_NEWSITE, 1125},      {UM_NEWMCS, 1126},     {UM_SHOWGENE, 1127},
        {UM_SHOWSITE, 1128},      {UM_SHOWMCS, 1129},      {UM_STEPSELECTION, 1130}, {UM_COPYOBJECTS, 1131},
        {UM_OBJECTACTIVATED, 1134}, {UM_OBJECTCLOSED, 1135}, {UM_APPLY, 1136},      {UM_EDITFONT, 1139},
        {UM_MENUCOMMAND, 1140},   {UM_EDITCOLOR, 1141}};
    for (const auto &[name, number] : numbers)
        EXPECT_EQ(name, number);
}

class ProtocolTest : public testing::Test {
protected:
    // Delivers what is left in the queue while form still exists, since the members are destroyed
    // after TearDown.
    void TearDown() override { platform::processPostedMessages(); }

    TMainInspector &inspector() { return *form.Inspector(); }
    QList<TForm2 *> windows() { return form.findChildren<TForm2 *>(); }

    // Chooses an item of the Objects list's menu: 0 "&New", 1 "&Delete", 2 "D&uplicate".
    void chooseMenuCommand(int index)
    {
        const QList<QAction *> items = inspector().InspMnu->actions();
        // A failed ASSERT_ leaves only this helper, not the test that called it, so the callers
        // check the outcome for themselves.
        ASSERT_GT(items.size(), index);
        ASSERT_TRUE(items[index]->isEnabled()) << items[index]->text().toStdString();
        items[index]->trigger();
        // The command reaches its window through messages, and a duplicate's objects come in a
        // posted one, so the queue is emptied before the caller looks at the result.
        platform::processPostedMessages();
    }

    TForm1 form;
};

TEST_F(ProtocolTest, theObjectsMenuHoldsTheCategorysCommandsGreyedUntilAnObjectExists)
{
    // The same actions are looked at again after a window is made, so the menu has to enable them
    // in place. Replacing them would leave these pointers behind.
    const QList<QAction *> items = inspector().InspMnu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "&New");
    EXPECT_EQ(items[1]->text(), "&Delete");
    EXPECT_EQ(items[2]->text(), "D&uplicate");
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_FALSE(items[2]->isEnabled());

    form.NewPlasClick();
    for (QAction *item : items)
        EXPECT_TRUE(item->isEnabled());
}

TEST_F(ProtocolTest, newWithoutAnObjectGoesToTheMainWindowDirectly)
{
    chooseMenuCommand(0);
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows()[0]->windowTitle(), "0Unnamed");
}

TEST_F(ProtocolTest, newWithAMapWindowChosenIsForwardedByItToTheMainWindow)
{
    form.NewPlasClick();
    // Makes sure that a window is chosen. Otherwise New would take the direct route of the test
    // before this one and still give two windows.
    ASSERT_GE(inspector().SelectedObject, 0);
    chooseMenuCommand(0);
    ASSERT_EQ(windows().size(), 2);
    EXPECT_EQ(windows()[1]->windowTitle(), "1Unnamed");
    EXPECT_EQ(windows()[1]->Plasmid->Length, 10000);
}

TEST_F(ProtocolTest, duplicateFillsTheNewWindowAfterTheSourceHandledTheCopyMessage)
{
    TForm2 *source = form.NewPlasmidWindow(8000);
    platform::send(source->handle(), UM_NEWGENE);
    platform::send(source->handle(), UM_NEWGENE);
    platform::send(source->handle(), UM_NEWSITE);
    platform::send(source->handle(), UM_NEWMCS);
    // Genes()[1] is copied, changed and written back with Set, so the second gene no longer has
    // the values it was created with. The duplicate must therefore take the source's present
    // records.
    GeneRecord second = source->Document->Genes()[1];
    second.Name = QStringLiteral("bla");
    second.Start = 100;
    second.End = 900;
    source->Document->Set(1, second);

    chooseMenuCommand(2);
    ASSERT_EQ(windows().size(), 2);
    TForm2 *duplicate = windows()[1];
    // Its copies are not saved anywhere yet.
    EXPECT_EQ(duplicate->windowTitle(), "1Unnamed*");
    EXPECT_EQ(duplicate->Plasmid->Length, 8000);
    TListBoxCB *genes = duplicate->ListWindow->GenLstBox;
    ASSERT_EQ(genes->GetCount(), 2);
    EXPECT_EQ(genes->Text(1), "bla");
    EXPECT_EQ(qobject_cast<PGene *>(genes->GetObject(1))->Start, 100);
    EXPECT_EQ(duplicate->ListWindow->SitLstBox->GetCount(), 1);
    EXPECT_EQ(duplicate->ListWindow->McsLstBox->GetCount(), 1);
    EXPECT_EQ(source->ListWindow->GenLstBox->GetCount(), 2) << "the source keeps its objects";
}

TEST_F(ProtocolTest, deleteClosesTheWindowAndUnregistersItBeforeItIsDestroyed)
{
    form.NewPlasClick();
    form.NewPlasClick();
    // The window is destroyed within this test; QPointer makes that visible and avoids a dangling
    // pointer.
    QPointer<TForm2> second = windows()[1];
    ASSERT_EQ(inspector().SelectedObjectWindow(), second->handle());

    chooseMenuCommand(1);
    ASSERT_FALSE(second.isNull()) << "destruction comes later";
    EXPECT_EQ(inspector().ObjLstBox->GetCount(), 1);
    EXPECT_EQ(inspector().ObjLstBox->Text(0), "0Unnamed");
    EXPECT_EQ(inspector().SelectedObjectWindow(), windows()[0]->handle());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST_F(ProtocolTest, aToolbarCommandAfterTheSelectedWindowClosedGoesToTheNextEntryOrNowhere)
{
    form.NewPlasClick();
    form.NewPlasClick();
    TForm2 *first = windows()[0];
    // Closed directly, without the menu's Delete. The inspector must still drop the entry and
    // select the remaining window, or the next command would go to a closed one.
    windows()[1]->close();

    form.NewSiteClick();
    platform::processPostedMessages();
    EXPECT_EQ(first->ListWindow->SitLstBox->GetCount(), 1);

    first->close();
    EXPECT_EQ(inspector().SelectedObjectWindow(), platform::NullHandle);
    form.NewSiteClick();
    platform::processPostedMessages();
    EXPECT_EQ(inspector().ObjLstBox->GetCount(), 0);
}

TEST_F(ProtocolTest, activationOfAMapWindowSelectsItsEntry)
{
    form.NewPlasClick();
    form.NewPlasClick();
    TForm2 *first = windows()[0];
    // The second window is the selected one after two clicks, so the activation has to move the
    // selection back to row 0.
    platform::post(inspector().handle(), UM_OBJECTACTIVATED, form.CategoryIndex(), first->handle());
    platform::processPostedMessages();
    EXPECT_EQ(inspector().SelectedObject, 0);
    EXPECT_EQ(inspector().SelectedObjectWindow(), first->handle());

    platform::send(inspector().handle(), UM_OBJECTACTIVATED, form.CategoryIndex(), 987654);
    EXPECT_EQ(inspector().SelectedObject, 0) << "an unknown handle changes nothing";
}

TEST_F(ProtocolTest, rowMessagesOtherThanApplyAndFontStopAtTheInspector)
{
    form.NewPlasClick();
    // These four numbers have no name in the table at the top, so they are sent as literals.
    // Neither the inspector nor, for the two sent below, the main and map windows may open or
    // close a window in answer.
    for (std::uint32_t unused : {1132u, 1133u, 1137u, 1138u})
        platform::send(inspector().handle(), unused, 0, 0);
    platform::send(form.handle(), 1132, 0, 0);
    platform::send(windows()[0]->handle(), 1137, 0, 0);
    EXPECT_EQ(windows().size(), 1);
}

} // namespace
