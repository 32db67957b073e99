// The inspector shows the object its map window applies to: a page is applied whole to the object
// the list selects, so after a delete, an undo or a sequence operation the page must show that
// object's values as they are now, or the next apply writes stale values over it.
#include "map/Unit2.h"

#include "inspector/PPanel.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"

#include "map/DialogStub.h"
#include "map/InspectorMapFixture.h"

#include <QAction>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

class InspectorShowsTest : public InspectorMapFixture {
protected:
    InspectorShowsTest()
    {
        GeneRecord gene;
        gene.Name = QStringLiteral("bla");
        gene.Start = 8000;
        gene.End = 9500;
        window->Document->Add(gene);
        gene.Name = QStringLiteral("ori");
        gene.Start = 1000;
        gene.End = 2500;
        gene.Level = 2;
        window->Document->Add(gene);
        window->LayoutMap();
        // Adding the genes must not count as steps: a test below expects Undo to be disabled once
        // its own single step is taken back.
        window->History->Forget();
    }

    TListBoxCB &genes() { return *window->ListWindow->GenLstBox; }
    // A press on the gene's entry in the list, which shows it in the inspector.
    void showGene(int index)
    {
        genes().SetItemIndex(index);
        window->ListWindow->ShowSelected(ObjectKind::Gene);
    }
    void undo()
    {
        window->History->EndStep();
        window->UndoItem->trigger();
    }
    // The person types a new name into the gene page and commits it.
    void rename(const QString &name)
    {
        setText(KindGene, GeneRow::Name, name);
        apply(GeneRow::Name, KindGene);
    }
};

// Declared ahead because StaleRow's function takes the fixture by reference, while the fixture is
// itself parameterised by StaleRow.
class StaleRowsTest;

// One way the genes or the page can change between showing a gene and the next apply. The change
// must leave a gene selected, as the test uses the selection as an index into the document.
struct StaleRow {
    const char *name;
    std::function<void(StaleRowsTest &, TForm2 &)> change;
};

// GoogleTest finds this by argument-dependent lookup and names the case by it, where it would
// otherwise print the struct's raw bytes.
void PrintTo(const StaleRow &row, std::ostream *out) { *out << row.name; }

// The using declarations make protected members public, since the lambdas in the parameter list
// are not members of the fixture.
class StaleRowsTest : public InspectorShowsTest, public testing::WithParamInterface<StaleRow> {
public:
    using InspectorMapFixture::form;
    using InspectorMapFixture::inspector;
    using InspectorShowsTest::showGene;
    using InspectorShowsTest::undo;
};

TEST_P(StaleRowsTest, theNextApplyChangesOnlyTheNameOfTheSelectedGene)
{
    GetParam().change(*this, *window);
    // Copied after the change and before the rename, so the comparison below measures the apply
    // alone.
    const std::vector<GeneRecord> before = window->Document->Genes();
    const int selected = genes().SelectedObjectIndex();
    ASSERT_GE(selected, 0);

    // A person whose first key was refused types again.
    rename(QStringLiteral("renamed"));
    // One refusal is accepted if the status bar reports it. The second attempt has to go through,
    // or the name check in the loop fails.
    if (window->Document->Genes()[static_cast<std::size_t>(selected)].Name != QStringLiteral("renamed")) {
        EXPECT_TRUE(window->statusBar()->currentMessage().startsWith(QStringLiteral("Nothing was changed")))
            << "a refused apply says so";
        rename(QStringLiteral("renamed"));
    }

    const std::vector<GeneRecord> after = window->Document->Genes();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        GeneRecord expected = before[i];
        if (static_cast<int>(i) == selected)
            expected.Name = QStringLiteral("renamed");
        EXPECT_EQ(after[i].Name, expected.Name) << i;
        EXPECT_EQ(after[i].Start, expected.Start) << i;
        EXPECT_EQ(after[i].End, expected.End) << i;
        EXPECT_EQ(after[i].Level, expected.Level) << i;
    }
    EXPECT_EQ(row(KindGene, GeneRow::Start).ValuePanel->text(),
              QString::number(after[static_cast<std::size_t>(selected)].Start))
        << "the page shows the selected gene";
}

