// The sequence panel of a map window: shown for a map that holds its bases and hidden for one
// drawn by hand, switched on the View menu and saved with the map, following the bases' edits.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "map/MapImage.h"
#include "map/SequencePanel.h"
#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "model/Bases.h"
#include "model/Classes.h"
#include "platform/Messages.h"
#include "widgets/Listboxcb.h"
#include "lists/Unit3.h"

#include "ExamplePlasmid.h"
#include "TestSupport.h"

#include <QAction>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SequencePanelTest : public testing::Test {
protected:
    SequencePanelTest() : window(form.NewPlasmidWindow(10000)) { window->InitGeometry(); }
    void TearDown() override { platform::processPostedMessages(); }

    // pUC19 shown, its panel in view.
    void OpenPUC19()
    {
        window->show();
        window->ShowOpenedMap(ExamplePUC19Map(), QString(), false);
        sequence = window->Document->Sequence();
    }

    // A press in the panel at the place between bases after base gap, with the keys held.
    void PressPanelAt(std::int32_t gap, Qt::KeyboardModifiers keys = {})
    {
        SequencePanel &panel = *window->SequenceView;
        const SequenceRows &rows = panel.Rows();
        panel.ScrollToBase(std::max(1, gap));
        const std::int32_t row = gap == 0 ? 0 : (gap - 1) / SequenceRows::BasesPerRow;
        const std::int32_t column = gap - row * SequenceRows::BasesPerRow;
        const QPoint at(rows.XOfColumn(column) - panel.horizontalScrollBar()->value(),
                        static_cast<int>(rows.RowTop(row)) + rows.LineHeight + rows.LineHeight / 2 - panel.verticalScrollBar()->value());
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, keys, at);
    }

    QString Readout() const { return window->StatusPanels[2]->text(); }

    TForm1 form;
    TForm2 *window;
    QByteArray sequence;
};

std::pair<std::int32_t, std::int32_t> Ends(std::optional<BaseRun> run)
{
    return run ? std::pair{run->First, run->Count} : std::pair{-1, -1};
}

} // namespace

TEST_F(SequencePanelTest, shownForAMapWithItsBasesHiddenForOneDrawnByHand)
{
    window->show();
    EXPECT_FALSE(window->SequenceView->isVisible()) << "a map drawn by hand has no bases to show";
    EXPECT_FALSE(window->SequenceItem->isEnabled());

    window->ShowOpenedMap(ExamplePUC19Map(), QString(), false);
    EXPECT_TRUE(window->SequenceView->isVisible());
    QCoreApplication::processEvents();
    EXPECT_GE(window->SequenceView->height(), 100) << "the panel takes its room from the open window";
    EXPECT_TRUE(window->SequenceItem->isChecked());
    EXPECT_EQ(window->SequenceView->Rows().Length, 2686);
    EXPECT_EQ(window->SequenceView->Rows().RowCount(), 45);
    const SequenceRows &rows = window->SequenceView->Rows();
    std::int32_t most = 0;
    for (std::int32_t row = 0; row < rows.RowCount(); ++row)
        most = std::max(most, rows.LaneLinesOf(row));
    EXPECT_GE(most, 2) << "overlapping features in lanes apart";
}

TEST_F(SequencePanelTest, theViewMenuSwitchIsSavedWithTheMapAndUndone)
{
    window->show();
    window->ShowOpenedMap(ExamplePUC19Map(), QString(), false);
    window->SequenceItem->trigger();
    EXPECT_FALSE(window->SequenceView->isVisible());
    EXPECT_FALSE(window->MapForFile().Plasmid.ShowSequence);
    window->History->EndStep();
    window->History->Stack().undo();
    EXPECT_TRUE(window->SequenceView->isVisible());
    EXPECT_TRUE(window->MapForFile().Plasmid.ShowSequence);
    QCoreApplication::processEvents();
    EXPECT_GE(window->SequenceView->height(), 100) << "a panel shown again gets its room back";
    EXPECT_GE(window->Image1->height(), 100) << "and the map keeps some";
}

