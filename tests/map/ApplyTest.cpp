// The map window's apply of the inspector's pages, live typing, the font dialog and applies that meet a bad number.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "app/SchemaTables.h"
#include "model/IntegerText.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "inspector/PPanel.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Render.h"
#include "model/Classes.h"
#include "widgets/Listboxcb.h"

#include "model/MapDocument.h"

#include "map/DialogStub.h"
#include "map/InspectorMapFixture.h"
#include "ExamplePlasmid.h"
#include "TestSupport.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {


// Puts values into the inspector's rows, lets them be applied and checks what arrives in the
// objects, the lists and the map's picture. Tests about a page fill its rows with setText and
// setItem and call apply with a row and a kind; tests about keys type into the row's editor and
// then run the posted messages, because an apply is posted and changes nothing until they run.
// Fonts take a second path, through a slot per kind in the window. The error recorder and dialog
// stub must exist before the messages run, as boxes and dialogs come up then.
QFont ChosenFont()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    font.setBold(true);
    return font;
}

// Adds nothing but a suite name to the shared fixture, and serves as the base of the two
// parameterised suites below.
class ApplyTest : public InspectorMapFixture {};

// --- the paths a value takes from a row to the map -----------------------------------------------

TEST_F(ApplyTest, aNewGeneGetsTheStartTypedIntoItsRowAndTheMapIsRedrawn)
{
    form.NewGeneClick();
    platform::processPostedMessages();
    ASSERT_EQ(window->ListWindow->GenLstBox->GetCount(), 1);
    auto *gene = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(0));
    // A new gene brings up its own page, so the plasmid page is put in front first; otherwise the
    // check after the press would pass even if the press did nothing.
    inspector().ShowKind(form.CategoryIndex(), KindPlasmid);
    QTest::mouseClick(window->Image1, Qt::LeftButton, Qt::NoModifier, gene->geometry().center());
    ASSERT_EQ(inspector().Current->ActiveKind, KindGene) << "the press on the label shows the gene";
    ASSERT_EQ(row(KindGene, 1).ValuePanel->text(), "7000");
    // The copy holds the pixels of this moment, so the redraw that follows cannot change what the
    // last check compares with.
    const QImage before = window->Image1->Picture().copy();

    type(row(KindGene, 1), QStringLiteral("2500"));
    QTest::keyClick(row(KindGene, 1).Edit, Qt::Key_Return);
    // Checked before the messages run, so an apply made inside the key event itself would fail
    // here.
    EXPECT_EQ(gene->Start, 7000) << "the apply is posted";
    platform::processPostedMessages();

    EXPECT_EQ(gene->Start, 2500);
    // The start is now above the end, 2500 against 1000, and both stay as they are: a gene may run
    // past the ring's origin, so the apply must not swap them.
    EXPECT_EQ(gene->End, 1000);
    EXPECT_NE(window->Image1->Picture(), before);
}

TEST_F(ApplyTest, aKeyTypedIntoTheNameReachesTheMapWithThatKey)
{
    PGene &gene = shownGene();
    PComponent &name = row(KindGene, 0);
    name.Select(true);
    // Puts the cursor at the end without marking text, so the key is added to the name and does
    // not replace it.
    name.Edit->end(false);

    QTest::keyClick(name.Edit, Qt::Key_X);
    platform::processPostedMessages();

    // A key without a modifier types a small letter. Record, label and list entry are checked one
    // by one because each holds the name for itself.
    EXPECT_EQ(gene.Name, "Unnamedx");
    EXPECT_EQ(gene.text(), "Unnamedx");
    EXPECT_EQ(window->ListWindow->GenLstBox->Text(0), "Unnamedx");
    EXPECT_TRUE(name.Editing) << "the row stays open for the next key";

    QTest::keyClick(name.Edit, Qt::Key_Backspace);
    platform::processPostedMessages();
    EXPECT_EQ(gene.Name, "Unnamed");
}

// --- each kind -----------------------------------------------------------------------------------

