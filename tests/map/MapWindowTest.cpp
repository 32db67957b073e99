// The map window: new objects, the messages it answers, its list window, closing.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "model/Classes.h"
#include "model/KindFields.h"
#include "model/MapDocument.h"
#include "widgets/StretchHandle.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QPlainTextEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends a map window the messages, record edits and window events it must answer, then compares
// its list window, its labels and the document behind them. The fixture opens one window of 10000
// bases and gives it a geometry, so that labels can be placed as soon as an object is made. Tests
// that edit an object take its record from Document, change the copy, store it with Set and, where
// places matter, call LayoutMap before they look at the label. Tests that duplicate the window run
// the posted messages before they count the copies.
class MapWindowTest : public testing::Test {
protected:
    MapWindowTest() : window(form.NewPlasmidWindow(10000)) { window->InitGeometry(); }
    // Runs what is still posted while the form and its windows exist; the members are destroyed
    // right after this.
    void TearDown() override { platform::processPostedMessages(); }

    // Gives null when the entry is not of the class asked for, because qobject_cast checks the
    // type at run time.
    template <typename Object>
    Object *entry(TListBoxCB *list, int index)
    {
        return qobject_cast<Object *>(list->GetObject(index));
    }

    // Must stay declared before window, whose initialiser in the constructor already calls
    // form.NewPlasmidWindow.
    TForm1 form;
    TForm2 *window;
};

TEST_F(MapWindowTest, aNewGeneRunsCounterClockwiseFrom7000To1000AndIsSelected)
{
    // send comes back once the window has handled the message, so the list can be read without
    // running posted messages first.
    platform::send(window->handle(), UM_NEWGENE);
    TListBoxCB *genes = window->ListWindow->GenLstBox;
    ASSERT_EQ(genes->GetCount(), 1);
    EXPECT_EQ(genes->Text(0), "Unnamed");
    EXPECT_EQ(genes->ItemIndex(), 0);
    PGene *gene = entry<PGene>(genes, 0);
    ASSERT_NE(gene, nullptr);
    // From 7000 to 1000 the stretch passes zero: 3000 bases up to 10000 and 1000 after it, 4000 in
    // all, with its middle at 9000.
    EXPECT_EQ(gene->Start, 7000);
    EXPECT_EQ(gene->End, 1000);
    EXPECT_EQ(gene->Clockwise, 0);
    EXPECT_EQ(gene->ShowPos, 0);
    EXPECT_EQ(gene->text(), "Unnamed");
    EXPECT_EQ(gene->parent(), static_cast<QObject *>(window->Image1));
    // Asks for any place but (10, 10), so the check does not hang on the exact result of the
    // layout.
    EXPECT_NE(gene->pos(), QPoint(10, 10)) << "a new gene's label is placed";
}

TEST_F(MapWindowTest, aNewSiteSitsAtZeroWithItsPositionInTheCaption)
{
    platform::send(window->handle(), UM_NEWSITE);
    PRst *site = entry<PRst>(window->ListWindow->SitLstBox, 0);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->Pos, 0);
    // The caption is the name, a space and the position, so an unnamed site at 0 reads "Unnamed
    // 0".
    EXPECT_EQ(site->text(), "Unnamed 0");
    EXPECT_EQ(window->ListWindow->SitLstBox->ItemIndex(), 0);
    EXPECT_FALSE(site->Look().Ctl3D);
}

TEST_F(MapWindowTest, aNewCloningSiteSpans7500To7600WithAFlatLook)
{
    platform::send(window->handle(), UM_NEWMCS);
    PMcs *mcs = entry<PMcs>(window->ListWindow->McsLstBox, 0);
    ASSERT_NE(mcs, nullptr);
    EXPECT_EQ(mcs->Start, 7500);
    EXPECT_EQ(mcs->End, 7600);
    EXPECT_EQ(mcs->Outlook, 0);
    EXPECT_EQ(window->ListWindow->McsLstBox->ItemIndex(), 0);
}

TEST_F(MapWindowTest, showMessagesSelectTheObjectsEntryOnItsPage)
{
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWSITE);
    PGene *first = entry<PGene>(window->ListWindow->GenLstBox, 0);
    window->ListWindow->ObjCntrl->setCurrentIndex(1);

    platform::perform(*window, UM_SHOWGENE, 0, first->Id);
    EXPECT_EQ(window->ListWindow->ObjCntrl->currentIndex(), 0);
    EXPECT_EQ(window->ListWindow->GenLstBox->ItemIndex(), 0);
    EXPECT_EQ(form.Inspector()->Current->ActiveKind, 1) << "the gene is shown in the inspector";

    window->ListWindow->GenLstBox->SetItemIndex(-1);
    platform::perform(*window, UM_SHOWGENE, 0, first->Id + 1000);
    platform::perform(*window, UM_SHOWGENE, 0, NoObject);
    EXPECT_EQ(window->ListWindow->GenLstBox->ItemIndex(), -1) << "an id the map does not hold is ignored";
}

