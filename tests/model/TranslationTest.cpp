// Coding sequences read as proteins: pUC19's AmpR on the other strand, a CDS through the origin,
// and the letter under each codon's middle base agreeing with the whole translation.
#include "model/Bases.h"
#include "model/GenBank.h"
#include "model/Translation.h"

#include "ExamplePlasmid.h"

#include <gtest/gtest.h>

namespace {

// The letters under the middle bases of a stretch, walked in its reading direction.
QByteArray LettersUnderCodons(const QByteArray &sequence, std::int32_t start, std::int32_t end, bool complement)
{
    const auto n = static_cast<std::int32_t>(sequence.size());
    const std::int32_t length = ((end - start) % n + n) % n + 1;
    QByteArray letters;
    for (std::int32_t o = 0; o < length; ++o) {
        const std::int32_t b = complement ? ((end - 1 - o) % n + n) % n + 1 : (start - 1 + o) % n + 1;
        if (const char amino = AminoAcidCentredAt(sequence, start, end, complement, b))
            letters.append(amino);
    }
    return letters;
}

} // namespace

TEST(TranslationTest, ampROfPUC19ReadsOnTheOtherStrandAsItsProtein)
{
    const QByteArray bases = ExamplePUC19Record().Sequence;
    ASSERT_EQ(bases.size(), 2686);
    const QByteArray protein = TranslateStretch(bases, 1626, 2486, true);
    EXPECT_TRUE(protein.startsWith("MSIQHFRVALIPFFAAFCLPVFA")) << protein.constData();
    EXPECT_EQ(protein.size(), 287);
    EXPECT_TRUE(protein.endsWith("W*")) << "beta-lactamase ends ...HW and its stop";
    EXPECT_EQ(LettersUnderCodons(bases, 1626, 2486, true), protein);
}

TEST(TranslationTest, aCdsThroughTheOriginReadsOnAcrossIt)
{
    // ATG AAA TGG TAA written across the end of a 20-base circle, and its other strand.
    const QByteArray top = "ATGGTAACCCCCCCCATGAA";
    EXPECT_EQ(TranslateStretch(top, 16, 7, false), QByteArray("MKW*"));
    EXPECT_EQ(LettersUnderCodons(top, 16, 7, false), QByteArray("MKW*"));
    const QByteArray other = ReverseComplement(top);
    EXPECT_EQ(TranslateStretch(other, 14, 5, true), QByteArray("MKW*"));
    EXPECT_EQ(LettersUnderCodons(other, 14, 5, true), QByteArray("MKW*"));
}

TEST(TranslationTest, unknownBasesAndAPartCodon)
{
    EXPECT_EQ(TranslateStretch("ATGNNNTGGTA", 1, 11, false), QByteArray("MXW")) << "the last two bases make no codon";
    EXPECT_EQ(AminoAcidCentredAt("ATGNNNTGGTA", 1, 11, false, 11), 0);
    EXPECT_EQ(TranslateStretch("ATG", 5, 6, false), QByteArray()) << "ends off the sequence";
}
