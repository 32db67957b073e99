// Labels arranged round a ring and along a line: none overlaps another, an obstacle or the ring,
// each stays near its object, and their order follows their objects'.
#include "scene/LabelArrangement.h"

#include "scene/BusyRingLabels.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <set>
#include <vector>

namespace {

// A label of a name a few letters long, as the map's 11-pixel font sets it.
QSize LabelSize(QRandomGenerator &random) { return QSize(30 + random.bounded(60), 13); }

struct RingFixture {
    RingRoom room;
    std::vector<LabelToArrange> labels;

    // A square picture of the side with the ring of the radius in its middle.
    RingFixture(int count, quint32 seed, int side = 1000, int radius = 330)
        : room{QPoint(side / 2, side / 2), radius, QRect(0, 0, side, side), {}}
        , labels(BusyRingLabels(count, seed, room.Centre, radius))
    {
    }
    std::vector<QRect> Rects(const std::vector<QPoint> &places) const
    {
        std::vector<QRect> rects;
        for (std::size_t i = 0; i < places.size(); ++i)
            rects.emplace_back(places[i], labels[i].Size);
        return rects;
    }
};

// Whether a box keeps outside a circle.
bool OutsideCircle(const QRect &rect, QPoint centre, int radius)
{
    const int x = std::clamp(centre.x(), rect.left(), rect.right());
    const int y = std::clamp(centre.y(), rect.top(), rect.bottom());
    return std::hypot(x - centre.x(), y - centre.y()) >= radius;
}

// Whether the segments a-b and c-d cross.
bool Cross(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const auto side = [](QPointF p, QPointF q, QPointF r) { return (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x()); };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Labels arranged round a ring of the picture's radius, or of the largest radius at which the
// picture holds them all, and how many leaders cross and how many labels the picture cannot hold.
struct Arranged {
    int Radius;
    int Overlaps;
    int Crossings;
    int OutsidePicture;
};

Arranged Arrange(RingFixture &ring)
{
    const int radius = RoomyRadius(ring.labels, ring.room, ring.room.Radius / 4);
    const double scale = double(radius) / ring.room.Radius;
    for (LabelToArrange &label : ring.labels) {
        label.Anchor = ring.room.Centre + (label.Anchor - ring.room.Centre) * scale;
        label.Exact = QPointF(ring.room.Centre) + (label.Exact - QPointF(ring.room.Centre)) * scale;
    }
    ring.room.Radius = radius;
    const std::vector<QRect> rects = ring.Rects(ArrangeRoundRing(ring.labels, ring.room));
    Arranged arranged{radius, OverlappingPairs(rects), 0, 0};
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_TRUE(OutsideCircle(rects[i], ring.room.Centre, ring.room.Radius)) << "label " << i << " on the ring";
        arranged.OutsidePicture += !ring.room.Picture.contains(rects[i]);
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            arranged.Crossings += Cross(ring.labels[i].Anchor, QRectF(rects[i]).center(), ring.labels[j].Anchor, QRectF(rects[j]).center());
    }
    return arranged;
}

// A busy plasmid of 150 labels: the ring shrinks until the picture holds every label.
TEST(LabelArrangementTest, theRingMakesRoomForEveryLabelOfABusyPlasmid)
{
    for (const quint32 seed : {1u, 2u, 3u}) {
        RingFixture ring(150, seed, 600, 200);
        const Arranged arranged = Arrange(ring);
        EXPECT_LT(arranged.Radius, 200) << "seed " << seed;
        EXPECT_EQ(arranged.Overlaps, 0) << "seed " << seed;
        EXPECT_EQ(arranged.OutsidePicture, 0) << "seed " << seed;
    }
}

// 400 sites and 200 genes on a 10,000-base ring in a 1000 x 1000 picture: no two labels overlap and
// the picture holds every one, the ring shrinking for them. How many leaders cross is reported.
TEST(LabelArrangementTest, sixHundredLabelsRoundABusyRingOverlapNothing)
{
    for (const quint32 seed : {1u, 2u, 3u}) {
        RingFixture ring(600, seed);
        const Arranged arranged = Arrange(ring);
        EXPECT_EQ(arranged.Overlaps, 0) << "seed " << seed;
        EXPECT_EQ(arranged.OutsidePicture, 0) << "seed " << seed;
        RecordProperty("leader_crossings_seed_" + std::to_string(seed), arranged.Crossings);
        RecordProperty("outside_picture_seed_" + std::to_string(seed), arranged.OutsidePicture);
        std::printf("seed %u: ring radius %d, %d leader crossings, %d labels outside the picture\n", seed,
                    arranged.Radius, arranged.Crossings, arranged.OutsidePicture);
    }
}

TEST(LabelArrangementTest, aFewLabelsStandBesideTheirObjectsInTheirOrder)
{
    const RingFixture ring(12, 7);
    const std::vector<QPoint> places = ArrangeRoundRing(ring.labels, ring.room);
    const std::vector<QRect> rects = ring.Rects(places);
    EXPECT_EQ(OverlappingPairs(rects), 0);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const QPoint centre = rects[i].center();
        const QPoint anchor = ring.labels[i].Anchor;
        EXPECT_LT(std::hypot(centre.x() - anchor.x(), centre.y() - anchor.y()), 80) << "label " << i;
        // On the anchor's side of the ring.
        EXPECT_EQ(centre.x() >= ring.room.Centre.x(), anchor.x() >= ring.room.Centre.x()) << "label " << i;
        int crossings = 0;
        for (std::size_t j = 0; j < rects.size(); ++j)
            crossings += Cross(anchor, QRectF(rects[i]).center(), ring.labels[j].Anchor, QRectF(rects[j]).center());
        EXPECT_EQ(crossings, 0) << "label " << i;
    }
}