INSTANTIATE_TEST_SUITE_P(
    AfterAChangeFromElsewhere, StaleRowsTest,
    testing::Values(
        StaleRow{"theShownGeneDeleted",
                 [](StaleRowsTest &t, TForm2 &w) {
                     t.showGene(0);
                     w.ListWindow->ObjCntrl->setCurrentIndex(0);
                     w.DeleteSelectedObject();
                 }},
        StaleRow{"aNewGeneUndone",
                 [](StaleRowsTest &t, TForm2 &w) {
                     t.showGene(1);
                     platform::send(w.handle(), UM_NEWGENE);
                     t.undo();
                 }},
        StaleRow{"theShownGeneSplitByAnInsert",
                 [](StaleRowsTest &t, TForm2 &w) {
                     t.showGene(0);
                     w.ListWindow->ShiftGenes(9000, 200);
                 }},
        StaleRow{"theShownGeneMovedByAnInsert",
                 [](StaleRowsTest &t, TForm2 &w) {
                     t.showGene(1);
                     w.ListWindow->ShiftGenes(500, 200);
                 }},
        StaleRow{"anotherMapsGeneShown",
                 [](StaleRowsTest &t, TForm2 &w) {
                     t.showGene(0);
                     TForm2 *other = t.form.NewPlasmidWindow(3000);
                     GeneRecord gene;
                     gene.Name = QStringLiteral("lacZ");
                     gene.Start = 100;
                     gene.End = 400;
                     other->Document->Add(gene);
                     other->ListWindow->GenLstBox->SetItemIndex(0);
                     other->ListWindow->ShowSelected(ObjectKind::Gene);
                     // The person comes back to the first map, its first gene still selected.
                     w.ListWindow->GenLstBox->SetItemIndex(0);
                     t.inspector().SelectCategory(t.form.CategoryIndex());
                     platform::perform(t.inspector(), UM_OBJECTACTIVATED, t.form.CategoryIndex(), w.handle());
                 }}),
    [](const testing::TestParamInfo<StaleRow> &info) { return std::string(info.param.name); });

TEST_F(InspectorShowsTest, aSecondMapsCursorCommitKeepsItsOwnNameLengthAndSequence)
{
    setText(KindPlasmid, PlasmidRow::Name, QStringLiteral("pBR322"));
    setText(KindPlasmid, PlasmidRow::Length, QStringLiteral("4361"));
    apply(PlasmidRow::Name, KindPlasmid);
    ASSERT_EQ(window->Document->Plasmid().Name, "pBR322");

    MapData opened;
    opened.Plasmid.Name = QStringLiteral("tiny");
    opened.Plasmid.Length = 8;
    opened.Sequence = QByteArrayLiteral("ACGTACGT");
    TForm2 *second = form.NewPlasmidWindow(8);
    second->ShowOpenedMap(opened, QString(), false);
    EXPECT_EQ(row(KindPlasmid, PlasmidRow::Name).ValuePanel->text(), "tiny");
    EXPECT_EQ(row(KindPlasmid, PlasmidRow::Length).ValuePanel->text(), "8");

    // Committing the cursor applies the plasmid page too. Had the page kept the first map's rows,
    // this would write "pBR322" and 4361 over a map of 8 bases.
    setText(KindPlasmid, PlasmidRow::CurPos, QStringLiteral("3"));
    apply(PlasmidRow::CurPos, KindPlasmid);

    EXPECT_EQ(second->Document->Plasmid().Name, "tiny");
    EXPECT_EQ(second->Document->Plasmid().Length, 8);
    EXPECT_EQ(second->Document->Sequence(), QByteArrayLiteral("ACGTACGT"));
    EXPECT_EQ(second->Cursor.CurPos, 3);
    EXPECT_EQ(window->Document->Plasmid().Name, "pBR322") << "the first map is left alone";
}

TEST_F(InspectorShowsTest, anUndonePlasmidChangeStaysUndoneWhenTheCursorIsCommitted)
{
    setText(KindPlasmid, PlasmidRow::Name, QStringLiteral("pUC19"));
    apply(PlasmidRow::Name, KindPlasmid);
    undo();
    ASSERT_EQ(window->Document->Plasmid().Name, "Unnamed");
    EXPECT_EQ(row(KindPlasmid, PlasmidRow::Name).ValuePanel->text(), "Unnamed");

    setText(KindPlasmid, PlasmidRow::CurPos, QStringLiteral("700"));
    apply(PlasmidRow::CurPos, KindPlasmid);

    EXPECT_EQ(window->Document->Plasmid().Name, "Unnamed");
    // A page still reading "pUC19" would have renamed the plasmid in a new step, and a new step
    // discards those that could be redone.
    EXPECT_TRUE(window->RedoItem->isEnabled()) << "the undone step can still be redone";
}

