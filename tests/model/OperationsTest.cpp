// How stretches follow an insertion or a cut of the circular sequence.
#include "model/Operations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Length = 10000;

struct StretchCase {
    const char *name;
    std::int32_t start, end; // the stretch before the operation
    std::int32_t p, l, n;
    bool cut;
    std::int32_t code;
    std::int32_t newStart, newEnd;
};

void PrintTo(const StretchCase &row, std::ostream *out) { *out << row.name; }

class UpdateStretchTest : public testing::TestWithParam<StretchCase> {};

TEST_P(UpdateStretchTest, classifiesAndMovesTheEnds)
{
    const StretchCase &row = GetParam();

    const PStretchResult result = UpdateStretch(row.start, row.end, row.p, row.l, row.n, row.cut);

    EXPECT_EQ(result.Code, row.code);
    EXPECT_EQ(result.Start, row.newStart);
    EXPECT_EQ(result.End, row.newEnd);
}

std::string caseName(const testing::TestParamInfo<StretchCase> &info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Insert, UpdateStretchTest,
    testing::Values(
        StretchCase{"insideGrowsTheEnd", 100, 200, 150, 10, Length, false, 1, 100, 210},
        StretchCase{"atStartMovesTheWhole", 100, 200, 100, 10, Length, false, 2, 110, 210},
        StretchCase{"atEndGrowsTheEnd", 100, 200, 200, 10, Length, false, 1, 100, 210},
        StretchCase{"justAfterEndLeavesIt", 100, 200, 201, 10, Length, false, 3, 100, 200},
        StretchCase{"belowTheOriginMovesTheWhole", 100, 200, -5, 10, Length, false, 2, 110, 210},
        StretchCase{"singleBaseAtItsPosition", 100, 100, 100, 10, Length, false, 2, 110, 110},
        StretchCase{"wrappingInHeadMovesBoth", 9000, 1000, 500, 200, Length, false, 2, 9200, 1200},
        StretchCase{"wrappingInTailLeavesIt", 9000, 1000, 9500, 200, Length, false, 1, 9000, 1000},
        StretchCase{"wrappingInGapMovesStart", 9000, 1000, 5000, 200, Length, false, 3, 9200, 1000},
        StretchCase{"wrappingAtStartMovesStart", 9000, 1000, 9000, 200, Length, false, 3, 9200, 1000},
        StretchCase{"wrappingAtOriginMovesBoth", 9000, 1000, 0, 200, Length, false, 2, 9200, 1200},
        StretchCase{"wrappingAtLengthLeavesIt", 9000, 1000, Length, 200, Length, false, 1, 9000, 1000},
        StretchCase{"wrappingPastLengthIsCodeZero", 9000, 1000, Length + 1, 200, Length, false, 0, 9000, 1000},
        StretchCase{"wrappingBelowOriginIsCodeZero", 9000, 1000, -1, 200, Length, false, 0, 9000, 1000}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Cut, UpdateStretchTest,
    testing::Values(
        StretchCase{"insideKeepsThePartBefore", 100, 200, 150, 10, Length, true, 1, 100, 149},
        StretchCase{"atEndDropsTheLastBase", 100, 200, 200, 10, Length, true, 1, 100, 199},
        StretchCase{"atStartLeavesIt", 100, 200, 100, 10, Length, true, 2, 100, 200},
        StretchCase{"afterEndLeavesIt", 100, 200, 250, 10, Length, true, 3, 100, 200},
        StretchCase{"wrappingInHeadEndsBeforeP", 9000, 1000, 500, 0, Length, true, 2, 9000, 499},
        StretchCase{"wrappingAtOriginEndsAtLength", 9000, 1000, 0, 0, Length, true, 2, 9000, Length},
        StretchCase{"wrappingInTailEndsBeforeP", 9000, 1000, 9500, 0, Length, true, 1, 9000, 9499},
        StretchCase{"wrappingInGapLeavesIt", 9000, 1000, 5000, 0, Length, true, 3, 9000, 1000},
        StretchCase{"wrappingPastLengthLeavesIt", 9000, 1000, Length + 1, 0, Length, true, 0, 9000, 1000}),
    caseName);

// Any 32-bit value can be typed into a position; ends stop at the limits of the range.
INSTANTIATE_TEST_SUITE_P(
    Extremes, UpdateStretchTest,
    testing::Values(
        StretchCase{"growPastMaxStopsAtMax", 0, Max - 5, 10, Max, Max, false, 1, 0, Max},
        StretchCase{"movePastMaxStopsAtMax", Max - 1, Max, 0, 100, Max, false, 2, Max, Max},
        StretchCase{"negativeLengthStopsAtMin", Min + 1, Min + 2, Min, Min, 0, false, 2, Min, Min},
        StretchCase{"wrappingStartPastMax", Max, Min, 0, Max, Max, false, 3, Max, Min},
        StretchCase{"wrappingHeadMovesPastMax", Max, 100, 0, Max, Max, false, 2, Max, Max},
        StretchCase{"wholeRangeInsertAtMax", Min, Max, Max, Max, Max, false, 1, Min, Max},
        StretchCase{"cutAtMinLeavesIt", Min, Max, Min, 0, Max, true, 2, Min, Max},
        StretchCase{"cutAtMaxEndsBelowIt", Min, Max, Max, 0, Max, true, 1, Min, Max - 1},
        StretchCase{"cutWrappingAtOriginWithMaxLength", Max, 5, 0, 0, Max, true, 2, Max, Max},
        StretchCase{"cutWrappingAtOriginWithMinLength", 10, 5, 0, 0, Min, true, 2, 10, Min},
        StretchCase{"cutPositionMinAgainstWrapping", Max, Min, Min, Min, Max, true, 0, Max, Min},
        StretchCase{"insertAtMinWithMinLength", 0, 0, Min, Min, Min, false, 2, Min, Min}),
    caseName);

TEST(ClassifyStretch, wrappingCodesCoverZeroToLengthExactlyOnce)
{
    PStretch stretch;
    stretch.Start = 9000;
    stretch.End = 1000;
    stretch.Wraps = 1;

    for (std::int32_t p = -2; p <= Length + 2; ++p) {
        const std::int32_t code = Classify(stretch, p, Length);
        const std::int32_t expected = p < 0 || p > Length ? 0 : p <= 1000 ? 2 : p <= 9000 ? 3 : 1;
        ASSERT_EQ(code, expected) << "at " << p;
    }
}

TEST(ApplyToStretch, changesTheRecordInPlaceAndKeepsItsFlags)
{
    PStretch stretch;
    EXPECT_EQ(stretch.Start, 0);
    EXPECT_EQ(stretch.End, 0);
    EXPECT_EQ(stretch.Wraps, 0);

    stretch.Start = 9000;
    stretch.End = 1000;
    stretch.Wraps = 1;
    stretch.Cut = 1;
    EXPECT_EQ(ApplyToStretch(stretch, 0, 123, Length), 2);
    EXPECT_EQ(stretch.Start, 9000);
    EXPECT_EQ(stretch.End, Length);
    // The record keeps saying how it was set up; UpdateStretch sets Wraps afresh each time.
    EXPECT_EQ(stretch.Wraps, 1);
    EXPECT_EQ(stretch.Cut, 1);
}

struct ShiftCase {
    const char *name;
    std::vector<StretchEnds> before;
    std::int32_t p, l;
    std::vector<StretchEnds> after;
    std::vector<std::size_t> pieceSources;
};

void PrintTo(const ShiftCase &row, std::ostream *out) { *out << row.name; }

class ShiftStretchesTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftStretchesTest, splitsThoseThatSpanPAndMovesTheRest)
{
    const ShiftCase &row = GetParam();
    std::vector<StretchEnds> stretches = row.before;

