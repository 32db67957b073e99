// Bases put into and taken out of a map that holds its sequence: every feature stays on its
// bases through an export as GenBank, the enzymes' sites are found again, and undo puts it back.
#include "model/Enzymes.h"
#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"

#include "model/Bases.h"

#include "ExamplePlasmid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The bases of every named feature, read 5' to 3' on its own strand.
std::map<QString, QByteArray> FeatureBases(const GenBankRecord &record)
{
    std::map<QString, QByteArray> bases;
    for (const GenBankFeature &feature : record.Features) {
        const qsizetype first = feature.First - 1;
        QByteArray own = feature.First <= feature.Last
                             ? record.Sequence.mid(first, feature.Last - feature.First + 1)
                             : record.Sequence.mid(first) + record.Sequence.left(feature.Last);
        bases[feature.Name()] = feature.Complement ? ReverseComplement(own) : own;
    }
    return bases;
}

// The map as the export writes it, read back.
GenBankRecord ExportedAndReadBack(const MapDocument &document)
{
    const QByteArray bytes = WriteGenBank(GenBankFromMap(document.Data(), nullptr), {});
    const GenBankRead read = ReadGenBank(bytes, QStringLiteral("edited.gb"));
    EXPECT_EQ(read.Records.size(), 1u);
    return read.Records.empty() ? GenBankRecord{} : read.Records.front();
}

const GeneRecord *GeneNamed(const MapDocument &document, const char *name)
{
    for (const GeneRecord &gene : document.Genes())
        if (gene.Name == QString::fromUtf8(name))
            return &gene;
    return nullptr;
}

class BaseEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        original = ExamplePUC19Record();
        ASSERT_EQ(original.Sequence.size(), 2686);
        ASSERT_TRUE(document.Load(MapFromGenBank(original)));
    }

    // Each feature of the original file, read back from the export, holds the same bases.
    void ExpectEveryFeatureOnItsBases()
    {
        const std::map<QString, QByteArray> was = FeatureBases(original);
        const std::map<QString, QByteArray> now = FeatureBases(ExportedAndReadBack(document));
        for (const auto &[name, bases] : was) {
            const auto found = now.find(name);
            ASSERT_NE(found, now.end()) << name.toStdString();
            EXPECT_EQ(found->second, bases) << name.toStdString();
        }
    }

    GenBankRecord original;
    MapDocument document;
};

TEST_F(BaseEditTest, insertingEcoRIBeforeBase100MovesAmpRAndKeepsEveryFeatureOnItsBases)
{
    ASSERT_TRUE(document.InsertSequence(100, "GAATTC", InsertStyle::Split));

    EXPECT_EQ(document.Plasmid().Length, 2692);
    EXPECT_EQ(document.Sequence().mid(99, 6), QByteArray("GAATTC"));
    const GeneRecord *ampR = GeneNamed(document, "AmpR");
    ASSERT_NE(ampR, nullptr);
    EXPECT_EQ(ampR->Start, 1632);
    EXPECT_EQ(ampR->End, 2492);
    EXPECT_EQ(ampR->Clockwise, 0) << "complement(1632..2492)";
    ExpectEveryFeatureOnItsBases();
}