TEST_F(InspectorShowsTest, anUndoneFontGivesTheLabelTheMapsFontAgain)
{
    FontDialogStub dialog;
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(17);
    // The stub answers in place of the person, so the posted UM_EDITFONT can run to its end
    // without a dialog waiting.
    dialog.answer = chosen;
    showGene(0);
    auto *gene = qobject_cast<PGene *>(genes().GetObject(0));
    const QFont mapFont = gene->font();
    ASSERT_FALSE(gene->OwnFont());

    platform::post(inspector().handle(), UM_EDITFONT, GeneRow::Font, KindGene);
    platform::processPostedMessages();
    ASSERT_EQ(gene->font(), chosen);
    undo();

    // An empty Font means the gene follows the map's font. Comparing the label's font alone would
    // not tell this from a stored copy of the same font.
    EXPECT_FALSE(window->Document->Genes()[0].Font.has_value());
    EXPECT_EQ(gene->font(), mapFont);
    EXPECT_FALSE(gene->OwnFont()) << "it follows the map's font again";
    EXPECT_EQ(window->GeneFont, mapFont);
    EXPECT_EQ(row(KindGene, GeneRow::Font).ValuePanel->text(), mapFont.family());
}

// A gene on the map's font (as every gene read from GenBank is) keeps it through an apply of its
// page: the apply that changes nothing is no step, and a rename is one step that changes the name.
TEST_F(InspectorShowsTest, anApplyLeavesAGeneOnTheMapsFont)
{
    showGene(0);
    ASSERT_FALSE(window->Document->Genes()[0].Font.has_value());
    const int steps = window->History->Stack().count();

    apply(GeneRow::Name, KindGene);
    // Closes the step before counting, so that a change still being gathered would show in the
    // count.
    window->History->EndStep();
    EXPECT_FALSE(window->Document->Genes()[0].Font.has_value());
    EXPECT_EQ(window->History->Stack().count(), steps) << "nothing changed";

    rename(QStringLiteral("AmpR"));
    window->History->EndStep();
    EXPECT_FALSE(window->Document->Genes()[0].Font.has_value());
    EXPECT_EQ(window->History->Stack().count(), steps + 1);
    undo();
    EXPECT_EQ(window->Document->Genes()[0].Name, QStringLiteral("bla"));
    EXPECT_FALSE(window->UndoItem->isEnabled()) << "the rename was the only step";
}

} // namespace

// The list, the inspector and the map name the object shown by its id: objects taken away or put
// back before it, by any change the document makes, leave them all on it.
TEST_F(InspectorShowsTest, theShownGeneStaysShownThroughObjectsRemovedAndPutBackBeforeIt)
{
    showGene(1);
    const ObjectId ori = window->Document->IdAt(ObjectKind::Gene, 1);
    const auto *label = genes().GetObject(1);
    MapEdit removal;
    window->Document->SetEditRecorder([&removal](MapEdit &&edit) { removal = std::move(edit); });

    window->Document->Remove(ObjectKind::Gene, 0);
    EXPECT_EQ(genes().ItemIndex(), 0);
    window->Document->Replay(removal, false);

    EXPECT_EQ(genes().ItemIndex(), 1) << "the list still selects ori, back behind bla";
    EXPECT_EQ(genes().GetObject(1), label) << "ori's label stays the one drawn";
    EXPECT_EQ(inspector().ShownOn(form.CategoryIndex(), KindGene).Id, ori);
    rename(QStringLiteral("pMB1 ori"));
    EXPECT_EQ(window->Document->Genes()[0].Name, "bla");
    EXPECT_EQ(window->Document->Genes()[1].Name, "pMB1 ori") << "the apply reaches the gene shown, not refused";
    EXPECT_EQ(window->statusBar()->currentMessage(), QString());
}
