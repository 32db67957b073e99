// Laying out the map: geometry for the image size, automatic and proportional label places, locking.
#include "map/Layout.h"

#include "TestSupport.h"
#include "map/MapWindowFixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Layout places labels by their centre, while pos() and move() use the top left corner. The halves
// are whole numbers: a label 41 wide at x 100 has its centre at 120.
QPoint centreOf(const MapLabel &label) { return label.pos() + QPoint(label.width() / 2, label.height() / 2); }

TEST(InitGeometry, startsACircularMapCentredInTheImage)
{
    MapWindowFixture f;
    EXPECT_EQ(f.map.Length, 10000);
    EXPECT_FALSE(f.map.Linear);
    EXPECT_EQ(QPoint(f.map.CenterX, f.map.CenterY), QPoint(241, 210));
    EXPECT_EQ(f.map.Radius, 139);
    EXPECT_EQ(f.map.PrevRadius, 139.0f);
    EXPECT_EQ(f.map.CircleRect, (MapRect{103, 72, 381, 350}));
    EXPECT_TRUE(f.proportional);
    EXPECT_FALSE(f.locked);
    EXPECT_EQ(f.curPanel->pos(), QPoint(241 - 3, 71 - 3)) << "cursor panel centred on the top of the ring";
}

TEST(LayoutMap, fitsTheGeometryAndTheCursorToTheImage)
{
    MapWindowFixture f;
    f.curPos = 2500;
    f.resizeImage(600, 500);
    f.layout();
    EXPECT_EQ(QPoint(f.map.CenterX, f.map.CenterY), QPoint(300, 250));
    EXPECT_EQ(f.map.Radius, 165);
    EXPECT_EQ(f.map.CircleRect, (MapRect{136, 86, 466, 416}));
    EXPECT_EQ(f.curPanel->pos(), QPoint(465 - 3, 250 - 3));
    EXPECT_EQ(QPoint(f.map.PrevCenterX, f.map.PrevCenterY), QPoint(300, 250));
    EXPECT_EQ(f.map.PrevRadius, 165.0f);

    f.map.Linear = true;
    f.resizeImage(400, 300);
    f.layout();
    EXPECT_EQ(f.map.LineLeft, 25);
    EXPECT_EQ(f.map.LineRight, 375);
    EXPECT_EQ(f.map.LineY, 150);
    EXPECT_EQ(f.map.Radius, 99);
    EXPECT_EQ(f.curPanel->pos(), QPoint(25 + 87 - 3, 150 - 3)) << "2500 x 350 / 10000, truncated";
}

TEST(LayoutMap, setsCaptionsAndMeasuresThemAsAPlainLabelWould)
{
    MapWindowFixture f;
    PGene &gene = f.addGene(1000, 3000);
    gene.Name = QStringLiteral("ampR");
    PRst &shown = f.addSite(2500);
    shown.Name = QStringLiteral("EcoRI");
    PRst &hidden = f.addSite(400);
    hidden.Name = QStringLiteral("BamHI");
    hidden.ShowPos = 0;
    f.layout();

    EXPECT_EQ(gene.text(), QStringLiteral("ampR"));
    EXPECT_EQ(shown.text(), QStringLiteral("EcoRI 2500"));
    EXPECT_EQ(hidden.text(), QStringLiteral("BamHI"));
    QLabel probe;
    probe.setFont(shown.font());
    probe.setText(shown.text());
    probe.adjustSize();
    EXPECT_EQ(shown.size(), probe.size());
    EXPECT_EQ(f.measuredFont, shown.font()) << "new labels are measured in the last site's font";
    EXPECT_GT(shown.width(), hidden.width());
}

TEST(PlaceGene, centresANewLabelFortyPixelsInsideTheMiddle)
{
    MapWindowFixture f;
    // The toolbar's default gene wraps through the origin: its middle is 9000.
    PGene &wrapping = f.addGene(7000, 1000, 0);
    PGene &forwards = f.addGene(1000, 3000, 1);
    f.layout();
    EXPECT_EQ(centreOf(wrapping), RingPoint(f.map, 9000, -40));
    EXPECT_EQ(centreOf(forwards), RingPoint(f.map, 2000, -40));

    MapWindowFixture g;
    g.map.Linear = true;
    PGene &onLine = g.addGene(1000, 3000, 1);
    PGene &backwards = g.addGene(1000, 3000, 0);
    // Through the origin it stands at both ends of the line, from 3000 to the end and from the
    // start to 1000: its label goes with the longer piece.
    PGene &throughTheOrigin = g.addGene(3000, 1000, 0);
    g.layout();
    EXPECT_EQ(centreOf(onLine), LinePoint(g.map, 2000, -40));
    EXPECT_EQ(centreOf(backwards), LinePoint(g.map, 2000, -40));
    EXPECT_EQ(centreOf(throughTheOrigin), LinePoint(g.map, 6500, -40));
}

