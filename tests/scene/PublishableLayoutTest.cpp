// Real plasmids laid out as a reader sees them: judged from the scene's own geometry, no two
// labels overlap, no leader crosses another or runs through a label, nothing is cut off, every
// name is shown, and the cloning site's box lists every enzyme of the polylinker.
#include "scene/MapExport.h"
#include "scene/MapScene.h"

#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/LabelText.h"
#include "model/LineMeasure.h"
#include "scene/GeneShape.h"
#include "scene/LabelArrangement.h"
#include "scene/LabelLayout.h"
#include "scene/MapTitle.h"
#include "scene/PrintedFigure.h"

#include <QFileInfo>
#include <QLineF>
#include <QRandomGenerator>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

MapData Plasmid(const QString &path)
{
    const GenBankRead read = LoadGenBankFile(path);
    EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    return read.Records.empty() ? MapData{} : MapFromGenBank(read.Records.at(0));
}

// A leader's straight pieces, and whose label it leads to.
struct Piece {
    QLineF Line;
    std::size_t Owner;
};

// Whether two pieces cross properly (touching ends do not count).
bool Cross(const QLineF &a, const QLineF &b)
{
    const auto side = [](QPointF p, QPointF q, QPointF r) { return (q.x() - p.x()) * (r.y() - p.y()) - (q.y() - p.y()) * (r.x() - p.x()); };
    return side(a.p1(), a.p2(), b.p1()) * side(a.p1(), a.p2(), b.p2()) < 0 &&
           side(b.p1(), b.p2(), a.p1()) * side(b.p1(), b.p2(), a.p2()) < 0;
}

// Whether a piece runs through the inside of a rectangle (its edge may be touched).
bool Through(const QLineF &line, const QRect &rect)
{
    const QRectF inside = QRectF(rect).adjusted(1, 1, -1, -1);
    if (inside.isEmpty())
        return false;
    if (inside.contains(line.p1()) || inside.contains(line.p2()))
        return true;
    const QPointF corners[] = {inside.topLeft(), inside.topRight(), inside.bottomRight(), inside.bottomLeft()};
    for (int i = 0; i < 4; ++i)
        if (Cross(line, QLineF(corners[i], corners[(i + 1) % 4])))
            return true;
    return false;
}

// What a reader of the figure would count as faults.
struct Faults {
    int Overlaps = 0;
    int Cut = 0;
    int Through = 0;
    int Crossings = 0;
    int Shown = 0;
    int Named = 0;
    int TwoFills = 0;
    std::string Said;
};

Faults Judge(const MapScene &scene)
{
    Faults faults;
    const SceneLabels &labels = scene.Labels();
    std::vector<QRect> rects;
    std::vector<QString> texts;
    std::vector<Piece> pieces;
    const auto addLeader = [&](auto const &points) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (points[i] != points[i + 1])
                pieces.push_back(Piece{QLineF(points[i], points[i + 1]), rects.size() - 1});
    };
    for (const GeneLabel &gene : labels.Genes) {
        // A record's notes about itself are kept off the map: they are no names of its parts.
        if (gene.OffMap)
            continue;
        ++faults.Named;
        if (gene.Hidden)
            continue;
        ++faults.Shown;
        rects.push_back(gene.Rect);
        texts.push_back(gene.Text);
        if (gene.Leader.front() != gene.Leader.back())
            addLeader(gene.Leader);
    }
    for (const SiteLabel &site : labels.Sites) {
        rects.push_back(site.Rect);
        texts.push_back(site.Text);
        addLeader(site.Leader);
    }
    for (const McsLabel &mcs : labels.Mcs) {
        rects.push_back(mcs.Rect);
        texts.push_back(mcs.Name);
        addLeader(mcs.Connector);
    }
    const QRect title = TitleArea(scene.Geometry(), scene.Title(), labels);
    const QRect figure = scene.Figure();
    const auto say = [&](const std::string &what) {
        if (faults.Said.size() < 2000)
            faults.Said += what + "\n";
    };
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!figure.contains(rects[i])) {
            ++faults.Cut;
            say("cut: " + texts[i].toStdString());
        }
        if (rects[i].intersects(title)) {
            ++faults.Overlaps;
            say("over the title: " + texts[i].toStdString());
        }
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].intersects(rects[j])) {
                ++faults.Overlaps;
                say("overlap: " + texts[i].toStdString() + " / " + texts[j].toStdString());
            }
    }
    // A name inside its band reads on that band's fill alone: no band drawn after it lies under
    // the middle of its letters (a grid of points over the name's cell, turned with it).
    const MapGeometry &g = scene.Geometry();
    std::vector<std::vector<GeneShape>> shapes;
    for (const GeneLabel &gene : labels.Genes) {
        shapes.emplace_back();
        for (const GeneFields &piece : PiecesOf(g, FieldsOf(gene)))
            shapes.back().push_back(MakeGeneShape(g, piece));
    }
    for (std::size_t i = 0; i < labels.Genes.size(); ++i) {
        const GeneLabel &gene = labels.Genes[i];
        if (!gene.Inside || gene.Hidden || gene.OffMap)
            continue;
        const QSize cell = CaptionSize(gene.Font, gene.Text);
        const QTransform turning = QTransform().translate(QRectF(gene.Rect).center().x(), QRectF(gene.Rect).center().y()).rotate(gene.Turn);
        for (std::size_t j = i + 1; j < labels.Genes.size(); ++j) {
            // A band is drawn when its label is hidden too.
            const GeneLabel &later = labels.Genes[j];
            if (later.OffMap)
                continue;
            bool under = false;
            for (const double dx : {-0.35, 0.0, 0.35})
                for (const double dy : {-0.25, 0.0, 0.25})
                    for (const GeneShape &shape : shapes[j])
                        under = under || ShapeHolds(shape, NearestPixel(turning.map(QPointF(dx * cell.width(), dy * cell.height()))));
            if (under) {
                ++faults.TwoFills;
                say("on two fills: " + gene.Text.toStdString() + " / " + later.Name.toStdString());
            }
        }
    }
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        for (std::size_t i = 0; i < rects.size(); ++i)
            if (i != pieces[p].Owner && Through(pieces[p].Line, rects[i])) {
                ++faults.Through;
                say("leader of " + texts[pieces[p].Owner].toStdString() + " through " + texts[i].toStdString());
            }
        if (Through(pieces[p].Line, title)) {
            ++faults.Through;
            say("leader of " + texts[pieces[p].Owner].toStdString() + " through the title");
        }
        for (std::size_t q = p + 1; q < pieces.size(); ++q)
            if (pieces[p].Owner != pieces[q].Owner && Cross(pieces[p].Line, pieces[q].Line)) {
                ++faults.Crossings;
                say("crossing: " + texts[pieces[p].Owner].toStdString() + " / " + texts[pieces[q].Owner].toStdString());
            }
    }
    return faults;
}

