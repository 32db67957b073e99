// Drawing the map: the same drawing checked in the painted image and in the recorded metafile.
#include "scene/GeneOutline.h"
#include "scene/GeneShape.h"
#include "model/LabelText.h"
#include "map/Render.h"
#include "platform/MetafileCanvas.h"
#include "platform/RasterCanvas.h"

#include "TestSupport.h"
#include "map/MapWindowFixture.h"
#include "platform/EmfReader.h"

#include <QFontInfo>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// White and Black hold no alpha byte, so they can be compared only with values that went through
// rgbAt.
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Black = 0x000000;

// An opaque black pixel reads as 0xFF000000; the mask cuts that to 0x000000, so it equals Black.
// The point must lie inside the image.
QRgb rgbAt(const QImage &image, QPoint p) { return image.pixel(p) & 0xFFFFFF; }

// Searches the 3 by 3 block around p, so a line that rounding moved by one pixel still counts. The
// block must fit in the image, so p needs one pixel of room on each side.
bool blackNear(const QImage &image, QPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (rgbAt(image, p + QPoint(dx, dy)) == Black)
                return true;
    return false;
}

// The strict counterpart: nine white pixels are required, so a line passing one pixel away already
// fails it. It is not the negation of blackNear, since a coloured pixel makes both return false.
bool whiteAround(const QImage &image, QPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (rgbAt(image, p + QPoint(dx, dy)) != White)
                return false;
    return true;
}

// The ROP2 mode in force at each record of the given type.
std::vector<std::uint32_t> modesAt(const EmfReader &reader, std::uint32_t type)
{
    std::vector<std::uint32_t> modes;
    // 13 is the copying pen, the mode a new device context starts in. Starting from it gives the
    // right answer for a drawing that sets no mode before its first shape.
    std::uint32_t mode = 13;
    for (const EmfRecord &record : reader.records()) {
        // Type and size fill the first eight bytes of a record, so the mode stands at offset 8. It
        // holds for the records after it until the next SetRop2: 6, arc, 13, arc gives {6, 13}.
        if (record.type == emr::SetRop2)
            mode = record.uint32At(8);
        else if (record.type == type)
            modes.push_back(mode);
    }
    return modes;
}

// --- the two surfaces -------------------------------------------------------------------

// The map's shapes alone, without its labels or the plasmid's name in its middle.
MapView ShapesView(const MapWindowFixture &f)
{
    MapView view = f.view();
    view.Title.clear();
    return view;
}

struct RasterDrawing {
    QImage image;
    // The shapes alone, as the metafile drawing below takes them.
    void draw(MapWindowFixture &f)
    {
        f.image.fill(Qt::white);
        {
            RasterCanvas canvas(f.image);
            DrawMap(ShapesView(f), canvas, false);
        }
        image = f.image;
    }
};

struct MetafileDrawing {
    QByteArray bytes;
    void draw(MapWindowFixture &f)
    {
        MetafileCanvas canvas(f.image.width(), f.image.height());
        DrawMap(ShapesView(f), canvas, false);
        bytes = canvas.finish();
    }
    EmfReader reader() const { return EmfReader(bytes); }
};

template <typename Drawing>
class MapDrawingTest : public testing::Test {
protected:
    MapWindowFixture f;
    Drawing drawing;

    // Lays the map out first, then draws it. Genes, sites and map settings must be in place before
    // this call, or they are missing from the drawing that gets checked.
    void draw()
    {
        f.layout();
        drawing.draw(f);
    }
};

using Drawings = testing::Types<RasterDrawing, MetafileDrawing>;
// Gives the typed tests a readable suffix, so a failure names the surface instead of an index.
class DrawingNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return std::is_same_v<T, RasterDrawing> ? "Raster" : "Metafile";
    }
};
TYPED_TEST_SUITE(MapDrawingTest, Drawings, DrawingNames);

// --- ring -------------------------------------------------------------------------------

void expectRing(const MapWindowFixture &f, const RasterDrawing &d)
{
    for (std::int32_t pos = 0; pos < 10000; pos += 625)
        EXPECT_TRUE(blackNear(d.image, RingPoint(f.map, pos, 0))) << "position " << pos;
    EXPECT_TRUE(whiteAround(d.image, QPoint(241, 210)));
    EXPECT_TRUE(whiteAround(d.image, RingPoint(f.map, 1000, -6)));
    EXPECT_TRUE(whiteAround(d.image, RingPoint(f.map, 1000, 6)));
}

void expectRing(const MapWindowFixture &, const MetafileDrawing &d)
{
    // The circle in the box (103, 72)-(380, 349), both edges in, all round on chords finer than
    // a pixel.
    const auto lines = d.reader().shapes(emr::Polyline, true);
    ASSERT_EQ(lines.size(), 1u) << "the whole circle";
    const CircleFollowed circle = FollowCircle(lines[0].points, QPointF(241.5, 210.5), 138.5);
    EXPECT_LE(circle.offCircle, 1.0 / 16);
    EXPECT_LE(circle.chordSag, 0.05);
    EXPECT_NEAR(std::abs(circle.turn), 2 * M_PI, 1e-2);
    EXPECT_EQ(lines[0].points.front(), lines[0].points.back());
}

