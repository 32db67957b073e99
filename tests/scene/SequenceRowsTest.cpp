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
    EXPECT_EQ(rows.RowTop(6), 6 * rows.BareRowHeight()) << "rows without features' lanes";
    const std::int32_t y = static_cast<std::int32_t>(rows.RowTop(6)) + rows.LineHeight;
    EXPECT_EQ(rows.GapAt(rows.XOfColumn(35), y), 395) << "before base 396";
    EXPECT_EQ(rows.GapAt(rows.XOfColumn(32) - 1, static_cast<std::int32_t>(rows.RowTop(7)) + 2), 452) << "after base 452";
    EXPECT_EQ(rows.GapAt(-100, -100), 0);
    EXPECT_EQ(rows.GapAt(100000, 100000 * rows.BareRowHeight()), 2686) << "held to the sequence";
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

// A row is as tall as the lanes its own features take, a line each and a line more for a lane
// whose CDS in the row has its amino acids under its bar: a plasmid whose features pile up in one
// stretch leaves the other rows without empty lanes.
TEST(SequenceRowsTest, eachRowHoldsTheLanesOfItsOwnFeatures)
{
    // Three overlapping features from base 61 on, the third (a CDS) reaching on to row 6 alone;
    // two in the first one's lane, one of them in row 3 with it; one through the origin in the
    // last row and the first; one off the sequence.
    std::vector<GeneRecord> genes{Gene(61, 200), Gene(100, 150), Gene(130, 400), Gene(310, 330),
                                  Gene(590, 20),  Gene(700, 800), Gene(205, 235)};
    genes[2].FeatureKey = QStringLiteral("CDS");
    const std::int32_t length = 600;
    const std::vector<std::int32_t> lanes = FeatureLanes(genes, length);
    ASSERT_EQ(lanes, (std::vector<std::int32_t>{0, 1, 2, 0, 0, 0, 0}));
    SequenceRows rows;
    rows.Length = length;
    rows.LaneLinesAbove = RowLaneLinesBefore(genes, lanes, length);
    ASSERT_EQ(rows.LaneLinesAbove.size(), 11u);
    // Row 3 holds two features of lane 0 and the CDS of lane 2: a line for the one lane, two for
    // the other.
    const std::vector<std::int32_t> expected{1, 2, 4, 3, 2, 3, 2, 0, 0, 1};
    for (std::int32_t row = 0; row < rows.RowCount(); ++row)
        EXPECT_EQ(rows.LaneLinesOf(row), expected[static_cast<std::size_t>(row)]) << "row " << row;
    EXPECT_EQ(rows.RowTop(4), 4 * rows.BareRowHeight() + (1 + 2 + 4 + 3) * rows.LineHeight);
    for (std::int32_t row = 0; row < rows.RowCount(); ++row) {
        EXPECT_EQ(rows.RowAt(rows.RowTop(row)), row);
        EXPECT_EQ(rows.RowAt(rows.RowTop(row + 1) - 1), row) << "the last pixel of row " << row;
    }
    // Within a row, the line each bar stands on: the lanes its features take, in their order.
    EXPECT_EQ(LaneLinesInRow(genes, lanes, 61, 120, length), (std::vector<std::int32_t>{0, 1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(LaneLinesInRow(genes, lanes, 121, 180, length), (std::vector<std::int32_t>{0, 1, 2, -1, -1, -1, -1}));
    EXPECT_EQ(LaneLinesInRow(genes, lanes, 181, 240, length), (std::vector<std::int32_t>{0, -1, 1, -1, -1, -1, 0}));
    EXPECT_EQ(LaneLinesInRow(genes, lanes, 301, 360, length), (std::vector<std::int32_t>{-1, -1, 1, 0, -1, -1, -1}))
        << "the CDS on the line after the lane before it";
    EXPECT_EQ(LaneLinesInRow(genes, lanes, 361, 420, length), (std::vector<std::int32_t>{-1, -1, 0, -1, -1, -1, -1}))
        << "alone in its row, on the row's first line";
    EXPECT_EQ(LaneLinesInRow(genes, lanes, 1, 60, length), (std::vector<std::int32_t>{-1, -1, -1, -1, 0, -1, -1})) << "through the origin";
    // A point in row 3's lanes is in row 3.
    EXPECT_EQ(rows.GapAt(rows.XOfColumn(0), static_cast<std::int32_t>(rows.RowTop(3)) + rows.RowHeight(3) - 2), 180);
}

TEST(SequenceRowsTest, siteNamesAlongARowNeverRunIntoEachOther)
{
    struct Case {
        const char *what;
        std::vector<std::int32_t> marks;
        std::vector<std::int32_t> widths;
        std::vector<std::int32_t> lefts;
    };
    const std::vector<Case> cases{
        {"far apart, each at its mark", {10, 100}, {30, 20}, {12, 102}},
        {"two bases apart, the second after the first", {10, 14}, {30, 20}, {12, 47}},
        {"a crowd, one after another", {10, 12, 14, 200}, {30, 20, 10, 5}, {12, 47, 72, 202}},
        {"at one mark", {50, 50}, {8, 8}, {52, 65}},
        {"none", {}, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NamesAlongRow(c.marks, c.widths, 5), c.lefts) << c.what;
}