TEST_F(ApplyTest, keysAheadOfTheAppliesGiveOneBoxForTheMistakeAndApplyWhatCameBefore)
{
    // No posted message runs between the keys, as when they come faster than the applies are read.
    ErrorBoxRecorder errors;
    PGene &gene = shownGene();
    type(row(KindGene, 0), QStringLiteral("lac"));
    // Down leaves the name row and opens the start row, while the apply of the name is still
    // waiting.
    QTest::keyClick(row(KindGene, 0).Edit, Qt::Key_Down);
    ASSERT_TRUE(row(KindGene, 1).Editing);
    type(row(KindGene, 1), QStringLiteral("x"));
    QTest::keyClick(row(KindGene, 1).Edit, Qt::Key_Up);
    platform::processPostedMessages();

    // One box, not two: when the name's apply runs at last, the x already stands in the start row,
    // yet it must neither complain a second time nor lose the name typed before the mistake.
    EXPECT_EQ(errors.texts(), QStringList{QStringLiteral("Invalid value:\r Start: x")});
    EXPECT_EQ(gene.Name, "lac");
    EXPECT_EQ(window->ListWindow->GenLstBox->Text(0), "lac");
    EXPECT_EQ(gene.Start, 7000);
    EXPECT_TRUE(row(KindGene, 1).Editing) << "the failing row stays open";
}

TEST_F(ApplyTest, theGenePageGoesWholeIntoTheSelectedGene)
{
    PGene &gene = shownGene();
    // Row 3 is the font row and is not filled here. Its text is just the family, so the whole font
    // travels through the window's slot.
    window->GeneFont = ChosenFont();
    setText(KindGene, 0, "lacZ");
    setText(KindGene, 1, "100");
    // The x marks a hexadecimal number: 3 * 256 + 8 * 16 + 4 = 900.
    setText(KindGene, 2, "x384");
    // For the choice rows the index of the item is the value stored, so the numbers set here come
    // back unchanged below.
    setItem(KindGene, 4, 2);
    setItem(KindGene, 5, 1);
    setItem(KindGene, 6, 2);
    setItem(KindGene, 7, 0);
    setItem(KindGene, 8, 1);
    setItem(KindGene, 9, 1);

    // The message names row 5, but the apply has to take the other rows of the page along.
    apply(5, KindGene);

    EXPECT_EQ(gene.Name, "lacZ");
    EXPECT_EQ(gene.Start, 100);
    EXPECT_EQ(gene.End, 900);
    EXPECT_EQ(gene.font(), ChosenFont());
    EXPECT_EQ(gene.Level, 2);
    EXPECT_EQ(gene.Pattern, 1);
    EXPECT_EQ(gene.Thick, 2);
    EXPECT_EQ(gene.Sharp, 0);
    EXPECT_EQ(gene.Clockwise, 1);
    EXPECT_EQ(gene.ShowPos, 1);
    EXPECT_EQ(window->ListWindow->GenLstBox->Text(0), "lacZ");
}

TEST_F(ApplyTest, theSitePageGoesIntoTheSelectedSite)
{
    PRst &site = shownSite();
    window->SiteFont = ChosenFont();
    setText(KindSite, 0, "EcoRI");
    // A leading blank and the $ sign for hexadecimal are both accepted: $10 is 16.
    setText(KindSite, 1, " $10");
    setItem(KindSite, 3, 1);

    apply(1, KindSite);

    EXPECT_EQ(site.Name, "EcoRI");
    EXPECT_EQ(site.Pos, 16);
    EXPECT_EQ(site.ShowPos, 1);
    EXPECT_EQ(site.font(), ChosenFont());
    // With ShowPos set the label carries the position after the name, in decimal however it was
    // typed.
    EXPECT_EQ(site.text(), "EcoRI 16");
    EXPECT_EQ(window->ListWindow->SitLstBox->Text(0), "EcoRI");
}

