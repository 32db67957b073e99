// Undo and redo: every kind of change a person makes is one step that puts the map, its lists and
// its picture back exactly, and on again; the history follows saves and stays bounded.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "model/Classes.h"
#include "platform/MemoEdit.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives a real plasmid window and checks its history against the document, the lists, the menu
// items and the drawn picture. A test makes a change through the document, a message or a menu
// item, closes it with EndStep where needed, and then walks the undo stack back and forth. The
// fixture starts from a small map of two genes, one site and one MCS, with an empty history and a
// saved state, so step counts and the modified flag begin at a known point. The parameterised part
// runs one fixed round trip over a table of changes.
class UndoTest : public testing::Test {
protected:
    UndoTest() : window(form.NewPlasmidWindow(10000))
    {
        window->InitGeometry();
        MapDocument &document = *window->Document;
        // The order of adding matters: the tests address bla as gene 0 and ori as gene 1, and
        // expect bla to start at 8000.
        GeneRecord gene;
        gene.Name = QStringLiteral("bla");
        gene.Start = 8000;
        gene.End = 9500;
        document.Add(gene);
        gene.Name = QStringLiteral("ori");
        gene.Start = 1000;
        gene.End = 2500;
        gene.Level = 2;
        document.Add(gene);
        SiteRecord site;
        site.Name = QStringLiteral("EcoRI");
        site.Pos = 4000;
        document.Add(site);
        McsRecord mcs;
        mcs.Name = QStringLiteral("MCS");
        mcs.Start = 5000;
        mcs.End = 5200;
        mcs.Memo = QStringLiteral("EcoRI");
        document.Add(mcs);
        window->LayoutMap();
        window->RedrawMap();
        // Comes after the adding and the layout, so that building the map leaves nothing to undo;
        // a later test expects the Undo item to be disabled at this point. MarkSaved then makes
        // this state the unmodified one.
        window->History->Forget();
        window->MarkSaved();
    }
    // Handles messages still waiting while the form and window exist, since TearDown runs before
    // the fixture's members are destroyed.
    void TearDown() override { platform::processPostedMessages(); }

    QImage picture() { return window->LabelledPicture(); }
    QStringList listed(TListBoxCB *list)
    {
        QStringList texts;
        for (int i = 0; i < list->GetCount(); ++i)
            texts << list->Text(i);
        return texts;
    }
    QUndoStack &stack() { return window->History->Stack(); }

public:
    // Declared before window because members are initialised in declaration order and the
    // constructor gets window from form. Public because the step table's lambdas, which are not
    // members, open a second window through it.
    TForm1 form;
    TForm2 *window;
};

struct StepRow {
    const char *name;
    // Has to begin with the four letters of Undo: the test cuts them off to build the expected
    // Redo text.
    const char *undoText;
    // Makes the change but leaves EndStep to the test body. The fixture is passed along for
    // changes that need more than the one window.
    std::function<void(UndoTest &, TForm2 &)> change;
};

// WithParamInterface and not TestWithParam, because UndoTest already derives from testing::Test
// and a second such base would be ambiguous.
class UndoStepTest : public UndoTest, public testing::WithParamInterface<StepRow> {};

