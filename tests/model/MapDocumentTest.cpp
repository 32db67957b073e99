// The map document: every kind of change through its calls, and the signals that tell of them.
#include "model/MapDocument.h"

#include "TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the document said, in order: "added Gene 0", "changed Site 1", "plasmid".
class Heard {
public:
    // The connections capture this object's address and have no receiver that would end them, so a
    // listener must stay where it was created and outlive every change it is to hear. Changes made
    // before its construction are not recorded.
    explicit Heard(MapDocument &document)
    {
        const auto name = [](ObjectKind kind) {
            return kind == ObjectKind::Gene ? QStringLiteral("Gene") : kind == ObjectKind::Site ? QStringLiteral("Site") : QStringLiteral("Mcs");
        };
        QObject::connect(&document, &MapDocument::plasmidChanged, [this] { said << QStringLiteral("plasmid"); });
        QObject::connect(&document, &MapDocument::objectAdded,
                         [this, name](ObjectKind kind, int index) { said << QStringLiteral("added %1 %2").arg(name(kind)).arg(index); });
        QObject::connect(&document, &MapDocument::objectChanged,
                         [this, name](ObjectKind kind, int index) { said << QStringLiteral("changed %1 %2").arg(name(kind)).arg(index); });
        QObject::connect(&document, &MapDocument::objectRemoved,
                         [this, name](ObjectKind kind, int index) { said << QStringLiteral("removed %1 %2").arg(name(kind)).arg(index); });
    }
    // Tests compare the whole list, so an extra signal, a missing one or a different order all
    // fail.
    QStringList said;
};

// Fields not passed keep their defaults, including the label's place.
GeneRecord Gene(const char *name, std::int32_t start, std::int32_t end)
{
    GeneRecord gene;
    gene.Name = QString::fromUtf8(name);
    gene.Start = start;
    gene.End = end;
    return gene;
}

struct ChangeCase {
    const char *name;
    // Runs on a document already filled and may hold expectations of its own, such as the index
    // returned for an added object.
    std::function<void(MapDocument &)> change;
    QStringList said;
};

// The test framework finds this by argument-dependent lookup, so it has to stay in the same
// namespace as the type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ChangeCase &c, std::ostream *out) { *out << c.name; }

// A document with two genes, a site and a cloning site.
void Fill(MapDocument &document)
{
    // The cases rely on this order and these positions: bla is gene 0, lacZ is gene 1, and the
    // site and the cloning site are each number 0 of their kind.
    document.Add(Gene("bla", 1626, 2486));
    document.Add(Gene("lacZ", 146, 469));
    SiteRecord site;
    site.Name = QStringLiteral("EcoRI");
    site.Pos = 396;
    document.Add(site);
    McsRecord mcs;
    mcs.Start = 396;
    mcs.End = 452;
    document.Add(mcs);
}

class DocumentChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(DocumentChangeTest, eachChangeSaysWhatChangedAndNothingElse)
{
    MapDocument document;
    Fill(document);
    // Created after the filling, so that the four additions are not in the list.
    Heard heard(document);

    GetParam().change(document);

    EXPECT_EQ(heard.said, GetParam().said);
}