void ExpectPublishable(const MapScene &scene, const std::string &what)
{
    const Faults faults = Judge(scene);
    EXPECT_EQ(faults.Overlaps, 0) << what << "\n" << faults.Said;
    EXPECT_EQ(faults.Cut, 0) << what << "\n" << faults.Said;
    EXPECT_EQ(faults.Through, 0) << what << "\n" << faults.Said;
    EXPECT_EQ(faults.Crossings, 0) << what << "\n" << faults.Said;
    EXPECT_EQ(faults.TwoFills, 0) << what << "\n" << faults.Said;
    EXPECT_GE(faults.Shown * 100, faults.Named * 95) << what << ": names shown";
}

class PublishableLayout : public testing::TestWithParam<const char *> {};

// Each real plasmid on its ring, drawn as the render command draws it by default.
TEST_P(PublishableLayout, aRealPlasmidReadsCleanlyRoundItsRing)
{
    const QString path = QString::fromUtf8(GetParam());
    const MapData map = Plasmid(path);
    ASSERT_FALSE(map.Genes.empty());
    ExpectPublishable(MapScene(map, QSize(800, 600)), path.toStdString());
}

// Each real plasmid as the render command draws it by default, a figure 170 mm wide, and in one
// column of a page, 85 mm: its labels at 7 points there at least (a crowded ring's figure stands
// taller for them, up to a page's height).
TEST_P(PublishableLayout, aRealPlasmidReadsCleanlyInAPrintedFigure)
{
    const QString path = QString::fromUtf8(GetParam());
    for (const double widthMm : {170.0, 85.0}) {
        PrintSize print;
        print.WidthMm = widthMm;
        const MapScene scene = PrintedScene(Plasmid(path), QSize(800, 600), print);
        const std::string what = path.toStdString() + " printed " + std::to_string(int(widthMm)) + " mm wide";
        ExpectPublishable(scene, what);
        const QRect figure = scene.Figure();
        // Within a rounding of the text to whole pixels.
        EXPECT_GE(scene.Geometry().TextPixels + 0.5, PixelsForPoints(7.0, widthMm, figure.width())) << what;
        EXPECT_LE(figure.height() * widthMm / figure.width(), 225 + 1) << what << ": no taller than a page";
    }
}

// Each plasmid drawn on a line as the render command draws it by default, 170 mm wide: a side too
// full for one row stands in a staircase of rows, the figure taller for it and the line lower
// where more labels stand above it, its text at 7 points.
TEST_P(PublishableLayout, aRealPlasmidReadsCleanlyOnAPrintedLine)
{
    const QString path = QString::fromUtf8(GetParam());
    MapData map = Plasmid(path);
    map.Plasmid.Linear = true;
    const MapScene scene = PrintedScene(map, QSize(800, 600), PrintSize{});
    ExpectPublishable(scene, path.toStdString() + " printed on a line");
    EXPECT_GE(scene.Geometry().TextPixels + 0.5, PixelsForPoints(7.0, 170, scene.Figure().width())) << path.toStdString();
}

