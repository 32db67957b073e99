// A map drawn without a window is the picture its window shows for the same document.
#include "map/MapScene.h"

#include "map/LabelArrangement.h"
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

TEST_P(MapSceneTest, drawsTheSamePictureAsTheWindowOfTheSameDocument)
{
    TForm2 window;
    window.show();
    window.ShowOpenedMap(Plasmid(GetParam()), QString(), false);
    const QImage shown = window.LabelledPicture();

    // The window wrote back what it made of the boxes; the scene takes the map as saved.
    MapScene scene(window.MapForFile(), window.Image1->size());
    const QImage drawn = scene.Picture();
    ASSERT_EQ(drawn.size(), shown.size());
    EXPECT_EQ(drawn, shown);
}

INSTANTIATE_TEST_SUITE_P(RingAndLine, MapSceneTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "line" : "ring"; });

// A plasmid opened from GenBank has its labels arranged: on the ring and on the line, no label
// covers another, the cloning site's box or the title, and every one is inside the picture.
TEST_P(MapSceneTest, aGenBankPlasmidShowsEveryLabelApart)
{
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    MapData map = MapFromGenBank(ReadGenBank(file.readAll(), QStringLiteral("pUC19.gb")).Records.at(0));
    ASSERT_TRUE(map.Plasmid.ArrangeLabels);
    map.Plasmid.Linear = GetParam();
    MapScene scene(map, QSize(800, 600));
    const MapView view = scene.View();
    const QRect title = TitleArea(view.Map, view.Title);
    ASSERT_FALSE(title.isEmpty());
    std::vector<QRect> labels;
    for (const PGene *gene : view.Objects.Genes)
        labels.push_back(gene->geometry());
    for (const PRst *site : view.Objects.Sites)
        labels.push_back(site->geometry());
    ASSERT_EQ(labels.size(), map.Genes.size() + map.Sites.size());
    EXPECT_EQ(OverlappingPairs(labels), 0);
    for (const QRect &label : labels) {
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(label)) << label.x() << "," << label.y();
        for (const PMcs *box : view.Objects.Mcs)
            EXPECT_FALSE(label.intersects(box->geometry())) << label.x() << "," << label.y();
        EXPECT_FALSE(label.intersects(title)) << "the plasmid's name and length stay readable";
    }
    // Each gene's label hangs on a leader from its band.
    for (const PGene *gene : view.Objects.Genes)
        EXPECT_NE(gene->Leader[0], gene->Leader[1]) << gene->Name.toStdString();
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
    MapScene scene(map, QSize(420, 380));
    MapView view = scene.View();
    const auto places = [&view] {
        std::vector<QRect> rects;
        for (const PGene *gene : view.Objects.Genes)
            rects.push_back(gene->geometry());
        for (const PRst *site : view.Objects.Sites)
            rects.push_back(site->geometry());
        for (const PMcs *box : view.Objects.Mcs)
            rects.push_back(box->geometry());
        return rects;
    };
    ASSERT_LT(view.Map.Radius, ComputeRadius(view.Map.SizePercent, 420, 380)) << "the labels need room";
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