TEST_F(ApplyTest, theMcsPageGoesIntoTheSelectedMcsThroughItsSettersButNotItsRows)
{
    PMcs &mcs = shownMcs();
    // The memo has two lines while the Rows row is given 7 below, so a count taken from that row
    // would stand out.
    mcs.SetMemo("a\nb");
    setText(KindMcs, 0, "polylinker");
    setText(KindMcs, 1, "100");
    setText(KindMcs, 2, "200");
    setText(KindMcs, 3, "90");
    setText(KindMcs, 4, "45");
    setText(KindMcs, 5, "7");
    setItem(KindMcs, 7, 1);
    setItem(KindMcs, 8, 0);
    setItem(KindMcs, 9, 1);
    setItem(KindMcs, 10, 1);
    setItem(KindMcs, 11, 1);

    apply(3, KindMcs);

    EXPECT_EQ(mcs.Name, "polylinker");
    EXPECT_EQ(mcs.Start, 100);
    EXPECT_EQ(mcs.End, 200);
    EXPECT_EQ(mcs.size(), QSize(90, 45));
    EXPECT_EQ(mcs.ShowPos, 1);
    // ShowPos adds a second line with start and end to the caption; the name alone goes into the
    // list.
    EXPECT_EQ(mcs.text(), "polylinker\nS:100 E:200");
    EXPECT_EQ(mcs.Border, 0);
    // The stored Border and the memo's real frame are compared separately, since setting the field
    // alone would leave the frame on the map as it was.
    EXPECT_FALSE(mcs.MemoHasBorder());
    EXPECT_EQ(mcs.WordWrap, 1);
    EXPECT_EQ(mcs.Type, 1);
    EXPECT_EQ(mcs.Outlook, 1);
    EXPECT_NE(mcs.Rows, 7) << "the Rows row is shown, never applied";
    EXPECT_EQ(window->ListWindow->McsLstBox->Text(0), "polylinker");
}

// One apply of the plasmid page: the row it is sent for, and the cursor expected afterwards. The
// two positions are results, not input; the input is the same in each case.
struct PlasmidCase {
    const char *name;
    std::int32_t row;
    std::int32_t oldPos;
    std::int32_t curPos;
};

// GoogleTest finds this by the argument's type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const PlasmidCase &row, std::ostream *out) { *out << row.name; }

class PlasmidApplyTest : public ApplyTest, public testing::WithParamInterface<PlasmidCase> {};

TEST_P(PlasmidApplyTest, everyRowAppliesNameLengthAndLayoutAndItsOwnCursorRows)
{
    const PlasmidCase &c = GetParam();
    setText(KindPlasmid, 0, "pUC19");
    setText(KindPlasmid, 1, "2686");
    // Both positions are filled in for each case, so a row that must leave the cursor alone is
    // shown to ignore them.
    setText(KindPlasmid, 2, "300");
    setText(KindPlasmid, 3, "700");
    setItem(KindPlasmid, 7, 1);

    apply(c.row, KindPlasmid);

    EXPECT_EQ(window->Cursor.OldPos, c.oldPos);
    EXPECT_EQ(window->Cursor.CurPos, c.curPos);
    EXPECT_TRUE(window->Map.Linear) << "Linear is read on every apply";
    EXPECT_EQ(window->Plasmid->Name, "pUC19");
    EXPECT_EQ(window->Plasmid->Length, 2686);
    // The length is kept twice, in the plasmid and in the map's geometry, and the two must not
    // drift apart.
    EXPECT_EQ(window->Map.Length, 2686);
}

// Row 2 takes both positions, giving 300 and 700; row 3 takes the second one, giving 0 and 700;
// the other rows leave 0 and 0. The names become part of the test names, so they may hold just
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, PlasmidApplyTest,
                         testing::Values(PlasmidCase{"name", 0, 0, 0},
                                         PlasmidCase{"lenght", 1, 0, 0},
                                         PlasmidCase{"oldPosSetsTheSelection", 2, 300, 700},
                                         PlasmidCase{"curPosMovesTheCursor", 3, 0, 700},
                                         PlasmidCase{"linear", 7, 0, 0}),
                         [](const testing::TestParamInfo<PlasmidCase> &info) { return std::string(info.param.name); });