TEST_F(SequencePanelTest, followsTheBasesThroughAnEditAndShowsTheOtherStrandOnDemand)
{
    window->show();
    window->ShowOpenedMap(ExamplePUC19Map(), QString(), false);
    const std::int32_t height = window->SequenceView->Rows().RowHeight(0);
    window->ComplementItem->setChecked(true);
    EXPECT_EQ(window->SequenceView->Rows().RowHeight(0), height + window->SequenceView->Rows().LineHeight);

    ASSERT_TRUE(window->Document->InsertSequence(100, QByteArray(60, 'A'), InsertStyle::Split));
    EXPECT_EQ(window->SequenceView->Rows().Length, 2746);
    EXPECT_EQ(window->SequenceView->Rows().RowCount(), 46);
    SequencePanel &panel = *window->SequenceView;
    panel.ScrollToBase(2700);
    const SequenceRows &rows = panel.Rows();
    const std::int32_t row = rows.RowOf(2700);
    const std::int64_t scrolled = panel.verticalScrollBar()->value();
    EXPECT_GE(rows.RowTop(row), scrolled) << "scrolled to the row of the base";
    EXPECT_LE(rows.RowTop(row + 1), scrolled + panel.viewport()->height());
    EXPECT_LE(panel.TopRow(), row);
}

TEST_F(SequencePanelTest, selectingThePolylinkerInThePanelSelectsItOnTheMap)
{
    OpenPUC19();
    PressPanelAt(395);
    PressPanelAt(452, Qt::ShiftModifier);

    EXPECT_EQ(Ends(window->SequenceView->Selection()), (std::pair{396, 57}));
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{396, 57}));
    EXPECT_TRUE(window->Cursor.SelectionShown) << "the map draws the same stretch";
    EXPECT_EQ(window->Cursor.SelectionLength(window->Map), 57);
    EXPECT_TRUE(Readout().contains(QStringLiteral("Length: 57"))) << Readout().toStdString();
    EXPECT_TRUE(Readout().contains(QStringLiteral("57 bases"))) << Readout().toStdString();
    EXPECT_TRUE(Readout().contains(QStringLiteral("% GC"))) << Readout().toStdString();

    // Shift+Right takes one base more, Shift+Left gives it back.
    QTest::keyClick(window->SequenceView, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{396, 58}));
    QTest::keyClick(window->SequenceView, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{396, 57}));
}

TEST_F(SequencePanelTest, aSelectionOnTheMapShowsInThePanelThroughTheOriginToo)
{
    OpenPUC19();
    window->SetSelectionFromInspector(395, 452);
    window->UpdateReadout();
    EXPECT_EQ(Ends(window->SequenceView->Selection()), (std::pair{396, 57}));
    window->SetSelectionFromInspector(2680, 10);
    window->UpdateReadout();
    EXPECT_EQ(Ends(window->SequenceView->Selection()), (std::pair{2681, 16}));
    EXPECT_EQ(window->SelectedBases(), sequence.mid(2680) + sequence.left(10));
    EXPECT_EQ(window->SequenceView->TopRow(), 0) << "the panel follows the cursor to base 10";
    window->SetSelectionFromInspector(1000, 2000);
    window->UpdateReadout();
    EXPECT_EQ(window->SequenceView->TopRow(), window->SequenceView->Rows().RowOf(2000));
}

TEST_F(SequencePanelTest, pickingAFeatureSelectsItsBasesAndScrollsToThem)
{
    OpenPUC19();
    TListBoxCB *genes = window->ListWindow->GenLstBox;
    int ampR = -1;
    for (int i = 0; i < genes->GetCount(); ++i)
        if (genes->Text(i) == QStringLiteral("AmpR"))
            ampR = i;
    ASSERT_GE(ampR, 0);
    window->ShowInInspector(ObjectKind::Gene, window->Document->IdAt(ObjectKind::Gene, ampR));
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{1626, 861}));
    EXPECT_EQ(Ends(window->SequenceView->Selection()), (std::pair{1626, 861}));
    EXPECT_EQ(window->SequenceView->TopRow(), window->SequenceView->Rows().RowOf(1626));
}

TEST_F(SequencePanelTest, copyPutsTheBasesAndFastaOnTheClipboard)
{
    OpenPUC19();
    // Ctrl+C is the window's key: it reaches the window that is active.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    PressPanelAt(395);
    PressPanelAt(452, Qt::ShiftModifier);
    QTest::keyClick(window->SequenceView, Qt::Key_C, Qt::ControlModifier);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text().toLatin1(), sequence.mid(395, 57));
    const QByteArray fasta = data->data(QStringLiteral("chemical/seq-na-fasta"));
    EXPECT_TRUE(fasta.startsWith(">pUC19 396..452\n")) << fasta.constData();
    EXPECT_TRUE(fasta.contains(sequence.mid(395, 57).left(60)));

    window->CopyBases(true);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toLatin1(), ReverseComplement(sequence.mid(395, 57)));
}