TYPED_TEST(MapDrawingTest, ringIsAFullCircleAroundTheCentre)
{
    this->draw();
    expectRing(this->f, this->drawing);
}

// --- a patterned arrow ------------------------------------------------------------------

void expectBlackArrow(const MapWindowFixture &f, const RasterDrawing &d)
{
    const QImage &image = d.image;
    EXPECT_EQ(rgbAt(image, RingPoint(f.map, 2000, 6)), Black) << "inside the band";
    EXPECT_EQ(rgbAt(image, RingPoint(f.map, 2000, -6)), Black) << "inside the band";
    EXPECT_TRUE(whiteAround(image, RingPoint(f.map, 2000, 18))) << "outside the band";
    EXPECT_EQ(rgbAt(image, RingPoint(f.map, 2650, 18)), Black) << "the head is wider than the band";
    EXPECT_TRUE(whiteAround(image, RingPoint(f.map, 3100, 6))) << "past the tip";
    EXPECT_TRUE(whiteAround(image, RingPoint(f.map, 900, 6))) << "before the start";
}

void expectBlackArrow(const MapWindowFixture &f, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    const auto polygons = reader.shapes(emr::Polygon, true);
    ASSERT_EQ(polygons.size(), 1u);
    // The arrow's exact corners, unrounded, on the outline the screen rounds to pixels.
    const GeneFields fields{1000, 3000, 1, 3, true, 1};
    const std::optional<ExactOutline> exact = GeneOutline(f.map, fields);
    ASSERT_TRUE(exact.has_value());
    const std::vector<QPointF> &points = polygons[0].points;
    const auto recorded = [&points](QPointF corner) {
        return std::any_of(points.begin(), points.end(), [&](QPointF p) { return (p - corner).manhattanLength() <= 1.0 / 16; });
    };
    EXPECT_TRUE(recorded(exact->From));
    for (const OutlinePiece &piece : exact->Pieces)
        EXPECT_TRUE(recorded(piece.To)) << piece.To.x() << "," << piece.To.y();
    const std::vector<QPoint> pixels = MakeGeneShape(f.map, fields).Points;
    const QRectF onScreen = QPolygonF(QPolygon(QList<QPoint>(pixels.begin(), pixels.end()))).boundingRect();
    const QRectF inFile = QPolygonF(QList<QPointF>(points.begin(), points.end())).boundingRect();
    for (const double difference : {inFile.left() - onScreen.left(), inFile.top() - onScreen.top(),
                                    inFile.right() - onScreen.right(), inFile.bottom() - onScreen.bottom()})
        EXPECT_LE(std::abs(difference), 2.0) << "the file's arrow stands where the screen's, rounded to pixels, does";
    const auto brushes = reader.ofType(emr::CreateBrushIndirect);
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes.back().uint32At(12), 0u) << "solid";
    EXPECT_EQ(brushes.back().uint32At(16), 0u) << "black";
    EXPECT_EQ(modesAt(reader, emr::Polygon), std::vector<std::uint32_t>{13}) << "copying pen";
}

TYPED_TEST(MapDrawingTest, patternedArrowFillsItsOutline)
{
    PGene &gene = this->f.addGene(1000, 3000, 1);
    gene.Pattern = 1;
    this->draw();
    expectBlackArrow(this->f, this->drawing);
}

void expectCrossHatch(const MapWindowFixture &f, const RasterDrawing &d)
{
    int black = 0;
    int all = 0;
    for (std::int32_t pos = 1600; pos <= 2400; pos += 20) {
        for (const std::int32_t offset : {-9, -7, -5, -3, 3, 5, 7, 9}) {
            black += rgbAt(d.image, RingPoint(f.map, pos, offset)) == Black;
            ++all;
        }
    }
    EXPECT_GT(black, all / 20) << "hatch lines";
    EXPECT_LT(black, all * 3 / 4) << "gaps between them";
}

void expectCrossHatch(const MapWindowFixture &, const MetafileDrawing &d)
{
    // Hatch lines and an outline with no fill, which every reader shows as a hatch.
    const auto brushes = d.reader().ofType(emr::CreateBrushIndirect);
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes.back().uint32At(12), 1u) << "no fill";
    const auto hatches = d.reader().ofType(emr::PolyPolyline);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_GT(hatches[0].lines().size(), 10u);
}

TYPED_TEST(MapDrawingTest, crossHatchedBandShowsLinesAndGaps)
{
    PGene &gene = this->f.addGene(1000, 3000, 1);
    gene.Pattern = 2;
    // Without the arrow head the shape is a plain band along its whole length.
    gene.Sharp = 0;
    this->draw();
    expectCrossHatch(this->f, this->drawing);
}

// --- linear layout ------------------------------------------------------------------------