TEST(PlaceSite, putsTheLabelOutsideAndStoresTheLeader)
{
    MapWindowFixture f;
    PRst &site = f.addSite(2500);
    f.layout();
    const float theta = PositionToAngle(f.map, 2500);
    const QPoint label = PointOnRing(f.map, 50, theta + MapGeometry::AngleStep);
    EXPECT_EQ(centreOf(site), label);
    EXPECT_EQ(site.Leader[0], PointOnRing(f.map, 0, theta));
    EXPECT_EQ(site.Leader[1], PointOnRing(f.map, 10, theta));
    EXPECT_EQ(site.Leader[2], label);
}

TEST(PlaceSite, onTheLineLeadsUpOrDownToWhereTheLabelIs)
{
    MapWindowFixture f;
    f.map.Linear = true;
    PRst &site = f.addSite(2500);
    f.layout();
    EXPECT_EQ(site.Leader[2], LinePoint(f.map, 2510, 50));
    EXPECT_EQ(centreOf(site), site.Leader[2]);
    EXPECT_EQ(site.Leader[0], LinePoint(f.map, 2500, 0));
    EXPECT_EQ(site.Leader[1], LinePoint(f.map, 2500, 10)) << "the label is above the line";
    f.layout();
    EXPECT_EQ(site.Leader[2], LinePoint(f.map, 2510, 50)) << "a placed label stays where it is";

    site.move(site.x(), 300);
    f.layout();
    EXPECT_EQ(site.Leader[1], LinePoint(f.map, 2500, -10));
    EXPECT_EQ(site.Leader[2], centreOf(site));
}

TEST(PlaceMcs, hangsTheBoxOverTheMiddleOfItsStretch)
{
    MapWindowFixture f;
    PMcs &mcs = f.addMcs(8000, 7000); // through the origin: the middle is 2500
    f.layout();
    const float theta = PositionToAngle(f.map, 2500);
    EXPECT_EQ(mcs.Connector[0], PointOnRing(f.map, 10, theta));
    EXPECT_EQ(mcs.Connector[1], PointOnRing(f.map, 50, theta + MapGeometry::AngleStep));
    EXPECT_EQ(centreOf(mcs), mcs.Connector[1]);

    MapWindowFixture g;
    g.map.Linear = true;
    PMcs &boxed = g.addMcs(1000, 3000);
    g.layout();
    EXPECT_EQ(boxed.Connector[0], LinePoint(g.map, 2000, 10));
    EXPECT_EQ(boxed.Connector[1], LinePoint(g.map, 2000, 50 + boxed.height()));
    EXPECT_EQ(centreOf(boxed), boxed.Connector[1]);
}