TEST_F(SequencePanelTest, findMarksBasesNamesAndEnzymesAndSaysWhatItCannotRead)
{
    OpenPUC19();
    ErrorBoxRecorder errors;
    ASSERT_TRUE(window->FindText(QStringLiteral("GGATCC")));
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{417, 6}));
    EXPECT_EQ(window->SequenceView->Hits().size(), 1u) << "a palindrome is found once";

    ASSERT_TRUE(window->FindText(QStringLiteral("ampr")));
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{1626, 861}));
    ASSERT_TRUE(window->FindText(QStringLiteral("BamHI")));
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{417, 6}));

    // The M13 reverse primer's site reads on the other strand only.
    ASSERT_TRUE(window->FindText(QStringLiteral("CAGGAAACAGCTATGAC")));
    EXPECT_EQ(window->SequenceView->Hits().size(), 1u);
    EXPECT_EQ(ReverseComplement(window->SelectedBases()), QByteArray("CAGGAAACAGCTATGAC"));

    // Through the origin, with IUPAC codes: the last 3 bases and the first 3.
    const QByteArray across = sequence.right(3) + sequence.left(3);
    ASSERT_TRUE(window->FindText(QString::fromLatin1(across.left(2) + "NN" + across.mid(4))));
    EXPECT_TRUE(std::any_of(window->SequenceView->Hits().begin(), window->SequenceView->Hits().end(),
                            [](const BaseRun &hit) { return hit.First == 2684; }));

    // F3 and Shift+F3 go round the hits of a find with many.
    ASSERT_TRUE(window->FindText(QStringLiteral("GAATTC")));
    ASSERT_TRUE(window->FindText(QStringLiteral("TTAA")));
    const std::vector<BaseRun> hits = window->SequenceView->Hits();
    ASSERT_GE(hits.size(), 3u);
    // Every hit is marked on the ring too, at its middle.
    ASSERT_EQ(window->Image1->Marks().size(), hits.size());
    EXPECT_EQ(window->Image1->Marks().front(), CursorPointOf(window->Map, hits.front().First - 1 + hits.front().Count / 2));
    const std::int32_t first = window->Cursor.SelectedRun(window->Map)->First;
    window->FindNextItem->trigger();
    EXPECT_GT(window->Cursor.SelectedRun(window->Map)->First, first);
    window->FindPreviousItem->trigger();
    EXPECT_EQ(window->Cursor.SelectedRun(window->Map)->First, first);
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join(u'|').toStdString();

    // Bases typed move the hits off their places: they are forgotten.
    window->TypeBases(QStringLiteral("A"));
    EXPECT_TRUE(window->SequenceView->Hits().empty());
    EXPECT_TRUE(window->Image1->Marks().empty());

    EXPECT_FALSE(window->FindText(QStringLiteral("pUC-19?")));
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts().front().contains(QStringLiteral("no sequence of bases"))) << errors.texts().front().toStdString();
}

TEST_F(SequencePanelTest, typingAndDeletingBasesMoveTheFeaturesAsOneStepEach)
{
    OpenPUC19();
    ErrorBoxRecorder errors;
    PressPanelAt(99);
    QTest::keyClicks(window->SequenceView, QStringLiteral("gaattc"));
    // Each letter is its own step; the bases sit after base 99.
    EXPECT_EQ(window->Document->Sequence().mid(99, 6), QByteArray("GAATTC"));
    const auto ampR = [&] {
        for (const GeneRecord &gene : window->Document->Genes())
            if (gene.Name == QStringLiteral("AmpR"))
                return std::pair{gene.Start, gene.End};
        return std::pair{-1, -1};
    };
    EXPECT_EQ(ampR(), (std::pair{1632, 2492}));
    EXPECT_EQ(window->Cursor.CurPos, 105) << "the cursor after what was typed";

    QTest::keyClick(window->SequenceView, Qt::Key_X);
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts().front().contains(QStringLiteral("\"x\" is not a base"))) << errors.texts().front().toStdString();
    EXPECT_EQ(window->Document->Plasmid().Length, 2692) << "a non-base changes nothing";

    // Backspace six times takes them out again; then a pasted selection replaced in one step.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window->SequenceView, Qt::Key_Backspace);
    EXPECT_EQ(window->Document->Sequence(), sequence);
    EXPECT_EQ(ampR(), (std::pair{1626, 2486}));

    window->History->EndStep();
    PressPanelAt(395);
    PressPanelAt(452, Qt::ShiftModifier);
    window->TypeBases(QStringLiteral("AAGCTT"));
    window->History->EndStep();
    EXPECT_EQ(window->Document->Plasmid().Length, 2686 - 57 + 6);
    EXPECT_EQ(ampR(), (std::pair{1626 - 51, 2486 - 51}));
    window->History->Stack().undo();
    EXPECT_EQ(window->Document->Sequence(), sequence) << "the replacement is one step";

    // Pasted as a copied GenBank body is: numbers and blanks left out.
    PressPanelAt(10);
    QGuiApplication::clipboard()->setText(QStringLiteral("      1 ggat cc\n"));
    window->PasteBases();
    EXPECT_EQ(window->Document->Sequence().mid(10, 6), QByteArray("GGATCC"));
    EXPECT_EQ(window->Document->Plasmid().Length, 2692);
}