TEST_F(ApplyTest, aLengthBelowOneGetsTheInvalidValueBoxAndChangesNothing)
{
    // The last text is the lowest 32-bit number: it is refused for being below one, not for being
    // too wide.
    for (const char *length : {"0", "-1", "-2147483648"}) {
        // A recorder for each round, so that exactly one box is expected each time and none is
        // carried over.
        ErrorBoxRecorder boxes;
        setText(KindPlasmid, 0, "pUC19");
        setText(KindPlasmid, 1, length);

        apply(1, KindPlasmid);

        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Invalid value:\r Lenght: ") + length});
        // The name in row 0 was valid, but a page with one bad value is refused whole.
        EXPECT_EQ(window->Plasmid->Name, "Unnamed") << length;
        EXPECT_EQ(window->Plasmid->Length, 10000) << length;
        EXPECT_EQ(window->Map.Length, 10000) << length;
    }
}

TEST_F(ApplyTest, objectsBeyondANewShorterLengthStayAndAreStillDrawn)
{
    PGene &gene = shownGene();
    setText(KindPlasmid, 1, "2686");
    apply(1, KindPlasmid);

    // The start of 7000 lies past the new length of 2686 and is neither clipped nor wrapped.
    EXPECT_EQ(gene.Start, 7000);
    EXPECT_EQ(gene.End, 1000);
    EXPECT_EQ(window->ListWindow->GenLstBox->GetCount(), 1);
}

TEST_F(ApplyTest, theNameAndLengthStandInTheMiddleOfTheRing)
{
    // A reference, not a copy: the counts below must see the picture as it is after each redraw.
    const QImage &picture = window->Image1->Picture();
    const QPoint centre(window->Map.CenterX, window->Map.CenterY);
    const QRect middle(centre - QPoint(40, 15), QSize(80, 30));
    const auto darkPixels = [&] {
        int count = 0;
        // QRect's bottom and right are the last row and column inside it, hence the <=; it makes
        // 30 rows of 80 pixels.
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                count += qGray(picture.pixel(x, y)) < 128;
        return count;
    };
    window->RedrawMap();
    // Run on the spot, so the empty name is applied and its pixels are counted before the next
    // name goes in.
    const int lengthOnly = [&] {
        setText(KindPlasmid, 0, "");
        apply(0, KindPlasmid);
        return darkPixels();
    }();
    EXPECT_GT(lengthOnly, 0) << "an empty name shows the length";

    setText(KindPlasmid, 0, "pUC19");
    setText(KindPlasmid, 1, "2686");
    apply(1, KindPlasmid);
    // The new length has one digit less than 10000, so the gain in dark pixels has to come from
    // the name.
    EXPECT_GT(darkPixels(), lengthOnly) << "the name is added above the length";
    EXPECT_EQ(PlasmidTitle("pUC19", 2686), (QStringList{"pUC19", "2686 bp"}));
    EXPECT_EQ(PlasmidTitle("", 2686), QStringList{"2686 bp"});
}

TEST_F(ApplyTest, aSelectionWiderThan32BitsIsReadOutAsANumberItsRowTakes)
{
    ErrorBoxRecorder boxes;
    // The two ends are 4294967295 apart, one less than 2 to the power of 32, which no signed
    // 32-bit number can hold.
    window->Cursor.OldPos = 2147483647;
    window->Cursor.CurPos = -2147483648;
    window->Cursor.SelDirection = 1;
    window->Cursor.SelectionShown = true;
    window->UpdateReadout();
    EXPECT_TRUE(parseInteger(row(KindPlasmid, 4).Edit->text()).has_value()) << row(KindPlasmid, 4).Edit->text().toStdString();

    inspector().ShowKind(form.CategoryIndex(), KindPlasmid);
    setItem(KindPlasmid, 7, 1);
    // A choice in the Linear row is committed with the readout still in row 4; if that text did
    // not convert, the user would get a box for a number nobody typed.
    EXPECT_TRUE(inspector().Current->page(KindPlasmid)->Commit(7, CommitCause::Choice));
    platform::processPostedMessages();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(window->Map.Linear);
}

