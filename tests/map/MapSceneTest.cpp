// A map drawn without a window is the picture its window shows for the same document.
#include "map/MapScene.h"

#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/MapDocument.h"

#include "TestSupport.h"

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

} // namespace