// Setting an object to its present value, using an index out of range or moving a label to where
// it already is must stay silent. For the insertions, place 1000 lies before bla (1626 to 2486)
// and after lacZ (146 to 469), so only gene 0 changes. Place 2000 lies inside bla, which is
// shortened, and the cut-off piece is appended as gene 2. Place 5000 is behind both genes.
INSTANTIATE_TEST_SUITE_P(
    Calls, DocumentChangeTest,
    testing::Values(
        ChangeCase{"addGene", [](MapDocument &d) { EXPECT_EQ(d.Add(Gene("ori", 2000, 2600)), 2); }, {"added Gene 2"}},
        ChangeCase{"addSite", [](MapDocument &d) { EXPECT_EQ(d.Add(SiteRecord{}), 1); }, {"added Site 1"}},
        ChangeCase{"addMcs", [](MapDocument &d) { EXPECT_EQ(d.Add(McsRecord{}), 1); }, {"added Mcs 1"}},
        ChangeCase{"setGene", [](MapDocument &d) { d.Set(1, Gene("lacZ-alpha", 146, 469)); }, {"changed Gene 1"}},
        ChangeCase{"setGeneToWhatItIs", [](MapDocument &d) { d.Set(0, d.Genes()[0]); }, {}},
        ChangeCase{"setGeneBeyondTheList", [](MapDocument &d) { d.Set(2, GeneRecord{}); d.Set(-1, GeneRecord{}); }, {}},
        ChangeCase{"setSite", [](MapDocument &d) { SiteRecord s = d.Sites()[0]; s.Pos = 447; d.Set(0, s); }, {"changed Site 0"}},
        ChangeCase{"setMcs", [](MapDocument &d) { McsRecord m = d.Mcs()[0]; m.Memo = "SmaI"; d.Set(0, m); }, {"changed Mcs 0"}},
        ChangeCase{"removeGene", [](MapDocument &d) { d.Remove(ObjectKind::Gene, 0); }, {"removed Gene 0"}},
        ChangeCase{"removeNothing", [](MapDocument &d) { d.Remove(ObjectKind::Site, 1); }, {}},
        ChangeCase{"moveLabel", [](MapDocument &d) { d.MoveLabel(ObjectKind::Site, 0, QPoint(40, 50), false); }, {"changed Site 0"}},
        ChangeCase{"moveLabelWhereItIs", [](MapDocument &d) { d.MoveLabel(ObjectKind::Gene, 0, QPoint(10, 10), false); }, {}},
        ChangeCase{"plasmid", [](MapDocument &d) { PlasmidRecord p; p.Length = 2686; EXPECT_TRUE(d.SetPlasmid(p)); }, {"plasmid"}},
        ChangeCase{"plasmidOfNoBases", [](MapDocument &d) { PlasmidRecord p; p.Length = 0; EXPECT_FALSE(d.SetPlasmid(p)); }, {}},
        ChangeCase{"insertMovesTheGenesFromThePlace", [](MapDocument &d) { d.InsertBases(1000, 100, InsertStyle::Split); }, {"changed Gene 0"}},
        ChangeCase{"insertSplitsTheGeneHoldingThePlace", [](MapDocument &d) { d.InsertBases(2000, 100, InsertStyle::Split); }, {"changed Gene 0", "added Gene 2"}},
        ChangeCase{"insertPastEveryGene", [](MapDocument &d) { d.InsertBases(5000, 100, InsertStyle::Split); }, {}}),
    [](const testing::TestParamInfo<ChangeCase> &info) { return std::string(info.param.name); });

TEST(MapDocument, aLengthBelowOneIsRefusedAndTheOldPlasmidKept)
{
    MapDocument document;
    // Covers zero, the nearest negative number and the lowest value the type can hold.
    for (const std::int32_t length : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        PlasmidRecord plasmid;
        plasmid.Name = QStringLiteral("pUC19");
        plasmid.Length = length;
        EXPECT_FALSE(document.SetPlasmid(plasmid)) << length;
    }
    // The name was valid in every attempt, yet it must not be kept either: the record is refused
    // as a whole.
    EXPECT_EQ(document.Plasmid(), PlasmidRecord{});
}

TEST(MapDocument, removingAnObjectMovesTheOnesAfterItDown)
{
    MapDocument document;
    Fill(document);
    // lacZ was gene 1 and becomes gene 0, so an index held from before a removal may point to
    // another object afterwards.
    document.Remove(ObjectKind::Gene, 0);
    ASSERT_EQ(document.Count(ObjectKind::Gene), 1);
    EXPECT_EQ(document.Genes()[0].Name, "lacZ");
}