void expectLine(const MapWindowFixture &f, const RasterDrawing &d)
{
    const QImage &image = d.image;
    const int left = LinePoint(f.map, 1000, 0).x();
    const int right = LinePoint(f.map, 3000, 0).x();
    EXPECT_EQ(rgbAt(image, QPoint(25, 210)), Black);
    EXPECT_EQ(rgbAt(image, QPoint(400, 210)), Black);
    EXPECT_EQ(rgbAt(image, QPoint(457, 210)), Black);
    EXPECT_EQ(rgbAt(image, QPoint(458, 210)), White) << "the line leaves out its last pixel";
    EXPECT_EQ(rgbAt(image, QPoint(241, 120)), White) << "no ring";
    // The plain band: outlined, filled white over the line.
    EXPECT_EQ(rgbAt(image, QPoint(left, 198)), Black);
    EXPECT_EQ(rgbAt(image, QPoint(right - 1, 221)), Black);
    EXPECT_EQ(rgbAt(image, QPoint(right, 215)), White);
    EXPECT_EQ(rgbAt(image, QPoint((left + right) / 2, 210)), White);
}

void expectLine(const MapWindowFixture &f, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    EXPECT_TRUE(reader.ofType(emr::Arc).empty());
    const auto lines = reader.ofType(emr::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points(), (std::vector<QPoint>{{25, 210}, {458, 210}}));
    const auto rectangles = reader.ofType(emr::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].pointAt(8), QPoint(LinePoint(f.map, 1000, 0).x(), 198));
    EXPECT_EQ(rectangles[0].pointAt(16), QPoint(LinePoint(f.map, 3000, 0).x() - 1, 221));
}

TYPED_TEST(MapDrawingTest, linearLayoutDrawsALineAndRectangularBands)
{
    this->f.map.Linear = true;
    PGene &gene = this->f.addGene(1000, 3000, 1);
    gene.Sharp = 0;
    this->draw();
    expectLine(this->f, this->drawing);
}

// A gene through the origin covers its start up to the plasmid's end and then the first bases up
// to its end: along the line it stands at both ends, the arrow's head on the piece it reads to.
void expectBothEnds(const MapWindowFixture &f, const RasterDrawing &d)
{
    const int top = 198;
    EXPECT_EQ(rgbAt(d.image, QPoint(LinePoint(f.map, 8500, 0).x(), top)), Black) << "from the start to the line's end";
    EXPECT_EQ(rgbAt(d.image, QPoint(LinePoint(f.map, 9900, 0).x(), top)), Black);
    EXPECT_EQ(rgbAt(d.image, QPoint(LinePoint(f.map, 300, 0).x(), top)), Black) << "from the line's start to the end";
    for (const std::int32_t outside : {2000, 4000, 6000})
        EXPECT_TRUE(whiteAround(d.image, QPoint(LinePoint(f.map, outside, 0).x(), top))) << "nothing over " << outside;
}