TEST_F(ApplyTest, aNewObjectIsShownSoTheNextApplyLeavesTheOneBeforeAlone)
{
    PGene &first = shownGene();
    setText(KindGene, 0, "bla");
    apply(0, KindGene);
    ASSERT_EQ(first.Name, "bla");

    form.NewGeneClick();
    platform::processPostedMessages();
    ASSERT_EQ(window->ListWindow->GenLstBox->GetCount(), 2);
    auto *second = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(1));
    EXPECT_EQ(inspector().Current->ActiveKind, KindGene);
    EXPECT_EQ(row(KindGene, 0).ValuePanel->text(), "Unnamed");
    // Sent without any typing: if the page still held the first gene's values, the second gene
    // would become bla here.
    apply(1, KindGene);
    EXPECT_EQ(second->Name, "Unnamed") << "the new gene keeps its own values";
    EXPECT_EQ(first.Name, "bla");

    for (const auto &[message, kind] : {std::pair{UM_NEWSITE, KindSite}, std::pair{UM_NEWMCS, KindMcs}}) {
        // Goes back to the gene page each round, so that the kind checked afterwards was brought
        // up by the message.
        inspector().ShowKind(form.CategoryIndex(), KindGene);
        platform::send(window->handle(), message);
        EXPECT_EQ(inspector().Current->ActiveKind, kind);
    }
}

TEST_F(ApplyTest, aSelectionAppliedFromTheOldPosRowStaysDrawnOnTheRedrawnMap)
{
    setText(KindPlasmid, 2, "1000");
    setText(KindPlasmid, 3, "4000");

    apply(2, KindPlasmid);

    ASSERT_TRUE(window->Cursor.SelectionShown);
    // From 1000 up to 4000 the selection runs forward, which is direction 1.
    EXPECT_EQ(window->Cursor.SelDirection, 1);
    // This follows the window's picture as it changes, while the two copies below keep the state
    // with the selection and the state after erasing it.
    QImage &picture = window->Image1->Picture();
    const QImage selected = picture.copy();
    window->EraseSelection();
    EXPECT_NE(picture, selected) << "the selection is on the picture";
    const QImage erased = picture.copy();
    window->RedrawMap();
    EXPECT_EQ(picture, erased) << "erasing it gives back exactly the map";
}

TEST_F(ApplyTest, theOperationEnablesTheStyleThatFitsItAndStoresCursorUpdate)
{
    // Rows 1 and 2 hold one style each, and just one of them is open at a time: {0, 1} for
    // operation 0 and {1, 0} for operation 1.
    const auto disabled = [this] { return std::pair{row(KindOperation, 1).Disabled, row(KindOperation, 2).Disabled}; };
    inspector().ShowKind(form.CategoryIndex(), KindOperation);
    ASSERT_EQ(disabled(), (std::pair<std::uint8_t, std::uint8_t>{0, 1}));

    setItem(KindOperation, 0, 1);
    setItem(KindOperation, 3, 1);
    apply(0, KindOperation);
    EXPECT_EQ(disabled(), (std::pair<std::uint8_t, std::uint8_t>{1, 0}));
    EXPECT_EQ(window->Plasmid->CursorUpdate, 1);

    setItem(KindOperation, 0, 0);
    setItem(KindOperation, 3, 0);
    // Sent for row 3 this time, to show that the operation in row 0 is read whichever of the two
    // rows asks.
    apply(3, KindOperation);
    EXPECT_EQ(disabled(), (std::pair<std::uint8_t, std::uint8_t>{0, 1}));
    EXPECT_EQ(window->Plasmid->CursorUpdate, 0);
}

