// A map drawn without a window lays out the same document as its window does, and keeps its labels apart.
#include "scene/MapScene.h"
#include "scene/MapTitle.h"

#include "scene/LabelArrangement.h"
#include "scene/LabelLayout.h"
#include "lists/Unit3.h"
#include "widgets/Listboxcb.h"
#include "map/MapImage.h"
#include "map/Render.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/GenBankImport.h"
#include "model/MapDocument.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

MapData Plasmid(bool linear)
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("pUC19");
    map.Plasmid.Length = 2686;
    map.Plasmid.Linear = linear;
    const auto gene = [&](const char *name, int start, int end, int level, bool clockwise) {
        GeneRecord record;
        record.Name = QString::fromUtf8(name);
        record.Start = start;
        record.End = end;
        record.Level = level;
        record.Clockwise = clockwise ? 1 : 0;
        map.Genes.push_back(record);
    };
    gene("bla", 1626, 2486, 1, false);
    gene("lacZα", 146, 469, 2, false);
    gene("ori", 867, 1455, 0, true);
    map.Genes[2].Label = LabelPlace{QPoint(40, 30), true};
    map.Genes[2].Font = QFont(QStringLiteral("DejaVu Serif"), 11);
    for (const auto &[name, pos] : {std::pair{"HindIII", 447}, std::pair{"EcoRI", 396}, std::pair{"AatII", 2617}}) {
        SiteRecord site;
        site.Name = QString::fromLatin1(name);
        site.Pos = pos;
        map.Sites.push_back(site);
    }
    McsRecord mcs;
    mcs.Name = QStringLiteral("MCS");
    mcs.Start = 396;
    mcs.End = 454;
    mcs.Memo = QStringLiteral("EcoRI\nBamHI\nHindIII");
    map.Mcs.push_back(mcs);
    return map;
}

class MapSceneTest : public testing::TestWithParam<bool> {};

// The window's labels stand where the scene's shapes stand: same rectangles, captions, leaders
// and connectors, a hand-placed label and a label in a font of its own among them.
TEST_P(MapSceneTest, laysOutTheSameLabelsAsTheWindowOfTheSameDocument)
{
    TForm2 window;
    window.show();
    window.ShowOpenedMap(Plasmid(GetParam()), QString(), false);

    // The window wrote back what it made of the boxes; the scene takes the map as saved.
    const MapScene scene(window.MapForFile(), window.Image1->size());
    const SceneLabels &labels = scene.Labels();
    EXPECT_EQ(scene.Geometry(), window.Map);
    const TListBoxCB &genes = *window.ListWindow->GenLstBox;
    ASSERT_EQ(labels.Genes.size(), std::size_t(genes.GetCount()));
    for (int i = 0; i < genes.GetCount(); ++i) {
        const auto &gene = *qobject_cast<const PGene *>(genes.GetObject(i));
        EXPECT_EQ(labels.Genes[i].Rect, gene.geometry()) << gene.Name.toStdString();
        EXPECT_EQ(labels.Genes[i].Text, gene.text());
        EXPECT_EQ(labels.Genes[i].Leader, gene.Leader);
    }
    const TListBoxCB &sites = *window.ListWindow->SitLstBox;
    ASSERT_EQ(labels.Sites.size(), std::size_t(sites.GetCount()));
    for (int i = 0; i < sites.GetCount(); ++i) {
        const auto &site = *qobject_cast<const PRst *>(sites.GetObject(i));
        EXPECT_EQ(labels.Sites[i].Rect, site.geometry()) << site.Name.toStdString();
        EXPECT_EQ(labels.Sites[i].Text, site.text());
        EXPECT_EQ(labels.Sites[i].Leader, site.Leader);
    }
    const TListBoxCB &boxes = *window.ListWindow->McsLstBox;
    ASSERT_EQ(labels.Mcs.size(), std::size_t(boxes.GetCount()));
    for (int i = 0; i < boxes.GetCount(); ++i) {
        const auto &box = *qobject_cast<const PMcs *>(boxes.GetObject(i));
        EXPECT_EQ(labels.Mcs[i].Rect, box.geometry());
        EXPECT_EQ(labels.Mcs[i].Connector, box.Connector);
    }
}