// Objects a base or two apart have anchors that round to the same pixel: their labels still
// follow the objects' order, round the ring from the top down on each side, and along the line.
TEST(LabelArrangementTest, labelsOfObjectsAtOnePixelKeepTheObjectsOrder)
{
    const RingRoom room{QPoint(500, 500), 200, QRect(0, 0, 1000, 1000), {}};
    // Just left of twelve o'clock, on the ring, at one pixel: the object further from twelve
    // o'clock lower; given in the other order.
    const auto onCircle = [](double degrees) {
        const double angle = degrees * 3.14159265358979 / 180;
        return QPointF(500 - 200 * std::sin(angle), 500 - 200 * std::cos(angle));
    };
    const std::vector<LabelToArrange> onRing{{QSize(60, 13), QPoint(480, 301), onCircle(5.75)},
                                             {QSize(60, 13), QPoint(480, 301), onCircle(5.70)}};
    const std::vector<QPoint> ringPlaces = ArrangeRoundRing(onRing, room);
    EXPECT_GT(ringPlaces[0].y(), ringPlaces[1].y()) << "the lower object's label below";

    const std::vector<LabelToArrange> onLine{{QSize(60, 13), QPoint(300, 500), QPointF(300.4, 500)},
                                             {QSize(60, 13), QPoint(300, 500), QPointF(299.8, 500)}};
    for (const bool up : {true, false}) {
        const std::vector<QPoint> linePlaces = FanAlongLine(onLine, 500, 12, up, room.Picture, {}).value().Places;
        // Side by side in one row, the object further left on the left.
        EXPECT_EQ(linePlaces[0].y(), linePlaces[1].y()) << (up ? "above" : "below");
        EXPECT_LT(linePlaces[1].x() + 60, linePlaces[0].x()) << "the object further left on the left" << (up ? " above" : " below");
    }
}

TEST(LabelArrangementTest, labelsKeepClearOfBoxesAndOfLabelsPlacedByHand)
{
    RingFixture ring(200, 11);
    ring.room.Obstacles = {QRect(840, 380, 120, 160), QRect(420, 100, 150, 40), QRect(60, 600, 100, 30)};
    const std::vector<QRect> rects = ring.Rects(ArrangeRoundRing(ring.labels, ring.room));
    EXPECT_EQ(OverlappingPairs(rects), 0);
    for (const QRect &rect : rects)
        for (const QRect &obstacle : ring.room.Obstacles)
            ASSERT_FALSE(rect.intersects(obstacle));
}

// More labels than one row holds take rows: none overlaps another or the box, each on its side.
TEST(LabelArrangementTest, labelsAlongALineTakeRowsAboveOrBelowIt)
{
    QRandomGenerator random(5);
    std::vector<LabelToArrange> labels;
    for (int i = 0; i < 300; ++i) {
        const QSize size = LabelSize(random);
        const QPoint anchor(25 + random.bounded(950), 500);
        labels.push_back(LabelToArrange{size, anchor, anchor});
    }
    const std::vector<QRect> box{QRect(400, 440, 80, 40)};
    for (const bool up : {true, false}) {
        const std::vector<QPoint> places = ArrangeInRows(labels, 500, 12, up, QRect(0, 0, 1000, 1000), box);
        std::vector<QRect> rects;
        for (std::size_t i = 0; i < places.size(); ++i) {
            rects.emplace_back(places[i], labels[i].Size);
            EXPECT_TRUE(up ? rects.back().bottom() < 500 - 12 : rects.back().top() > 500 + 12) << "label " << i;
        }
        EXPECT_EQ(OverlappingPairs(rects), 0) << (up ? "above" : "below");
    }
    // A label with room stands centred on its object, the least lean beyond its leader's bend.
    const LabelToArrange alone{QSize(40, 13), QPoint(300, 500), QPointF(300, 500)};
    const std::vector<QPoint> place = FanAlongLine(std::span(&alone, 1), 500, 12, false, QRect(0, 0, 1000, 1000), {}).value().Places;
    EXPECT_EQ(place[0], QPoint(280, 522));
    // One at the picture's edge stays inside it.
    const LabelToArrange atEdge{QSize(40, 13), QPoint(995, 500), QPointF(995, 500)};
    EXPECT_EQ(FanAlongLine(std::span(&atEdge, 1), 500, 12, true, QRect(0, 0, 1000, 1000), {}).value().Places[0].x(), 960);
}

