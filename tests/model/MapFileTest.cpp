// Map files: every value through a round trip, keys of newer programs kept, and broken, hostile
// and random files refused with a message that names the key and the file.
#include "model/MapFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

namespace {

QFont Font(const char *family, int points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A map with a value at every edge a file must keep.
MapData EveryValue()
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("pÜC19 – λ");
    map.Plasmid.Length = INT_MAX;
    map.Plasmid.Linear = true;
    map.Plasmid.CursorUpdate = 1;
    map.Plasmid.ArrangeLabels = true;
    map.Plasmid.ShowScale = true;
    map.WindowSize = QSize(640, 512);
    map.Ring = LaidOutRing{QPoint(320, 230), 150, QSize(1000, 750)};

    GeneRecord bla;
    bla.Name = QStringLiteral("bla (AmpR) β-lactamase");
    bla.Start = INT_MIN;
    bla.End = INT_MAX;
    bla.Level = 2;
    bla.Pattern = 2;
    bla.Sharp = 0;
    bla.Clockwise = 0;
    bla.Thick = -32768;
    bla.ShowPos = 0;
    bla.Font = Font("DejaVu Serif", 13, true);
    bla.Label = LabelPlace{QPoint(INT_MIN, INT_MAX), true};
    bla.FillColor = QColor(0xE6, 0x9F, 0x00);
    bla.LineColor = QColor(0x00, 0x72, 0xB2);
    map.Genes.push_back(bla);
    map.Genes.push_back(GeneRecord{});
    GeneRecord hatchedOnWhite;
    hatchedOnWhite.Pattern = 2;
    map.Genes.push_back(hatchedOnWhite);
    GeneRecord open;
    open.FillColor = QColor(0, 0, 0, 0);
    map.Genes.push_back(open);

    SiteRecord site;
    site.Name = QStringLiteral("EcoRI");
    site.Pos = 396;
    site.Label = LabelPlace{QPoint(-5, 7), false};
    site.Ink = QColor(0xD5, 0x5E, 0x00);
    map.Sites.push_back(site);

    McsRecord mcs;
    mcs.Name = QStringLiteral("MCS");
    mcs.Start = 396;
    mcs.End = 454;
    mcs.Type = 1;
    mcs.Outlook = 0;
    mcs.WordWrap = 1;
    mcs.BoxSize = QSize(120, 64);
    mcs.Memo = QStringLiteral("EcoRI\nSacI\r\nKpnI \"quoted\"\t\\ ✓");
    mcs.Font = Font("DejaVu Sans Mono", 8, false);
    mcs.Label = LabelPlace{QPoint(300, 20), true};
    mcs.LineColor = QColor(0, 0, 0x80);
    mcs.FillColor = QColor(0, 0, 0, 0);
    mcs.TextColor = QColor(0xCC, 0x79, 0xA7);
    map.Mcs.push_back(mcs);
    return map;
}

QJsonObject Parsed(const QByteArray &bytes) { return QJsonDocument::fromJson(bytes).object(); }

QByteArray Json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// A valid one-map file to break one key at a time.
QJsonObject SmallFile()
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("small");
    map.Plasmid.Length = 2686;
    GeneRecord gene;
    gene.Name = QStringLiteral("bla");
    gene.Start = 1626;
    gene.End = 2486;
    map.Genes.push_back(gene);
    map.Sites.push_back(SiteRecord{});
    map.Mcs.push_back(McsRecord{});
    return Parsed(WriteMapJson(MapFileContents{{map}, {}}));
}

QJsonObject &FirstMap(QJsonObject &file, QJsonArray &maps, QJsonObject &map)
{
    maps = file[QStringLiteral("maps")].toArray();
    map = maps[0].toObject();
    return map;
}