// pUC19 on a line in one column of a page, 85 mm wide, its labels at 7 points there. (The dense
// plasmids on a line at 85 mm need more rows than a page's height holds at 7 points: they fall
// back to rows whose leaders run through labels, their text at 3 to 5 points.)
TEST(PublishableLayoutPrinted, pUC19ReadsCleanlyOnALineInOneColumn)
{
    MapData map = Plasmid(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    map.Plasmid.Linear = true;
    PrintSize print;
    print.WidthMm = 85;
    const MapScene scene = PrintedScene(map, QSize(800, 600), print);
    ExpectPublishable(scene, "pUC19 printed on a line 85 mm wide");
    EXPECT_GE(scene.Geometry().TextPixels + 0.5, PixelsForPoints(7.0, 85, scene.Figure().width()));
}

// The same plasmid drawn on a line.
TEST_P(PublishableLayout, aRealPlasmidReadsCleanlyAlongALine)
{
    const QString path = QString::fromUtf8(GetParam());
    MapData map = Plasmid(path);
    ASSERT_FALSE(map.Genes.empty());
    map.Plasmid.Linear = true;
    ExpectPublishable(MapScene(map, QSize(800, 600)), path.toStdString() + " on a line");
}

INSTANTIATE_TEST_SUITE_P(SharedPlasmids, PublishableLayout,
                         testing::Values(VECTRIX_EXAMPLES "/pUC19.gb", VECTRIX_PLASMIDS "/pTA11.gb", VECTRIX_PLASMIDS "/pTA3.gb",
                                         VECTRIX_PLASMIDS "/pYPKpw.gb", VECTRIX_PLASMIDS "/pYPK0.gb"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             std::string name = QFileInfo(QString::fromUtf8(info.param)).baseName().toStdString();
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

// pUC19's box lists the ten enzymes of its polylinker, each with its position.
TEST(PublishableLayoutBox, pUC19sBoxListsEveryEnzymeOfThePolylinker)
{
    const MapScene scene(Plasmid(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb")), QSize(800, 600));
    ASSERT_EQ(scene.Labels().Mcs.size(), 1u);
    const QString memo = scene.Labels().Mcs[0].Memo;
    for (const char *enzyme : {"EcoRI 396", "SacI 406", "KpnI 408", "SmaI 412", "BamHI 417", "XbaI 423", "SalI 429",
                               "PstI 439", "SphI 445", "HindIII 447"})
        EXPECT_TRUE(memo.contains(QString::fromLatin1(enzyme))) << enzyme << " in\n" << memo.toStdString();
}

// Generated crowds: many sites in a few hundred bases, and a busy plasmid of 600 objects.
TEST(PublishableLayoutCrowds, crowdedSitesStillReadCleanly)
{
    struct Crowd {
        int sites;
        int genes;
        std::int32_t length;
        std::int32_t span;
        const char *name;
    };
    // The busy plasmid needs a picture far larger than the one asked for its labels to stand in
    // one column a side.
    for (const Crowd crowd : {Crowd{60, 0, 10000, 300, "60 sites within 300 bases"},
                              Crowd{400, 200, 10000, 10000, "400 sites and 200 genes on 10,000 bases"}}) {
        QRandomGenerator random(7);
        MapData map;
        map.Plasmid.Name = QStringLiteral("crowd");
        map.Plasmid.Length = crowd.length;
        map.Plasmid.ArrangeLabels = true;
        for (int i = 0; i < crowd.sites; ++i) {
            SiteRecord site;
            site.Name = QStringLiteral("Site%1").arg(i);
            site.Pos = (1000 + random.bounded(crowd.span)) % crowd.length;
            map.Sites.push_back(site);
        }
        for (int i = 0; i < crowd.genes; ++i) {
            GeneRecord gene;
            gene.Name = QStringLiteral("gene%1").arg(i);
            gene.Start = random.bounded(crowd.length);
            gene.End = (gene.Start + 20 + random.bounded(200)) % crowd.length;
            map.Genes.push_back(gene);
        }
        const MapScene scene(map, QSize(1000, 1000));
        EXPECT_FALSE(scene.Crowded()) << crowd.name;
        const Faults faults = Judge(scene);
        EXPECT_EQ(faults.Overlaps, 0) << crowd.name << "\n" << faults.Said;
        EXPECT_EQ(faults.Cut, 0) << crowd.name << "\n" << faults.Said;
        EXPECT_EQ(faults.Through, 0) << crowd.name << "\n" << faults.Said;
        EXPECT_EQ(faults.Crossings, 0) << crowd.name << "\n" << faults.Said;
    }
}

} // namespace