TEST_F(MapWindowTest, theReadoutPanelTakesTheRestOfTheStatusBarAndShowsWhole)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Two of the longest numbers a 32-bit position can give, 11 and 10 characters with the sign,
    // make the text about as wide as it can get.
    window->Cursor.OldPos = -2147483647;
    window->Cursor.CurPos = 2147483647;
    window->Cursor.SelectionShown = true;
    window->UpdateReadout();
    QLabel *readout = window->StatusPanels[2];
    const QString text = readout->text();
    ASSERT_TRUE(text.startsWith("Old: ")) << text.toStdString();
    EXPECT_GE(readout->contentsRect().width(), readout->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    EXPECT_EQ(window->StatusPanels[0]->width(), 50);
    EXPECT_EQ(window->StatusPanels[1]->width(), 50);
}

TEST_F(MapWindowTest, aDuplicateInASmallerWindowLaysItsLabelsOutForItsOwnSize)
{
    // Makes the source larger than a new window, so that the duplicate gets a smaller ring and
    // copied places have to be converted.
    window->resize(900, 800);
    window->LayoutMap();
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWSITE);
    platform::send(window->handle(), UM_NEWMCS);
    GeneRecord byHand = window->Document->Genes()[1];
    byHand.Start = 2000;
    byHand.End = 2400;
    window->Document->Set(1, byHand);
    window->LayoutMap();
    const QPoint handPlace(window->Map.CenterX + 2 * window->Map.Radius / 3, window->Map.CenterY - window->Map.Radius / 2);
    // The last argument marks the place as chosen by hand; such a place is scaled with the ring,
    // while the other labels are laid out anew.
    window->Document->MoveLabel(ObjectKind::Gene, 1, handPlace, true);
    const QString siteCaption = entry<PRst>(window->ListWindow->SitLstBox, 0)->text();
    ASSERT_EQ(siteCaption, "Unnamed 0");

    TForm2 *duplicate = form.DuplicatePlasmidWindow(*window);
    platform::processPostedMessages();
    ASSERT_EQ(duplicate->ListWindow->GenLstBox->GetCount(), 2);
    // With equal radii a scaled and an unscaled place would coincide, and the checks below would
    // prove nothing.
    ASSERT_LT(duplicate->Map.Radius, window->Map.Radius);

    auto *site = entry<PRst>(duplicate->ListWindow->SitLstBox, 0);
    EXPECT_EQ(site->text(), siteCaption) << "the caption shows as in the source";
    const QRect picture = duplicate->Image1->Picture().rect();
    for (MapLabel *label : std::initializer_list<MapLabel *>{entry<PGene>(duplicate->ListWindow->GenLstBox, 0),
                                                           entry<PGene>(duplicate->ListWindow->GenLstBox, 1), site,
                                                           entry<PMcs>(duplicate->ListWindow->McsLstBox, 0)})
        EXPECT_TRUE(picture.contains(label->geometry())) << label->metaObject()->className();
    // Gene 0 was not placed by hand. It still runs from 7000 over zero to 1000, so its label has
    // its centre at the middle position 9000, 40 pixels inside the duplicate's ring.
    auto *copied = entry<PGene>(duplicate->ListWindow->GenLstBox, 0);
    EXPECT_EQ(QPoint(copied->x() + copied->width() / 2, copied->y() + copied->height() / 2),
              RingPoint(duplicate->Map, 9000, -40))
        << "the layout's place for the duplicate's ring";
    const QPoint offset = entry<PGene>(duplicate->ListWindow->GenLstBox, 1)->pos()
                          - QPoint(duplicate->Map.CenterX, duplicate->Map.CenterY);
    // Offsets from the centre shrink by the ratio of the radii. With radii of 300 and 150, a hand
    // place at (200, -150) from the centre would come out at (100, -75); the tolerance of one
    // pixel is for rounding.
    const float scale = float(duplicate->Map.Radius) / float(window->Map.Radius);
    EXPECT_NEAR(offset.x(), (handPlace.x() - window->Map.CenterX) * scale, 1.0f) << "the hand's place, scaled";
    EXPECT_NEAR(offset.y(), (handPlace.y() - window->Map.CenterY) * scale, 1.0f) << "the hand's place, scaled";
}

TEST_F(MapWindowTest, aLabelPlacedByHandStaysWhereTheLayoutScaledItWhenItsRecordChanges)
{
    platform::send(window->handle(), UM_NEWGENE);
    MapDocument &document = *window->Document;
    const QPoint centre(window->Map.CenterX, window->Map.CenterY);
    document.MoveLabel(ObjectKind::Gene, 0, centre + QPoint(60, -40), true);
    window->resize(window->width() + 200, window->height() + 200);
    window->LayoutMap();
    PGene *gene = entry<PGene>(window->ListWindow->GenLstBox, 0);
    const QPoint scaled = gene->pos();
    ASSERT_NE(scaled, centre + QPoint(60, -40)) << "the layout scaled it with the ring";
    // The layout writes the scaled place back into the document with its mark kept. Were the old
    // place left there, the next change of the record would put the label back to it.
    EXPECT_EQ(document.Genes()[0].Label, (LabelPlace{scaled, true})) << "and the document knows";

    GeneRecord renamed = document.Genes()[0];
    renamed.Name = QStringLiteral("bla");
    document.Set(0, renamed);
    // The ring has not changed since the last layout, so a second layout must not scale the place
    // again.
    window->LayoutMap();
    EXPECT_EQ(gene->pos(), scaled);
}

