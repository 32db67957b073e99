// The sequence panel of a map window: shown for a map that holds its bases and hidden for one
// drawn by hand, switched on the View menu and saved with the map, following the bases' edits.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "map/SequencePanel.h"
#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "platform/Messages.h"

#include <QAction>
#include <QFile>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

MapData PUC19()
{
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return MapFromGenBank(ReadGenBank(file.readAll(), QStringLiteral("pUC19.gb")).Records.at(0));
}

class SequencePanelTest : public testing::Test {
protected:
    SequencePanelTest() : window(form.NewPlasmidWindow(10000)) { window->InitGeometry(); }
    void TearDown() override { platform::processPostedMessages(); }

    TForm1 form;
    TForm2 *window;
};

} // namespace

TEST_F(SequencePanelTest, shownForAMapWithItsBasesHiddenForOneDrawnByHand)
{
    window->show();
    EXPECT_FALSE(window->SequenceView->isVisible()) << "a map drawn by hand has no bases to show";
    EXPECT_FALSE(window->SequenceItem->isEnabled());

    window->ShowOpenedMap(PUC19(), QString(), false);
    EXPECT_TRUE(window->SequenceView->isVisible());
    EXPECT_TRUE(window->SequenceItem->isChecked());
    EXPECT_EQ(window->SequenceView->Rows().Length, 2686);
    EXPECT_EQ(window->SequenceView->Rows().RowCount(), 45);
    EXPECT_GE(window->SequenceView->Rows().Lanes, 2) << "overlapping features in lanes apart";
}

TEST_F(SequencePanelTest, theViewMenuSwitchIsSavedWithTheMapAndUndone)
{
    window->show();
    window->ShowOpenedMap(PUC19(), QString(), false);
    window->SequenceItem->trigger();
    EXPECT_FALSE(window->SequenceView->isVisible());
    EXPECT_FALSE(window->MapForFile().Plasmid.ShowSequence);
    window->History->EndStep();
    window->History->Stack().undo();
    EXPECT_TRUE(window->SequenceView->isVisible());
    EXPECT_TRUE(window->MapForFile().Plasmid.ShowSequence);
}

TEST_F(SequencePanelTest, followsTheBasesThroughAnEditAndShowsTheOtherStrandOnDemand)
{
    window->show();
    window->ShowOpenedMap(PUC19(), QString(), false);
    const std::int32_t height = window->SequenceView->Rows().RowHeight();
    window->ComplementItem->setChecked(true);
    EXPECT_EQ(window->SequenceView->Rows().RowHeight(), height + window->SequenceView->Rows().LineHeight);

    ASSERT_TRUE(window->Document->InsertSequence(100, QByteArray(60, 'A'), InsertStyle::Split));
    EXPECT_EQ(window->SequenceView->Rows().Length, 2746);
    EXPECT_EQ(window->SequenceView->Rows().RowCount(), 46);
    window->SequenceView->ScrollToBase(2700);
    EXPECT_EQ(window->SequenceView->TopRow(), window->SequenceView->Rows().RowOf(2700))
        << "scrolled to the row of the base";
}