TEST_P(UndoStepTest, isOneStepThatUndoesToTheBeforeAndRedoesToTheAfterPixelForPixel)
{
    const StepRow &row = GetParam();
    // Held by value, so that it keeps the old state while the document changes.
    const MapData before = window->Document->Data();
    const QImage pictureBefore = picture();
    const QStringList genesBefore = listed(window->ListWindow->GenLstBox);
    const int steps = stack().count();

    row.change(*this, *window);
    window->History->EndStep();
    // An ASSERT, since with another count the undo below would take back something other than this
    // change.
    ASSERT_EQ(stack().count(), steps + 1) << "one step";
    EXPECT_EQ(window->UndoItem->text(), QString::fromUtf8(row.undoText));
    EXPECT_TRUE(window->UndoItem->isEnabled());
    const MapData after = window->Document->Data();
    // Without this a change that did nothing would pass the whole round trip, as before and after
    // would be equal.
    ASSERT_FALSE(after == before) << "the change changed something";
    const QImage pictureAfter = picture();

    // Goes through the menu item, which does nothing when disabled, so the item's enabled state is
    // tested along with the undo.
    window->UndoItem->trigger();
    EXPECT_TRUE(window->Document->Data() == before);
    EXPECT_EQ(listed(window->ListWindow->GenLstBox), genesBefore);
    EXPECT_EQ(picture(), pictureBefore) << "the picture as it was, pixel for pixel";
    // For example, "Undo New Gene" loses its first four characters and becomes "Redo New Gene".
    EXPECT_EQ(window->RedoItem->text(), QStringLiteral("Redo") + QString::fromUtf8(row.undoText).mid(4));

    window->RedoItem->trigger();
    EXPECT_TRUE(window->Document->Data() == after);
    EXPECT_EQ(picture(), pictureAfter);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, UndoStepTest,
    testing::Values(
        StepRow{"newGene", "Undo New Gene", [](UndoTest &, TForm2 &w) { platform::send(w.handle(), UM_NEWGENE); }},
        StepRow{"newSite", "Undo New Site", [](UndoTest &, TForm2 &w) { platform::send(w.handle(), UM_NEWSITE); }},
        StepRow{"newMcs", "Undo New MCS", [](UndoTest &, TForm2 &w) { platform::send(w.handle(), UM_NEWMCS); }},
        StepRow{"createRst", "Undo New Site",
                [](UndoTest &, TForm2 &w) {
                    w.Cursor.CurPos = 7000;
                    w.CreateRstClick();
                }},
        StepRow{"deleteFirstGene", "Undo Delete Gene",
                [](UndoTest &, TForm2 &w) {
                    w.ListWindow->ObjCntrl->setCurrentIndex(0);
                    w.ListWindow->GenLstBox->SetItemIndex(0);
                    w.DeleteSelectedObject();
                }},
        StepRow{"moveLabel", "Undo Move label",
                [](UndoTest &, TForm2 &w) {
                    w.Document->MoveLabel(ObjectKind::Site, 0, QPoint(30, 30), true);
                    w.LayoutMap();
                    w.RedrawMap();
                }},
        StepRow{"stretchBox", "Undo Move box",
                [](UndoTest &, TForm2 &w) {
                    McsRecord box = w.Document->Mcs()[0];
                    box.BoxSize = QSize(150, 90);
                    box.Label = LabelPlace{QPoint(20, 300), true};
                    w.Document->Set(0, box);
                    w.LayoutMap();
                    w.RedrawMap();
                }},
        StepRow{"applyGene", "Undo Apply Gene",
                [](UndoTest &, TForm2 &w) {
                    GeneRecord gene = w.Document->Genes()[1];
                    gene.Pattern = 2;
                    gene.Name = QStringLiteral("pMB1 ori");
                    w.Document->Set(1, gene);
                    w.LayoutMap();
                    w.RedrawMap();
                }},
        StepRow{"colourEveryKind", "Undo Apply Gene",
                [](UndoTest &, TForm2 &w) {
                    GeneRecord gene = w.Document->Genes()[0];
                    gene.FillColor = QColor(0xE6, 0x9F, 0x00);
                    gene.LineColor = QColor(0x00, 0x72, 0xB2);
                    w.Document->Set(0, gene);
                    SiteRecord site = w.Document->Sites()[0];
                    site.Ink = QColor(0xD5, 0x5E, 0x00);
                    w.Document->Set(0, site);
                    McsRecord box = w.Document->Mcs()[0];
                    box.LineColor = QColor(0xCC, 0x79, 0xA7);
                    box.FillColor = QColor(0xF0, 0xE4, 0x42);
                    box.TextColor = QColor(0x00, 0x9E, 0x73);
                    w.Document->Set(0, box);
                    w.LayoutMap();
                    w.RedrawMap();
                }},
        StepRow{"applyPlasmid", "Undo Apply Plasmid",
                [](UndoTest &, TForm2 &w) {
                    PlasmidRecord plasmid = w.Document->Plasmid();
                    plasmid.Name = QStringLiteral("pUC19");
                    plasmid.Linear = true;
                    w.Document->SetPlasmid(plasmid);
                    w.LayoutMap();
                    w.RedrawMap();
                }},
        StepRow{"sequenceOperation", "Undo Apply Operation", [](UndoTest &, TForm2 &w) { w.Button1Click(); }},
        StepRow{"arrangeLabels", "Undo Arrange Labels", [](UndoTest &, TForm2 &w) { w.ArrangeItem->trigger(); }},
        StepRow{"showScale", "Undo Show Scale", [](UndoTest &, TForm2 &w) { w.ScaleItem->trigger(); }},
        StepRow{"dropFromAnotherMap", "Undo New Gene",
                [](UndoTest &t, TForm2 &w) {
                    TForm2 *other = t.form.NewPlasmidWindow(10000);
                    other->InitGeometry();
                    GeneRecord gene;
                    gene.Name = QStringLiteral("lacZ");
                    gene.Start = 300;
                    gene.End = 600;
                    other->Document->Add(gene);
                    w.DropOnMap(w.Image1, other->ListWindow->GenLstBox->GetObject(0), QPoint(5, 5));
                }}),
    [](const testing::TestParamInfo<StepRow> &info) { return std::string(info.param.name); });