TEST_F(ApplyTest, anApplyForAKindWithNothingSelectedChangesNothing)
{
    // The Gene page stays on display while another map window, without genes, becomes the
    // selected object; an edit there must not reach for a gene that window does not have.
    PGene &gene = shownGene();
    TForm2 *other = form.NewPlasmidWindow(10000);
    other->InitGeometry();
    inspector().ShowKind(form.CategoryIndex(), KindGene);
    setText(KindGene, 0, "elsewhere");

    apply(0, KindGene);

    EXPECT_EQ(gene.Name, "Unnamed");
    EXPECT_EQ(other->ListWindow->GenLstBox->GetCount(), 0);
}

// --- the font dialog -----------------------------------------------------------------------------

TEST_F(ApplyTest, aConfirmedFontIsAppliedAndTheGeneShownAgain)
{
    FontDialogStub dialog;
    // The stub returns this font as confirmed; left without an answer it stands for a cancelled
    // dialog.
    dialog.answer = ChosenFont();
    PGene &gene = shownGene();
    const QFont original = gene.font();
    PComponent &font = row(KindGene, 3);
    font.Select(true);

    QTest::keyClick(font.Edit, Qt::Key_Return);
    platform::processPostedMessages();

    ASSERT_EQ(dialog.seeds.size(), 1u);
    EXPECT_EQ(dialog.seeds[0], original) << "the dialog starts from the gene's font";
    EXPECT_EQ(gene.font(), ChosenFont());
    EXPECT_EQ(window->GeneFont, ChosenFont());
    // The row shows the family alone; size and weight are kept in the slot and the gene.
    EXPECT_EQ(row(KindGene, 3).ValuePanel->text(), ChosenFont().family());
    EXPECT_EQ(window->ListWindow->GenLstBox->ItemIndex(), 0);
}

TEST_F(ApplyTest, eachKindsDialogStartsFromItsOwnSlotAndFillsIt)
{
    FontDialogStub dialog;
    dialog.answer = ChosenFont();
    PRst &site = shownSite();
    PMcs &mcs = shownMcs();
    // Set in the slot and not in the site, so a seed of 21 pixels proves where the dialog starts
    // from.
    window->SiteFont.setPixelSize(21);

    // Both requests wait at once, and the MCS was shown last, so each one has to go by the kind it
    // carries and not by the page on display.
    platform::post(inspector().handle(), UM_EDITFONT, 2, KindSite);
    platform::post(inspector().handle(), UM_EDITFONT, 6, KindMcs);
    platform::processPostedMessages();

    ASSERT_EQ(dialog.seeds.size(), 2u);
    EXPECT_EQ(dialog.seeds[0].pixelSize(), 21);
    EXPECT_EQ(site.font(), ChosenFont());
    EXPECT_EQ(mcs.font(), ChosenFont());
    EXPECT_EQ(window->McsFont, ChosenFont());
    EXPECT_EQ(inspector().Current->ActiveKind, KindMcs);
}

TEST_F(ApplyTest, aCancelledFontDialogAppliesNothing)
{
    FontDialogStub dialog;
    PGene &gene = shownGene();
    const QFont original = gene.font();
    // Left in the row without a commit: an apply made after the cancelled dialog would carry it
    // into the gene.
    setText(KindGene, 0, "typed");

    platform::post(inspector().handle(), UM_EDITFONT, 3, KindGene);
    platform::processPostedMessages();

    EXPECT_EQ(dialog.seeds.size(), 1u);
    EXPECT_EQ(gene.font(), original);
    EXPECT_EQ(gene.Name, "Unnamed");
}

// --- a number that does not convert --------------------------------------------------------------

struct BadNumber {
    const char *name;
    // Typed into the start row as it stands, and looked for between quotes in the message.
    const char *text;
};

void PrintTo(const BadNumber &row, std::ostream *out) { *out << row.name; }