TEST(MapDocument, aLabelMovedByHandStaysSoWhateverMovesItAfter)
{
    MapDocument document;
    Fill(document);
    document.MoveLabel(ObjectKind::Gene, 0, QPoint(300, 40), true);
    // The false here does not clear the mark set by the call before. Only the place changes, from
    // (300, 40) to (310, 60).
    document.MoveLabel(ObjectKind::Gene, 0, QPoint(310, 60), false);
    EXPECT_EQ(document.Genes()[0].Label, (LabelPlace{QPoint(310, 60), true}));
}

// The two numbers and the style are handed to InsertBases in this order.
struct InsertCase {
    const char *name;
    std::int32_t P;
    std::int32_t L;
    InsertStyle style;
    // Start and end of each gene in document order, so the expected list checks the genes' indices
    // as well as their positions.
    std::vector<std::pair<std::int32_t, std::int32_t>> genes; // after, pieces last
};

void PrintTo(const InsertCase &c, std::ostream *out) { *out << c.name; }

class InsertTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertTest, genesFollowTheInsertedBases)
{
    const InsertCase &c = GetParam();
    MapDocument document;
    PlasmidRecord plasmid;
    plasmid.Length = 10000;
    // The length is set first because the second gene runs from 9000 through the origin to 500,
    // which has meaning only on a circle of known size.
    document.SetPlasmid(plasmid);
    document.Add(Gene("a", 1000, 3000));
    document.Add(Gene("through the origin", 9000, 500));
    // Added after the gene through the origin, so a cut-off piece can be seen to go to the end of
    // the list and not next to its gene.
    document.Add(Gene("b", 5000, 6000));

    document.InsertBases(c.P, c.L, c.style);

    std::vector<std::pair<std::int32_t, std::int32_t>> ends;
    for (const GeneRecord &gene : document.Genes())
        ends.emplace_back(gene.Start, gene.End);
    EXPECT_EQ(ends, c.genes);
}

// Splitting at 2000 with 200 bases leaves 1000 to 1999 and adds a piece from 2000 + 200 to 3000 +
// 200. Appending stretches the gene to 3200 instead and adds none. Of the gene through the origin
// only the start moves, 9000 to 9200, as its end at 500 lies before the place. Splitting that gene
// at 200 with 100 bases ends it at 199, and the piece runs from 300 to 600. A place equal to a
// gene's first base is not inside it, so the gene moves whole.
INSTANTIATE_TEST_SUITE_P(
    Places, InsertTest,
    testing::Values(
        InsertCase{"splitInsideAGene", 2000, 200, InsertStyle::Split, {{1000, 1999}, {9200, 500}, {5200, 6200}, {2200, 3200}}},
        InsertCase{"appendInsideAGene", 2000, 200, InsertStyle::Append, {{1000, 3200}, {9200, 500}, {5200, 6200}}},
        InsertCase{"cutOnly", 2000, 0, InsertStyle::Split, {{1000, 1999}, {9000, 500}, {5000, 6000}, {2000, 3000}}},
        InsertCase{"atAGenesFirstBaseMovesItWhole", 1000, 50, InsertStyle::Split, {{1050, 3050}, {9050, 500}, {5050, 6050}}},
        InsertCase{"splitThroughTheOrigin", 200, 100, InsertStyle::Split, {{1100, 3100}, {9100, 199}, {5100, 6100}, {300, 600}}}),
    [](const testing::TestParamInfo<InsertCase> &info) { return std::string(info.param.name); });