TEST_F(UndoTest, lettersTypedIntoAMemoAreOneStepAndSoAreKeysTypedIntoOneRow)
{
    auto *box = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
    ASSERT_TRUE(box);
    const int steps = stack().count();
    window->McsMemoEntered(*box);
    MemoEdit *memo = window->MemoEditor();
    ASSERT_NE(memo, nullptr);
    // Each round ends its step, as separate key presses would, yet the five rounds must merge into
    // one. The cursor goes to the end first, so the pieces line up as a second line reading BamHI.
    for (const char *letter : {"\nB", "a", "m", "H", "I"}) {
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QString::fromUtf8(letter));
        window->History->EndStep();
    }
    EXPECT_EQ(window->Document->Mcs()[0].Memo, QStringLiteral("EcoRI\nBamHI"));
    EXPECT_EQ(stack().count(), steps + 1);
    stack().undo();
    EXPECT_EQ(window->Document->Mcs()[0].Memo, QStringLiteral("EcoRI"));
    // The undo has to reach three places: the document's record, the list's object and the editor
    // that is still open.
    EXPECT_EQ(box->Memo(), QStringLiteral("EcoRI"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("EcoRI")) << "the open editor shows the undone text";

    // Another value of the same object is a step of its own.
    GeneRecord gene = window->Document->Genes()[0];
    // Three ended steps on the same value of the same gene merge into one. The rename after them
    // stays separate, so the first undo leaves Start at 8123 and the second goes straight to 8000,
    // past 8100 and 8120.
    for (const int start : {8100, 8120, 8123}) {
        gene.Start = start;
        window->Document->Set(0, gene);
        window->History->EndStep();
    }
    gene.Name = QStringLiteral("AmpR");
    window->Document->Set(0, gene);
    window->History->EndStep();
    stack().undo();
    EXPECT_EQ(window->Document->Genes()[0].Start, 8123);
    stack().undo();
    EXPECT_EQ(window->Document->Genes()[0].Start, 8000);
}

// A resize scales a hand-placed label with the ring, which is no step; undoing and redoing a
// change that left the label alone must not put it back where it stood before the resize.
TEST_F(UndoTest, aLabelPlacedByHandStaysWhereTheResizeTookItThroughUndoAndRedo)
{
    MapDocument &document = *window->Document;
    const QPoint centre(window->Map.CenterX, window->Map.CenterY);
    document.MoveLabel(ObjectKind::Gene, 0, centre + QPoint(60, -40), true);
    window->History->EndStep();
    // The rename sets a whole record that also carries the label's place from before the resize.
    // That old place is what an undo must not bring back.
    GeneRecord renamed = document.Genes()[0];
    renamed.Name = QStringLiteral("AmpR");
    document.Set(0, renamed);
    window->History->EndStep();
    const int steps = stack().count();

    window->resize(window->width() + 200, window->height() + 200);
    window->LayoutMap();
    window->History->EndStep();
    const LabelPlace scaled = document.Genes()[0].Label;
    // If the layout had not moved the label, the comparisons with scaled below would prove
    // nothing.
    ASSERT_NE(scaled.Pos, centre + QPoint(60, -40)) << "the layout scaled it with the ring";
    EXPECT_EQ(stack().count(), steps) << "the resize is no step";

    stack().undo();
    EXPECT_EQ(document.Genes()[0].Name, QStringLiteral("bla"));
    EXPECT_EQ(document.Genes()[0].Label, scaled);
    stack().redo();
    EXPECT_EQ(document.Genes()[0].Name, QStringLiteral("AmpR"));
    EXPECT_EQ(document.Genes()[0].Label, scaled);
    // Undoing the move itself takes the label back to the layout's place.
    stack().undo();
    // The first undo took back the rename; this one reaches the move, the older of the two steps.
    stack().undo();
    EXPECT_FALSE(document.Genes()[0].Label.MovedByHand);
}