    const std::vector<std::size_t> sources = ShiftStretches(stretches, row.p, row.l, Length);

    ASSERT_EQ(stretches.size(), row.after.size());
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        EXPECT_EQ(stretches[i].Start, row.after[i].Start) << "entry " << i;
        EXPECT_EQ(stretches[i].End, row.after[i].End) << "entry " << i;
    }
    EXPECT_EQ(sources, row.pieceSources);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, ShiftStretchesTest,
    testing::Values(
        ShiftCase{"oneSpansP", {{100, 200}, {300, 400}}, 150, 10, {{100, 149}, {310, 410}, {160, 210}}, {0}},
        ShiftCase{"startingAtPMovesWhole", {{150, 200}}, 150, 10, {{160, 210}}, {}},
        ShiftCase{"endingAtPSplitsOffLastBase", {{100, 150}}, 150, 10, {{100, 149}, {160, 160}}, {0}},
        ShiftCase{"wrappingCutAtOrigin", {{9000, 1000}}, 0, 200, {{9200, 10200}, {200, 1200}}, {0}},
        ShiftCase{"wrappingCutInHead", {{9000, 1000}}, 500, 200, {{9200, 499}, {700, 1200}}, {0}},
        ShiftCase{"wrappingCutInTail", {{9000, 1000}}, 9500, 200, {{9000, 9499}, {9700, 1000}}, {0}},
        // Pieces are appended from the last entry up, and a piece is not cut again.
        ShiftCase{"piecesAppendedLastFirst",
                  {{100, 200}, {120, 300}, {500, 600}},
                  150, 10,
                  {{100, 149}, {120, 149}, {510, 610}, {160, 310}, {160, 210}},
                  {1, 0}},
        ShiftCase{"emptyList", {}, 150, 10, {}, {}}),
    [](const testing::TestParamInfo<ShiftCase> &info) { return std::string(info.param.name); });