INSTANTIATE_TEST_SUITE_P(RingAndLine, MapSceneTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "line" : "ring"; });

// A plasmid opened from GenBank has its labels arranged: on the ring and on the line, no label
// covers another, the cloning site's box or the title, and every one is inside the picture (which
// grows for a ring's labels where they need it).
TEST_P(MapSceneTest, aGenBankPlasmidShowsEveryLabelApart)
{
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    MapData map = MapFromGenBank(ReadGenBank(file.readAll(), QStringLiteral("pUC19.gb")).Records.at(0));
    ASSERT_TRUE(map.Plasmid.ArrangeLabels);
    map.Plasmid.Linear = GetParam();
    const MapScene scene(map, QSize(800, 600));
    const QRect title = TitleArea(scene.Geometry(), scene.Title(), scene.Labels());
    ASSERT_FALSE(title.isEmpty());
    std::vector<QRect> labels;
    for (const GeneLabel &gene : scene.Labels().Genes)
        labels.push_back(gene.Rect);
    for (const SiteLabel &site : scene.Labels().Sites)
        labels.push_back(site.Rect);
    ASSERT_EQ(labels.size(), map.Genes.size() + map.Sites.size());
    EXPECT_EQ(OverlappingPairs(labels), 0);
    for (const QRect &label : labels) {
        EXPECT_TRUE(QRect(QPoint(0, 0), scene.Size()).contains(label)) << label.x() << "," << label.y();
        for (const McsLabel &box : scene.Labels().Mcs)
            EXPECT_FALSE(label.intersects(box.Rect)) << label.x() << "," << label.y();
        EXPECT_FALSE(label.intersects(title)) << "the plasmid's name and length stay readable";
    }
    // Each gene's label stands inside its band or hangs on a leader from it.
    for (const GeneLabel &gene : scene.Labels().Genes)
        EXPECT_TRUE(gene.Inside || gene.Leader.front() != gene.Leader.back()) << gene.Name.toStdString();
}

// Where the ring shrinks to make room for the labels, laying the map out again and again leaves
// every label, box and the ring where they are: nothing drifts outwards layout by layout. (The
// first layout after opening may still settle the boxes by a pixel of rounding.)
TEST(ArrangedLayoutTest, aRingShrunkForItsLabelsStaysPutLayoutAfterLayout)
{
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    MapData map = MapFromGenBank(ReadGenBank(file.readAll(), QStringLiteral("pUC19.gb")).Records.at(0));
    map.Sites[0].Label = LabelPlace{QPoint(30, 40), true};
    const MapScene scene(map, QSize(380, 340));
    MapGeometry geometry = scene.Geometry();
    SceneLabels shapes = scene.Labels();
    LayoutView view{geometry, scene.Size(), false, true, shapes, scene.Title()};
    const auto places = [&shapes] {
        std::vector<QRect> rects;
        for (const GeneLabel &gene : shapes.Genes)
            rects.push_back(gene.Rect);
        for (const SiteLabel &site : shapes.Sites)
            rects.push_back(site.Rect);
        for (const McsLabel &box : shapes.Mcs)
            rects.push_back(box.Rect);
        return rects;
    };
    ASSERT_LT(view.Map.Radius, ComputeRadius(view.Map.SizePercent, scene.Size().width(), scene.Size().height()))
        << "the labels need room";
    LayoutMap(view);
    const std::int32_t radius = view.Map.Radius;
    const std::vector<QRect> first = places();
    for (int again = 0; again < 3; ++again) {
        LayoutMap(view);
        EXPECT_EQ(view.Map.Radius, radius) << "layout " << again;
        EXPECT_EQ(places(), first) << "layout " << again;
    }
}

} // namespace
