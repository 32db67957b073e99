// Moving and splitting a map window's genes for an insertion, and the popup command that runs it.
#include "app/MainForm.h"
#include "inspector/MInspector.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Positions are 1-step inclusive base numbers on a circular map, so a start above the end, such as
// 9000..1000, is a gene that runs through the origin. The defaulted comparison lets whole gene
// lists be compared in one check.
struct GeneEnds {
    std::string name;
    std::int32_t start;
    std::int32_t end;

    bool operator==(const GeneEnds &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type; without it a failed list comparison would not print as readable genes.
void PrintTo(const GeneEnds &gene, std::ostream *out) { *out << gene.name << ' ' << gene.start << ".." << gene.end; }

// A 10000-base plasmid window of its own, with its genes added as the list window copies them in.
class GeneMapTest : public testing::Test {
protected:
    GeneMapTest() : window(form.NewPlasmidWindow(10000)) { window->InitGeometry(); }
    // Runs while the form still exists: GoogleTest calls TearDown before the fixture is destroyed,
    // so messages posted by a test are handled before their windows go away.
    void TearDown() override { platform::processPostedMessages(); }

    void addGenes(const std::vector<GeneEnds> &genes)
    {
        for (const GeneEnds &ends : genes) {
            PGene record;
            record.Name = QString::fromStdString(ends.name);
            record.Start = ends.start;
            record.End = ends.end;
            record.Pattern = 1; // solid black, so that every change of a band shows
            window->AddGeneFromRecord(record);
        }
    }

    TListBoxCB &genes() { return *window->ListWindow->GenLstBox; }
    // Gives null when the entry's object is not a PGene, which listedGenes turns into a "?" entry.
    PGene *gene(int index) { return qobject_cast<PGene *>(genes().GetObject(index)); }

    // The genes in list order; an entry whose object is no gene shows as "?".
    std::vector<GeneEnds> listedGenes()
    {
        std::vector<GeneEnds> listed;
        for (int i = 0; i < genes().GetCount(); ++i) {
            const PGene *entry = gene(i);
            listed.push_back(entry ? GeneEnds{entry->Name.toStdString(), entry->Start, entry->End} : GeneEnds{"?", 0, 0});
        }
        return listed;
    }

    // Must stay declared before window: members are initialised in declaration order, and window
    // is obtained by a call on form.
    TForm1 form;
    TForm2 *window;
};

// One insertion of L bases at position P. A gene starting at or after P moves whole; one that
// starts before P and reaches it is cut. With P 150 and L 10, 100..200 becomes 100..149, and its
// piece runs from 150 + 10 = 160 to 200 + 10 = 210.
struct ShiftCase {
    const char *name;
    std::vector<GeneEnds> before;
    std::int32_t P;
    std::int32_t L;
    std::vector<GeneEnds> after; // in list order: the genes, then the pieces in the order they were cut
    // In each row this is the last index of the resulting list, which gives -1 when there are no
    // genes.
    int selected;                // the selected entry afterwards
};

void PrintTo(const ShiftCase &row, std::ostream *out) { *out << row.name; }

class ShiftGenesTest : public GeneMapTest, public testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftGenesTest, movesAndSplitsTheGenesInListOrder)
{
    const ShiftCase &row = GetParam();
    addGenes(row.before);

    window->ListWindow->ShiftGenes(row.P, row.L);

