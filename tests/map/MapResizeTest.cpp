// Resizing the map window: the map is laid out again and redrawn, down to tiny images and far positions.
#include "app/MainForm.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"
#include "platform/EmfReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();

// Looks at the 3 x 3 pixels around p, which allows for a point rounded to the neighbouring pixel.
// Neighbours outside the image are skipped, as they have no pixel to read, and the mask drops the
// alpha byte so that only the colour counts.
bool blackNear(const QImage &image, QPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && (image.pixel(q) & 0xFFFFFF) == 0)
                return true;
        }
    return false;
}

class MapResizeTest : public testing::Test {
protected:
    MapResizeTest()
        : window(form.NewPlasmidWindow(10000))
    {
        window->InitGeometry();
    }
    // Runs while form and window still exist, since the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { platform::processPostedMessages(); }

    // Resizes the window so that its image gets the given size, as the user's drag would.
    void resizeImageTo(QSize size)
    {
        // The window's size less the image's is what surrounds the image, and it is kept: with a
        // window 20 pixels wider than its image, an image of 700 needs a window of 720.
        window->resize(window->size() + size - window->Image1->size());
        QTRY_COMPARE_WITH_TIMEOUT(window->Image1->size(), size, 5000);
    }

    template <typename Object>
    Object *newObject(std::uint32_t message, TListBoxCB *list)
    {
        // The new object is taken to be the last entry of the list, so the message must be sent,
        // not posted: the list is read right after it.
        platform::send(window->handle(), message);
        return qobject_cast<Object *>(list->GetObject(list->GetCount() - 1));
    }
    PGene *newGene() { return newObject<PGene>(UM_NEWGENE, window->ListWindow->GenLstBox); }
    PRst *newSite() { return newObject<PRst>(UM_NEWSITE, window->ListWindow->SitLstBox); }
    PMcs *newMcs() { return newObject<PMcs>(UM_NEWMCS, window->ListWindow->McsLstBox); }

    const QImage &picture() { return window->Image1->Picture(); }

    // Declared before window because members are initialised in this order and the window is made
    // by the form.
    TForm1 form;
    TForm2 *window;
};

TEST_F(MapResizeTest, aResizeLaysTheRingOutForTheNewImageAndRedrawsIt)
{
    PGene *gene = newGene();
    gene->Pattern = 1;
    window->LayoutMap();
    window->RedrawMap();
    // Taken before the resize, which overwrites the geometry in window->Map.
    const QPoint oldTop = RingPoint(window->Map, 0, 0);

    resizeImageTo(QSize(700, 420));

    EXPECT_EQ(picture().size(), QSize(700, 420));
    EXPECT_EQ(window->Map.CenterX, 350);
    EXPECT_EQ(window->Map.CenterY, 210);
    EXPECT_EQ(window->Map.Radius, ComputeRadius(66, 700, 420));
    // 66 percent of the shorter side, 420, is about 277, and half of that about 139. The plain
    // number also catches a change in ComputeRadius itself, which the comparison above would
    // follow.
    EXPECT_EQ(window->Map.Radius, 139);
    for (const std::int32_t pos : {0, 2500, 5000, 7500})
        EXPECT_TRUE(blackNear(picture(), RingPoint(window->Map, pos, 0))) << "ring at " << pos;
    EXPECT_FALSE(blackNear(picture(), oldTop)) << "the old ring is gone";
    EXPECT_EQ(picture().pixel(RingPoint(window->Map, 9000, 0)) & 0xFFFFFF, 0u) << "the black gene, redrawn";
    const QPoint cursor = RingPoint(window->Map, window->Cursor.CurPos, 0);
    // The panel is 7 x 7, so 3 pixels up and left of the point puts its middle pixel on the ring.
    EXPECT_EQ(window->CurPanel->pos(), cursor - QPoint(3, 3)) << "the cursor follows the ring";
}

TEST_F(MapResizeTest, theLinearFlagActsAtTheNextLayout)
{
    resizeImageTo(QSize(500, 400));
    // A deep copy, because picture() returns a reference to the window's own image.
    const QImage ring = picture().copy();

    window->Map.Linear = true;
    EXPECT_EQ(picture(), ring) << "nothing is redrawn yet";

    resizeImageTo(QSize(600, 300));
    EXPECT_EQ(window->Map.LineLeft, 25);
    EXPECT_EQ(window->Map.LineRight, 575);
    EXPECT_EQ(window->Map.LineY, 150);
    EXPECT_EQ(window->Map.Radius, ComputeRadius(66, 600, 300));
    EXPECT_EQ(picture().pixel(300, 150) & 0xFFFFFF, 0u) << "the line";
    // The radius is computed for a line too, about 99 here, so a ring would have its top near
    // (300, 51).
    EXPECT_FALSE(blackNear(picture(), QPoint(300, 150 - window->Map.Radius))) << "no ring";
    // The cursor at position 0 stands on the left end of the line, at (25, 150).
    EXPECT_EQ(window->CurPanel->pos(), QPoint(25 - 3, 150 - 3));
}