void expectBothEnds(const MapWindowFixture &f, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    const auto rectangles = reader.ofType(emr::Rectangle);
    ASSERT_EQ(rectangles.size(), 1u) << "the piece without the head";
    EXPECT_EQ(rectangles[0].pointAt(8).x(), LinePoint(f.map, 7000, 0).x());
    EXPECT_EQ(rectangles[0].pointAt(16).x(), LinePoint(f.map, 10000, 0).x() - 1);
    const auto arrows = reader.ofType(emr::Polygon);
    ASSERT_EQ(arrows.size(), 1u) << "the piece with the head";
    const std::vector<QPoint> points = arrows[0].points();
    const auto [left, right] = std::minmax_element(points.begin(), points.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    EXPECT_EQ(left->x(), LinePoint(f.map, 0, 0).x());
    EXPECT_EQ(right->x(), LinePoint(f.map, 1000, 0).x()) << "the head's tip at the end";
}

TYPED_TEST(MapDrawingTest, aGeneThroughTheOriginStandsAtBothEndsOfTheLine)
{
    this->f.map.Linear = true;
    this->f.addGene(7000, 1000, 1);
    this->draw();
    expectBothEnds(this->f, this->drawing);
}

// --- MCS brackets -----------------------------------------------------------------------

void expectNoLinearBracket(MapWindowFixture &f, const RasterDrawing &d)
{
    MapWindowFixture bare;
    bare.map.Linear = true;
    bare.layout();
    RasterDrawing bareDrawing;
    bareDrawing.draw(bare);
    EXPECT_EQ(d.image, bareDrawing.image) << "neither bracket nor connector";
    // A stretch going forwards does get its bracket.
    f.objects().Mcs.front()->End = 4000;
    f.layout();
    f.redraw();
    EXPECT_EQ(rgbAt(f.image, LinePoint(f.map, 3000, 5)), Black);
    EXPECT_EQ(rgbAt(f.image, LinePoint(f.map, 3250, 10)), Black);
    // The connector leaves from the middle of the bracket, upwards.
    EXPECT_EQ(rgbAt(f.image, LinePoint(f.map, 3500, 12)), Black);
}

void expectNoLinearBracket(MapWindowFixture &, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    EXPECT_EQ(reader.ofType(emr::Polyline).size(), 1u) << "the backbone only";
    EXPECT_TRUE(reader.ofType(emr::LineTo).empty());
}

TYPED_TEST(MapDrawingTest, linearMcsWithoutForwardStretchDrawsNoBracket)
{
    this->f.map.Linear = true;
    // Start and end are equal, so the stretch is empty and does not go forwards.
    this->f.addMcs(3000, 3000);
    this->draw();
    expectNoLinearBracket(this->f, this->drawing);
}

void expectBracketAtBothEnds(const MapWindowFixture &f, const RasterDrawing &d)
{
    EXPECT_TRUE(blackNear(d.image, LinePoint(f.map, 7000, 5))) << "the tick at Start";
    EXPECT_TRUE(blackNear(d.image, LinePoint(f.map, 8000, 10))) << "from Start to the line's end";
    EXPECT_TRUE(blackNear(d.image, LinePoint(f.map, 9950, 10)));
    EXPECT_TRUE(blackNear(d.image, LinePoint(f.map, 50, 10))) << "from the line's start to End";
    EXPECT_TRUE(blackNear(d.image, LinePoint(f.map, 1000, 5))) << "the tick at End";
    for (const std::int32_t outside : {2000, 4000, 6000})
        EXPECT_TRUE(whiteAround(d.image, LinePoint(f.map, outside, 10))) << "nothing over " << outside;
    // The connector leaves from the middle of the stretch, in its longer piece.
    EXPECT_EQ(f.objects().Mcs.front()->Connector[0].x(), LinePoint(f.map, 9000, 0).x());
}

void expectBracketAtBothEnds(const MapWindowFixture &f, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    const auto lines = reader.ofType(emr::Polyline);
    ASSERT_EQ(lines.size(), 5u) << "the backbone and the bracket's two pieces, inverted and copied";
    for (const std::size_t copy : {std::size_t{1}, std::size_t{3}}) {
        const std::vector<QPoint> toTheEnd = lines[copy].points();
        const std::vector<QPoint> fromTheStart = lines[copy + 1].points();
        ASSERT_EQ(toTheEnd.size(), 3u);
        ASSERT_EQ(fromTheStart.size(), 3u);
        EXPECT_EQ(toTheEnd.front(), LinePoint(f.map, 7000, 0));
        EXPECT_EQ(toTheEnd.back(), LinePoint(f.map, 10000, 10)) << "open at the line's end";
        EXPECT_EQ(fromTheStart.front(), LinePoint(f.map, 0, 10)) << "open at the line's start";
        EXPECT_EQ(fromTheStart.back(), LinePoint(f.map, 1000, 0));
    }
    EXPECT_FALSE(reader.ofType(emr::LineTo).empty()) << "the connector to the box";
}

// The bracket's pieces along the line for every kind of stretch, as polylines of line points
// (position, height above the line).
TEST(LineBracket, standsOverTheStretchAndAtBothEndsThroughTheOrigin)
{
    MapWindowFixture f;
    f.map.Linear = true;
    f.layout();
    using Points = std::vector<std::pair<std::int32_t, std::int32_t>>;
    struct Case {
        const char *what;
        std::int32_t start;
        std::int32_t end;
        std::vector<Points> pieces;
    };
    const std::vector<Case> cases{
        {"forwards", 1000, 2000, {{{1000, 0}, {1000, 10}, {2000, 10}, {2000, 0}}}},
        {"through the origin", 7000, 1000, {{{7000, 0}, {7000, 10}, {10000, 10}}, {{0, 10}, {1000, 10}, {1000, 0}}}},
        {"ending at the origin", 7000, 0, {{{7000, 0}, {7000, 10}, {10000, 10}, {10000, 0}}}},
        {"starting at the line's end", 10000, 1000, {{{0, 0}, {0, 10}, {1000, 10}, {1000, 0}}}},
        {"of no length", 3000, 3000, {}},
        {"off the plasmid", 12000, 500, {}},
        {"before the plasmid", 7000, -5, {}},
    };
    for (const Case &c : cases) {
        const LineBracket bracket = LineBracketOf(f.map, c.start, c.end);
        ASSERT_EQ(bracket.Count, c.pieces.size()) << c.what;
        for (std::size_t i = 0; i < bracket.Count; ++i) {
            std::vector<QPoint> expected;
            for (const auto &[position, height] : c.pieces[i])
                expected.push_back(LinePoint(f.map, position, height));
            const std::span<const QPoint> piece = bracket.Piece(i);
            EXPECT_EQ(std::vector<QPoint>(piece.begin(), piece.end()), expected) << c.what << ", piece " << i;
        }
    }
}

TYPED_TEST(MapDrawingTest, aCloningSiteThroughTheOriginHasItsBracketAtBothEndsOfTheLine)
{
    this->f.map.Linear = true;
    this->f.addMcs(7000, 1000);
    this->draw();
    expectBracketAtBothEnds(this->f, this->drawing);
}

void expectClockwiseBracket(const MapWindowFixture &f, const RasterDrawing &d)
{
    EXPECT_TRUE(blackNear(d.image, RingPoint(f.map, 1500, 10))) << "over the stretch";
    EXPECT_TRUE(blackNear(d.image, RingPoint(f.map, 1000, 5))) << "the tick at Start";
    EXPECT_TRUE(blackNear(d.image, RingPoint(f.map, 2000, 5))) << "the tick at End";
    EXPECT_TRUE(whiteAround(d.image, RingPoint(f.map, 6000, 10))) << "not round the rest of the ring";
    EXPECT_TRUE(whiteAround(d.image, RingPoint(f.map, 500, 10)));
}

void expectClockwiseBracket(const MapWindowFixture &f, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    const auto arcs = reader.shapes(emr::Polyline, true);
    ASSERT_EQ(arcs.size(), 3u) << "the ring and the bracket, inverted and copied";
    for (const std::size_t bracket : {std::size_t{1}, std::size_t{2}}) {
        // Counter-clockwise on the circle of the box (93, 62)-(390, 359) from End back to Start.
        const std::vector<QPointF> &points = arcs[bracket].points;
        const CircleFollowed circle = FollowCircle(points, QPointF(241.5, 210.5), 148.5);
        EXPECT_LE(circle.offCircle, 1.0 / 16);
        EXPECT_GT(circle.turn, 0) << "counter-clockwise";
        EXPECT_LT(circle.turn, M_PI) << "round the stretch, not the rest of the ring";
        EXPECT_LE((points.front() - QPointF(RingPoint(f.map, 2000, 10))).manhattanLength(), 2.0) << "from End";
        EXPECT_LE((points.back() - QPointF(RingPoint(f.map, 1000, 10))).manhattanLength(), 2.0) << "back to Start";
    }
    // Inverted as on the screen, then copied, since a metafile has nothing under it to invert.
    EXPECT_EQ(arcs[1].mode, 6u);
    EXPECT_EQ(arcs[2].mode, 13u);
    const auto lines = reader.ofType(emr::LineTo);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2].pointAt(8), f.objects().Mcs.front()->Connector[1]) << "connector to the box";
    EXPECT_EQ(lines[5].pointAt(8), f.objects().Mcs.front()->Connector[1]);
}