TEST_F(BaseEditTest, everySiteShownCutsWhereItStandsAfterTheEdit)
{
    ASSERT_TRUE(document.InsertSequence(100, "GAATTC", InsertStyle::Split));

    std::set<std::pair<QString, std::int32_t>> cuts;
    for (const Cut &cut : FindCuts(document.Sequence(), true, CommonEnzymes()))
        cuts.emplace(QString::fromLatin1(cut.Which.Name), cut.Position);
    ASSERT_FALSE(document.Sites().empty());
    for (const SiteRecord &site : document.Sites())
        EXPECT_EQ(cuts.count({site.Name, site.Pos}), 1u) << site.Name.toStdString() << " " << site.Pos;
    // EcoRI cuts twice now: the box that listed the unique cutters no longer lists it, and the
    // others stand 6 bases on.
    ASSERT_EQ(document.Mcs().size(), 1u);
    const QString memo = document.Mcs().front().Memo;
    EXPECT_FALSE(memo.contains(QStringLiteral("EcoRI"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("HindIII 453"))) << memo.toStdString();
}

struct DeletionCase {
    const char *name;
    BaseRun run;
    const char *movedGene;
    std::int32_t start, end;
};

void PrintTo(const DeletionCase &row, std::ostream *out) { *out << row.name; }

class BaseDeletionTest : public BaseEditTest, public testing::WithParamInterface<DeletionCase> {};

TEST_P(BaseDeletionTest, featuresAwayFromTheRunKeepTheirBases)
{
    const DeletionCase &row = GetParam();
    ASSERT_TRUE(document.DeleteSequence(row.run));

    EXPECT_EQ(document.Plasmid().Length, 2686 - row.run.Count);
    EXPECT_EQ(document.Sequence().size(), 2686 - row.run.Count);
    const GeneRecord *moved = GeneNamed(document, row.movedGene);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Start, row.start);
    EXPECT_EQ(moved->End, row.end);
    ExpectEveryFeatureOnItsBases();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BaseDeletionTest,
    testing::Values(DeletionCase{"betweenPromoterAndOrigin", {600, 201}, "ori", 666, 1254},
                    DeletionCase{"throughTheOrigin", {2600, 100}, "lacZ-alpha", 133, 456}),
    [](const testing::TestParamInfo<DeletionCase> &info) { return std::string(info.param.name); });

TEST_F(BaseEditTest, takingOutTheCloningSiteDropsItsBoxAndClosesLacZOverIt)
{
    const QByteArray lacZ = FeatureBases(original).at(QStringLiteral("lacZ-alpha"));
    ASSERT_TRUE(document.DeleteSequence({396, 57}));

    EXPECT_TRUE(document.Mcs().empty());
    const GeneRecord *shortened = GeneNamed(document, "lacZ-alpha");
    ASSERT_NE(shortened, nullptr);
    EXPECT_EQ(shortened->Start, 146);
    EXPECT_EQ(shortened->End, 412);
    const std::map<QString, QByteArray> now = FeatureBases(ExportedAndReadBack(document));
    // lacZ-alpha lies on the other strand: its 5' end is base 469, so the bases of 396..452 are
    // its 18th to 74th.
    EXPECT_EQ(now.at(QStringLiteral("lacZ-alpha")), lacZ.left(17) + lacZ.mid(17 + 57));
}

TEST_F(BaseEditTest, oneUndoPutsTheWholeEditBack)
{
    MapHistory history(document);
    const MapData before = document.Data();
    ASSERT_TRUE(document.DeleteSequence({2600, 100}));
    history.EndStep();
    ASSERT_TRUE(document.InsertSequence(100, "GAATTC", InsertStyle::Split));
    history.EndStep();
    ASSERT_EQ(history.Stack().count(), 2);

    history.Stack().undo();
    history.Stack().undo();
    EXPECT_EQ(document.Sequence(), before.Sequence);
    EXPECT_EQ(document.Plasmid(), before.Plasmid);
    EXPECT_EQ(document.Genes(), before.Genes);
    EXPECT_EQ(document.Sites(), before.Sites);
    EXPECT_EQ(document.Mcs(), before.Mcs);

    history.Stack().redo();
    history.Stack().redo();
    EXPECT_EQ(document.Plasmid().Length, 2686 - 100 + 6);
    EXPECT_EQ(GeneNamed(document, "AmpR")->Start, 1626 - 13 + 6);
}

TEST_F(BaseEditTest, editsThatCannotBeMadeChangeNothing)
{
    const MapData before = document.Data();
    EXPECT_FALSE(document.InsertSequence(100, "", InsertStyle::Split));
    EXPECT_FALSE(document.DeleteSequence({1, 2686})) << "at least one base stays";
    EXPECT_FALSE(document.DeleteSequence({0, 5}));
    EXPECT_FALSE(document.DeleteSequence({2687, 1}));
    EXPECT_EQ(document.Data(), before);

    MapDocument drawn;
    ASSERT_TRUE(drawn.Load(MapData{}));
    EXPECT_FALSE(drawn.InsertSequence(10, "ACGT", InsertStyle::Split)) << "a map drawn by hand has no bases";
    EXPECT_FALSE(drawn.DeleteSequence({10, 5}));
    EXPECT_EQ(drawn.Plasmid().Length, 10000);
}