// Sets path a.b[0].c to value inside the small file.
QByteArray SmallFileWith(const QStringList &path, const QJsonValue &value)
{
    QJsonObject file = SmallFile();
    std::function<QJsonValue(QJsonValue, int)> set = [&](QJsonValue node, int at) -> QJsonValue {
        if (at == path.size())
            return value;
        const QString &step = path[at];
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex) {
            QJsonArray list = node.toArray();
            list[index] = set(list[index], at + 1);
            return list;
        }
        QJsonObject object = node.toObject();
        if (value.isUndefined() && at + 1 == path.size())
            object.remove(step);
        else
            object[step] = set(object[step], at + 1);
        return object;
    };
    return Json(set(file, 0).toObject());
}

} // namespace

TEST(MapFileTest, everyValueOfEveryObjectComesBackAndSeveralMapsShareAFile)
{
    MapData second;
    second.Plasmid.Name = QStringLiteral("second");
    const MapFileContents written{{EveryValue(), second}, {}};
    const QByteArray bytes = WriteMapJson(written);
    const MapFileRead read = ReadMapJson(bytes, QStringLiteral("two.vectrix"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    ASSERT_EQ(read.Contents.Maps.size(), 2u);
    EXPECT_TRUE(read.Contents.Maps[0] == written.Maps[0]);
    EXPECT_TRUE(read.Contents.Maps[1] == written.Maps[1]);
    EXPECT_EQ(read.Contents.Maps[0].Genes[0].Font->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(read.Contents.Maps[0].Mcs[0].Memo, written.Maps[0].Mcs[0].Memo);
    // Written again, the file is the same bytes: nothing drifts through a round trip.
    EXPECT_EQ(WriteMapJson(read.Contents), bytes);
    const QJsonObject top = Parsed(bytes);
    EXPECT_EQ(top[QStringLiteral("format")].toString(), QStringLiteral("vectrix-map"));
    EXPECT_EQ(top[QStringLiteral("version")].toInt(), 1);
}

TEST(MapFileTest, colorsAreWrittenWhereTheyDifferFromWhatAFileWithoutThemMeans)
{
    const QByteArray bytes = WriteMapJson(MapFileContents{{EveryValue()}, {}});
    const QJsonArray genes = Parsed(bytes)[QStringLiteral("maps")].toArray()[0].toObject()[QStringLiteral("genes")].toArray();
    EXPECT_EQ(genes[0].toObject()[QStringLiteral("fillColor")].toString(), QStringLiteral("#e69f00"));
    EXPECT_EQ(genes[0].toObject()[QStringLiteral("lineColor")].toString(), QStringLiteral("#0072b2"));
    EXPECT_FALSE(genes[1].toObject().contains(QStringLiteral("fillColor"))) << "black on white is not written";
    EXPECT_FALSE(genes[1].toObject().contains(QStringLiteral("lineColor")));
    EXPECT_EQ(genes[2].toObject()[QStringLiteral("fillColor")].toString(), QStringLiteral("#ffffff"))
        << "a hatch on white is said, since a hatched gene without a fill lets the map through";
    EXPECT_EQ(genes[3].toObject()[QStringLiteral("fillColor")].toString(), QStringLiteral("none"));

    // A file from before colours: a hatched gene keeps its clear gaps, the others are white.
    QJsonObject old = Parsed(bytes);
    QJsonObject map = old[QStringLiteral("maps")].toArray()[0].toObject();
    QJsonArray oldGenes;
    for (int pattern = 0; pattern < 3; ++pattern)
        oldGenes.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("g")}, {QStringLiteral("start"), 1},
                                    {QStringLiteral("end"), 9}, {QStringLiteral("pattern"), pattern}});
    map[QStringLiteral("genes")] = oldGenes;
    old[QStringLiteral("maps")] = QJsonArray{map};
    const MapFileRead read = ReadMapJson(Json(old), QStringLiteral("old.vectrix"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    const std::vector<GeneRecord> &readGenes = read.Contents.Maps[0].Genes;
    EXPECT_EQ(readGenes[0].FillColor, QColor(Qt::white));
    EXPECT_EQ(readGenes[1].FillColor, QColor(Qt::white));
    EXPECT_EQ(readGenes[2].FillColor.alpha(), 0);
    EXPECT_EQ(readGenes[2].LineColor, QColor(Qt::black));
}

TEST(MapFileTest, keysOfANewerProgramAreKeptAtEveryLevelAndWrittenBack)
{
    QJsonObject file = SmallFile();
    file[QStringLiteral("producer")] = QStringLiteral("Vectrix 3");
    QJsonArray maps;
    QJsonObject map;
    FirstMap(file, maps, map);
    map[QStringLiteral("layers")] = QJsonArray{1, 2};
    QJsonObject plasmid = map[QStringLiteral("plasmid")].toObject();
    plasmid[QStringLiteral("topology")] = QStringLiteral("supercoiled");
    map[QStringLiteral("plasmid")] = plasmid;
    QJsonArray genes = map[QStringLiteral("genes")].toArray();
    QJsonObject gene = genes[0].toObject();
    gene[QStringLiteral("colour")] = QStringLiteral("#d55e00");
    gene[QStringLiteral("font")] = QJsonValue::Null; // null: the window's font
    genes[0] = gene;
    map[QStringLiteral("genes")] = genes;
    QJsonArray sites = map[QStringLiteral("sites")].toArray();
    QJsonObject site = sites[0].toObject();
    site[QStringLiteral("enzyme")] = QJsonObject{{QStringLiteral("cut"), 1}};
    sites[0] = site;
    map[QStringLiteral("sites")] = sites;
    maps[0] = map;
    file[QStringLiteral("maps")] = maps;

    const MapFileRead read = ReadMapJson(Json(file), QStringLiteral("newer.vectrix"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    EXPECT_FALSE(read.Contents.Maps[0].Genes[0].Font.has_value());
    const QJsonObject again = Parsed(WriteMapJson(read.Contents));
    const QJsonObject map2 = again[QStringLiteral("maps")].toArray()[0].toObject();
    EXPECT_EQ(again[QStringLiteral("producer")].toString(), QStringLiteral("Vectrix 3"));
    EXPECT_EQ(map2[QStringLiteral("layers")].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(map2[QStringLiteral("plasmid")][QStringLiteral("topology")].toString(), QStringLiteral("supercoiled"));
    EXPECT_EQ(map2[QStringLiteral("genes")][0][QStringLiteral("colour")].toString(), QStringLiteral("#d55e00"));
    EXPECT_EQ(map2[QStringLiteral("sites")][0][QStringLiteral("enzyme")][QStringLiteral("cut")].toInt(), 1);
}

struct BadFileRow {
    const char *name;
    QByteArray bytes;
    const char *said; // a part of the message
};

class BadFileTest : public testing::TestWithParam<BadFileRow> {};

TEST_P(BadFileTest, isRefusedWholeWithAMessageNamingTheFileAndTheKey)
{
    const MapFileRead read = ReadMapJson(GetParam().bytes, QStringLiteral("bad.vectrix"));
    EXPECT_FALSE(read.Ok());
    EXPECT_TRUE(read.Contents.Maps.empty());
    EXPECT_TRUE(read.Error.contains(QStringLiteral("bad.vectrix"))) << read.Error.toStdString();
    EXPECT_TRUE(read.Error.contains(QString::fromUtf8(GetParam().said))) << read.Error.toStdString();
}

const QStringList Gene0 = {QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("genes"), QStringLiteral("0")};

QStringList Key(QStringList path, const char *key)
{
    path << QString::fromLatin1(key);
    return path;
}

QByteArray RandomBytes()
{
    QByteArray bytes(4096, '\0');
    QRandomGenerator random(7);
    for (char &byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    MapFileTest, BadFileTest,
    testing::Values(
        BadFileRow{"empty", QByteArray(), "not JSON"},
        BadFileRow{"truncated", Json(SmallFile()).left(120), "not JSON"},
        BadFileRow{"randomBytes", RandomBytes(), "not JSON"},
        BadFileRow{"aList", QByteArray("[1, 2, 3]"), "no JSON object"},
        BadFileRow{"anotherShape", QByteArray(R"({"name": "pUC19", "features": []})"), "\"format\" is not \"vectrix-map\""},
        BadFileRow{"newerVersion", SmallFileWith({QStringLiteral("version")}, 2), "newer Vectrix (format version 2)"},
        BadFileRow{"versionText", SmallFileWith({QStringLiteral("version")}, QStringLiteral("1")), "\"version\" must be a whole number"},
        BadFileRow{"noMaps", SmallFileWith({QStringLiteral("maps")}, QJsonValue(QJsonValue::Undefined)), "\"maps\" is missing"},
        BadFileRow{"emptyMaps", SmallFileWith({QStringLiteral("maps")}, QJsonArray{}), "\"maps\" holds no map"},
        BadFileRow{"mapNotObject", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0")}, 5), "\"maps[0]\" must be an object"},
        BadFileRow{"noPlasmid", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("plasmid")}, QJsonValue(QJsonValue::Undefined)), "\"maps[0].plasmid\" is missing"},
        BadFileRow{"lengthZero", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("plasmid"), QStringLiteral("length")}, 0), "\"maps[0].plasmid.length\" must be at least 1"},
        BadFileRow{"startPast32Bits", SmallFileWith(Key(Gene0, "start"), 2147483648.0), "\"maps[0].genes[0].start\" must be a whole number from -2147483648 to 2147483647, not 2147483648"},
        BadFileRow{"startBelow32Bits", SmallFileWith(Key(Gene0, "start"), -2147483649.0), "not -2147483649"},
        BadFileRow{"startAsText", SmallFileWith(Key(Gene0, "start"), QStringLiteral("12")), "\"maps[0].genes[0].start\" must be a whole number"},
        BadFileRow{"startFraction", SmallFileWith(Key(Gene0, "start"), 1.5), "not 1.5"},
        BadFileRow{"noGeneName", SmallFileWith(Key(Gene0, "name"), QJsonValue(QJsonValue::Undefined)), "\"maps[0].genes[0].name\" is missing"},
        BadFileRow{"nameNumber", SmallFileWith(Key(Gene0, "name"), 3), "\"maps[0].genes[0].name\" must be a text"},
        BadFileRow{"sharp256", SmallFileWith(Key(Gene0, "sharp"), 256), "from 0 to 255, not 256"},
        BadFileRow{"thickPast16Bits", SmallFileWith(Key(Gene0, "thick"), 40000), "from -32768 to 32767"},
        BadFileRow{"labelXMissing", SmallFileWith(Key(Key(Gene0, "label"), "x"), QJsonValue(QJsonValue::Undefined)), "\"maps[0].genes[0].label.x\" is missing"},
        BadFileRow{"byHandNumber", SmallFileWith(Key(Key(Gene0, "label"), "byHand"), 1), "must be true or false"},
        BadFileRow{"fontNumber", SmallFileWith(Key(Gene0, "font"), 12), "\"maps[0].genes[0].font\" must describe a font"},
        BadFileRow{"fillColorWord", SmallFileWith(Key(Gene0, "fillColor"), QStringLiteral("bluish")), "\"maps[0].genes[0].fillColor\" must be a colour such as \"#e69f00\" or \"none\", not \"bluish\""},
        BadFileRow{"lineColorNone", SmallFileWith(Key(Gene0, "lineColor"), QStringLiteral("none")), "\"maps[0].genes[0].lineColor\" must be a colour such as \"#e69f00\", not \"none\""},
        BadFileRow{"siteColorNumber", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("sites"), QStringLiteral("0"), QStringLiteral("color")}, 0xFF0000), "\"maps[0].sites[0].color\" must be a colour"},
        BadFileRow{"boxFillAlpha", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("mcs"), QStringLiteral("0"), QStringLiteral("fillColor")}, QStringLiteral("#80ff0000")), "\"maps[0].mcs[0].fillColor\" must be a colour"},
        BadFileRow{"genesObject", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("genes")}, QJsonObject{}), "\"maps[0].genes\" must be a list"},
        BadFileRow{"siteNotObject", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("sites"), QStringLiteral("0")}, true), "\"maps[0].sites[0]\" must be an object, not true"},
        BadFileRow{"boxNegative", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("mcs"), QStringLiteral("0"), QStringLiteral("box")}, QJsonObject{{QStringLiteral("width"), -1}, {QStringLiteral("height"), 5}}), "\"maps[0].mcs[0].box.width\" must be from 0 to 16777215"},
        BadFileRow{"windowHuge", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("window")}, QJsonObject{{QStringLiteral("width"), 100}, {QStringLiteral("height"), 1 << 30}}), "\"maps[0].window.height\""},
        BadFileRow{"ringOfNegativeRadius", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("ring")}, QJsonObject{{QStringLiteral("x"), 10}, {QStringLiteral("y"), 10}, {QStringLiteral("radius"), -5}}), "\"maps[0].ring.radius\""},
        BadFileRow{"ringFarAway", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("ring")}, QJsonObject{{QStringLiteral("x"), -(1 << 30)}, {QStringLiteral("y"), 10}, {QStringLiteral("radius"), 5}}), "\"maps[0].ring.x\""},
        BadFileRow{"ringWithoutRadius", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("ring")}, QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 10}}), "\"maps[0].ring.radius\""},
        // The picture the ring was laid out in comes as a pair of sides, each at least a pixel.
        BadFileRow{"ringPictureWithoutHeight", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("ring")}, QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 10}, {QStringLiteral("radius"), 5}, {QStringLiteral("width"), 900}}), "\"maps[0].ring.height\""},
        BadFileRow{"ringPictureOfNoWidth", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("ring")}, QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 10}, {QStringLiteral("radius"), 5}, {QStringLiteral("width"), 0}, {QStringLiteral("height"), 700}}), "\"maps[0].ring.width\" must be from 1"},
        BadFileRow{"ringPictureHuge", SmallFileWith({QStringLiteral("maps"), QStringLiteral("0"), QStringLiteral("ring")}, QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 10}, {QStringLiteral("radius"), 5}, {QStringLiteral("width"), 900}, {QStringLiteral("height"), 1 << 30}}), "\"maps[0].ring.height\""}),
    [](const testing::TestParamInfo<BadFileRow> &info) { return std::string(info.param.name); });

