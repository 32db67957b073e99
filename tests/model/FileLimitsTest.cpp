// The limits of what a file holds: a file just under each limit opens whole, one just over it is
// refused at once with a message naming the limit; a map past them is not written, and no choice
// of enzymes gives more sites than a map holds.
#include "model/FileBytes.h"
#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/MapFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <limits>

namespace {

QByteArray Locus(const char *name, std::int64_t length)
{
    return QByteArray("LOCUS       ") + name + ' ' + QByteArray::number(length) + " bp    DNA     linear\n";
}

// Records of the given features each, one-base CDS.
QByteArray WithFeatures(std::initializer_list<int> records)
{
    QByteArray text;
    int record = 0;
    for (const int features : records) {
        text += Locus(record++ == 0 ? "h" : "i", 100) + "FEATURES             Location/Qualifiers\n";
        for (int i = 0; i < features; ++i)
            text += "     CDS             1..10\n";
        text += "//\n";
    }
    return text;
}

QByteArray WithBases(std::initializer_list<std::int64_t> records)
{
    QByteArray text;
    for (const std::int64_t bases : records)
        text += Locus("s", bases) + "ORIGIN\n" + QByteArray(bases, 'a') + "\n//\n";
    return text;
}

QByteArray WithRecords(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += Locus("r", 10) + "ORIGIN\n        1 acgtacgtac\n//\n";
    return text;
}

// Maps of the given objects of one kind each ("genes", "sites" or "mcs").
QByteArray WithObjects(const char *kind, std::initializer_list<int> maps)
{
    MapFileContents contents;
    for (const int count : maps) {
        MapData map;
        if (QByteArray(kind) == "genes")
            map.Genes.resize(static_cast<std::size_t>(count));
        else if (QByteArray(kind) == "sites")
            map.Sites.resize(static_cast<std::size_t>(count));
        else
            map.Mcs.resize(static_cast<std::size_t>(count));
        contents.Maps.push_back(map);
    }
    return WriteMapJson(contents);
}

QByteArray WithMaps(int count)
{
    MapFileContents contents;
    contents.Maps.resize(static_cast<std::size_t>(count));
    return WriteMapJson(contents);
}

QByteArray WithSequence(std::int64_t bases)
{
    MapData map;
    map.Plasmid.Length = static_cast<std::int32_t>(bases);
    map.Sequence = QByteArray(bases, 'A');
    return WriteMapJson(MapFileContents{{map}, {}});
}

// A small map file padded with blanks to the given bytes.
QByteArray OfBytes(std::int64_t bytes)
{
    QByteArray text = WithMaps(1);
    text += QByteArray(bytes - text.size(), ' ');
    return text;
}

struct LimitCase {
    const char *Name;
    const char *File;
    std::function<QByteArray()> Bytes;
    const char *Refused; // the message's end, or nothing for a file that opens
};

void PrintTo(const LimitCase &row, std::ostream *out) { *out << row.Name; }

class FileLimitsTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(FileLimitsTest, aFileJustUnderALimitOpensWholeAndOneJustOverIsRefusedNamingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(GetParam().File));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().Bytes());
    file.close();
    const bool genBank = path.endsWith(QLatin1String(".gb"));
    const QString error = genBank ? LoadGenBankFile(path).Error : LoadMapFile(path).Error;
    if (!GetParam().Refused) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return;
    }
    EXPECT_TRUE(error.endsWith(QString::fromUtf8(GetParam().Refused))) << error.toStdString();
    if (genBank) {
        EXPECT_TRUE(LoadGenBankFile(path).Records.empty()) << "nothing of the file is read";
    }
}