TEST_F(BaseEditTest, aLineCannotLoseBasesPastItsEnd)
{
    MapData line = MapFromGenBank(original);
    line.Plasmid.Linear = true;
    ASSERT_TRUE(document.Load(line));
    EXPECT_FALSE(document.DeleteSequence({2600, 100}));
    EXPECT_TRUE(document.DeleteSequence({2600, 87}));
    EXPECT_EQ(document.Plasmid().Length, 2599);
}

} // namespace

namespace {

QStringList CutTexts(const std::vector<Cut> &cuts)
{
    QStringList texts;
    for (const Cut &cut : cuts)
        texts << QStringLiteral("%1 %2").arg(QLatin1String(cut.Which.Name)).arg(cut.Position);
    return texts;
}

} // namespace

// The cuts carried through an edit are those a whole search of the new bases finds, in its order:
// edits in the middle, at both ends of a line and round the origin of a circle, long and short.
TEST(CutsAfterEditTest, giveWhatAWholeSearchOfTheNewBasesGives)
{
    const QByteArray pUC19 = ExamplePUC19Record().Sequence;
    ASSERT_FALSE(pUC19.isEmpty());
    struct Edit {
        qsizetype at, removed;
        QByteArray inserted;
    };
    const std::vector<Edit> edits{{99, 0, "GAATTC"}, {395, 57, "AAGCTTGGATCC"}, {1000, 1, ""}, {2, 0, "GGTCTCA"},
                                  {2680, 6, "CC"},   {0, 3, "GGATCC"},           {2686, 0, "GAGACC"}, {1500, 300, QByteArray(500, 'A')}};
    for (const bool circular : {true, false}) {
        const std::vector<Cut> before = FindCuts(pUC19, circular, CommonEnzymes());
        for (const Edit &edit : edits) {
            QByteArray after = pUC19;
            after.replace(edit.at, edit.removed, edit.inserted);
            const std::vector<Cut> carried =
                CutsAfterEdit(before, after, circular, CommonEnzymes(), edit.at, edit.removed, edit.inserted.size());
            EXPECT_EQ(CutTexts(carried), CutTexts(FindCuts(after, circular, CommonEnzymes())))
                << (circular ? "circle" : "line") << ", at " << edit.at << " less " << edit.removed << " more " << edit.inserted.size();
        }
    }
}

TEST_F(BaseEditTest, editsOneAfterAnotherKeepTheSitesOfTheEnzymesWhereTheyCut)
{
    // Each edit takes the cuts the last one carried: after several they still stand where
    // a whole search of the bases finds them.
    ASSERT_TRUE(document.InsertSequence(100, "GAATTC", InsertStyle::Split));
    ASSERT_TRUE(document.InsertSequence(1200, "GGTCTCAAGGATCC", InsertStyle::Split));
    ASSERT_TRUE(document.DeleteSequence({700, 40}));
    std::set<std::pair<QString, std::int32_t>> cuts;
    for (const Cut &cut : FindCuts(document.Sequence(), true, CommonEnzymes()))
        cuts.emplace(QString::fromLatin1(cut.Which.Name), cut.Position);
    std::map<QString, int> cutsOf;
    for (const auto &[name, position] : cuts)
        ++cutsOf[name];
    for (const SiteRecord &site : document.Sites()) {
        EXPECT_EQ(cuts.count({site.Name, site.Pos}), 1u) << site.Name.toStdString() << " " << site.Pos;
        EXPECT_EQ(cutsOf[site.Name], 1) << site.Name.toStdString() << " is shown as a unique cutter";
    }
}