    EXPECT_EQ(listedGenes(), row.after);
    EXPECT_EQ(genes().ItemIndex(), row.selected);
    // listedGenes reads only the gene objects, so the text shown for each entry, pieces included,
    // is checked separately here.
    for (int i = 0; i < genes().GetCount(); ++i)
        EXPECT_EQ(genes().Text(i), gene(i)->Name) << "entry " << i;
}

// The wrapping rows show that each end moves only if it lies at or after P. Cutting 9000..1000 at
// 500 with L 200 moves the start to 9200 and gives the piece 700..1200, while cutting at 9500
// leaves the end at 1000. A cut at 0 ends the first part at 10000 + 10 = 10010, the last base of
// the lengthened map. In the row for the largest position, 2147483600 + 100 would overflow 32
// bits, so the end is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Insertions, ShiftGenesTest,
    testing::Values(
        ShiftCase{"splitsTheGeneHoldingThePlace", {{"a", 100, 200}, {"b", 300, 400}}, 150, 10,
                  {{"a", 100, 149}, {"b", 310, 410}, {"a", 160, 210}}, 2},
        ShiftCase{"geneStartingAtThePlaceMovesWhole", {{"a", 150, 200}}, 150, 10, {{"a", 160, 210}}, 0},
        ShiftCase{"geneEndingAtThePlaceKeepsItsLastBaseAsAPiece", {{"a", 100, 150}}, 150, 10,
                  {{"a", 100, 149}, {"a", 160, 160}}, 1},
        ShiftCase{"genesBeforeThePlaceStay", {{"a", 100, 140}, {"b", 9000, 9100}}, 150, 10,
                  {{"a", 100, 140}, {"b", 9010, 9110}}, 1},
        ShiftCase{"wrappingGeneAtTheOrigin", {{"w", 9000, 1000}}, 0, 10, {{"w", 9010, 10010}, {"w", 10, 1010}}, 1},
        ShiftCase{"wrappingGeneCutInItsHead", {{"w", 9000, 1000}}, 500, 200, {{"w", 9200, 499}, {"w", 700, 1200}}, 1},
        ShiftCase{"wrappingGeneCutInItsTail", {{"w", 9000, 1000}}, 9500, 200, {{"w", 9000, 9499}, {"w", 9700, 1000}}, 1},
        ShiftCase{"piecesAreAppendedFromTheLastGeneUp", {{"a", 100, 200}, {"b", 120, 180}}, 150, 10,
                  {{"a", 100, 149}, {"b", 120, 149}, {"b", 160, 190}, {"a", 160, 210}}, 3},
        ShiftCase{"endsStopAtTheLargestPosition", {{"a", 100, 2147483600}}, 50, 100, {{"a", 200, 2147483647}}, 0},
        ShiftCase{"noGenes", {}, 150, 10, {}, -1}),
    [](const testing::TestParamInfo<ShiftCase> &info) { return std::string(info.param.name); });

TEST_F(GeneMapTest, aPieceIsAGeneOfTheMapWindowLikeItsSource)
{
    addGenes({{"lacZ", 1000, 3000}, {"bla", 5000, 6000}});
    // The fields are changed on a copy of the record and written back through the document, not on
    // the PGene, so the checks on the piece also cover values set that way.
    GeneRecord lacZ = window->Document->Genes()[0];
    lacZ.Level = 2;
    lacZ.Thick = 1;
    lacZ.Clockwise = 0;
    window->Document->Set(0, lacZ);
    PGene &source = *gene(0);

    window->ListWindow->ShiftGenes(2000, 100);

    // Stops the test here if no piece was added, because gene(2) is dereferenced next.
    ASSERT_EQ(genes().GetCount(), 3);
    PGene &piece = *gene(2);
    EXPECT_NE(&piece, &source);
    EXPECT_EQ(piece.Name, "lacZ");
    EXPECT_EQ(piece.text(), "lacZ");
    EXPECT_EQ(piece.Level, 2);
    EXPECT_EQ(piece.Thick, 1);
    EXPECT_EQ(piece.Clockwise, 0);
    // The parent matters for lifetime as well as place: Qt deletes a child object together with
    // its parent.
    EXPECT_EQ(piece.parent(), static_cast<QObject *>(window->Image1));
    EXPECT_TRUE(piece.isVisible());

    // Its label answers a press as every gene's does: its entry is chosen in the list.
    genes().SetItemIndex(0);
    // A label's geometry is in its parent's coordinates, so its centre can be used directly as a
    // press point on Image1. This check makes sure no other label lies on top there.
    ASSERT_EQ(window->LabelAt(piece.geometry().center()), &piece);
    QTest::mousePress(window->Image1, Qt::LeftButton, Qt::NoModifier, piece.geometry().center());
    QTest::mouseRelease(window->Image1, Qt::LeftButton, Qt::NoModifier, piece.geometry().center());
    // The selection was put on entry 0 first because ShiftGenes leaves the last entry, 2,
    // selected; otherwise this would pass without the press doing anything.
    EXPECT_EQ(genes().ItemIndex(), 2);
}

TEST(SplitGene, theSecondPieceRunsFromThePlaceToTheOldEnd)
{
    QObject map;
    // No delete is needed, since map owns the gene and destroys it at the end of the test.
    auto *gene = new PGene(&map);
    gene->Start = 9000;
    gene->End = 1000;
    gene->Name = QStringLiteral("rep");

    // A split only divides the gene and inserts nothing: 9000..1000 cut at 500 leaves 9000..499
    // and 500..1000, with no base lost or shared.
    PGene *piece = gene->SplitGene(500);

    EXPECT_EQ(gene->Start, 9000);
    EXPECT_EQ(gene->End, 499);
    EXPECT_EQ(piece->Start, 500);
    EXPECT_EQ(piece->End, 1000);
    EXPECT_EQ(piece->Name, "rep");
    EXPECT_EQ(piece->parent(), &map);

    // A cut in front of the lowest position cannot end the gene one below it.
    gene->SplitGene(INT32_MIN);
    EXPECT_EQ(gene->End, INT32_MIN);
}