TYPED_TEST(MapDrawingTest, circularBracketCoversTheStretchClockwise)
{
    this->f.addMcs(1000, 2000);
    this->draw();
    expectClockwiseBracket(this->f, this->drawing);
}

// --- site leaders -----------------------------------------------------------------------

void expectLeader(const MapWindowFixture &f, const RasterDrawing &d)
{
    const PRst &site = *f.objects().Sites.front();
    EXPECT_EQ(rgbAt(d.image, site.Leader[1]), Black) << "inverted white";
    const QPoint middle = (site.Leader[1] + site.Leader[2]) / 2;
    EXPECT_TRUE(blackNear(d.image, middle));
}

void expectLeader(const MapWindowFixture &f, const MetafileDrawing &d)
{
    const EmfReader reader = d.reader();
    const auto lines = reader.shapes(emr::Polyline, false);
    ASSERT_EQ(lines.size(), 2u) << "inverted, then once more copied";
    const PRst &site = *f.objects().Sites.front();
    const std::vector<QPointF> leader(site.Leader.begin(), site.Leader.end());
    EXPECT_EQ(lines[0].points, leader);
    EXPECT_EQ(lines[1].points, leader);
    EXPECT_EQ(lines[0].mode, 6u);
    EXPECT_EQ(lines[1].mode, 13u);
}

TYPED_TEST(MapDrawingTest, siteLeaderRunsFromTheRingToItsLabel)
{
    this->f.addSite(2500);
    this->draw();
    expectLeader(this->f, this->drawing);
}

// --- the rest -----------------------------------------------------------------------------

TEST(DrawLeader, eraseModesRestoreTheImage)
{
    MapWindowFixture f;
    PRst &site = f.addSite(2500);
    f.layout();
    f.redraw();
    const QImage drawn = f.image.copy();
    {
        RasterCanvas canvas(f.image);
        DrawLeader(site, canvas, 2);
    }
    EXPECT_EQ(f.image, drawn) << "mode 2 draws twice";
    {
        RasterCanvas canvas(f.image);
        DrawLeader(site, canvas, 1);
    }
    EXPECT_EQ(rgbAt(f.image, site.Leader[1]), White) << "mode 1 erases the drawn leader";
    {
        RasterCanvas canvas(f.image);
        DrawLeader(site, canvas, 0);
    }
    EXPECT_EQ(f.image, drawn);
}

// A memo longer than its box shows the lines that fit, on the screen and in every file; the
// rest must not run out below the box.
TEST(MapMetafile, writesOnlyTheMemoLinesTheBoxShows)
{
    MapWindowFixture f;
    PMcs &mcs = f.addMcs(6000, 6500);
    QStringList enzymes;
    for (int i = 0; i < 40; ++i)
        enzymes << QStringLiteral("Enzyme%1").arg(i);
    mcs.SetMemo(enzymes.join(u'\n'));
    f.layout();

    const EmfReader reader(MapMetafile(f.view()));
    const int row = BoxLineHeight(mcs.font());
    int written = 0;
    for (const EmfRecord &text : reader.ofType(emr::ExtTextOutW)) {
        if (!text.text().startsWith(QLatin1String("Enzyme")))
            continue;
        ++written;
        EXPECT_LE(text.pointAt(36).y() + row, mcs.geometry().bottom() + 1) << text.text().toStdString();
    }
    EXPECT_GT(written, 0);
    EXPECT_EQ(written, (mcs.height() - row) / row) << "every line that fits";
}