TEST(MapFileTest, filesThatCannotBeReadAreSaidByTheirPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto said = [](const QString &path) { return LoadMapFile(path).Error; };
    EXPECT_TRUE(said(dir.path()).contains(QStringLiteral("is a folder"))) << said(dir.path()).toStdString();
    EXPECT_TRUE(said(dir.filePath(QStringLiteral("none.vectrix"))).contains(QStringLiteral("does not exist")));

    // 100 MB of nothing, refused by its size before a byte is read.
    const QString huge = dir.filePath(QStringLiteral("huge.vectrix"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(100 * 1024 * 1024));
    }
    EXPECT_TRUE(said(huge).contains(QStringLiteral("is 100 MB, too large"))) << said(huge).toStdString();

    const QString locked = dir.filePath(QStringLiteral("locked.vectrix"));
    ASSERT_TRUE(SaveMapFile(locked, MapFileContents{{MapData{}}, {}}).Ok());
    QFile::setPermissions(locked, QFileDevice::Permissions{});
    if (::geteuid() != 0) { // the superuser reads any file
        EXPECT_TRUE(said(locked).contains(QStringLiteral("cannot be read"))) << said(locked).toStdString();
    }
}

TEST(MapFileTest, aSaveThatCannotBeWrittenSaysWhereAndLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    MapData map = EveryValue();
    const QString path = dir.filePath(QStringLiteral("map.vectrix"));
    ASSERT_TRUE(SaveMapFile(path, MapFileContents{{map}, {}}).Ok());
    const QByteArray good = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    const MapFileWrite noFolder = SaveMapFile(dir.filePath(QStringLiteral("gone/map.vectrix")), MapFileContents{{map}, {}});
    EXPECT_FALSE(noFolder.Ok());
    EXPECT_TRUE(noFolder.Error.contains(QStringLiteral("gone/map.vectrix"))) << noFolder.Error.toStdString();
    EXPECT_FALSE(SaveMapFile(dir.path(), MapFileContents{{map}, {}}).Ok());

    // The old file stays as it was, and no temporary file is left beside it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), good);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("map.vectrix")});
}