TEST_F(SequencePanelTest, aFeatureIsABarOfItsColourUnderItsBasesAndTheSelectionLiesBehindThem)
{
    OpenPUC19();
    window->SetSelectionFromInspector(1700, 1705);
    window->UpdateReadout();
    SequencePanel &panel = *window->SequenceView;
    panel.ScrollToBase(1701);
    const SequenceRows &rows = panel.Rows();
    QImage image(panel.viewport()->size(), QImage::Format_RGB32);
    panel.viewport()->render(&image);

    const std::vector<GeneRecord> &genes = window->Document->Genes();
    const std::vector<std::int32_t> lanes = FeatureLanes(genes, rows.Length);
    const auto ampR = std::find_if(genes.begin(), genes.end(), [](const GeneRecord &gene) { return gene.Name == QStringLiteral("AmpR"); });
    ASSERT_NE(ampR, genes.end());
    // Base 1711 is the eleventh of the row of 1681, well inside AmpR; its bar on its lane's line of that row.
    const std::int32_t line = LaneLinesInRow(genes, lanes, 1681, 1740, rows.Length)[static_cast<std::size_t>(ampR - genes.begin())];
    const std::int32_t top = static_cast<std::int32_t>(rows.RowTop(rows.RowOf(1711))) - panel.verticalScrollBar()->value();
    const std::int32_t x = rows.XOfColumn(1711 - 1681) + 2 - panel.horizontalScrollBar()->value();
    const std::int32_t barTop = top + 2 * rows.LineHeight + line * rows.LineHeight;
    EXPECT_EQ(QColor(image.pixel(x, barTop + rows.LineHeight / 2)), ampR->FillColor) << "line " << line;
    // Base 1702 is selected: the selection's colour shows beside its letter.
    const std::int32_t selectedX = rows.XOfColumn(1702 - 1681) - panel.horizontalScrollBar()->value();
    EXPECT_EQ(QColor(image.pixel(selectedX, top + rows.LineHeight + 1)), QColor(0x99, 0xc2, 0xff));
    const std::int32_t unselectedX = rows.XOfColumn(1710 - 1681) - panel.horizontalScrollBar()->value();
    EXPECT_EQ(QColor(image.pixel(unselectedX, top + rows.LineHeight + 1)), QColor(Qt::white));
}

TEST_F(SequencePanelTest, aClickOnAFeaturesLabelOnTheMapSelectsItsBases)
{
    OpenPUC19();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TListBoxCB *genes = window->ListWindow->GenLstBox;
    MapLabel *ori = nullptr;
    for (int i = 0; i < genes->GetCount(); ++i)
        if (genes->Text(i) == QStringLiteral("ori"))
            ori = qobject_cast<MapLabel *>(genes->GetObject(i));
    ASSERT_NE(ori, nullptr);
    ASSERT_EQ(window->LabelAt(ori->geometry().center()), ori);
    QTest::mouseClick(window->Image1, Qt::LeftButton, {}, ori->geometry().center());
    // The redraws the press schedules keep the selection.
    QCoreApplication::processEvents();
    EXPECT_EQ(Ends(window->Cursor.SelectedRun(window->Map)), (std::pair{867, 589}));
    EXPECT_EQ(Ends(window->SequenceView->Selection()), (std::pair{867, 589}));
    EXPECT_TRUE(window->Cursor.SelectionShown);
    window->RedrawMap();
    EXPECT_TRUE(window->Cursor.SelectionShown) << "drawn again on the new picture";
    window->FrmDeact();
    EXPECT_EQ(Ends(window->SequenceView->Selection()), (std::pair{867, 589})) << "kept while another window is used";
}