TEST(MapMetafile, exportsLabelTextsAndMcsBoxes)
{
    MapWindowFixture f;
    PGene &gene = f.addGene(1000, 3000);
    gene.Name = QStringLiteral("lacZ");
    PRst &site = f.addSite(2500);
    site.Name = QStringLiteral("EcoRI");
    PMcs &mcs = f.addMcs(6000, 6500);
    mcs.Name = QStringLiteral("MCS1");
    mcs.SetShowPos(0);
    mcs.SetMemo(QStringLiteral("HindIII\nPstI\n"));
    f.layout();

    // The plasmid's name in the middle aside, the labels' own texts.
    MapView labels = f.view();
    labels.Title.clear();
    const QByteArray bytes = MapMetafile(labels);

    const EmfReader reader(bytes);
    ASSERT_TRUE(reader.wellFormed());
    // The bounds are what was drawn: the labels and the box lie inside.
    const QRect bounds(reader.records().front().pointAt(8), reader.records().front().pointAt(16));
    EXPECT_TRUE(QRect(0, 0, 483, 421).contains(bounds)) << "inside the image";
    for (const MapLabel *label : {static_cast<MapLabel *>(&gene), static_cast<MapLabel *>(&site), static_cast<MapLabel *>(&mcs)})
        EXPECT_TRUE(bounds.contains(label->geometry())) << label->metaObject()->className();
    const auto texts = reader.ofType(emr::ExtTextOutW);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text(), QStringLiteral("lacZ"));
    EXPECT_EQ(texts[0].pointAt(36), gene.pos());
    EXPECT_EQ(texts[1].text(), QStringLiteral("EcoRI 2500"));
    EXPECT_EQ(texts[1].pointAt(36), site.pos());
    EXPECT_EQ(texts[2].text(), QStringLiteral("MCS1"));
    // A box's texts stand a little in from its border.
    const QPoint inside = mcs.pos() + QPoint(BoxTextInset, 0);
    EXPECT_EQ(texts[2].pointAt(36), inside);
    EXPECT_EQ(texts[3].text(), QStringLiteral("HindIII"));
    // Each label in its own font: the memo's rows lie one of its lines apart.
    const int row = BoxLineHeight(mcs.font());
    EXPECT_EQ(texts[3].pointAt(36), inside + QPoint(0, row));
    EXPECT_EQ(texts[4].text(), QStringLiteral("PstI"));
    EXPECT_EQ(texts[4].pointAt(36), inside + QPoint(0, 2 * row));
    // The box, filled, and its border again after its texts, whose cells would cover it.
    std::vector<EmfRecord> boxes;
    for (const EmfRecord &rectangle : reader.ofType(emr::Rectangle))
        if (rectangle.pointAt(8) == mcs.pos() && rectangle.pointAt(16) == mcs.geometry().bottomRight())
            boxes.push_back(rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    // Nothing is inverted: neither the box nor the cells of the five texts.
    EXPECT_EQ(modesAt(reader, emr::Rectangle), std::vector<std::uint32_t>(7, 13));
    std::size_t lastText = 0;
    std::size_t lastBox = 0;
    for (std::size_t i = 0; i < reader.records().size(); ++i) {
        if (reader.records()[i].type == emr::ExtTextOutW)
            lastText = i;
        if (reader.records()[i].type == emr::Rectangle)
            lastBox = i;
    }
    EXPECT_GT(lastBox, lastText) << "the border comes after the texts";
    const auto fonts = reader.ofType(emr::ExtCreateFontIndirectW);
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(fonts[0].int32At(12), -QFontInfo(gene.font()).pixelSize()) << "the label's own font";
    EXPECT_TRUE(reader.ofType(emr::Header).size() == 1 && reader.records().back().type == emr::Eof);

    if (!EmfReader::toolAvailable())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const std::optional<QString> svg = reader.toSvg();
    ASSERT_TRUE(svg.has_value());
    for (const char *text : {"lacZ", "EcoRI 2500", "MCS1", "HindIII", "PstI"})
        EXPECT_TRUE(svg->contains(QString::fromLatin1(text))) << text;
}

TEST(FarPositions, layOutAndDrawWithinBounds)
{
    constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
    for (const bool linear : {false, true}) {
        MapWindowFixture f;
        f.map.Linear = linear;
        f.curPos = Max32;
        f.addGene(0, Max32, 1);
        f.addGene(Min32, Max32, 0);
        f.addGene(Max32, Min32, 1).Sharp = 0;
        f.addGene(0, 25000, 1);
        f.addSite(Max32);
        f.addSite(Min32);
        f.addMcs(Min32, Max32);
        f.addMcs(Max32, Min32);
        f.layout();
        f.layout();
        f.redraw();
        const EmfReader reader(MapMetafile(f.view()));
        ASSERT_TRUE(reader.wellFormed());
        // A gene's arcs go round no farther than its polygon does, on chords of a fraction of a
        // pixel: a few hundred a turn on this ring.
        for (const EmfRecord &polygon : reader.ofType(emr::Polygon))
            EXPECT_LE(polygon.points().size(), static_cast<std::size_t>(2 * GeneShape::MaxVertices));
        for (const PGene *gene : f.objects().Genes) {
            EXPECT_LE(std::abs(gene->x()), 1 << 24);
            EXPECT_LE(std::abs(gene->y()), 1 << 24);
        }
    }
}

} // namespace