TEST_F(MapWindowTest, aClickInTheStretchHandleThatMovesNothingPlacesNothingByHand)
{
    platform::send(window->handle(), UM_NEWMCS);
    PMcs *mcs = entry<PMcs>(window->ListWindow->McsLstBox, 0);
    window->McsCaptionPressed(*mcs);
    // A release with the handle where the press put it is not a move, so the box must stay under
    // the automatic layout.
    window->StrMcsHndUp();
    EXPECT_FALSE(window->Document->Mcs()[0].Label.MovedByHand);

    McsRecord moved = window->Document->Mcs()[0];
    moved.Start = 2000;
    moved.End = 2100;
    window->Document->Set(0, moved);
    window->LayoutMap();
    // The middle of 2000 to 2100 is 2050. The connector ends there, which it could not do if the
    // click had fixed the box in its old place.
    EXPECT_EQ(mcs->Connector[1], PointOnRing(window->Map, 50, PositionToAngle(window->Map, 2050) + MapGeometry::AngleStep))
        << "the box follows its stretch";

    // There is no second press: the handle still holds the box after the first release, so these
    // new bounds count as a move by hand.
    window->StretchHandle1->SetBounds(window->StretchHandle1->x() + 30, window->StretchHandle1->y(),
                                      window->StretchHandle1->width(), window->StretchHandle1->height());
    window->StrMcsHndUp();
    EXPECT_TRUE(window->Document->Mcs()[0].Label.MovedByHand) << "a real move does";
}

TEST_F(MapWindowTest, aCopiedLabelWithAFontOfItsOwnIsMeasuredInIt)
{
    platform::send(window->handle(), UM_NEWGENE);
    GeneRecord large = window->Document->Genes()[0];
    QFont font = window->font();
    // A size well away from the usual one makes a label measured in the window's font come out
    // different from one measured in its own.
    font.setPixelSize(24);
    large.Font = font;
    large.Name = QStringLiteral("lacZ alpha");
    window->Document->Set(0, large);
    window->LayoutMap();
    const QSize measured = entry<PGene>(window->ListWindow->GenLstBox, 0)->size();

    TForm2 *duplicate = form.DuplicatePlasmidWindow(*window);
    platform::processPostedMessages();
    ASSERT_EQ(duplicate->ListWindow->GenLstBox->GetCount(), 1);
    EXPECT_EQ(entry<PGene>(duplicate->ListWindow->GenLstBox, 0)->size(), measured);
}

TEST_F(MapWindowTest, aBoxIsNeverGivenASideBelowNothing)
{
    platform::send(window->handle(), UM_NEWMCS);
    // Rows 3 and 4 are the width and height as typed. -5 is raised to 0, and 2147483647 is lowered
    // to 16777215, the largest side Qt allows a widget.
    McsRecord box = TakeRows(window->Document->Mcs()[0],
                             std::array<QString, 15>{"MCS", "10", "20", "-5", "2147483647", "", "", "0", "0", "0", "0", "0",
                                                     "#000000", "#ffffff", "#000000"});
    EXPECT_EQ(box.BoxSize, QSize(0, (1 << 24) - 1));
    window->Document->Set(0, box);
    EXPECT_EQ(entry<PMcs>(window->ListWindow->McsLstBox, 0)->width(), 0);
}

TEST_F(MapWindowTest, minimisingHidesAnOpenListWindowAndRestoringBringsItBack)
{
    window->ShowListPage(1);
    EXPECT_TRUE(window->ListShown);
    EXPECT_TRUE(window->ListWindow->isVisible());
    EXPECT_EQ(window->ListWindow->ObjCntrl->currentIndex(), 1);

    window->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(window->ListWindow->isVisible());
    window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window->ListWindow->isVisible());

    // Closing the list turns ListShown off, and it is that flag which decides whether restoring
    // the map window brings the list back.
    window->ListWindow->close();
    EXPECT_FALSE(window->ListShown);
    window->setWindowState(Qt::WindowMinimized);
    window->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(window->ListWindow->isVisible()) << "a list the user closed stays closed";
}

TEST_F(MapWindowTest, theListWindowIsPlacedBesideTheMapTheFirstTime)
{
    window->move(100, 120);
    window->ShowListPage(0);
    // 4 pixels right of and 46 below the map window's own position: 100 + 4 and 120 + 46.
    EXPECT_EQ(window->ListWindow->pos(), QPoint(104, 166));
    EXPECT_TRUE(window->ListPlaced);
}

} // namespace