// Random damage to good files, for a bounded number of rounds: every file is either read or
// refused with a message; none crashes or hangs the reader.
TEST(MapFileTest, randomlyDamagedFilesAreReadOrRefusedNeverACrash)
{
    const QByteArray seeds[] = {WriteMapJson(MapFileContents{{EveryValue()}, {}}), Json(SmallFile())};
    QRandomGenerator random(20261213);
    int refused = 0;
    for (int round = 0; round < 30000; ++round) {
        QByteArray bytes = seeds[round % 2];
        const int edits = 1 + static_cast<int>(random.bounded(8));
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size())));
            switch (random.bounded(4)) {
            case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
            case 1: bytes.remove(at, 1 + random.bounded(16)); break;
            case 2: bytes.insert(at, "\"9e999\""[random.bounded(7)]); break;
            default: bytes.insert(at, bytes.mid(static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size()))), 12)); break;
            }
        }
        const MapFileRead read = ReadMapJson(bytes, QStringLiteral("fuzz.vectrix"));
        if (!read.Ok()) {
            ++refused;
            EXPECT_FALSE(read.Error.isEmpty());
            EXPECT_TRUE(read.Contents.Maps.empty());
        } else {
            for (const MapData &map : read.Contents.Maps)
                EXPECT_GE(map.Plasmid.Length, 1);
        }
    }
    EXPECT_GT(refused, 10000);
}