// Each limit with a file just under it and one just over; the limits hold for all of a file's
// maps together.
INSTANTIATE_TEST_SUITE_P(
    Limits, FileLimitsTest,
    ::testing::Values(
        LimitCase{"featuresAtTheLimit", "f.gb", [] { return WithFeatures({MapObjectLimit}); }, nullptr},
        LimitCase{"featuresPastTheLimit", "f.gb", [] { return WithFeatures({MapObjectLimit + 1}); },
                  "its record h has 50,001 features; at most 50,000 can be drawn."},
        LimitCase{"featuresOfTwoRecordsPastTheLimit", "f.gb", [] { return WithFeatures({MapObjectLimit / 2, MapObjectLimit / 2 + 1}); },
                  "its 2 records have 50,001 features; at most 50,000 can be drawn."},
        LimitCase{"basesAtTheLimit", "b.gb", [] { return WithBases({SequenceLimit}); }, nullptr},
        LimitCase{"basesPastTheLimit", "b.gb", [] { return WithBases({SequenceLimit + 1}); },
                  "its record s has 30,000,001 bases; at most 30,000,000 can be drawn."},
        LimitCase{"basesOfTwoRecordsPastTheLimit", "b.gb", [] { return WithBases({SequenceLimit / 2, SequenceLimit / 2 + 1}); },
                  "its 2 records have 30,000,001 bases; at most 30,000,000 can be drawn."},
        LimitCase{"recordsAtTheLimit", "r.gb", [] { return WithRecords(MapsPerFileLimit); }, nullptr},
        LimitCase{"recordsPastTheLimit", "r.gb", [] { return WithRecords(MapsPerFileLimit + 1); },
                  "it holds 1,001 records; at most 1,000 open from one file."},
        LimitCase{"genesAtTheLimit", "g.vectrix", [] { return WithObjects("genes", {MapObjectLimit}); }, nullptr},
        LimitCase{"genesPastTheLimit", "g.vectrix", [] { return WithObjects("genes", {MapObjectLimit + 1}); },
                  "its map has 50,001 genes; at most 50,000 can be drawn."},
        LimitCase{"sitesOfTwoMapsAtTheLimit", "s.vectrix", [] { return WithObjects("sites", {MapObjectLimit / 2, MapObjectLimit / 2}); }, nullptr},
        LimitCase{"sitesOfTwoMapsPastTheLimit", "s.vectrix", [] { return WithObjects("sites", {MapObjectLimit / 2, MapObjectLimit / 2 + 1}); },
                  "its maps have 50,001 sites; at most 50,000 can be drawn."},
        LimitCase{"boxesAtTheLimit", "m.vectrix", [] { return WithObjects("mcs", {MapObjectLimit}); }, nullptr},
        LimitCase{"boxesPastTheLimit", "m.vectrix", [] { return WithObjects("mcs", {MapObjectLimit + 1}); },
                  "its map has 50,001 cloning sites; at most 50,000 can be drawn."},
        LimitCase{"mapsAtTheLimit", "n.vectrix", [] { return WithMaps(MapsPerFileLimit); }, nullptr},
        LimitCase{"mapsPastTheLimit", "n.vectrix", [] { return WithMaps(MapsPerFileLimit + 1); },
                  "it holds 1,001 maps; at most 1,000 open from one file."},
        LimitCase{"sequenceAtTheLimit", "q.vectrix", [] { return WithSequence(SequenceLimit); }, nullptr},
        LimitCase{"sequencePastTheLimit", "q.vectrix", [] { return WithSequence(SequenceLimit + 1); },
                  "its map has 30,000,001 bases; at most 30,000,000 can be drawn."},
        LimitCase{"bytesAtTheLimit", "o.vectrix", [] { return OfBytes(FileSizeLimit); }, nullptr},
        LimitCase{"bytesPastTheLimit", "o.vectrix", [] { return OfBytes(FileSizeLimit + 1); },
                  "is 65 MB, too large to be a map file (at most 64 MB)."}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(FileLimitsWriteTest, mapsPastTheLimitsAreNotWrittenSinceTheyWouldNotOpenAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.vectrix"));
    MapData first;
    first.Sites.resize(MapObjectLimit / 2);
    MapData second;
    second.Sites.resize(MapObjectLimit / 2);
    ASSERT_TRUE(SaveMapFile(path, MapFileContents{{first, second}, {}}).Ok());
    const QByteArray written = ReadFileBytes(path, QStringLiteral("a map file")).Bytes;
    second.Sites.emplace_back();
    const QString error = SaveMapFile(path, MapFileContents{{first, second}, {}}).Error;
    EXPECT_TRUE(error.contains(QStringLiteral("its maps have 50,001 sites; at most 50,000 can be drawn in one file, and it would not open again")))
        << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path, QStringLiteral("a map file")).Bytes, written) << "the file saved before is as it was";
}

// Enzymes that cut a long sequence often give more sites than a map holds: the choice is refused,
// never drawn for minutes nor saved to a file that would not open again.
TEST(FileLimitsWriteTest, aChoiceOfEnzymesGivingMoreSitesThanAMapHoldsIsRefused)
{
    for (const int cuts : {MapObjectLimit, MapObjectLimit + 1}) {
        MapData map;
        map.Plasmid.Linear = true;
        map.Sequence = QByteArray("GAATTC").repeated(cuts);
        map.Plasmid.Length = static_cast<std::int32_t>(map.Sequence.size());
        const ChosenSites chosen = SitesFor(map, EnzymeChoice{std::numeric_limits<int>::max(), {QStringLiteral("EcoRI")}});
        if (cuts == MapObjectLimit) {
            EXPECT_TRUE(chosen.Error.isEmpty()) << chosen.Error.toStdString();
            EXPECT_EQ(chosen.Sites.size(), static_cast<std::size_t>(cuts));
        } else {
            EXPECT_TRUE(chosen.Sites.empty());
            EXPECT_EQ(chosen.Error, QStringLiteral("The enzymes chosen give 50,001 sites; at most 50,000 can be drawn. Choose fewer cuts or fewer enzymes."));
        }
    }
}

} // namespace