TEST_F(GeneMapTest, button1Inserts200BasesAt9000)
{
    addGenes({{"a", 8000, 9500}, {"b", 100, 200}});

    window->Button1Click();

    // The gene over 9000 ends at 8999, and its piece runs from 9000 + 200 to 9500 + 200. Gene b
    // lies before the place and stays.
    EXPECT_EQ(listedGenes(), (std::vector<GeneEnds>{{"a", 8000, 8999}, {"b", 100, 200}, {"a", 9200, 9700}}));
}

// The popup's "Apply Operation" with the "Operation" page set up as the user left it, the
// cursor and selection set through the inspector's plasmid rows.
struct CommandCase {
    const char *name;
    std::int32_t oldPos;     // -1: only the cursor is set, no selection
    // The place of the operation. The number of inserted bases is the selection's length, curPos -
    // oldPos.
    std::int32_t curPos;
    std::int32_t operation;  // " Operation": 0 "Delete", 1 "Insert"
    std::int32_t insertStyle; // " InsertStyle": 0 "Append", 1 "Split"
    std::vector<GeneEnds> after;
};

void PrintTo(const CommandCase &row, std::ostream *out) { *out << row.name; }

class OperationCommandTest : public GeneMapTest, public testing::WithParamInterface<CommandCase> {
protected:
    // Has to run before the command is triggered, as the outcome depends on these two rows of the
    // window's own inspector category.
    void setOperationPage(std::int32_t operation, std::int32_t insertStyle)
    {
        TMainInspector &inspector = *form.Inspector();
        inspector.SetRowItem(window->CategoryIndex, 4, 0, operation);
        inspector.SetRowItem(window->CategoryIndex, 4, 2, insertStyle);
    }
};

TEST_P(OperationCommandTest, runsThePageAtTheCursorOverTheSelectionAndRedraws)
{
    const CommandCase &row = GetParam();
    addGenes({{"a", 1000, 3000}, {"b", 4000, 5000}});
    setOperationPage(row.operation, row.insertStyle);
    if (row.oldPos < 0)
        window->SetCursorFromInspector(row.curPos);
    else
        window->SetSelectionFromInspector(row.oldPos, row.curPos);
    // A deep copy, so drawing done by the command cannot alter the picture kept for comparison.
    const QImage before = window->Image1->Picture().copy();

    window->OperationItem->trigger();

    EXPECT_EQ(listedGenes(), row.after);
    EXPECT_FALSE(window->Cursor.SelectionShown);
    const QImage shown = window->Image1->Picture().copy();
    EXPECT_NE(shown, before);
    // A changed picture alone could come from the selection disappearing. Redrawing and finding no
    // difference shows that the command had already drawn the genes at their new positions.
    window->RedrawMap();
    EXPECT_EQ(shown, window->Image1->Picture()) << "the picture shows the genes where they are now";
}

INSTANTIATE_TEST_SUITE_P(
    PageSettings, OperationCommandTest,
    testing::Values(
        CommandCase{"insertSplitsTheGeneAtTheCursor", 2000, 2500, 1, 1,
                    {{"a", 1000, 2499}, {"b", 4500, 5500}, {"a", 3000, 3500}}},
        CommandCase{"insertAppendingGrowsTheGene", 2000, 2500, 1, 0, {{"a", 1000, 3500}, {"b", 4500, 5500}}},
        CommandCase{"deleteCutsAtTheCursorAndMovesNothing", 2000, 2500, 0, 1,
                    {{"a", 1000, 2499}, {"b", 4000, 5000}, {"a", 2500, 3000}}},
        CommandCase{"insertWithoutSelectionInsertsNoBases", -1, 2500, 1, 1,
                    {{"a", 1000, 2499}, {"b", 4000, 5000}, {"a", 2500, 3000}}}),
    [](const testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.name); });

TEST_F(GeneMapTest, theCommandSitsInThePopupAfterCreateRst)
{
    const QList<QAction *> items = window->PopupMenu1->actions();
    const qsizetype rst = items.indexOf(window->CreateRstItem);
    // indexOf returns -1 for a missing item; this and the next check keep the index rst + 1 within
    // the list.
    ASSERT_GE(rst, 0);
    ASSERT_LT(rst + 1, items.size());
    EXPECT_EQ(items[rst + 1], window->OperationItem);
    EXPECT_EQ(window->OperationItem->text(), "Apply Operation");
}

TEST_F(GeneMapTest, withoutAnInspectorTheCommandDoesNothing)
{
    addGenes({{"a", 1000, 3000}});
    window->SetSelectionFromInspector(2000, 2500);
    window->InspectorWindow = platform::NullHandle;

    window->OperationItem->trigger();

    // With an inspector, the rows above that use this gene and selection cut or lengthen it, so an
    // unchanged list shows that the command did not run.
    EXPECT_EQ(listedGenes(), (std::vector<GeneEnds>{{"a", 1000, 3000}}));
}

} // namespace