TEST(MapDocument, aPieceCutOffIsACopyOfItsGeneWithALabelOfItsOwn)
{
    MapDocument document;
    GeneRecord gene = Gene("lacZ", 1000, 3000);
    gene.Pattern = 2;
    // Marked as moved by hand on purpose: a piece that simply copied every field would carry the
    // mark over and fail the last check.
    gene.Label = LabelPlace{QPoint(200, 80), true};
    document.Add(gene);
    // No bases are inserted, yet the gene is still cut in two; the length of the insertion does
    // not decide whether a split happens.
    document.InsertBases(2000, 0, InsertStyle::Split);
    ASSERT_EQ(document.Count(ObjectKind::Gene), 2);
    const GeneRecord &piece = document.Genes()[1];
    EXPECT_EQ(piece.Name, "lacZ");
    EXPECT_EQ(piece.Pattern, 2);
    EXPECT_FALSE(piece.Label.MovedByHand) << "the piece's label is laid out for the piece";
}

TEST(MapDocument, copyingAnotherMapAppendsGenesSitesAndBoxesWithTheirLabelsLaidOutAfresh)
{
    MapDocument source;
    Fill(source);
    // One label is placed by hand and the other by the layout, to show that copying treats the two
    // differently.
    source.MoveLabel(ObjectKind::Gene, 0, QPoint(120, 60), true);
    source.MoveLabel(ObjectKind::Gene, 1, QPoint(300, 200), false);
    MapDocument target;
    target.Add(Gene("own", 1, 2));
    Heard heard(target);

    target.CopyObjectsFrom(source);

    // Genes come first, then sites, then boxes, each in source order. The target's own gene keeps
    // index 0, so the copies begin at 1.
    EXPECT_EQ(heard.said, (QStringList{"added Gene 1", "added Gene 2", "added Site 0", "added Mcs 0"}));
    EXPECT_EQ(target.Genes()[1].Name, "bla");
    EXPECT_EQ(target.Genes()[1].Label, (LabelPlace{QPoint(120, 60), true})) << "a person's place is kept";
    EXPECT_EQ(target.Genes()[2].Label, LabelPlace{}) << "the layout's place is not";
    EXPECT_EQ(target.Sites()[0].Pos, 396);
    EXPECT_EQ(target.Mcs()[0].End, 452);

    // The count stays at the target's own gene plus the two copied before.
    target.CopyObjectsFrom(target);
    EXPECT_EQ(target.Count(ObjectKind::Gene), 3) << "a map copied into itself gains nothing";
}

// The ids a document holds for a kind, in its order.
std::vector<ObjectId> IdsOf(const MapDocument &document, ObjectKind kind)
{
    std::vector<ObjectId> ids;
    for (int i = 0; i < document.Count(kind); ++i)
        ids.push_back(document.IdAt(kind, i));
    return ids;
}

TEST(MapDocumentIds, anObjectKeepsItsIdThroughRemovalsBeforeItAndTheUndoAndRedoOfThem)
{
    MapDocument document;
    std::vector<MapEdit> edits;
    document.SetEditRecorder([&edits](MapEdit &&edit) { edits.push_back(std::move(edit)); });
    Fill(document);
    const ObjectId bla = document.IdAt(ObjectKind::Gene, 0);
    const ObjectId lacZ = document.IdAt(ObjectKind::Gene, 1);
    ASSERT_NE(bla, NoObject);
    ASSERT_NE(bla, lacZ);
    Heard heard(document);

    document.Remove(ObjectKind::Gene, 0);
    EXPECT_EQ(document.IndexOf(ObjectKind::Gene, lacZ), 0) << "moved down, known by the same id";
    EXPECT_EQ(document.IndexOf(ObjectKind::Gene, bla), -1) << "a removed object is no longer held";

    document.Replay(edits.back(), false);
    EXPECT_EQ(heard.said, (QStringList{"removed Gene 0", "added Gene 0"}))
        << "the undo puts the object back where it stood; the one after it stays as it is";
    EXPECT_EQ(IdsOf(document, ObjectKind::Gene), (std::vector<ObjectId>{bla, lacZ})) << "and with its own id";

    document.Replay(edits.back(), true);
    EXPECT_EQ(IdsOf(document, ObjectKind::Gene), (std::vector<ObjectId>{lacZ}));
    const std::size_t removal = edits.size() - 1;
    document.Add(Gene("ori", 2000, 2600));
    document.Replay(edits[removal], false);
    EXPECT_EQ(document.Genes()[0].Name, "bla");
    EXPECT_EQ(document.IdAt(ObjectKind::Gene, 0), bla);
    EXPECT_EQ(document.IdAt(ObjectKind::Gene, 1), lacZ);
}