// The map window redraws through what it kept from the redraw before: after any change, to a gene,
// to the geometry or to what is on the map, it must draw what a first drawing draws.
TEST(RedrawMap, throughItsCacheDrawsWhatAFirstDrawingDrawsAfterEveryChange)
{
    MapWindowFixture f;
    RedrawCache kept;
    for (int i = 0; i < 12; ++i) {
        PGene &gene = f.addGene(i * 800, i * 800 + 1500 + i * 100, static_cast<std::uint8_t>(i % 2));
        gene.Pattern = i % 3;
        gene.Level = i % 3;
        gene.Thick = static_cast<std::int16_t>(i % 4);
        gene.Sharp = i % 4 != 0;
        gene.FillColor = QColor::fromHsv(i * 30, 200, 230);
    }
    f.addSite(2500);
    f.addMcs(4000, 4300);

    const auto expectAsFirstDrawing = [&f, &kept](const char *change) {
        f.layout();
        MapView cached = f.view();
        cached.Cache = &kept;
        RedrawMap(cached);
        const QImage throughCache = f.image.copy();
        EXPECT_GT(kept.Shapes.Size(), 0u) << "the outlines went through the cache, after " << change;
        EXPECT_GT(kept.Runs.Size(), 0u) << "the runs went through the cache, after " << change;
        f.redraw();
        EXPECT_TRUE(throughCache == f.image) << "after " << change;
    };
    PGene &second = *f.objects().Genes[1];
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"the first drawing", [] {}},
        {"drawing again unchanged", [] {}},
        {"a gene's start", [&] { second.Start += 37; }},
        {"a gene's end through the origin", [&] { second.End = 300; }},
        {"a gene's thickness", [&] { second.Thick = 0; }},
        {"a gene's level", [&] { second.Level = 2; }},
        {"a gene's direction", [&] { second.Clockwise = 1 - second.Clockwise; }},
        {"a gene's arrow head", [&] { second.Sharp = 1 - second.Sharp; }},
        {"a gene's pattern and colours", [&] {
             second.Pattern = 2;
             second.LineColor = Qt::darkGreen;
         }},
        {"the gene a copy of another", [&] {
             second.Start = f.objects().Genes[5]->Start;
             second.End = f.objects().Genes[5]->End;
         }},
        {"a gene's name", [&] { second.Name = QStringLiteral("lacZ alpha"); }},
        {"a gene's name in another font", [&] { second.SetOwnFont(QFont(QStringLiteral("DejaVu Serif"), 14, QFont::Bold)); }},
        {"a site's caption in its colour", [&] {
             f.objects().Sites[0]->Name = QStringLiteral("EcoRI");
             f.objects().Sites[0]->SetInk(Qt::darkRed);
         }},
        {"a gene taken off the map", [&] { f.remove(ObjectKind::Gene, static_cast<int>(f.objects().Genes.size()) - 1); }},
        {"a larger picture", [&] { f.resizeImage(700, 600); }},
        {"a picture too small for the labels, which it cuts", [&] { f.resizeImage(90, 40); }},
        {"the larger picture again", [&] { f.resizeImage(700, 600); }},
        {"the line", [&] { f.map.Linear = true; }},
        {"a gene on the line", [&] { second.Start = 100; }},
        {"the ring again", [&] { f.map.Linear = false; }},
    };
    for (const auto &[change, make] : changes) {
        make();
        expectAsFirstDrawing(change);
    }
}