TEST_F(UndoTest, theSwitchesAreStepsAndAnUndoSelectsTheObjectItPutBack)
{
    // No EndStep follows the switches: the Undo text is checked right after the trigger, so the
    // switch has to end its own step.
    window->LockedItem->trigger();
    EXPECT_TRUE(window->Locked);
    EXPECT_EQ(window->UndoItem->text(), "Undo Locked");
    window->UndoItem->trigger();
    EXPECT_FALSE(window->Locked);
    // The menu item's check mark must follow the flag when the change comes from the history and
    // not from a click.
    EXPECT_FALSE(window->LockedItem->isChecked());
    window->RedoItem->trigger();
    EXPECT_TRUE(window->Locked);
    window->ProportionalItem->trigger();
    EXPECT_FALSE(window->Proportional);
    window->UndoItem->trigger();
    EXPECT_TRUE(window->Proportional);

    // A gene deleted and put back by an undo is the one selected in its list.
    window->ListWindow->ObjCntrl->setCurrentIndex(0);
    window->ListWindow->GenLstBox->SetItemIndex(1);
    window->DeleteSelectedObject();
    window->History->EndStep();
    // Moves the selection away from row 1, so that finding row 1 selected afterwards can come just
    // from the undo.
    window->ListWindow->GenLstBox->SetItemIndex(0);
    window->UndoItem->trigger();
    EXPECT_EQ(window->ListWindow->GenLstBox->ItemIndex(), 1);
    EXPECT_EQ(window->ListWindow->GenLstBox->Text(1), "ori");
}

TEST_F(UndoTest, theCaptionsStarFollowsTheSavedStateThroughUndoAndRedo)
{
    QTemporaryDir dir;
    // One step is made before saving, so that the saved state has history on both sides: the undo
    // can go back past it and the redo can return to it.
    platform::send(window->handle(), UM_NEWSITE);
    window->History->EndStep();
    ASSERT_TRUE(window->SaveTo(dir.filePath(QStringLiteral("map.vectrix"))));
    EXPECT_FALSE(window->IsModified());
    platform::send(window->handle(), UM_NEWGENE);
    window->History->EndStep();
    EXPECT_TRUE(window->IsModified());
    stack().undo();
    EXPECT_FALSE(window->IsModified()) << "back at what the file holds";
    // The title is the bare file name, with no star, because the undo has led back to the saved
    // state.
    EXPECT_EQ(window->windowTitle(), "map.vectrix");
    stack().undo();
    EXPECT_TRUE(window->IsModified()) << "before the save: no longer what the file holds";
    stack().redo();
    EXPECT_FALSE(window->IsModified());
}

TEST_F(UndoTest, anUndoAfterTheListWindowClosedStillPutsTheObjectBack)
{
    window->ShowListWindow();
    // The list window is closed but still used below: its site list has to drop from two entries
    // to one when the undo runs.
    window->ListWindow->close();
    platform::send(window->handle(), UM_NEWSITE);
    window->History->EndStep();
    ASSERT_EQ(window->Document->Count(ObjectKind::Site), 2);
    window->UndoItem->trigger();
    EXPECT_EQ(window->Document->Count(ObjectKind::Site), 1);
    EXPECT_EQ(window->ListWindow->SitLstBox->GetCount(), 1);
}

TEST_F(UndoTest, openingIsNoStepAndTheHistoryIsBounded)
{
    EXPECT_EQ(stack().undoLimit(), MapHistory::StepLimit);
    EXPECT_FALSE(window->UndoItem->isEnabled()) << "a new map starts with nothing to undo";
    GeneRecord gene = window->Document->Genes()[0];
    // The rounds go 50 past the limit, which leaves room for the first: at i = 0 Start is set to
    // the 8000 it already had, so nothing changes. Once the limit is reached, the stack drops its
    // oldest step for each new one, and the count stays at StepLimit.
    for (int i = 0; i < MapHistory::StepLimit + 50; ++i) {
        // Name and start by turns: steps that change other values do not merge.
        if (i % 2)
            gene.Name = QStringLiteral("gene %1").arg(i);
        else
            gene.Start = 8000 + i;
        window->Document->Set(0, gene);
        window->History->EndStep();
    }
    EXPECT_EQ(stack().count(), MapHistory::StepLimit);
}

} // namespace
