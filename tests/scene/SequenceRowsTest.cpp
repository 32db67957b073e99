// The sequence panel's rows without a window: places of bases and lanes of features.
#include "scene/SequenceRows.h"

#include <gtest/gtest.h>

namespace {

GeneRecord Gene(std::int32_t start, std::int32_t end)
{
    GeneRecord gene;
    gene.Start = start;
    gene.End = end;
    return gene;
}

} // namespace

TEST(SequenceRowsTest, rowsOfSixtyInGroupsOfTenAndTheGapUnderAPoint)
{
    SequenceRows rows;
    rows.Length = 2686;
    rows.NumberChars = 4;
    EXPECT_EQ(rows.RowCount(), 45);
    EXPECT_EQ(rows.FirstBaseOf(6), 361);
    EXPECT_EQ(rows.RowOf(396), 6);
    // A letter's width between the tenth and eleventh base, none inside a group.
    EXPECT_EQ(rows.XOfColumn(10) - rows.XOfColumn(9), 2 * rows.CharWidth);
    EXPECT_EQ(rows.XOfColumn(9) - rows.XOfColumn(8), rows.CharWidth);
    const std::int32_t y = 6 * rows.RowHeight() + rows.LineHeight;
    EXPECT_EQ(rows.GapAt(rows.XOfColumn(35), y), 395) << "before base 396";
    EXPECT_EQ(rows.GapAt(rows.XOfColumn(32) - 1, 7 * rows.RowHeight() + 2), 452) << "after base 452";
    EXPECT_EQ(rows.GapAt(-100, -100), 0);
    EXPECT_EQ(rows.GapAt(100000, 100000 * rows.RowHeight()), 2686) << "held to the sequence";
}

TEST(SequenceRowsTest, overlappingFeaturesTakeLanesApartAndThroughTheOriginToo)
{
    const std::vector<GeneRecord> genes{Gene(100, 200), Gene(150, 300), Gene(250, 400), Gene(9000, 120), Gene(500, 600)};
    const std::vector<std::int32_t> lanes = FeatureLanes(genes, 10000);
    EXPECT_NE(lanes[0], lanes[1]);
    EXPECT_NE(lanes[1], lanes[2]);
    EXPECT_EQ(lanes[0], lanes[2]) << "100..200 and 250..400 share a lane";
    EXPECT_NE(lanes[3], lanes[0]) << "9000..120 holds bases 1 to 120 as well";
    EXPECT_EQ(lanes[4], 0);
}

TEST(SequenceRowsTest, spansOfAStretchWithinARow)
{
    const auto spans = SpansWithin(9990, 5, 1, 60, 10000);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].First, 1);
    EXPECT_EQ(spans[0].Last, 5);
    EXPECT_TRUE(SpansWithin(100, 200, 1, 60, 10000).empty());
    EXPECT_EQ(SpansWithin(10, 5, 1, 60, 60).size(), 2u) << "through the origin of a short ring";
}