// A run of bases taken out of a sequence of 10,000: what is left of each stretch, closed up.
struct DeletionCase {
    const char *name;
    StretchEnds stretch;
    BaseRun run;
    std::optional<StretchEnds> left;
};

void PrintTo(const DeletionCase &row, std::ostream *out) { *out << row.name; }

class StretchAfterDeletionTest : public testing::TestWithParam<DeletionCase> {};

TEST_P(StretchAfterDeletionTest, keepsTheBasesLeftAndClosesUp)
{
    const DeletionCase &row = GetParam();
    const std::optional<StretchEnds> left = StretchAfterDeletion(row.stretch, row.run, Length);
    ASSERT_EQ(left.has_value(), row.left.has_value());
    if (left) {
        EXPECT_EQ(left->Start, row.left->Start);
        EXPECT_EQ(left->End, row.left->End);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StretchAfterDeletionTest,
    testing::Values(
        DeletionCase{"beforeTheRunStays", {100, 200}, {500, 100}, StretchEnds{100, 200}},
        DeletionCase{"afterTheRunMovesDown", {700, 800}, {500, 100}, StretchEnds{600, 700}},
        DeletionCase{"holdingTheRunShrinks", {400, 800}, {500, 100}, StretchEnds{400, 700}},
        DeletionCase{"insideTheRunGoes", {520, 560}, {500, 100}, std::nullopt},
        DeletionCase{"exactlyTheRunGoes", {500, 599}, {500, 100}, std::nullopt},
        DeletionCase{"runTakesItsTail", {450, 550}, {500, 100}, StretchEnds{450, 499}},
        DeletionCase{"runTakesItsHead", {550, 650}, {500, 100}, StretchEnds{500, 550}},
        DeletionCase{"throughOriginRunInItsTail", {9000, 1000}, {9500, 100}, StretchEnds{9000, 1000}},
        DeletionCase{"throughOriginRunInItsHead", {9000, 1000}, {500, 100}, StretchEnds{8900, 900}},
        DeletionCase{"runThroughOriginMovesWhatFollows", {100, 200}, {9950, 100}, StretchEnds{51, 151}},
        DeletionCase{"runThroughOriginTakesTheTail", {9000, 9960}, {9950, 100}, StretchEnds{8951, 9900}},
        DeletionCase{"bothThroughOrigin", {9900, 300}, {9950, 100}, StretchEnds{9851, 251}},
        // The run holds the middle of the circle the stretch leaves out, and both its ends.
        DeletionCase{"runOverBothEnds", {9000, 1000}, {900, 8201}, StretchEnds{900, 899}},
        DeletionCase{"endsOffTheMapMoveAsPoints", {-50, 20000}, {500, 100}, StretchEnds{-50, 19900}}),
    [](const testing::TestParamInfo<DeletionCase> &info) { return std::string(info.param.name); });

TEST(BaseAfterDeletionTest, movesBasesAfterTheRunAndDropsThoseInIt)
{
    const BaseRun run{500, 100};
    EXPECT_EQ(BaseAfterDeletion(499, run, Length), 499);
    EXPECT_EQ(BaseAfterDeletion(500, run, Length), std::nullopt);
    EXPECT_EQ(BaseAfterDeletion(599, run, Length), std::nullopt);
    EXPECT_EQ(BaseAfterDeletion(600, run, Length), 500);
    EXPECT_EQ(BaseAfterDeletion(0, run, Length), 0) << "a cut before the first base stays there";
    const BaseRun throughOrigin{9950, 100};
    EXPECT_EQ(BaseAfterDeletion(49, throughOrigin, Length), std::nullopt);
    EXPECT_EQ(BaseAfterDeletion(50, throughOrigin, Length), 1);
    EXPECT_EQ(BaseAfterDeletion(9949, throughOrigin, Length), 9900);
}

} // namespace
