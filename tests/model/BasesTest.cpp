// The letters of a sequence: typed text read as bases, the other strand, GC content.
#include "model/Bases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char *name;
    const char *text;
    const char *bases;   // nullptr: refused
    qsizetype badAt;
};

void PrintTo(const TextCase &row, std::ostream *out) { *out << row.name; }

class BasesOfTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BasesOfTextTest, readsBasesOrNamesTheFirstOtherLetter)
{
    const TextCase &row = GetParam();
    qsizetype badAt = -1;
    const std::optional<QByteArray> bases = BasesOfText(QString::fromUtf8(row.text), &badAt);
    if (!row.bases) {
        EXPECT_FALSE(bases.has_value());
        EXPECT_EQ(badAt, row.badAt);
        return;
    }
    ASSERT_TRUE(bases.has_value());
    EXPECT_EQ(*bases, QByteArray(row.bases));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BasesOfTextTest,
    testing::Values(TextCase{"lowerCaseRaised", "gaattc", "GAATTC", -1},
                    TextCase{"genBankBodyNumbersAndBlanksDropped", "      1 gaattc ggat\n     11 cc", "GAATTCGGATCC", -1},
                    TextCase{"iupacCodesKept", "RYKMSWBDHVN", "RYKMSWBDHVN", -1},
                    TextCase{"rnaUracilIsThymine", "acgu", "ACGT", -1},
                    TextCase{"otherLetterRefused", "GAXTTC", nullptr, 2},
                    TextCase{"signRefused", "GA-TTC", nullptr, 2},
                    TextCase{"nothingIsNoBases", "", "", -1}),
    [](const testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(BasesTest, reverseComplementReadsTheOtherStrandWithItsCodes)
{
    EXPECT_EQ(ReverseComplement("GGATCC"), QByteArray("GGATCC"));
    EXPECT_EQ(ReverseComplement("AACGTR"), QByteArray("YACGTT"));
    EXPECT_EQ(ReverseComplement("KMBVDHNSW"), QByteArray("WSNDHBVKM"));
    EXPECT_EQ(ReverseComplement(""), QByteArray());
}

TEST(BasesTest, gcContentCountsOnlyKnownBases)
{
    EXPECT_DOUBLE_EQ(GcPercent("GGCCAATT"), 50.0);
    EXPECT_DOUBLE_EQ(GcPercent("GCNNNN"), 100.0);
    EXPECT_DOUBLE_EQ(GcPercent("NNNN"), 0.0);
}

} // namespace

TEST(BasesTest, runsReadThroughTheOriginAndFastaBreaksItsLines)
{
    EXPECT_EQ(BasesOfRun("ACGTACGTAA", {9, 4}), QByteArray("AAAC"));
    EXPECT_EQ(BasesOfRun("ACGT", {2, 2}), QByteArray("CG"));
    EXPECT_EQ(BasesOfRun("ACGT", {5, 1}), QByteArray()) << "off the sequence";
    const QByteArray fasta = FastaText(QStringLiteral("pUC19 1..130"), QByteArray(130, 'A'));
    EXPECT_EQ(fasta, ">pUC19 1..130\n" + QByteArray(60, 'A') + '\n' + QByteArray(60, 'A') + '\n' + QByteArray(10, 'A') + '\n');
}
