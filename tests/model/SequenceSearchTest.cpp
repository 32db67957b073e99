// Finding bases: IUPAC codes, the other strand, across the origin, unknown bases of the sequence.
#include "model/SequenceSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

void PrintTo(const SequenceHit &hit, std::ostream *out)
{
    *out << hit.Bases.First << "+" << hit.Bases.Count << (hit.OtherStrand ? " other" : " top");
}

namespace {

struct FindCase {
    const char *name;
    const char *sequence;
    const char *pattern;
    bool circular;
    std::vector<SequenceHit> hits;
};

void PrintTo(const FindCase &row, std::ostream *out) { *out << row.name; }


class FindBasesTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindBasesTest, findsEveryPlaceInOrder)
{
    const FindCase &row = GetParam();
    EXPECT_EQ(FindBases(row.sequence, row.pattern, row.circular), row.hits);
}

SequenceHit Top(std::int32_t first, std::int32_t count) { return {{first, count}, false}; }
SequenceHit Other(std::int32_t first, std::int32_t count) { return {{first, count}, true}; }

INSTANTIATE_TEST_SUITE_P(
    Patterns, FindBasesTest,
    testing::Values(
        FindCase{"plainOnTheTopStrand", "TTGACCTTGACC", "TGAC", false, {Top(2, 4), Top(8, 4)}},
        FindCase{"otherStrandReadsTheReverseComplement", "AAAGGTCAAA", "TGACC", false, {Other(4, 5)}},
        FindCase{"palindromeFoundOnce", "AAGAATTCAA", "GAATTC", false, {Top(3, 6)}},
        FindCase{"iupacCodesInThePattern", "ACGTTCGT", "RCGT", false, {Top(1, 4), Other(1, 4)}},
        FindCase{"acrossTheOriginOfACircle", "CCAAAGGATC", "GGATCCC", true, {Top(6, 7)}},
        FindCase{"notAcrossTheEndOfALine", "CCAAAGGATC", "GGATCCC", false, {}},
        FindCase{"unknownBaseMatchesOnlyN", "ACNGT", "ACGGT", false, {}},
        FindCase{"unknownBaseMatchedByN", "ACNGT", "ACNGT", false, {Top(1, 5)}},
        FindCase{"patternLongerThanSequence", "ACGT", "ACGTA", true, {}}),
    [](const testing::TestParamInfo<FindCase> &info) { return std::string(info.param.name); });

} // namespace