TEST(MapFileTest, theSequencePanelIsShownForAMapWithItsBasesUnlessItsFileSaysNot)
{
    const auto readBack = [](const MapData &map, bool dropTheKey) {
        QJsonObject file = QJsonDocument::fromJson(WriteMapJson(MapFileContents{{map}, {}})).object();
        if (dropTheKey) {
            // A file written before the panel existed has no such key.
            QJsonArray maps = file[QStringLiteral("maps")].toArray();
            QJsonObject first = maps[0].toObject();
            QJsonObject plasmid = first[QStringLiteral("plasmid")].toObject();
            plasmid.remove(QStringLiteral("showSequence"));
            first[QStringLiteral("plasmid")] = plasmid;
            maps[0] = first;
            file[QStringLiteral("maps")] = maps;
        }
        const MapFileRead read = ReadMapJson(QJsonDocument(file).toJson(), QStringLiteral("panel.vectrix"));
        EXPECT_EQ(read.Contents.Maps.size(), 1u) << read.Error.toStdString();
        return read.Contents.Maps.empty() ? true : read.Contents.Maps.front().Plasmid.ShowSequence;
    };
    MapData map;
    map.Plasmid.Length = 8;
    map.Sequence = "GAATTCAA";
    map.Plasmid.ShowSequence = false;
    EXPECT_FALSE(readBack(map, false)) << "hidden by the person, saved so";
    EXPECT_TRUE(readBack(map, true)) << "a file from before shows the bases it holds";
    map.Sequence.clear();
    map.Plasmid.ShowSequence = true;
    EXPECT_FALSE(readBack(map, false)) << "a map drawn by hand has no bases to show";
}