TEST(MapDocumentIds, idsAreNeverHandedOutTwiceNorKeptByALoadedMap)
{
    MapDocument document;
    Fill(document);
    const ObjectId site = document.IdAt(ObjectKind::Site, 0);
    document.Remove(ObjectKind::Site, 0);
    document.Add(SiteRecord{});
    EXPECT_NE(document.IdAt(ObjectKind::Site, 0), site) << "a new object is not the one removed";
    const std::vector<ObjectId> before = IdsOf(document, ObjectKind::Gene);

    document.InsertBases(2000, 100, InsertStyle::Split);
    const std::vector<ObjectId> after = IdsOf(document, ObjectKind::Gene);
    ASSERT_EQ(after.size(), 3U);
    EXPECT_EQ(std::vector<ObjectId>(after.begin(), after.begin() + 2), before) << "the genes cut keep their ids";
    EXPECT_NE(after[2], site) << "the piece cut off is an object of its own";

    ASSERT_TRUE(document.Load(document.Data()));
    for (const ObjectId id : IdsOf(document, ObjectKind::Gene))
        EXPECT_EQ(std::count(after.begin(), after.end(), id), 0) << "a map taken whole is new objects";
}

TEST(MapDocumentIds, noIdOutsideTheObjects)
{
    MapDocument document;
    Fill(document);
    EXPECT_EQ(document.IdAt(ObjectKind::Gene, 2), NoObject);
    EXPECT_EQ(document.IdAt(ObjectKind::Gene, -1), NoObject);
    EXPECT_EQ(document.IdAt(ObjectKind::Plasmid, 0), NoObject);
    EXPECT_EQ(document.IndexOf(ObjectKind::Gene, NoObject), -1);
    EXPECT_EQ(document.IndexOf(ObjectKind::Site, document.IdAt(ObjectKind::Gene, 0)), -1) << "an id names one kind's object";
}

} // namespace

TEST(MapDocument, loadingAMapRemovesEveryObjectLastFirstAndAddsTheNewOnesInOrder)
{
    MapDocument document;
    document.Add(Gene("old", 1, 2));
    document.Add(SiteRecord{});
    MapData map;
    map.Plasmid.Name = QStringLiteral("loaded");
    map.Plasmid.Length = 2686;
    map.Genes = {Gene("bla", 1626, 2486), Gene("lacZ", 146, 469)};
    // No signal in the expected list tells of the window size, so it is checked only through the
    // comparison of the whole data below.
    map.WindowSize = QSize(700, 600);
    Heard heard(document);
    ASSERT_TRUE(document.Load(map));
    // Removal runs in the reverse of the order of kinds, sites before genes. The plasmid is
    // announced after the old objects are gone and before the new ones arrive, so a listener never
    // sees old objects on the new plasmid.
    EXPECT_EQ(heard.said, (QStringList{QStringLiteral("removed Site 0"), QStringLiteral("removed Gene 0"),
                                       QStringLiteral("plasmid"), QStringLiteral("added Gene 0"),
                                       QStringLiteral("added Gene 1")}));
    EXPECT_TRUE(document.Data() == map);

    // Only the length makes this map unacceptable. The load reports false and the plasmid keeps
    // the 2686 bases loaded before.
    map.Plasmid.Length = 0;
    EXPECT_FALSE(document.Load(map));
    EXPECT_EQ(document.Plasmid().Length, 2686);
}