// A staircase of labels, each at its anchor and one above the other: its rows stand a few pixels
// apart where the picture has the height, and as close as labels stack where it has only that.
TEST(LabelArrangementTest, aStaircaseSpacesItsRowsWhereThePictureHoldsThem)
{
    std::vector<LabelToArrange> labels;
    for (int i = 0; i < 10; ++i) {
        const QPoint anchor(100 + 10 * i, 500);
        labels.push_back(LabelToArrange{QSize(120, 13), anchor, anchor});
    }
    // The gap between each label and the one under it, its right neighbour's, nearer the line.
    const auto gaps = [&](const std::vector<QPoint> &places) {
        std::set<int> apart;
        for (std::size_t i = 0; i + 1 < places.size(); ++i)
            apart.insert(places[i + 1].y() - (places[i].y() + 13));
        return apart;
    };
    bool close = true;
    const auto roomy = StaircaseAlongLine(labels, 500, 12, true, QRect(0, 0, 1000, 1000), {}, &close);
    ASSERT_TRUE(roomy.has_value());
    EXPECT_FALSE(close);
    EXPECT_EQ(gaps(*roomy), std::set<int>{3}) << "three pixels between rows";
    // Room above the line for ten rows of 14 pixels and not of 16.
    const auto tight = StaircaseAlongLine(labels, 500, 12, true, QRect(0, 500 - 12 - 145, 1000, 1000), {}, &close);
    ASSERT_TRUE(tight.has_value());
    EXPECT_TRUE(close);
    EXPECT_EQ(gaps(*tight), std::set<int>{1}) << "rows as close as labels stack";
    EXPECT_FALSE(StaircaseAlongLine(labels, 500, 12, true, QRect(0, 500 - 12 - 100, 1000, 1000), {}).has_value()) << "no room";
}

// Labels one row holds stand in it in the order of their objects, a gap apart; leaders from each
// anchor up (or down) to the row's bend and on to the label's nearest edge cross no other leader
// and run through no label.
TEST(LabelArrangementTest, labelsOfOneRowLeanFromTheirBendsWithoutCrossing)
{
    QRandomGenerator random(9);
    std::vector<LabelToArrange> labels;
    for (int i = 0; i < 14; ++i) {
        const QPoint anchor(200 + random.bounded(500), 500);
        labels.push_back(LabelToArrange{LabelSize(random), anchor, anchor});
    }
    for (const bool up : {true, false}) {
        const std::optional<LineArrangement> fanned = FanAlongLine(labels, 500, 12, up, QRect(0, 0, 1000, 1000), {});
        ASSERT_TRUE(fanned.has_value()) << (up ? "above" : "below");
        EXPECT_EQ(fanned->BendY, up ? 488 : 512);
        std::vector<QRect> rects;
        std::vector<std::pair<QPointF, QPointF>> leans;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QRect rect(fanned->Places[i], labels[i].Size);
            rects.push_back(rect);
            const QPointF bend(labels[i].Anchor.x(), fanned->BendY);
            const QPointF end(std::clamp(labels[i].Anchor.x(), rect.left(), rect.right() + 1), up ? rect.bottom() + 1 : rect.top());
            leans.emplace_back(bend, end);
        }
        EXPECT_EQ(OverlappingPairs(rects), 0);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = 0; j < rects.size(); ++j) {
                if (i == j)
                    continue;
                // The order of the objects, and a gap between neighbours.
                if (labels[i].Anchor.x() < labels[j].Anchor.x()) {
                    EXPECT_LT(rects[i].right() + 4, rects[j].left()) << i << " before " << j;
                }
                EXPECT_FALSE(Cross(leans[i].first, leans[i].second, leans[j].first, leans[j].second)) << i << " and " << j;
            }
    }
    // A row wider than the picture is none.
    EXPECT_FALSE(FanAlongLine(labels, 500, 12, true, QRect(0, 0, 300, 1000), {}).has_value());
}

} // namespace