// After a small edit the window paints again only where the edit changed the picture. Each row
// edits a busy map, where bands, leaders and labels overlap, as a person does; the picture redrawn
// through the cache must be the one a fresh drawing of the edited map gives, although the window
// drew over its picture (a cursor, a selection) since the last redraw.
TEST(RedrawMap, afterAnEditOnABusyMapDrawsWhatAFreshDrawingDraws)
{
    MapWindowFixture f(700, 600);
    RedrawCache kept;
    for (int i = 0; i < 60; ++i) {
        PGene &gene = f.addGene((i * 4999) % 10000, (i * 4999 + (i % 5 == 0 ? 4000 : 150 + (i * 37) % 900)) % 10000,
                                static_cast<std::uint8_t>(i % 2));
        gene.Name = QStringLiteral("gene%1").arg(i);
        gene.Pattern = i % 3;
        gene.Level = (i / 3) % 3;
        gene.Thick = static_cast<std::int16_t>((i / 9) % 4);
        gene.Sharp = i % 7 != 0;
    }
    for (int i = 0; i < 40; ++i)
        f.addSite(i * 250 + 7).Name = QStringLiteral("Site%1").arg(i);
    for (int i = 0; i < 8; ++i) {
        PMcs &mcs = f.addMcs(i * 1200 + 40, i * 1200 + 160);
        mcs.Name = QStringLiteral("MCS%1").arg(i);
        mcs.SetMemo(QStringLiteral("EcoRI\nBamHI\nHindIII"));
    }
    const MapLabel *picked = nullptr;

    const auto expectAsFreshDrawing = [&](const char *edit) {
        f.layout();
        // What the window draws over its picture between redraws.
        f.image.fill(Qt::black);
        MapView cached = f.view();
        cached.Cache = &kept;
        cached.Selected = picked;
        RedrawMap(cached);
        const QImage throughCache = f.image.copy();
        MapView fresh = f.view();
        fresh.Selected = picked;
        RedrawMap(fresh);
        ASSERT_EQ(throughCache.size(), f.image.size()) << "after " << edit;
        int wrong = 0;
        QPoint first;
        for (int y = 0; y < f.image.height(); ++y)
            for (int x = 0; x < f.image.width(); ++x)
                if (throughCache.pixel(x, y) != f.image.pixel(x, y) && wrong++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(wrong, 0) << "pixels differ after " << edit << ", the first at " << first.x() << ", " << first.y();
    };
    PGene &gene = *f.objects().Genes[20];
    PRst &site = *f.objects().Sites[12];
    PMcs &mcs = *f.objects().Mcs[3];
    const std::vector<std::pair<const char *, std::function<void()>>> edits{
        {"the first drawing", [] {}},
        {"nothing", [] {}},
        {"a gene added", [&] { f.addGene(3000, 3400).Name = QStringLiteral("newGene"); }},
        {"a gene's name retyped longer", [&] { gene.Name = QStringLiteral("gene20 with a longer name"); }},
        {"a gene's name rubbed out to one letter", [&] { gene.Name = QStringLiteral("g"); }},
        {"a gene recoloured", [&] { gene.FillColor = QColor(0xe6, 0x9f, 0x00); }},
        {"a gene's pattern and line colour", [&] {
             gene.Pattern = 2;
             gene.LineColor = Qt::darkBlue;
         }},
        {"a gene moved along the ring", [&] {
             gene.Start += 400;
             gene.End += 400;
         }},
        {"a gene picked", [&] { picked = &gene; }},
        {"another gene picked", [&] { picked = f.objects().Genes[41]; }},
        {"a site renamed", [&] { site.Name = QStringLiteral("EcoRV"); }},
        {"a site's ink", [&] { site.SetInk(Qt::darkRed); }},
        {"a site picked", [&] { picked = &site; }},
        {"a site's label moved by hand", [&] {
             site.MovedByHand = true;
             MoveToPlace(site, site.x() + 40, site.y() + 25);
         }},
        {"a box's memo", [&] { mcs.SetMemo(QStringLiteral("XbaI\nSalI")); }},
        {"a box's colours", [&] { mcs.SetColors(Qt::darkGreen, QColor(0xff, 0xf0, 0xd0), Qt::darkRed); }},
        {"a box moved by hand", [&] {
             mcs.MovedByHand = true;
             MoveToPlace(mcs, mcs.x() - 30, mcs.y() + 15);
         }},
        {"two overlapping genes drawn in the other order", [&] { f.swapGenes(0, 10); }},
        {"nothing picked", [&] { picked = nullptr; }},
        {"a gene removed from the middle", [&] { f.remove(ObjectKind::Gene, 30); }},
        {"a site removed", [&] { f.remove(ObjectKind::Site, 5); }},
        {"a box removed", [&] { f.remove(ObjectKind::Mcs, 0); }},
        {"the last gene taken off", [&] { f.remove(ObjectKind::Gene, static_cast<int>(f.objects().Genes.size()) - 1); }},
        {"the scale shown", [&] { f.map.ShowScale = true; }},
        {"a gene added over the scale", [&] { f.addGene(9000, 9900).Name = QStringLiteral("lastGene"); }},
        {"the labels arranged", [&] { f.map.ArrangedLabels = true; }},
        {"the picture made twice as large", [&] { f.resizeImage(1400, 1200); }},
        {"the sites near nine o'clock removed", [&] {
             const std::vector<PRst *> sites = f.objects().Sites;
             for (int i = static_cast<int>(sites.size()) - 1; i >= 0; --i)
                 if (sites[i]->Pos > 6500 && sites[i]->Pos < 8800)
                     f.remove(ObjectKind::Site, i);
         }},
        {"a long arrow at nine o'clock, its name along it", [&] {
             PGene &along = f.addGene(6900, 8100);
             along.Name = QStringLiteral("beta-lactamase");
             along.Level = 1;
             along.Thick = 3;
         }},
        {"the name along its arrow retyped", [&] {
             PGene &along = *f.objects().Genes.back();
             EXPECT_TRUE(along.Inside && along.Turn != 0) << "the name runs along its arrow";
             along.Name = QStringLiteral("lactamase");
         }},
        {"the arrow with its name along it picked", [&] { picked = f.objects().Genes.back(); }},
        {"the arrow moved on, its name with it", [&] {
             PGene &along = *f.objects().Genes.back();
             along.Start += 300;
             along.End += 300;
         }},
        {"the map drawn on a line", [&] { f.map.Linear = true; }},
        {"a box moved across the origin of the line", [&] {
             PMcs &box = *f.objects().Mcs[1];
             box.Start = 9700;
             box.End = 250;
         }},
        {"the box back within the line", [&] {
             PMcs &box = *f.objects().Mcs[1];
             box.Start = 1300;
             box.End = 1450;
         }},
    };
    for (const auto &[edit, make] : edits) {
        make();
        expectAsFreshDrawing(edit);
    }
}
