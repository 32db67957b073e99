// GenBank records in and out: the real pUC19 against its published facts, locations and
// qualifiers as files in the wild write them, broken files, the enzyme search on a sequence
// worked out by hand, the cloning site found, and what we write read back.
#include "model/GenBankImport.h"

#include "model/ColorText.h"
#include "model/FileMaps.h"
#include "model/LabelText.h"
#include "model/MapFile.h"
#include "model/WorkProgress.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>

namespace {

QByteArray PUC19()
{
    // VECTRIX_EXAMPLES is a string literal set by the build and joined to the file name when
    // compiled, so it must be defined for this file.
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    // EXPECT is used because ASSERT would need a function that returns nothing. If the file does
    // not open, the empty bytes are refused by ReadGenBank, and the caller's own check of Ok()
    // stops that test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Finds the first feature whose Name(), worked out from its qualifiers, is the given one. The
// pointer leads into the record's own list, so the record must outlive it and its features must
// stay as they are. It is null when no feature has the name, which callers assert before they use
// it.
const GenBankFeature *Named(const GenBankRecord &record, const char *name)
{
    for (const GenBankFeature &feature : record.Features)
        if (feature.Name() == QString::fromUtf8(name))
            return &feature;
    return nullptr;
}

// Picks one enzyme's positions and leaves them in the order FindCuts gave them, so an expected
// list also checks that order. The name is compared through a string_view to compare letters and
// not pointers.
std::vector<std::int32_t> CutsOf(const std::vector<Cut> &cuts, const char *enzyme)
{
    std::vector<std::int32_t> positions;
    for (const Cut &cut : cuts)
        if (std::string_view(cut.Which.Name) == enzyme)
            positions.push_back(cut.Position);
    return positions;
}

// Chooses enzymes by name from the common ones, in the order of that list and not of the names
// given. A name that is not there is left out without a word, and then shows as an enzyme with no
// cuts.
std::vector<Enzyme> Only(std::initializer_list<const char *> names)
{
    std::vector<Enzyme> chosen;
    for (const Enzyme &enzyme : CommonEnzymes())
        for (const char *name : names)
            if (std::string_view(enzyme.Name) == name)
                chosen.push_back(enzyme);
    return chosen;
}

// One record of the given length with one feature at the location, and a sequence of that many bases.
QByteArray WithLocation(const QString &key, const QString &location, int length = 100, bool circular = true)
{
    QByteArray text = QStringLiteral("LOCUS       test %1 bp DNA %2\nFEATURES             Location/Qualifiers\n"
                                     "     %3 %4\n                     /label=\"it\"\nORIGIN\n")
                          .arg(length)
                          .arg(circular ? QStringLiteral("circular") : QStringLiteral("linear"))
                          .arg(key, -15)
                          .arg(location)
                          .toUtf8();
    // The whole sequence goes on one line, without the usual groups of ten, and its size equals
    // the length in LOCUS, so that no note about a differing length joins the one a test looks
    // for.
    text += "        1 " + QByteArray(length, 'a') + "\n//\n";
    return text;
}

} // namespace

TEST(GenBankTest, pUC19ReadsAsPublished)
{
    const GenBankRead read = ReadGenBank(PUC19(), QStringLiteral("pUC19.gb"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(u'\n').toStdString();
    // The count is asserted before the first record is taken, as indexing an empty list would be
    // undefined.
    ASSERT_EQ(read.Records.size(), 1u);
    const GenBankRecord &pUC19 = read.Records[0];
    EXPECT_EQ(pUC19.Name, "pUC19");
    EXPECT_EQ(pUC19.Length, 2686);
    EXPECT_EQ(pUC19.Sequence.size(), 2686);
    EXPECT_TRUE(pUC19.Circular);
    EXPECT_EQ(pUC19.Features.size(), 9u) << "every feature but the source";
    const GenBankFeature *bla = Named(pUC19, "AmpR");
    ASSERT_TRUE(bla);
    EXPECT_EQ(bla->Key, "CDS");
    // First is the lower number on the complement strand too; the direction is kept in Complement
    // alone. The stretch includes both ends: 2486 - 1626 + 1 = 861 bases, which is 287 codons.
    EXPECT_EQ(bla->First, 1626);
    EXPECT_EQ(bla->Last, 2486);
    EXPECT_TRUE(bla->Complement);
    const GenBankFeature *lacZ = Named(pUC19, "lacZ-alpha");
    ASSERT_TRUE(lacZ);
    EXPECT_EQ(lacZ->First, 146);
    EXPECT_EQ(lacZ->Last, 469);
    EXPECT_TRUE(lacZ->Complement);

    // The sites as published: the first base of each, and the cut after it.
    const std::vector<Cut> cuts = FindCuts(pUC19.Sequence, true, CommonEnzymes());
    // A cut is numbered by the base just before it on the top strand: first base of the site, plus
    // the bases before the cut, minus one. EcoRI cuts after one base and gives 396 + 1 - 1 = 396.
    // PstI cuts after five, so its site at 435 gives 439.
    EXPECT_EQ(CutsOf(cuts, "EcoRI"), std::vector<std::int32_t>{396});   // G^AATTC at 396
    EXPECT_EQ(CutsOf(cuts, "HindIII"), std::vector<std::int32_t>{447}); // A^AGCTT at 447
    EXPECT_EQ(CutsOf(cuts, "BamHI"), std::vector<std::int32_t>{417});   // G^GATCC at 417
    EXPECT_EQ(CutsOf(cuts, "PstI"), std::vector<std::int32_t>{439});    // CTGCA^G at 435
}

TEST(GenBankTest, pUC19BecomesAMapWithItsGenesItsUniqueCuttersAndItsBoxedCloningSite)
{
    const GenBankRead read = ReadGenBank(PUC19(), QStringLiteral("pUC19.gb"));
    ASSERT_TRUE(read.Ok());
    const MapData map = MapFromGenBank(read.Records[0]);
    EXPECT_EQ(map.Plasmid.Length, 2686);
    EXPECT_FALSE(map.Plasmid.Linear);
    EXPECT_EQ(map.Genes.size(), 8u) << "the MCS feature is the box, not a gene";
    ASSERT_EQ(map.Mcs.size(), 1u);
    EXPECT_EQ(map.Mcs[0].Start, 396);
    EXPECT_EQ(map.Mcs[0].End, 452);
    // Every enzyme of the polylinker with its position, in position order; enzymes of one site
    // share a line.
    const QStringList listed = map.Mcs[0].Memo.split(u'\n');
    for (const char *line : {"EcoRI 396", "SacI 406", "Acc65I, KpnI 408", "XmaI, SmaI 412", "BamHI 417", "XbaI 423", "SalI 429",
                             "PstI 439", "SphI 445", "HindIII 447"})
        EXPECT_TRUE(listed.contains(QLatin1String(line))) << line << " in " << map.Mcs[0].Memo.toStdString();
    EXPECT_EQ(listed.first(), QStringLiteral("EcoRI 396"));
    EXPECT_EQ(listed.last(), QStringLiteral("HindIII 447"));
    // The box is sized to show them all.
    EXPECT_TRUE(map.Mcs[0].BoxSize.isValid());
    EXPECT_EQ(map.Mcs[0].BoxSize, BoxSizeFor(FormFont(), QStringLiteral("MCS"), map.Mcs[0].Memo));
    // The box stands for the sites inside it; the unique cutters elsewhere are drawn.
    for (const SiteRecord &site : map.Sites)
        EXPECT_FALSE(site.Pos >= 396 && site.Pos <= 452) << site.Name.toStdString();
    EXPECT_TRUE(std::any_of(map.Sites.begin(), map.Sites.end(), [](const SiteRecord &s) { return s.Name == "AatII"; }));
    // Overlapping features lie on different levels.
    for (std::size_t i = 0; i < map.Genes.size(); ++i)
        for (std::size_t j = i + 1; j < map.Genes.size(); ++j) {
            const GeneRecord &a = map.Genes[i];
            const GeneRecord &b = map.Genes[j];
            if (a.Start <= b.End && b.Start <= a.End && a.Start <= a.End && b.Start <= b.End) {
                EXPECT_NE(a.Level, b.Level) << a.Name.toStdString() << " and " << b.Name.toStdString();
            }
        }
}

// Levels are spread by counting overlaps in bulk; on random genes, some through the origin,
// they are the levels found by comparing every gene with every earlier one.
TEST(GenBankTest, levelsAreTheOnesEveryPairCompared)
{
    // A gene whose Start is past its End runs through the origin and covers two pieces. On 100
    // bases, 90..5 covers 95 and 3 but not 50. Both ends belong to the gene.
    const auto covers = [](const GeneRecord &gene, std::int32_t base) {
        return gene.Start <= gene.End ? base >= gene.Start && base <= gene.End : base >= gene.Start || base <= gene.End;
    };
    // The seed is fixed, so a failing round comes out the same on the next run.
    QRandomGenerator random(414);
    for (int round = 0; round < 40; ++round) {
        const std::int32_t length = 50 + static_cast<std::int32_t>(random.bounded(400));
        std::vector<GeneRecord> genes(1 + random.bounded(60));
        for (GeneRecord &gene : genes) {
            gene.Start = 1 + static_cast<std::int32_t>(random.bounded(length));
            gene.End = 1 + static_cast<std::int32_t>(random.bounded(length));
            // Three genes in four are turned to run forwards. The rest keep the ends as drawn, so
            // about one gene in eight passes through the origin.
            if (random.bounded(4) != 0 && gene.End < gene.Start)
                std::swap(gene.Start, gene.End); // most genes run forwards
            gene.Level = static_cast<std::int32_t>(random.bounded(3));
        }
        // The copy is taken while the genes still have their preferred levels, because
        // SpreadLevels changes the list in place.
        std::vector<GeneRecord> expected = genes;
        // The slow reference: genes are placed in list order, and each is compared with the
        // earlier ones, whose levels are final by then. taken counts how many overlapping earlier
        // genes lie on each of the three levels.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            std::array<int, 3> taken{};
            for (std::size_t j = 0; j < i; ++j) {
                // Overlap is found by trying the bases one at a time until one lies in both genes.
                // This is slow but needs no special case for the origin, and a pair counts once
                // however many bases it shares.
                bool shared = false;
                for (std::int32_t base = 1; base <= length && !shared; ++base)
                    shared = covers(expected[i], base) && covers(expected[j], base);
                taken[static_cast<std::size_t>(expected[j].Level)] += shared;
            }
            const std::int32_t preferred = expected[i].Level;
            std::int32_t chosen = preferred;
            // The preferred level is tried first and another replaces it just when strictly fewer
            // genes lie there, so a tie keeps the earlier choice. For a preferred level of 1 the
            // order is 1, 2, 0: with one overlapping gene on level 1 and none elsewhere, 2 is
            // chosen, and 0 does not beat it.
            for (const std::int32_t level : {preferred, preferred == 1 ? 2 : 1, preferred == 0 ? 2 : 0})
                if (taken[static_cast<std::size_t>(level)] < taken[static_cast<std::size_t>(chosen)])
                    chosen = level;
            expected[i].Level = chosen;
        }
        // Order within the list is part of the contract: the result is compared gene by gene with
        // the reference, so SpreadLevels has to leave the genes where they are.
        SpreadLevels(genes);
        for (std::size_t i = 0; i < genes.size(); ++i)
            ASSERT_EQ(genes[i].Level, expected[i].Level) << "round " << round << ", gene " << i;
    }
}

TEST(GenBankTest, theCloningSiteIsFoundFromTheCuttersWhenNoFeatureNamesIt)
{
    QByteArray text = PUC19();
    text.replace("/label=\"MCS\"", "/label=\"something\"");
    const GenBankRead read = ReadGenBank(text, QStringLiteral("pUC19.gb"));
    ASSERT_TRUE(read.Ok());
    const MapData map = MapFromGenBank(read.Records[0]);
    ASSERT_EQ(map.Mcs.size(), 1u);
    EXPECT_GE(map.Mcs[0].Start, 396);
    EXPECT_LE(map.Mcs[0].End, 452);
    EXPECT_LE(map.Mcs[0].End - map.Mcs[0].Start, 120);
    EXPECT_GE(map.Mcs[0].Memo.split(QRegularExpression(QStringLiteral("\n|, "))).size(), 4) << "four enzymes at least";
}

TEST(GenBankTest, cutsOnASequenceWorkedOutByHandOnACircleAndOnALine)
{
    // AGCTT GAATTC GGATCC TTTT GGATCC TTTTTTTTTTTTA: 40 bases. EcoRI at 6; BamHI at 12 and 22;
    // HindIII only across the origin (A at 40, AGCTT at 1); AluI (AG^CT) at 1 and, on the
    // circle, not again; Sau3AI (^GATC) inside both BamHI sites.
    const QByteArray sequence = "AGCTTGAATTCGGATCCTTTTGGATCCTTTTTTTTTTTTA";
    ASSERT_EQ(sequence.size(), 40);
    const std::vector<Enzyme> enzymes = Only({"EcoRI", "BamHI", "HindIII", "AluI", "Sau3AI"});
    // AluI cuts after two bases of its site at 1, which gives 2. HindIII starts at base 40 and
    // cuts after one, so it is numbered 40 and not 1. Sau3AI cuts before its first base: GATC
    // starts at 13 inside the first BamHI site, and the base before the cut is 12, the same as
    // BamHI's own.
    const std::vector<Cut> circle = FindCuts(sequence, true, enzymes);
    EXPECT_EQ(CutsOf(circle, "EcoRI"), std::vector<std::int32_t>{6});
    EXPECT_EQ(CutsOf(circle, "BamHI"), (std::vector<std::int32_t>{12, 22}));
    EXPECT_EQ(CutsOf(circle, "HindIII"), std::vector<std::int32_t>{40});
    EXPECT_EQ(CutsOf(circle, "AluI"), std::vector<std::int32_t>{2});
    EXPECT_EQ(CutsOf(circle, "Sau3AI"), (std::vector<std::int32_t>{12, 22}));
    const std::vector<Cut> line = FindCuts(sequence, false, enzymes);
    EXPECT_TRUE(CutsOf(line, "HindIII").empty()) << "a line has no origin to cut across";
    // A site that reads only on the bottom strand: BsaI GGTCTC(1/5) as GAGACC on the top.
    const std::vector<Cut> bottom = FindCuts("TTTTTTTTTTGAGACCTTTTTTTTTT", false, Only({"BsaI"}));
    EXPECT_EQ(CutsOf(bottom, "BsaI"), std::vector<std::int32_t>{5}) << "five bases before GAGACC, on the top strand";
}

// The search read plainly: every start, both strands, one IUPAC letter at a time.
std::vector<std::pair<QByteArray, std::int32_t>> PlainCuts(const QByteArray &sequence, bool circular,
                                                           std::span<const Enzyme> enzymes)
{
    // Tells whether a letter of a site stands for a base of the sequence, whose case does not
    // matter. N in the site takes whatever is there, even a gap sign. Other site letters take
    // plain bases alone, so an N or R in the sequence is matched by nothing but an N in the site.
    const auto stands = [](char site, char base) {
        static const std::map<char, QByteArray> bases{{'A', "A"},   {'C', "C"},   {'G', "G"},   {'T', "T"},  {'R', "AG"},
                                                      {'Y', "CT"},  {'S', "CG"},  {'W', "AT"},  {'K', "GT"}, {'M', "AC"},
                                                      {'B', "CGT"}, {'D', "AGT"}, {'H', "ACT"}, {'V', "ACG"}};
        if (site == 'N')
            return true;
        const auto it = bases.find(site);
        return it != bases.end() && it->second.contains(QChar::fromLatin1(base).toUpper().toLatin1());
    };
    // The site as it reads on the other strand: taken from its last letter to its first, with each
    // replaced by the letter at the same place in the second string. Ambiguous letters turn into
    // their partners too, such as R (AG) into Y (CT). The site may hold just the fifteen capitals
    // listed.
    const auto complement = [](const QByteArray &site) {
        static const QByteArray from = "ACGTRYSWKMBDHVN", to = "TGCAYRSWMKVHDBN";
        QByteArray other;
        for (auto it = site.rbegin(); it != site.rend(); ++it)
            other += to[from.indexOf(*it)];
        return other;
    };
    const auto length = static_cast<std::int32_t>(sequence.size());
    // A circle is written twice over, so a site that starts near the end reads on into the
    // beginning without wrapping an index. One extra copy is enough because sites longer than the
    // sequence are skipped below.
    const QByteArray read = circular ? sequence + sequence : sequence;
    std::vector<std::pair<QByteArray, std::int32_t>> cuts;
    for (const Enzyme &enzyme : enzymes) {
        const QByteArray top = enzyme.Site;
        const auto size = static_cast<std::int32_t>(top.size());
        // On a circle shorter than the site, a match would read the same base twice, so such a
        // site has no cuts. An empty site would match everywhere.
        if (size == 0 || size > length)
            continue;
        // The cut of the bottom strand, counted from the start of the site along the top. Mirrored
        // means that it lies as far from the end as the top cut from the start: EcoRI, six letters
        // cut after 1, gives 6 - 1 = 5.
        const int otherCut = enzyme.BottomCut == Enzyme::Mirrored ? size - enzyme.Cut : enzyme.BottomCut;
        std::vector<std::pair<QByteArray, int>> strands{{top, enzyme.Cut}};
        // A site that reads the same on both strands is searched once, otherwise its cuts would be
        // listed twice. For the others the bottom cut is counted from the other end, since the
        // complement starts where the site ends.
        if (complement(top) != top)
            strands.emplace_back(complement(top), size - otherCut);
        for (const auto &[site, cutAfter] : strands)
            for (std::int32_t start = 0; start < (circular ? length : length - size + 1); ++start) {
                bool matches = true;
                for (std::int32_t i = 0; i < size && matches; ++i)
                    matches = stands(site[i], read[start + i]);
                // start counts from 0, so start plus the bases before the cut is already the
                // number, counted from 1, of the base before it. EcoRI at base 6 has start 5, and
                // 5 + 1 = 6.
                std::int32_t position = start + cutAfter;
                // Brings the position into 1 to length on a circle. With 40 bases, 41 becomes 1, 0
                // becomes 40 and -2 becomes 38. The length less one is added before the second
                // remainder because % keeps the sign of a negative number.
                if (circular)
                    position = (position % length + length - 1) % length + 1;
                // On a line, a cut outside the site may fall beyond an end, where there is nothing
                // to cut, and is dropped. Positions 0 and length, at the very ends, are kept.
                if (matches && (circular || (position >= 0 && position <= length)))
                    cuts.emplace_back(enzyme.Name, position);
            }
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

TEST(GenBankTest, cutsAgreeWithAPlainReadingOfEveryStartOnBothStrands)
{
    // Besides the common enzymes: sites shorter than four letters, sites of N and of ambiguous
    // letters only, and a site that cuts outside itself.
    std::vector<Enzyme> enzymes(CommonEnzymes().begin(), CommonEnzymes().end());
    enzymes.push_back({"Two", "GC", 1});
    // ANT reads the same on both strands, N standing for itself, and cuts before its first letter.
    // At the first base of a line that gives position 0, and at the first base of a circle the
    // last base.
    enzymes.push_back({"Three", "ANT", 0});
    enzymes.push_back({"AnyFour", "NNNN", 2});
    enzymes.push_back({"Vague", "RYRYRY", 3});
    // Cuts two bases before the site on the top strand and at 9 on the bottom, two past its seven
    // letters. Read on the other strand that is 7 - 9 = -2, so a site near either end tries the
    // wrapping on a circle and the dropping on a line.
    enzymes.push_back({"Outside", "GACNNTC", -2, 9});
    QRandomGenerator random(1973);
    // Capitals come three times, small letters once, and four signs are no plain base, so about
    // one sign in five is small and one in five ambiguous or a gap.
    const QByteArray alphabet = "ACGTACGTACGTacgtNRY-";
    // The short lengths are at or below the sizes of many sites, where the first and last starts
    // and the wrapping go wrong most easily. Length 0 must give no cuts on a circle or a line.
    for (const int length : {0, 1, 3, 4, 5, 7, 12, 40, 257, 3000})
        for (const bool circular : {true, false}) {
            QByteArray sequence;
            for (int i = 0; i < length; ++i)
                sequence += alphabet[random.bounded(alphabet.size())];
            std::vector<std::pair<QByteArray, std::int32_t>> found;
            for (const Cut &cut : FindCuts(sequence, circular, enzymes))
                found.emplace_back(cut.Which.Name, cut.Position);
            // FindCuts promises cuts in order of position, and this has to be checked before the
            // list is sorted anew for the comparison.
            EXPECT_TRUE(std::is_sorted(found.begin(), found.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; }));
            // Several enzymes can cut at one position, and their order there is not fixed. Both
            // lists are sorted by name and then position, so they compare as collections,
            // duplicates included.
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, PlainCuts(sequence, circular, enzymes)) << length << (circular ? " circular" : " linear");
        }
}

// One location and the stretch it should be drawn as. Where first is 0 the feature is expected to
// be skipped, and last and complement are not looked at.
struct LocationRow {
    const char *name;
    const char *key;
    const char *location;
    std::int32_t first; // 0: skipped with a note
    std::int32_t last;
    bool complement;
};

class LocationTest : public testing::TestWithParam<LocationRow> {};

TEST_P(LocationTest, isDrawnAsOneStretchOrSkippedWithANote)
{
    const LocationRow &row = GetParam();
    // The record is a circle of 100 bases, the defaults of WithLocation. That is why 90..100
    // joined to 1..5 runs through the origin, and why 90..160 lies past the end.
    const GenBankRead read = ReadGenBank(WithLocation(QString::fromLatin1(row.key), QString::fromLatin1(row.location)), QStringLiteral("t.gb"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    const std::vector<GenBankFeature> &features = read.Records[0].Features;
    // A location that cannot be drawn costs the feature and not the file: the read succeeds, the
    // feature is gone, and a single note names the line it stood on.
    if (row.first == 0) {
        EXPECT_TRUE(features.empty());
        ASSERT_EQ(read.Notes.size(), 1);
        EXPECT_TRUE(read.Notes[0].startsWith(QStringLiteral("line 3:"))) << read.Notes[0].toStdString();
        return;
    }
    ASSERT_EQ(features.size(), 1u) << read.Notes.join(u'\n').toStdString();
    EXPECT_EQ(features[0].First, row.first);
    EXPECT_EQ(features[0].Last, row.last);
    EXPECT_EQ(features[0].Complement, row.complement);
}

// A location of several pieces is drawn as one stretch with the gaps filled in:
// join(10..20,30..40) becomes 10..40. The signs for partial ends are dropped, and 12^13, a place
// between two bases, is drawn on base 12. Complement may stand around the join or around its
// pieces, where the pieces come in reverse order and still give 5..40. A join through the origin
// keeps First above Last, 90 and 5. The number in the overflow row does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    GenBankTest, LocationTest,
    testing::Values(LocationRow{"range", "CDS", "10..20", 10, 20, false},
                    LocationRow{"singleBase", "CDS", "7", 7, 7, false},
                    LocationRow{"partial", "gene", "<1..>50", 1, 50, false},
                    LocationRow{"between", "CDS", "12^13", 12, 12, false},
                    LocationRow{"joinInOrder", "CDS", "join(10..20,30..40)", 10, 40, false},
                    LocationRow{"order", "CDS", "order(3..4,8..9)", 3, 9, false},
                    LocationRow{"complementJoin", "CDS", "complement(join(5..8,12..20))", 5, 20, true},
                    LocationRow{"joinOfComplements", "CDS", "join(complement(30..40),complement(5..8))", 5, 40, true},
                    LocationRow{"throughOrigin", "CDS", "join(90..100,1..5)", 90, 5, false},
                    LocationRow{"spacesInside", "CDS", "join(1..4, 6..9)", 1, 9, false},
                    LocationRow{"remote", "CDS", "J00194.1:1..10", 0, 0, false},
                    LocationRow{"unclosed", "CDS", "complement(1..10", 0, 0, false},
                    LocationRow{"overflow", "CDS", "99999999999..3", 0, 0, false},
                    LocationRow{"zero", "CDS", "0..5", 0, 0, false},
                    LocationRow{"pastTheEnd", "CDS", "90..160", 0, 0, false},
                    LocationRow{"deepNesting", "CDS", "join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(join(1..2)))))))))))))))))))))))))))))))))))", 0, 0, false}),
    [](const testing::TestParamInfo<LocationRow> &info) { return std::string(info.param.name); });

TEST(GenBankTest, qualifiersSpanLinesAndQuotesAndTheNameComesFromTheBestOne)
{
    // The record packs several awkward forms together: lines that end in CR LF, values over two
    // lines, a doubled quote inside a value, a feature without qualifiers, and no closing // line.
    const QByteArray text = "LOCUS       q 60 bp DNA linear\r\n"
                            "FEATURES             Location/Qualifiers\r\n"
                            "     CDS             1..30\r\n"
                            "                     /product=\"a product\"\r\n"
                            "                     /translation=\"MKKLLPT\r\n"
                            "                     AAAGLLLLAA\"\r\n"
                            "                     /gene=\"the \"\"big\"\"\r\n"
                            "                     one\"\r\n"
                            "     misc_feature    31..40\r\n"
                            "                     /note=\"only a note\"\r\n"
                            "     terminator      41..50\r\n"
                            "ORIGIN\r\n"
                            "        1 ACGTACGTAC GTACGTACGT ACGTACGTAC GTACGTACGT acgtacgtac gtacgtacgt\r\n";
    const GenBankRead read = ReadGenBank(text, QStringLiteral("q.gb"));
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(u'\n').toStdString();
    ASSERT_EQ(read.Records.size(), 1u) << "a record without // ends with the file";
    const GenBankRecord &record = read.Records[0];
    EXPECT_FALSE(record.Circular);
    // Numbers and spaces in the sequence lines are dropped and small letters become capitals,
    // which leaves ACGT fifteen times, 60 bases as LOCUS says.
    EXPECT_EQ(record.Sequence, QByteArray("ACGT").repeated(15));
    ASSERT_EQ(record.Features.size(), 3u);
    // The gene name wins although the product comes before it in the file. A note serves where
    // there is nothing better, and a feature without qualifiers goes by its key. The two lines of
    // the value are joined with a space, and the doubled quotes are read as single ones.
    EXPECT_EQ(record.Features[0].Name(), "the \"big\" one");
    // The lines of a translation are joined without a space, unlike those of other values, because
    // it is one unbroken run of letters.
    EXPECT_EQ(record.Features[0].Qualifiers.at(QStringLiteral("translation")), "MKKLLPTAAAGLLLLAA");
    EXPECT_EQ(record.Features[1].Name(), "only a note");
    EXPECT_EQ(record.Features[2].Name(), "terminator");
}

TEST(GenBankTest, featuresAreColouredByKindUnlessTheyNameTheirOwnColour)
{
    const GenBankRead read = ReadGenBank(PUC19(), QStringLiteral("pUC19.gb"));
    ASSERT_TRUE(read.Ok());
    const MapData map = MapFromGenBank(read.Records[0]);
    // Gives the fill as text, so a failure shows the two colours. A missing gene gives a sentence
    // that equals no colour, and so fails with its reason.
    const auto fillOf = [&](const char *name) {
        for (const GeneRecord &gene : map.Genes)
            if (gene.Name == QLatin1String(name))
                return TextOfColor(gene.FillColor).toStdString();
        return std::string("no such gene");
    };
    // Okabe and Ito's palette: CDS sky blue, the origin orange, promoters bluish green, primers
    // reddish purple, anything else yellow; outlines stay black.
    EXPECT_EQ(fillOf("AmpR"), "#56b4e9");
    EXPECT_EQ(fillOf("ori"), "#e69f00");
    EXPECT_EQ(fillOf("lac promoter"), "#009e73");
    EXPECT_EQ(fillOf("M13 fwd"), "#cc79a7");
    EXPECT_EQ(fillOf("lac operator"), "#f0e442");
    for (const GeneRecord &gene : map.Genes) {
        EXPECT_EQ(gene.LineColor, QColor(Qt::black)) << gene.Name.toStdString();
        EXPECT_EQ(gene.Pattern, 0) << "filled with its colour";
    }

    // Six ways to name a colour: ApE's pair, where the strand decides which of the two counts, a
    // hex value, three decimal numbers as Artemis writes them, a text that is no colour, and a
    // number past 255.
    const QByteArray own = "LOCUS       own 100 bp DNA circular\n"
                           "FEATURES             Location/Qualifiers\n"
                           "     CDS             1..10\n                     /label=\"ape\"\n"
                           "                     /ApEinfo_fwdcolor=\"#FF0000\"\n"
                           "                     /ApEinfo_revcolor=\"green\"\n"
                           "     CDS             complement(11..20)\n                     /label=\"apeReverse\"\n"
                           "                     /ApEinfo_fwdcolor=\"#FF0000\"\n"
                           "                     /ApEinfo_revcolor=\"green\"\n"
                           "     misc_feature    21..30\n                     /label=\"hex\"\n"
                           "                     /color=\"#0072b2\"\n"
                           "     terminator      31..40\n                     /label=\"artemis\"\n"
                           "                     /colour=\"255 0 255\"\n"
                           "     promoter        41..50\n                     /label=\"broken\"\n"
                           "                     /color=\"not a colour\"\n"
                           "     terminator      51..60\n                     /label=\"past255\"\n"
                           "                     /colour=\"300 0 0\"\n"
                           "ORIGIN\n        1 " + QByteArray(100, 'a') + "\n//\n";
    const GenBankRead coloured = ReadGenBank(own, QStringLiteral("own.gb"));
    ASSERT_TRUE(coloured.Ok());
    const MapData ownMap = MapFromGenBank(coloured.Records[0]);
    ASSERT_EQ(ownMap.Genes.size(), 6u);
    // The first feature runs forwards and takes the forward colour; the second has the same pair
    // on the complement strand and takes green, #008000. 255 0 255 becomes #ff00ff. The last two
    // name nothing usable and fall back to the colour of their kind, promoter and terminator.
    const char *expected[] = {"#ff0000", "#008000", "#0072b2", "#ff00ff", "#009e73", "#d55e00"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(TextOfColor(ownMap.Genes[i].FillColor).toStdString(), expected[i]) << ownMap.Genes[i].Name.toStdString();
    }

    // Written out, a feature carries its fill where ApE reads it, and comes back with it.
    QStringList comments;
    const QByteArray written = WriteGenBank(GenBankFromMap(ownMap, &comments), comments);
    // This feature's colour was read from a plain /color qualifier, so it is the fill of the gene
    // that is written, under ApE's name, and not the old qualifier alone.
    EXPECT_TRUE(written.contains("/ApEinfo_fwdcolor=\"#0072b2\"")) << written.toStdString();
    const GenBankRead back = ReadGenBank(written, QStringLiteral("back.gb"));
    ASSERT_TRUE(back.Ok());
    const MapData again = MapFromGenBank(back.Records[0]);
    ASSERT_EQ(again.Genes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(again.Genes[i].FillColor, ownMap.Genes[i].FillColor) << ownMap.Genes[i].Name.toStdString();
    }
}

// One damaged file and what should come of it. A row with an error is checked for the refusal
// alone, and its note and record count are not looked at. A row without one must read, and an
// empty note means that the reader has nothing to say.
struct BrokenRow {
    const char *name;
    QByteArray text;
    const char *error;   // a part of the refusal; empty when the file reads
    const char *note;    // a part of a note; empty for none
    int records;
    const char *sequence = nullptr; // the first record's bases, where the row checks them
};

// GoogleTest finds this by the type of its argument, so it has to stand in the same namespace as
// BrokenRow. It prints the row's name in place of the raw bytes of the struct.
void PrintTo(const BrokenRow &row, std::ostream *out) { *out << row.name; }

class BrokenGenBankTest : public testing::TestWithParam<BrokenRow> {};

TEST_P(BrokenGenBankTest, readsWhatIsSoundAndSaysWhatWasNot)
{
    const BrokenRow &row = GetParam();
    const GenBankRead read = ReadGenBank(row.text, QStringLiteral("broken.gb"));
    // The first character tells whether the text is empty. A refusal must name the file as well as
    // the reason.
    if (*row.error) {
        EXPECT_FALSE(read.Ok());
        EXPECT_TRUE(read.Error.contains(QString::fromUtf8(row.error))) << read.Error.toStdString();
        EXPECT_TRUE(read.Error.contains(QStringLiteral("broken.gb")));
        return;
    }
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_EQ(static_cast<int>(read.Records.size()), row.records);
    if (*row.note)
        EXPECT_TRUE(read.Notes.join(u'\n').contains(QString::fromUtf8(row.note))) << read.Notes.join(u'\n').toStdString();
    else
        EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(u'\n').toStdString();
    // Whatever was wrong with the file, a record that is handed on has a usable length, which code
    // that divides by it or wraps around it depends on.
    for (const GenBankRecord &record : read.Records)
        EXPECT_GE(record.Length, 1);
    if (row.sequence) {
        EXPECT_EQ(read.Records.at(0).Sequence.toStdString(), row.sequence);
    }
}

// Some programs write long values over several lines without quotes, as pTA1_TDH3_ScCTT1_TEF1
// (a real record) holds its /translation: other readers take the lines as one value, and so
// does this one, without a word of alarm. A line that continues no value is still said.
TEST(GenBankTest, unquotedValuesRunOverLinesAsOtherReadersReadThem)
{
    const QByteArray text = "LOCUS       t 90 bp DNA circular\n"
                            "FEATURES             Location/Qualifiers\n"
                            "     CDS             1..90\n"
                            "                     /codon_start=1\n"
                            "                     /translation=MSKGEELFTGVVPILVELDGDVNGHKF\n"
                            "                     SVSGEGEGDATYGK\n"
                            "                     /note=two words\n"
                            "                     and more\n"
                            "                     /label=GFP\n"
                            "                     /note=a second note is not kept\n"
                            "                     nor its next line\n"
                            "     misc_feature    5..9\n"
                            "                     /label=\"quoted\"\n"
                            "                     a stray line\n"
                            "ORIGIN\n"
                            "        1 atgagtaaag gagaagaact tttcactgga gttgtcccaa ttcttgttga attagatggt\n"
                            "       61 gatgttaatg ggcacaaatt ttctgtcagt\n"
                            "//\n";
    const GenBankRead read = ReadGenBank(text, QStringLiteral("t.gb"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    ASSERT_EQ(read.Records.size(), 1u);
    const GenBankFeature &cds = read.Records[0].Features.at(0);
    EXPECT_EQ(cds.Qualifiers.at(QStringLiteral("translation")), QStringLiteral("MSKGEELFTGVVPILVELDGDVNGHKFSVSGEGEGDATYGK"));
    EXPECT_EQ(cds.Qualifiers.at(QStringLiteral("note")), QStringLiteral("two words and more"));
    EXPECT_EQ(cds.Name(), QStringLiteral("GFP"));
    EXPECT_EQ(read.Notes, QStringList{QStringLiteral("line 14: a line that belongs to no feature's value was left out")});
}

// Qualifiers that belong to no feature, one problem to a line and otherwise a sound record. With
// 100 of them the notes end in "and 60 more like these", so 40 are told in full and the rest are
// counted.
QByteArray ManyStrayQualifiers(int count)
{
    QByteArray text = "LOCUS m 4 bp\nFEATURES             Location/Qualifiers\n";
    for (int i = 0; i < count; ++i)
        text += "                     /note=\"stray\"\n";
    return text + "ORIGIN\n 1 acgt\n//\n";
}

INSTANTIATE_TEST_SUITE_P(
    GenBankTest, BrokenGenBankTest,
    testing::Values(
        BrokenRow{"empty", "", "has no LOCUS line", "", 0},
        BrokenRow{"fasta", ">pUC19\nACGT\n", "has no LOCUS line", "", 0},
        BrokenRow{"noLength", "LOCUS       x\nFEATURES             Location/Qualifiers\n//\n", "no record with a usable length", "no usable length", 0},
        BrokenRow{"noDateOddSpacing", "LOCUS x 12 bp circular\nORIGIN\n 1 acgtacgtacgt\n//\n", "", "", 1},
        BrokenRow{"headerOfAnotherEditor", "Exported by SomeEditor 3.1\n\nLOCUS  y  8 bp  DNA  linear  01-JAN-2020\nORIGIN\n1 acgtacgt\n//\n", "", "", 1, "ACGTACGT"},
        BrokenRow{"sequenceInTheFirstColumn", "LOCUS y 12 bp\nORIGIN\nacgtacgtac\nGT\n//\n", "", "", 1, "ACGTACGTACGT"},
        BrokenRow{"textAfterTheSequenceEndsIt", "LOCUS x 4 bp\nORIGIN\n 1 acgt\nEnd of file\n", "", "", 1, "ACGT"},
        BrokenRow{"aDamagedSequenceLineInTheFirstColumn", "LOCUS x 30 bp\nORIGIN\nacgtacgtac\nacgtacgta*acgtacgtac\n//\n", "",
                  "no base, read as N", 1, "ACGTACGTACACGTACGTANACGTACGTAC"},
        BrokenRow{"lengthDiffers", "LOCUS z 10 bp DNA\nORIGIN\n 1 acgtacgt\n//\n", "", "LOCUS says 10 bp, the sequence has 8", 1},
        BrokenRow{"lengthOverflows", "LOCUS z 99999999999 bp DNA\nORIGIN\n 1 acgtacgt\n//\n", "", "the length 99999999999 is not usable", 1},
        BrokenRow{"lengthOnlyInLocus", "LOCUS w 5000 bp DNA circular\nFEATURES             Location/Qualifiers\n     CDS             10..20\n//\n", "", "", 1},
        BrokenRow{"featurePastTheEnd", "LOCUS v 8 bp\nFEATURES             Location/Qualifiers\n     CDS             5..20\nORIGIN\n 1 acgtacgt\n//\n", "", "a CDS was left out: it lies past the end", 1},
        BrokenRow{"quoteNeverCloses", "LOCUS u 8 bp\nFEATURES             Location/Qualifiers\n     CDS             1..4\n                     /label=\"open\nORIGIN\n 1 acgtacgt\n//\n", "", "never closes", 1},
        BrokenRow{"twoRecords", "LOCUS a 4 bp\nORIGIN\n 1 acgt\n//\nLOCUS b 6 bp\nORIGIN\n 1 acgtac\n//\n", "", "", 2},
        BrokenRow{"signInSequenceKeepsTheBasesAfterItInPlace", "LOCUS s 8 bp\nORIGIN\n 1 ac#gt*a\n 7 c\n//\n", "", "no base, read as N", 1, "ACNGTNAC"},
        BrokenRow{"aProblemOnEveryLineIsCounted", ManyStrayQualifiers(100), "", "and 60 more like these", 1}),
    [](const testing::TestParamInfo<BrokenRow> &info) { return std::string(info.param.name); });

TEST(GenBankTest, whatWeWriteReadsBackToTheSameMap)
{
    const GenBankRead read = ReadGenBank(PUC19(), QStringLiteral("pUC19.gb"));
    ASSERT_TRUE(read.Ok());
    const MapData map = MapFromGenBank(read.Records[0]);
    QStringList comments;
    const QByteArray written = WriteGenBank(GenBankFromMap(map, &comments), comments);
    // A map that has its bases needs no remark. The list is filled just for maps that were drawn
    // without a sequence, as below.
    EXPECT_TRUE(comments.isEmpty());
    const GenBankRead again = ReadGenBank(written, QStringLiteral("again.gb"));
    ASSERT_TRUE(again.Ok());
    EXPECT_TRUE(again.Notes.isEmpty()) << again.Notes.join(u'\n').toStdString();
    ASSERT_EQ(again.Records.size(), 1u);
    EXPECT_EQ(again.Records[0].Sequence, read.Records[0].Sequence);
    // The maps are compared whole, so genes, sites, the box and the colours must survive the way
    // out and back, not just the features.
    EXPECT_TRUE(MapFromGenBank(again.Records[0]) == map);

    // A map drawn by hand has no bases: its features and a sequence of n, said in a comment.
    MapData drawn;
    drawn.Plasmid.Name = QStringLiteral("by hand");
    drawn.Plasmid.Length = 300;
    GeneRecord gene;
    gene.Name = QStringLiteral("thing");
    // Start above End makes the gene run through the origin. The file format has no such range, so
    // it is written as a join of 250 to the end and 1 to 20, and the reader turns that back into
    // 250 and 20.
    gene.Start = 250;
    gene.End = 20;
    drawn.Genes.push_back(gene);
    comments.clear();
    // GenBankFromMap puts its remarks into comments, and the same list goes to WriteGenBank, which
    // writes them as COMMENT lines.
    const QByteArray byHand = WriteGenBank(GenBankFromMap(drawn, &comments), comments);
    EXPECT_TRUE(byHand.contains("COMMENT     Drawn by hand"));
    EXPECT_TRUE(byHand.contains("misc_feature    join(250..300,1..20)"));
    const GenBankRead back = ReadGenBank(byHand, QStringLiteral("hand.gb"));
    ASSERT_TRUE(back.Ok());
    // The bases are written as n and read as capital N, so the length agrees with LOCUS and no
    // base is made up.
    EXPECT_EQ(back.Records[0].Sequence, QByteArray(300, 'N'));
    EXPECT_EQ(back.Records[0].Features[0].First, 250);
    EXPECT_EQ(back.Records[0].Features[0].Last, 20);

    // Past ten million bases a drawn map is written without a sequence, not as a file of n.
    for (const std::int32_t length : {20'000'000, std::numeric_limits<std::int32_t>::max()}) {
        drawn.Plasmid.Length = length;
        // The list is compared as a whole below, so what an earlier round left in it has to go
        // first.
        comments.clear();
        const QByteArray big = WriteGenBank(GenBankFromMap(drawn, &comments), comments);
        EXPECT_LT(big.size(), 1000) << length;
        EXPECT_FALSE(big.contains("ORIGIN"));
        EXPECT_EQ(comments, QStringList{QStringLiteral("Drawn by hand in Vectrix: no sequence.")});
        const GenBankRead bigBack = ReadGenBank(big, QStringLiteral("big.gb"));
        ASSERT_TRUE(bigBack.Ok());
        EXPECT_TRUE(bigBack.Notes.isEmpty()) << bigBack.Notes.join(u'\n').toStdString();
        // Without a sequence the length can come from the LOCUS line alone. The second round uses
        // the largest 32-bit number, so it must be written and read without overflowing.
        EXPECT_EQ(bigBack.Records.at(0).Length, length);
        EXPECT_TRUE(bigBack.Records[0].Sequence.isEmpty());
    }
}

// Every object of a map, written and read again, comes back at its own positions: the origin
// (position 0), the last base, stretches through the origin, one-base genes, sites at both ends
// of a line, and objects the heuristics alone would take for another kind.
struct PositionRow {
    const char *name;
    bool linear;
    char kind; // g gene, s site, b box
    std::int32_t first;
    std::int32_t last;
    const char *objectName = "thing";
    const char *featureKey = "";
};

void PrintTo(const PositionRow &row, std::ostream *out) { *out << row.name; }

class PositionRoundTripTest : public testing::TestWithParam<PositionRow> {};

TEST_P(PositionRoundTripTest, comesBackAtTheSamePositions)
{
    const PositionRow &row = GetParam();
    MapData map;
    map.Plasmid.Name = QStringLiteral("round");
    map.Plasmid.Length = 1000;
    map.Plasmid.Linear = row.linear;
    map.Sequence = QByteArray(1000, 'A');
    if (row.kind == 'g') {
        GeneRecord gene;
        gene.Name = QString::fromLatin1(row.objectName);
        gene.FeatureKey = QString::fromLatin1(row.featureKey);
        gene.Start = row.first;
        gene.End = row.last;
        map.Genes.push_back(gene);
    } else if (row.kind == 's') {
        SiteRecord site;
        site.Name = QString::fromLatin1(row.objectName);
        site.Pos = row.first;
        map.Sites.push_back(site);
    } else {
        McsRecord box;
        box.Name = QString::fromLatin1(row.objectName);
        box.Start = row.first;
        box.End = row.last;
        map.Mcs.push_back(box);
    }
    const QByteArray written = WriteGenBank(GenBankFromMap(map, nullptr), {});
    const GenBankRead read = ReadGenBank(written, QStringLiteral("round.gb"));
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(u'\n').toStdString();
    const MapData back = MapFromGenBank(read.Records.at(0));
    EXPECT_EQ(back.Plasmid.Linear, row.linear);
    if (row.kind == 'g') {
        ASSERT_EQ(back.Genes.size(), 1u) << written.toStdString();
        EXPECT_EQ(back.Genes[0].Start, row.first);
        EXPECT_EQ(back.Genes[0].End, row.last);
    } else if (row.kind == 's') {
        ASSERT_EQ(back.Sites.size(), 1u) << written.toStdString();
        EXPECT_EQ(back.Sites[0].Pos, row.first);
    } else {
        ASSERT_EQ(back.Mcs.size(), 1u) << written.toStdString();
        EXPECT_EQ(back.Mcs[0].Start, row.first);
        EXPECT_EQ(back.Mcs[0].End, row.last);
    }
    // The bases other programs read are the nearest ones: a location inside the plasmid.
    for (const GenBankFeature &feature : read.Records[0].Features) {
        EXPECT_GE(std::min(feature.First, feature.Last), 1);
        EXPECT_LE(std::max(feature.First, feature.Last), 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    GenBankTest, PositionRoundTripTest,
    testing::Values(PositionRow{"siteAtTheOriginOfARing", false, 's', 0, 0}, PositionRow{"siteAtTheFirstBase", false, 's', 1, 1},
                    PositionRow{"siteAtTheLastBaseButOne", false, 's', 999, 999},
                    PositionRow{"siteAtTheLastBase", false, 's', 1000, 1000},
                    PositionRow{"siteAtTheStartOfALine", true, 's', 0, 0}, PositionRow{"siteAtTheEndOfALine", true, 's', 1000, 1000},
                    PositionRow{"geneFromTheOrigin", false, 'g', 0, 120}, PositionRow{"geneToTheOrigin", false, 'g', 900, 0},
                    PositionRow{"geneThroughTheOrigin", false, 'g', 900, 120, "bla", "CDS"},
                    PositionRow{"geneOfOneBase", false, 'g', 500, 500}, PositionRow{"geneOfOneBaseAtTheOrigin", false, 'g', 0, 0},
                    PositionRow{"geneFromTheStartOfALine", true, 'g', 0, 1000, "whole", "CDS"},
                    PositionRow{"geneBackwardsOnALine", true, 'g', 800, 100},
                    PositionRow{"geneNamedLikeACloningSite", false, 'g', 10, 90, "MCS", "misc_feature"},
                    PositionRow{"boxWithItsOwnName", false, 'b', 396, 454, "polylinker of pX"},
                    PositionRow{"boxNotCalledACloningSite", false, 'b', 396, 454, "sites"},
                    PositionRow{"boxThroughTheOrigin", false, 'b', 990, 20, "MCS"}),
    [](const testing::TestParamInfo<PositionRow> &info) { return std::string(info.param.name); });

struct QualifierRow {
    const char *name;
    const char *qualifier;
    QString value;
    // A null string stands for "the same as value". The test asks isNull and not isEmpty, so a row
    // could still expect an empty value by giving an empty string that is not null.
    QString readBack = {}; // what is read back, where it is not the value itself
};

void PrintTo(const QualifierRow &row, std::ostream *out) { *out << row.name; }

// A record written with one feature that has the qualifier's value and, after it (qualifiers are
// written in the order of their names), another that must still read back.
QByteArray WithQualifier(const QString &qualifier, const QString &value)
{
    // The record has a length and no sequence, which reads without a note, so a note in these
    // tests can come from the qualifiers alone.
    GenBankRecord record;
    record.Name = QStringLiteral("q");
    record.Length = 100;
    GenBankFeature feature;
    feature.Key = QStringLiteral("CDS");
    feature.First = 1;
    feature.Last = 90;
    feature.Qualifiers[qualifier] = value;
    // The name sorts behind note, label and translation. If the closing quote of the value before
    // it were lost or doubled wrongly, this qualifier would be swallowed or damaged, and the
    // callers check it for that reason.
    feature.Qualifiers[QStringLiteral("zz_after")] = QStringLiteral("after it");
    record.Features.push_back(feature);
    return WriteGenBank(record, {});
}

class QualifierRoundTripTest : public testing::TestWithParam<QualifierRow> {};

// Values longer than a line are written over several; read back, each is the value written.
TEST_P(QualifierRoundTripTest, readsBackAsWritten)
{
    const QualifierRow &row = GetParam();
    const QByteArray written = WithQualifier(QString::fromUtf8(row.qualifier), row.value);
    const GenBankRead read = ReadGenBank(written, QStringLiteral("q.gb"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(u'\n').toStdString();
    ASSERT_EQ(read.Records.at(0).Features.size(), 1u) << written.toStdString();
    const auto &qualifiers = read.Records[0].Features[0].Qualifiers;
    EXPECT_EQ(qualifiers.at(QString::fromUtf8(row.qualifier)), row.readBack.isNull() ? row.value : row.readBack)
        << written.toStdString();
    EXPECT_EQ(qualifiers.at(QStringLiteral("zz_after")), "after it");
    // A word of 80 signs or more cannot fit on an indented line, so the width is not checked for
    // such a value. A long translation gets no such exception: it may be broken between two
    // letters, though it has no spaces.
    const bool wordFitsALine = !row.value.contains(QStringLiteral("x").repeated(80));
    const QList<QByteArray> lines = written.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Qualifier lines are told by their indent of 21 spaces; LOCUS, the feature's own line and
        // the rest are passed over.
        if (!lines[i].startsWith("                     "))
            continue;
        if (wordFitsALine) {
            // The width is counted in characters and not in bytes, since a letter such as beta
            // takes two bytes in UTF-8.
            EXPECT_LE(QString::fromUtf8(lines[i]).size(), 80) << lines[i].toStdString();
        }
        // Some readers end a value at a line that ends in a quote.
        const bool continued = i + 1 < lines.size() && lines[i + 1].startsWith("                     ") &&
                               !lines[i + 1].trimmed().startsWith('/');
        if (continued) {
            EXPECT_FALSE(lines[i].endsWith('"')) << lines[i].toStdString();
        }
    }
}

// Random values of the signs that make wrapping hard read back as written (line breaks as
// spaces), whatever lines the writer chose.
TEST(GenBankTest, randomValuesReadBackAsWritten)
{
    // The signs are those that matter to the format: quotes, a slash, an equals sign, blanks and
    // line breaks, and letters of two, three and four bytes in UTF-8. The last is given as its two
    // surrogate halves, since a QString holds it as two units.
    const QString signs = QStringLiteral("ab  \"\"\t/=\r\n\u00e9\u2032x") + QChar(0xD83E) + QChar(0xDDEC);
    QRandomGenerator random(1213);
    for (int round = 0; round < 2000; ++round) {
        QString value;
        const int length = static_cast<int>(random.bounded(300));
        // The loop goes by size and not by count, because a draw may add two units or none. A pair
        // at the end can make the value one unit longer than asked.
        while (value.size() < length) {
            const auto at = static_cast<qsizetype>(random.bounded(static_cast<quint32>(signs.size())));
            // Drawing the first half of the pair adds both, and drawing the second half adds
            // nothing. Half a pair has no form in UTF-8 and could not be read back.
            if (signs[at].isHighSurrogate())
                value += QStringView(signs).mid(at, 2);
            else if (!signs[at].isLowSurrogate())
                value += signs[at];
        }
        // Both ways of joining lines are tried: a translation is read without a space between its
        // lines, other values with one. Blanks in a translation must survive all the same.
        const QString qualifier = round % 4 == 0 ? QStringLiteral("translation") : QStringLiteral("note");
        const QByteArray written = WithQualifier(qualifier, value);
        const GenBankRead read = ReadGenBank(written, QStringLiteral("r.gb"));
        ASSERT_TRUE(read.Ok());
        ASSERT_EQ(read.Records.at(0).Features.size(), 1u) << written.toStdString();
        const auto &qualifiers = read.Records[0].Features[0].Qualifiers;
        QString expected = value;
        // CR and LF each become a space of their own, so a CR LF pair reads back as two spaces.
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        // The qualifiers are asserted to be there first, because at() throws for a missing one and
        // would end the test without showing the file.
        ASSERT_TRUE(qualifiers.count(qualifier) && qualifiers.count(QStringLiteral("zz_after"))) << written.toStdString();
        ASSERT_EQ(qualifiers.at(qualifier), expected) << written.toStdString();
        ASSERT_EQ(qualifiers.at(QStringLiteral("zz_after")), "after it") << written.toStdString();
    }
}

// LOCUS holds a name of one word of at most 16 signs, as readers expect; the name comes back whole
// from DEFINITION, while a file whose DEFINITION is a description keeps its LOCUS name.
TEST(GenBankTest, aLongOrSpacedNameComesBackWhole)
{
    for (const QString &name : {QStringLiteral("pUC19 with GFP insert between EcoRI and BamHI"), QStringLiteral("two words"),
                                QStringLiteral("exactly_16_signs"), QStringLiteral("ends with dots.."),
                                QStringLiteral("Plasmid \u03b2-gal 2"), QStringLiteral("pUC19")}) {
        // There is no sequence and no feature, so the name is the one thing that can change on the
        // way.
        GenBankRecord record;
        record.Name = name;
        record.Length = 10;
        const QByteArray written = WriteGenBank(record, {});
        const GenBankRead read = ReadGenBank(written, QStringLiteral("n.gb"));
        ASSERT_TRUE(read.Ok());
        EXPECT_EQ(read.Records.at(0).Name, name) << written.toStdString();
        // The name starts after 12 signs and has room for 16; the last 12 allow for the padded
        // length. The longest name here, written whole into LOCUS, would push " 10 bp" far past
        // that.
        EXPECT_LE(written.indexOf(" 10 bp"), 12 + 16 + 12) << "the LOCUS name is one short word";
    }
    // The definition runs over two lines and is a description, not a longer form of the LOCUS
    // name, so it must not take the name's place.
    const GenBankRead described = ReadGenBank("LOCUS       SYNPUC19CV 10 bp DNA circular\nDEFINITION  Cloning vector pUC19c,\n"
                                              "            complete sequence.\nORIGIN\n 1 acgtacgtac\n//\n",
                                              QStringLiteral("d.gb"));
    ASSERT_TRUE(described.Ok());
    EXPECT_EQ(described.Records.at(0).Name, "SYNPUC19CV");
}

// A feature key comes from a map file and may be anything; one that is no single word would
// break the file, and is written as misc_feature.
TEST(GenBankTest, aKeyThatIsNoWordIsWrittenAsAnyFeature)
{
    GenBankRecord record;
    record.Name = QStringLiteral("k");
    record.Length = 100;
    // Three keys that are no single word come first, and the fourth is sound; the checks below go
    // by this order. The first one holds a line break and a LOCUS line of its own.
    for (const QString &key : {QStringLiteral("CDS\nLOCUS other 5 bp"), QStringLiteral("two words"), QString(),
                               QStringLiteral("regulatory_region")}) {
        GenBankFeature feature;
        feature.Key = key;
        feature.First = 1;
        feature.Last = 10;
        record.Features.push_back(feature);
    }
    const GenBankRead read = ReadGenBank(WriteGenBank(record, {}), QStringLiteral("k.gb"));
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(u'\n').toStdString();
    // Written as it stands, the first key would open a second record here, and the features would
    // be split between the two.
    ASSERT_EQ(read.Records.size(), 1u);
    ASSERT_EQ(read.Records[0].Features.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.Records[0].Features[static_cast<std::size_t>(i)].Key, "misc_feature");
    // The key has 17 signs, two more than the 15 of the key column, and must be neither cut nor
    // taken for an unusable one.
    EXPECT_EQ(read.Records[0].Features[3].Key, "regulatory_region") << "a long key is written whole";
}

// Most values are longer than one line, and the repeated phrases put quotes and blanks at
// different places of a line, so the breaks fall beside them. The value with doubled spaces also
// starts and ends with a space, which has to be kept. The 150 letters x cannot be wrapped at a
// space. In the last row each CR and each LF becomes a space, so the CR LF pair is expected as
// two.
INSTANTIATE_TEST_SUITE_P(
    GenBankTest, QualifierRoundTripTest,
    testing::Values(
        QualifierRow{"shortText", "note", QStringLiteral("a short note")},
        QualifierRow{"longText", "note", QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(6).trimmed()},
        QualifierRow{"quotesAtEveryPlace", "note", QStringLiteral("say \"x\" ").repeated(30).trimmed()},
        QualifierRow{"doubledSpacesAndALeadingOne", "note", QStringLiteral(" two  spaces, one ").repeated(15)},
        QualifierRow{"aWordLongerThanALine", "note", QStringLiteral("short then ") + QStringLiteral("x").repeated(150) + QStringLiteral(" and on")},
        QualifierRow{"unicode", "label", QStringLiteral("Promotor für \u03b2-Lactamase, 5\u2032 UTR ").repeated(4).trimmed()},
        QualifierRow{"translation", "translation", QStringLiteral("MSIQHFRVALIPFFAAFCLPVFA").repeated(12)},
        QualifierRow{"translationWithSignsThatAreNoLetters", "translation", QStringLiteral("MS\"\"IQ HF*\U0001F9EC").repeated(20)},
        QualifierRow{"lineBreaksBecomeSpaces", "note", QStringLiteral("first line\r\nsecond\rthird\nfourth ").repeated(5),
                     QStringLiteral("first line  second third fourth ").repeated(5)}),
    [](const testing::TestParamInfo<QualifierRow> &info) { return std::string(info.param.name); });

// Files made to be slow or large are read in time proportional to their size, and within the
// limits a map keeps: a value of many thousand lines, more features than a map takes, and many
// genes beside their CDS.
TEST(GenBankTest, hostileSizesAreReadWithinBounds)
{
    QByteArray longValue = "LOCUS h 100 bp\nFEATURES             Location/Qualifiers\n     CDS             1..10\n"
                           "                     /note=\"start\n";
    for (int i = 0; i < 20000; ++i)
        longValue += "                     \"\"quoted\"\" words\n";
    longValue += "                     end\"\n";
    const GenBankRead value = ReadGenBank(longValue, QStringLiteral("long.gb"));
    ASSERT_TRUE(value.Ok());
    ASSERT_EQ(value.Records.at(0).Features.size(), 1u);
    const QString note = value.Records[0].Features[0].Qualifiers.at(QStringLiteral("note"));
    EXPECT_TRUE(note.startsWith(QStringLiteral("start \"quoted\" words \"quoted\"")));
    EXPECT_TRUE(note.endsWith(QStringLiteral("words end")));

    // At the limits a record is read whole; one past them, the file is refused at once, the
    // message naming the limit: never half read.
    const auto withFeatures = [](int count) {
        QByteArray text = "LOCUS h 100 bp\nFEATURES             Location/Qualifiers\n";
        for (int i = 0; i < count; ++i)
            text += "     CDS             1..10\n";
        return text;
    };
    const GenBankRead atLimit = ReadGenBank(withFeatures(MapObjectLimit), QStringLiteral("many.gb"));
    ASSERT_TRUE(atLimit.Ok());
    EXPECT_EQ(atLimit.Records.at(0).Features.size(), static_cast<std::size_t>(MapObjectLimit));
    const GenBankRead pastLimit = ReadGenBank(withFeatures(MapObjectLimit + 1), QStringLiteral("many.gb"));
    EXPECT_FALSE(pastLimit.Ok());
    EXPECT_TRUE(pastLimit.Records.empty());
    EXPECT_EQ(pastLimit.Error, QStringLiteral("The file many.gb cannot be opened: its record h has 50,001 features; at most 50,000 can be drawn."));
    const auto withBases = [](std::int64_t count) {
        return QByteArray("LOCUS s ") + QByteArray::number(count) + " bp\nORIGIN\n" + QByteArray(count, 'a') + "\n//\n";
    };
    const GenBankRead longest = ReadGenBank(withBases(SequenceLimit), QStringLiteral("long.gb"));
    ASSERT_TRUE(longest.Ok()) << longest.Error.toStdString();
    EXPECT_EQ(longest.Records.at(0).Sequence.size(), SequenceLimit);
    const GenBankRead tooLong = ReadGenBank(withBases(SequenceLimit + 1), QStringLiteral("long.gb"));
    EXPECT_EQ(tooLong.Error, QStringLiteral("The file long.gb cannot be opened: its record s has 30,000,001 bases; at most 30,000,000 can be drawn."));

    // Each gene is drawn once, as its CDS, when they share span and name; else both are drawn.
    GenBankRecord pairs;
    pairs.Name = QStringLiteral("pairs");
    pairs.Length = 100000;
    for (std::int32_t i = 1; i <= 20000; ++i) {
        GenBankFeature cds;
        cds.Key = QStringLiteral("CDS");
        cds.First = i;
        cds.Last = i + 10;
        cds.Qualifiers[QStringLiteral("gene")] = QStringLiteral("g%1").arg(i);
        GenBankFeature gene = cds;
        gene.Key = QStringLiteral("gene");
        if (i % 2 == 0)
            gene.Qualifiers[QStringLiteral("gene")] = QStringLiteral("other%1").arg(i);
        pairs.Features.push_back(cds);
        pairs.Features.push_back(gene);
    }
    EXPECT_EQ(MapFromGenBank(pairs).Genes.size(), 30000u);

    // Many genes through the origin, all overlapping one another and none of the short genes
    // between them: they share the three levels evenly, and the short genes keep their own.
    std::vector<GeneRecord> genes;
    for (std::int32_t i = 0; i < 60000; ++i) {
        GeneRecord gene;
        gene.Start = i % 2 ? 99990 : 100 + i;
        gene.End = i % 2 ? 10 : 100 + i;
        gene.Level = i % 3;
        genes.push_back(gene);
    }
    SpreadLevels(genes);
    std::array<int, 3> wrappedOn{};
    for (std::size_t i = 0; i < genes.size(); ++i) {
        if (i % 2)
            ++wrappedOn[static_cast<std::size_t>(genes[i].Level)];
        else
            ASSERT_EQ(genes[i].Level, static_cast<std::int32_t>(i % 3)) << i;
    }
    EXPECT_EQ(wrappedOn, (std::array<int, 3>{10000, 10000, 10000}));
}

// Random damage to real and hand-made records, for a bounded number of rounds: every file is
// read or refused, never a crash or a hang, and nothing read lies outside its record.
// An open of a file runs away from the windows: it says how far it is, and a stop ends it early
// with nothing read, whether it is asked before or during the read.
TEST(GenBankTest, aReadSaysHowFarItIsAndEndsEarlyWhenAskedToStop)
{
    QTemporaryDir folder;
    const QString example = folder.filePath(QStringLiteral("pUC19.gb"));
    const QString large = folder.filePath(QStringLiteral("long.gb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"), example));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(LongGenBankRecord(3'000'000));
    file.close();

    WorkProgress followed;
    const FileMaps read = ReadFileMaps(example, &followed);
    ASSERT_TRUE(read.Ok());
    EXPECT_TRUE(read.Maps.at(0) == ReadFileMaps(example).Maps.at(0)) << "followed or not, the same map";
    EXPECT_GT(followed.Done(), 500) << "the enzyme search is the second half";

    WorkProgress stoppedFirst;
    stoppedFirst.Stop();
    const FileMaps none = ReadFileMaps(large, &stoppedFirst);
    EXPECT_EQ(none.Error, QStringLiteral("The reading of long.gb was stopped."));
    EXPECT_TRUE(none.Maps.empty());

    WorkProgress stoppedOnTheWay;
    FileMaps partly;
    std::unique_ptr<QThread> reading(QThread::create([&] { partly = ReadFileMaps(large, &stoppedOnTheWay); }));
    reading->start();
    while (stoppedOnTheWay.Done() == 0 && !reading->isFinished())
        QThread::msleep(1);
    stoppedOnTheWay.Stop();
    reading->wait();
    EXPECT_FALSE(partly.Ok());
    EXPECT_TRUE(partly.Maps.empty());

    WorkProgress searchStopped;
    searchStopped.Stop();
    EXPECT_TRUE(FindCuts(QByteArray("GAATTCGGATCC"), false, CommonEnzymes(), &searchStopped).empty());
    EXPECT_FALSE(FindCuts(QByteArray("GAATTCGGATCC"), false, CommonEnzymes()).empty());
}

// Random damage to real and hand-made records, for a bounded number of rounds: every file is
// read or refused, never a crash or a hang, and nothing read lies outside its record.
TEST(GenBankTest, randomlyDamagedFilesAreReadOrRefusedNeverACrash)
{
    // The seeds are a full record, a small one whose feature runs through the origin on the
    // complement strand, and a file of two records. Rounds take them in turn, a thousand each.
    const QByteArray seeds[] = {PUC19(), WithLocation(QStringLiteral("CDS"), QStringLiteral("complement(join(90..100,1..5))")),
                                QByteArray("LOCUS a 4 bp\nORIGIN\n 1 acgt\n//\nLOCUS b 6 bp\nORIGIN\n 1 acgtac\n//\n")};
    // A fixed seed makes the damage the same on each run, so a failing file can be made again.
    QRandomGenerator random(20261213);
    // The signs and words the format is built from, line break included. Drawn singly, they hit
    // brackets, quotes and line starts far more often than random bytes would.
    const char tokens[] = "()..,^<>\"/= \nLOCUS FEATURES ORIGIN // join complement 1234567890";
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = seeds[round % 3];
        const int edits = 1 + static_cast<int>(random.bounded(10));
        // Removal can empty the bytes, and then there is no place left to draw for the next edit.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size())));
            // Four kinds of damage: a byte overwritten with an arbitrary value, a run of up to 40
            // removed, a sign of the format put in, and up to 30 bytes from elsewhere in the file
            // repeated, which can double headers and split lines. A run that reaches past the end
            // is cut short there.
            switch (random.bounded(4)) {
            case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
            case 1: bytes.remove(at, 1 + random.bounded(40)); break;
            // The size of the array counts the closing zero, which is left out of the draw.
            case 2: bytes.insert(at, tokens[random.bounded(static_cast<quint32>(sizeof tokens - 1))]); break;
            default: bytes.insert(at, bytes.mid(static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size()))), 30)); break;
            }
        }
        // Ok() is not asserted, because a refusal is a right answer to a damaged file. What is
        // checked is whatever records came back.
        const GenBankRead read = ReadGenBank(bytes, QStringLiteral("fuzz.gb"));
        for (const GenBankRecord &record : read.Records) {
            ASSERT_GE(record.Length, 1);
            for (const GenBankFeature &feature : record.Features) {
                // First is not compared with Last, since a feature through the origin has First
                // above Last. Both are held to the record's length instead.
                ASSERT_GE(feature.First, 1);
                ASSERT_LE(feature.Last, record.Length);
                ASSERT_LE(feature.First, record.Length);
            }
            // The map is made from the damaged record as well, so that levels, cuts and the search
            // for the cloning site also run on odd features and sequences.
            const MapData map = MapFromGenBank(record);
            EXPECT_EQ(map.Plasmid.Length, record.Length);
        }
    }
}