// On a map whose labels are arranged, a box stands out far enough to leave the ring and the bands
// outside it uncovered, wherever round the ring the picture has room for it.
TEST(PlaceMcs, onAnArrangedRingTheBoxCoversNoBand)
{
    for (const std::int32_t middle : {1250, 2500, 3750, 6250, 7500, 8750}) {
        MapWindowFixture f(800, 600);
        f.map.ArrangedLabels = true;
        PGene &outer = f.addGene(0, 0); // the whole ring
        outer.Level = 2;
        outer.Thick = 4;
        outer.Pattern = 1;
        f.addGene(0, 0).Pattern = 1;
        PMcs &mcs = f.addMcs(middle - 60, middle + 60);
        f.layout();
        const QRect box = mcs.geometry();
        ASSERT_TRUE(QRect(0, 0, 800, 600).contains(box)) << "position " << middle;
        // The map as drawn under the box, without the box's own bracket and connector.
        MapView withoutBox = f.view();
        withoutBox.Objects.Mcs.clear();
        RedrawMap(withoutBox);
        int covered = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                covered += (f.image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_EQ(covered, 0) << "pixels of the map under the box at position " << middle;
    }
}

TEST(LayoutMap, proportionalLabelsKeepTheirPlaceRelativeToTheRing)
{
    MapWindowFixture f;
    PGene &gene = f.addGene(1000, 3000);
    PRst &site = f.addSite(2500);
    PMcs &mcs = f.addMcs(6000, 6500);
    f.layout();
    gene.move(300, 150);
    site.move(100, 300);
    mcs.move(50, 60);

    // Twice the size: radius 278 around (483, 421).
    f.resizeImage(966, 842);
    f.layout();
    EXPECT_EQ(f.map.Radius, 278);
    EXPECT_EQ(gene.pos(), QPoint(483 + 2 * 59, 421 - 2 * 60));
    EXPECT_EQ(site.pos(), QPoint(483 - 2 * 141, 421 + 2 * 90));
    EXPECT_EQ(mcs.pos(), QPoint(483 - 2 * 191, 421 - 2 * 150));
    EXPECT_EQ(site.Leader[2], centreOf(site));
    EXPECT_EQ(mcs.Connector[1], centreOf(mcs));
}

TEST(LayoutMap, withoutProportionalEveryLabelIsPlacedAgain)
{
    MapWindowFixture f;
    f.proportional = false;
    PGene &gene = f.addGene(1000, 3000);
    f.layout();
    gene.move(300, 150);
    f.resizeImage(966, 842);
    f.layout();
    EXPECT_EQ(centreOf(gene), RingPoint(f.map, 2000, -40));
}

TEST(LayoutMap, aLabelMovedToTopTenSnapsBackToItsPlace)
{
    MapWindowFixture f;
    PGene &gene = f.addGene(1000, 3000);
    f.layout();
    gene.move(300, 10);
    f.layout();
    EXPECT_EQ(centreOf(gene), RingPoint(f.map, 2000, -40));
}

TEST(LayoutMap, lockedGeneLabelsStayWhileSitesAndBoxesMove)
{
    MapWindowFixture f;
    PGene &gene = f.addGene(1000, 3000);
    PRst &site = f.addSite(2500);
    PMcs &mcs = f.addMcs(6000, 6500);
    f.layout();
    const QPoint genePlace = gene.pos();
    const QPoint sitePlace = site.pos();
    const QPoint mcsPlace = mcs.pos();

    f.locked = true;
    f.resizeImage(966, 842);
    f.layout();
    EXPECT_EQ(gene.pos(), genePlace);
    EXPECT_NE(site.pos(), sitePlace);
    EXPECT_NE(mcs.pos(), mcsPlace);

    // Locked labels are not placed even when new.
    PGene &fresh = f.addGene(5000, 6000);
    f.layout();
    EXPECT_EQ(fresh.pos(), QPoint(10, 10));
}

TEST(LayoutMap, labelsOfARingOfNoSizeArePlacedAfresh)
{
    // A map started on an image without size has a ring of radius 0 to scale from:
    // a copied label is placed automatically rather than flung off the map.
    MapWindowFixture f(1, 1);
    ASSERT_EQ(f.map.PrevRadius, 0.0f);
    PGene &copied = f.addGene(1000, 3000);
    copied.move(300, 150);
    f.resizeImage(483, 421);
    f.layout();
    EXPECT_EQ(centreOf(copied), RingPoint(f.map, 2000, -40));
}

// --- labels whose objects move, layouts that change, pictures that shrink -----------------------

TEST(LayoutMap, aLabelTheLayoutPlacedFollowsItsObjectAndOneMovedByHandStays)
{
    MapWindowFixture f;
    PGene &placed = f.addGene(1000, 3000);
    PGene &moved = f.addGene(5000, 6000);
    PRst &site = f.addSite(2500);
    PMcs &mcs = f.addMcs(6000, 6500);
    f.layout();
    moved.move(60, 300);
    moved.MovedByHand = true;

    placed.Start = 6000;
    placed.End = 8000;
    moved.Start = 7000;
    site.Pos = 7500;
    mcs.Start = 1000;
    mcs.End = 1500;
    f.layout();

    EXPECT_EQ(centreOf(placed), RingPoint(f.map, 7000, -40));
    EXPECT_EQ(moved.pos(), QPoint(60, 300)) << "a person put it there";
    EXPECT_EQ(site.Leader[2], PointOnRing(f.map, 50, PositionToAngle(f.map, 7500) + MapGeometry::AngleStep));
    EXPECT_EQ(mcs.Connector[1], PointOnRing(f.map, 50, PositionToAngle(f.map, 1250) + MapGeometry::AngleStep));
}

TEST(LayoutMap, switchingBetweenRingAndLinePlacesTheLabelsAfresh)
{
    MapWindowFixture f;
    PRst &site = f.addSite(2500);
    PMcs &mcs = f.addMcs(6000, 7000);
    f.layout();

    f.map.Linear = true;
    f.layout();
    EXPECT_EQ(site.Leader[2], LinePoint(f.map, 2510, 50));
    EXPECT_EQ(mcs.Connector[1], LinePoint(f.map, 6500, 50 + mcs.height()));

    f.map.Linear = false;
    f.layout();
    EXPECT_EQ(site.Leader[2], PointOnRing(f.map, 50, PositionToAngle(f.map, 2500) + MapGeometry::AngleStep));
}

TEST(LayoutMap, noLabelIsLeftOutsideThePicture)
{
    MapWindowFixture f;
    PGene &gene = f.addGene(1000, 3000);
    PRst &site = f.addSite(2500);
    PMcs &top = f.addMcs(9000, 2000); // its box would hang over the top edge
    f.layout();
    gene.move(2000, -300);
    gene.MovedByHand = true;
    site.move(-80, 900);
    site.MovedByHand = true;

    f.resizeImage(300, 260);
    f.layout();
    const QRect picture = f.image.rect();
    for (const MapLabel *label : std::initializer_list<const MapLabel *>{&gene, &site, &top})
        EXPECT_TRUE(picture.contains(label->geometry())) << label->metaObject()->className();
    EXPECT_EQ(site.Leader[2], centreOf(site)) << "the leader follows the label in";
    EXPECT_EQ(top.Connector[1], centreOf(top));
}

} // namespace
