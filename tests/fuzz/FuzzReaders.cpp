// A time-bounded fuzzer of the readers of outside files: it mutates seed files at random and
// sends each result through the whole way a file goes (read, turned into a map, laid out, drawn
// as SVG), checking that every input is read or refused, quickly, and never crashes.
//
//   fuzz_readers genbank|mapfile SECONDS SEED... [--keep FOLDER]
//
// Files in the seeds' folders named *.fuzz are inputs found before (crashes, slow inputs): they
// run first, as regression fixtures. The input being tried is written to FOLDER/current-READER
// first, so that a crash leaves it behind; an input slower than the limit is kept there too.
#include "model/GenBankImport.h"
#include "model/MapFile.h"
#include "scene/MapExport.h"
#include "scene/MapScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {

// A slow input: what a person would take for a frozen program, even under the sanitizers.
constexpr qint64 SlowInputMs = 10'000;

using Reader = std::function<std::vector<MapData>(const QByteArray &)>;

std::vector<MapData> FromGenBank(const QByteArray &bytes)
{
    std::vector<MapData> maps;
    const GenBankRead read = ReadGenBank(bytes, QStringLiteral("fuzz.gb"));
    for (const GenBankRecord &record : read.Records)
        maps.push_back(MapFromGenBank(record));
    return maps;
}

std::vector<MapData> FromMapFile(const QByteArray &bytes)
{
    const MapFileRead read = ReadMapJson(bytes, QStringLiteral("fuzz.vectrix"));
    return read.Ok() ? read.Contents.Maps : std::vector<MapData>{};
}

// One input the whole way: every map read is laid out and drawn.
void Run(const Reader &reader, const QByteArray &bytes)
{
    for (const MapData &map : reader(bytes)) {
        MapScene scene(map, QSize(400, 300));
        ExportBytes(scene, ExportFormat::Svg, {});
    }
}

QByteArray Mutated(QByteArray bytes, QRandomGenerator &random, const std::vector<QByteArray> &seeds)
{
    static const QByteArray tokens[] = {"(",    ")",   "..",  ",",         "^",      "<",       ">",       "\"",
                                        "/",    "=",   " ",   "\n",        "LOCUS ", "ORIGIN",  "//\n",    "join(",
                                        "complement(", "0", "-1", "2147483647", "99999999999", "{", "}", "[", "]",
                                        ":",    "null", "1e308", "\"window\"", "\"ring\"", "\"genes\"", "\\u0000"};
    const int edits = 1 + static_cast<int>(random.bounded(8));
    for (int e = 0; e < edits; ++e) {
        if (bytes.isEmpty()) {
            bytes = tokens[random.bounded(static_cast<quint32>(std::size(tokens)))];
            continue;
        }
        const auto at = static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size())));
        switch (random.bounded(6)) {
        case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
        case 1: bytes.remove(at, 1 + random.bounded(64)); break;
        case 2: bytes.insert(at, tokens[random.bounded(static_cast<quint32>(std::size(tokens)))]); break;
        case 3: bytes.insert(at, bytes.mid(static_cast<qsizetype>(random.bounded(static_cast<quint32>(bytes.size()))), 1 + random.bounded(200))); break;
        case 4: {
            // A piece of another seed spliced in.
            const QByteArray &other = seeds[random.bounded(static_cast<quint32>(seeds.size()))];
            if (!other.isEmpty())
                bytes.insert(at, other.mid(static_cast<qsizetype>(random.bounded(static_cast<quint32>(other.size()))), 1 + random.bounded(400)));
            break;
        }
        default:
            // A digit made a long number: positions and sizes at and past their limits.
            if (QChar::fromLatin1(bytes[at]).isDigit())
                bytes.insert(at, QByteArray::number(static_cast<qint64>(random.generate64() >> random.bounded(64))));
            break;
        }
    }
    return bytes;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Keep(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString keep = QDir::currentPath();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--keep")); at >= 0 && at + 1 < arguments.size()) {
        keep = arguments[at + 1];
        arguments.remove(at, 2);
    }
    QTextStream err(stderr);
    if (arguments.size() < 3) {
        err << "usage: fuzz_readers genbank|mapfile SECONDS SEED... [--keep FOLDER]\n";
        return 2;
    }
    const QString name = arguments[0];
    const Reader reader = name == QLatin1String("genbank") ? Reader(FromGenBank) : Reader(FromMapFile);
    const qint64 seconds = arguments[1].toLongLong();
    std::vector<QByteArray> seeds;
    QStringList fixtures;
    for (const QString &seed : arguments.mid(2)) {
        seeds.push_back(ReadAll(seed));
        // A map file seed made from a GenBank one: the same plasmid as this program saves it.
        if (name == QLatin1String("mapfile") && seed.endsWith(QLatin1String(".gb")))
            seeds.back() = WriteMapJson(MapFileContents{FromGenBank(seeds.back()), {}});
        const QDir folder = QFileInfo(seed).dir();
        for (const QString &fixture : folder.entryList({name + QStringLiteral("-*.fuzz")}, QDir::Files))
            fixtures << folder.filePath(fixture);
    }
    fixtures.removeDuplicates();

    const QString current = QDir(keep).filePath(QStringLiteral("current-") + name);
    int slow = 0;
    const auto attempt = [&](const QByteArray &bytes) {
        Keep(current, bytes);
        QElapsedTimer timer;
        timer.start();
        Run(reader, bytes);
        if (timer.elapsed() > SlowInputMs) {
            const QString kept = QDir(keep).filePath(QStringLiteral("%1-slow-%2.fuzz").arg(name).arg(++slow));
            Keep(kept, bytes);
            err << "slow input (" << timer.elapsed() << " ms) kept as " << kept << "\n";
        }
    };
    for (const QString &fixture : fixtures)
        attempt(ReadAll(fixture));
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    QElapsedTimer clock;
    clock.start();
    long inputs = 0;
    while (clock.elapsed() < seconds * 1000) {
        const QByteArray &seed = seeds[random.bounded(static_cast<quint32>(seeds.size()))];
        attempt(Mutated(seed, random, seeds));
        ++inputs;
    }
    QFile::remove(current);
    err << name << ": " << inputs << " inputs and " << fixtures.size() << " fixtures in " << clock.elapsed() / 1000 << " s, "
        << slow << " slow\n";
    return slow == 0 ? 0 : 1;
}