TEST_F(MapResizeTest, labelsAreMeasuredAgainWhenTheirTextOrFontChanges)
{
    PGene *gene = newGene();
    PRst *site = newSite();
    resizeImageTo(QSize(500, 400));
    const QSize small = gene->size();

    gene->Name = QStringLiteral("Unnamed gene");
    resizeImageTo(QSize(510, 400));
    EXPECT_GT(gene->width(), small.width());
    const QSize longer = gene->size();

    QFont big = gene->font();
    big.setPixelSize(22);
    gene->SetOwnFont(big);
    resizeImageTo(QSize(520, 400));
    EXPECT_GT(gene->height(), longer.height());

    gene->SetOwnFont(site->font());
    gene->Name = QStringLiteral("Unnamed");
    resizeImageTo(QSize(530, 400));
    EXPECT_EQ(gene->size(), small);

    // New labels are measured in the font of the last label, in which new genes are
    // measured, even when that label's caption was measured before.
    site->SetOwnFont(big);
    resizeImageTo(QSize(540, 400));
    gene->Name = QStringLiteral("Unnamed again");
    resizeImageTo(QSize(550, 400));
    EXPECT_EQ(window->MeasuredFont, big);
    QLabel probe;
    probe.setFont(big);
    probe.setText(QStringLiteral("Unnamed"));
    probe.adjustSize();
    EXPECT_EQ(newGene()->size(), probe.size()) << "a new gene's name, measured in the site's font";
}

// --- tiny images --------------------------------------------------------------------------

struct TinyImage {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    QSize size;
    bool linear;
};

// MapResizeTest already is a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TinyImageTest : public MapResizeTest, public testing::WithParamInterface<TinyImage> {};

TEST_P(TinyImageTest, laysOutAndDrawsWithoutHanging)
{
    newGene();
    newGene()->Level = 0;
    newSite();
    newMcs();
    // Set before the resize, whose layout reads it.
    window->Map.Linear = GetParam().linear;

    // Smaller than the window itself may be: the image is sized directly.
    window->Image1->resize(GetParam().size);

    EXPECT_EQ(picture().size(), GetParam().size);
    EXPECT_EQ(window->Map.Radius, ComputeRadius(66, GetParam().size.width(), GetParam().size.height()));
    window->CopyToClipboard();
    EXPECT_TRUE(EmfReader(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/emf"))).wellFormed());
}

INSTANTIATE_TEST_SUITE_P(MapResizeTest, TinyImageTest,
                         testing::Values(TinyImage{"ring20x30", {20, 30}, false},
                                         TinyImage{"ring30x20", {30, 20}, false},
                                         TinyImage{"ring1x1", {1, 1}, false},
                                         TinyImage{"line20x30", {20, 30}, true},
                                         TinyImage{"line1x1", {1, 1}, true}),
                         [](const testing::TestParamInfo<TinyImage> &info) { return std::string(info.param.name); });

// --- far positions ------------------------------------------------------------------------

TEST_F(MapResizeTest, positionsAtTheEndsOfTheIntegerRangeDrawAndCopy)
{
    // Both rounds use the same window, so the line is laid out with the ring's objects still on
    // it: four genes, two sites and two boxes.
    for (const bool linear : {false, true}) {
        window->Map.Linear = linear;
        PGene *gene = newGene();
        gene->Start = Max32;
        // End - Start is -4294967295 here and 4294967295 for the reverse gene, neither of which
        // fits in 32 bits.
        gene->End = Min32;
        PGene *reverse = newGene();
        reverse->Start = Min32;
        reverse->End = Max32;
        reverse->Clockwise = 1;
        newSite()->Pos = Max32;
        PMcs *mcs = newMcs();
        mcs->Start = Min32;
        mcs->End = Max32;
        window->Cursor.CurPos = Max32;
        window->Cursor.OldPos = Min32;

        // The two sizes differ, so the second round also resizes the image and lays out the map
        // with the new flag.
        resizeImageTo(linear ? QSize(480, 360) : QSize(360, 480));
        window->CopyToClipboard();

        const EmfReader reader(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/emf")));
        EXPECT_TRUE(reader.wellFormed()) << (linear ? "line" : "ring");
        EXPECT_FALSE(reader.ofType(emr::Polygon).empty() && reader.ofType(emr::Rectangle).empty());
    }
}

} // namespace