class BadNumberTest : public ApplyTest, public testing::WithParamInterface<BadNumber> {};

TEST_P(BadNumberTest, anApplyThroughTheFontRowLeavesTheGeneWhole)
{
    // The font row posts without checking the page, so a bad number typed into " Start" but
    // never committed reaches the apply.
    ErrorBoxRecorder errors;
    FontDialogStub dialog;
    dialog.answer = ChosenFont();
    PGene &gene = shownGene();
    const QFont original = gene.font();
    setText(KindGene, 0, "renamed");
    row(KindGene, 1).Edit->setText(QString::fromUtf8(GetParam().text));
    row(KindGene, 3).Select(true);

    QTest::keyClick(row(KindGene, 3).Edit, Qt::Key_Return);
    platform::processPostedMessages();

    ASSERT_EQ(errors.texts().size(), 1);
    // For the empty text this looks for two quotes with nothing between them, so even then the box
    // must show what was read.
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("'%1'").arg(QString::fromUtf8(GetParam().text))))
        << errors.texts()[0].toStdString();
    // The new name and font were both good, but nothing may be stored before all numbers of the
    // page have converted.
    EXPECT_EQ(gene.Name, "Unnamed");
    EXPECT_EQ(gene.Start, 7000);
    EXPECT_EQ(gene.font(), original);
    EXPECT_EQ(window->ListWindow->GenLstBox->Text(0), "Unnamed");

    // The chosen font waits in its slot until the number is put right.
    type(row(KindGene, 1), QStringLiteral("2500"));
    QTest::keyClick(row(KindGene, 1).Edit, Qt::Key_Return);
    platform::processPostedMessages();
    // The name still stood in its row from before the failure, so the corrected number takes it
    // along.
    EXPECT_EQ(gene.Name, "renamed");
    EXPECT_EQ(gene.Start, 2500);
    EXPECT_EQ(gene.font(), ChosenFont());
    EXPECT_EQ(errors.texts().size(), 1);
}

// The letters of abc are hexadecimal digits, but without x or $ they are no number. 2147483648 is
// one above the highest 32-bit value.
INSTANTIATE_TEST_SUITE_P(Texts, BadNumberTest,
                         testing::Values(BadNumber{"word", "abc"}, BadNumber{"empty", ""},
                                         BadNumber{"beyond32Bits", "2147483648"},
                                         BadNumber{"farBeyond32Bits", "-99999999999"}),
                         [](const testing::TestParamInfo<BadNumber> &info) { return std::string(info.param.name); });

} // namespace

// On a map that holds its bases, the Operation changes them with the map: Insert puts as many
// unknown bases as the selection holds after the cursor, Delete takes the selected bases out.
TEST_F(ApplyTest, theOperationOnAMapWithItsBasesChangesTheBasesToo)
{
    window->ShowOpenedMap(ExamplePUC19Map(), QString(), false);
    const QByteArray bases = window->Document->Sequence();
    const auto ampR = [this] {
        for (const GeneRecord &gene : window->Document->Genes())
            if (gene.Name == QStringLiteral("AmpR"))
                return std::pair{gene.Start, gene.End};
        return std::pair{-1, -1};
    };
    setItem(KindOperation, OperationRow::Operation, 1);
    setItem(KindOperation, OperationRow::InsertStyle, 1);
    window->SetSelectionFromInspector(93, 99);
    window->OperationItemClick();
    EXPECT_EQ(window->Document->Sequence().mid(99, 6), QByteArray("NNNNNN"));
    EXPECT_EQ(window->Document->Plasmid().Length, 2692);
    EXPECT_EQ(ampR(), (std::pair{1632, 2492}));

    setItem(KindOperation, OperationRow::Operation, 0);
    window->SetSelectionFromInspector(99, 105);
    window->OperationItemClick();
    EXPECT_EQ(window->Document->Sequence(), bases);
    EXPECT_EQ(ampR(), (std::pair{1626, 2486}));
}
