// The largest files a person may give the program: a bacterial genome, the most features a file
// may hold, the longest sequence, a map file with the most objects, and the most records a file
// may hold with every limit reached at once. The render command is
// timed whole, start to exit, with its peak memory; the editor's open in its two parts.
#include "BigMap.h"

#include "map/Unit2.h"
#include "model/FileMaps.h"
#include "model/GenBank.h"
#include "model/MapFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

QString Folder()
{
    static QTemporaryDir folder;
    return folder.path();
}

QByteArray RandomBases(qsizetype count, quint32 seed)
{
    QByteArray bases(count, 'A');
    QRandomGenerator random(seed);
    for (char &base : bases)
        base = "ACGT"[random.bounded(4)];
    return bases;
}

// A GenBank record of random bases with features of 100 to 2,000 bases spread over both strands.
GenBankRecord RandomRecord(const QString &name, qsizetype bases, int features)
{
    GenBankRecord record;
    record.Name = name;
    record.Length = static_cast<std::int32_t>(bases);
    record.Circular = true;
    record.Sequence = RandomBases(bases, static_cast<quint32>(features));
    QRandomGenerator random(7);
    const char *const keys[] = {"CDS", "gene", "promoter", "misc_feature", "terminator"};
    for (int i = 0; i < features; ++i) {
        GenBankFeature feature;
        feature.Key = QString::fromLatin1(keys[i % 5]);
        feature.First = 1 + static_cast<std::int32_t>(random.bounded(bases - 2100));
        feature.Last = feature.First + 100 + random.bounded(1900);
        feature.Complement = random.bounded(2) == 1;
        feature.Qualifiers[QStringLiteral("label")] = QStringLiteral("feature %1").arg(i);
        record.Features.push_back(std::move(feature));
    }
    return record;
}

// A file of such records, written once and kept for every run.
QString GenBankFile(const QString &name, qsizetype bases, int features, int records = 1)
{
    const QString path = QDir(Folder()).filePath(name + QStringLiteral(".gb"));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    for (int i = 0; i < records; ++i)
        if (file.write(WriteGenBank(RandomRecord(records == 1 ? name : QStringLiteral("%1%2").arg(name).arg(i), bases, features), {})) < 0)
            qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString MapFileOf(int objects)
{
    const QString path = QDir(Folder()).filePath(QStringLiteral("objects%1.%2").arg(objects).arg(QLatin1String(MapFileSuffix)));
    if (QFile::exists(path))
        return path;
    MapFileContents contents;
    contents.Maps.push_back(BigMap(objects, objects, objects / 10));
    if (!SaveMapFile(path, contents).Ok())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs `vectrix render INPUT -o OUTPUT` and returns its peak resident memory in megabytes.
double Render(const QString &input, const QString &output)
{
    const QByteArray program = VECTRIX_PROGRAM;
    const QByteArray in = QFile::encodeName(input);
    const QByteArray out = QFile::encodeName(output);
    char *const argv[] = {const_cast<char *>(program.constData()), const_cast<char *>("render"), const_cast<char *>(in.constData()),
                          const_cast<char *>("-o"), const_cast<char *>(out.constData()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.constData(), nullptr, nullptr, argv, environ) != 0)
        qFatal("cannot start %s", program.constData());
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("the render of %s failed", qPrintable(input));
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void RenderWholeProcess(benchmark::State &state, const QString &input, bool manyMaps)
{
    // The figures of many maps go into a folder.
    const QString output = QDir(Folder()).filePath(manyMaps ? QStringLiteral("figures/") : QStringLiteral("figure.svg"));
    double peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = std::max(peak, Render(input, output));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(input).size()) / (1024.0 * 1024.0);
}

// The files: a bacterial genome of 5 megabases and 10,000 features (targets: under 2 s and 500 MB
// from file to SVG), and the largest files within the limits (targets: under 10 s and 1.5 GB),
// the last one the most records a file holds, all of them together at every limit.
enum LargestFile : std::int64_t { Genome, MostFeatures, LongestSequence, MostObjects, MostMaps };

QString PathOf(std::int64_t file)
{
    switch (file) {
    case Genome: return GenBankFile(QStringLiteral("genome"), 5'000'000, 10'000);
    case MostFeatures: return GenBankFile(QStringLiteral("features"), 1'000'000, MapObjectLimit);
    case LongestSequence: return GenBankFile(QStringLiteral("longest"), SequenceLimit, 100);
    case MostMaps:
        return GenBankFile(QStringLiteral("maps"), SequenceLimit / MapsPerFileLimit, MapObjectLimit / MapsPerFileLimit, MapsPerFileLimit);
    default: return MapFileOf(MapObjectLimit);
    }
}

void RenderLargestFile(benchmark::State &state) { RenderWholeProcess(state, PathOf(state.range(0)), state.range(0) == MostMaps); }
BENCHMARK(RenderLargestFile)->DenseRange(Genome, MostMaps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The same files opened in the editor: read away from the window (the part a person can cancel),
// then shown in it (laid out and drawn, which they wait for).
void ReadLargestFileForWindow(benchmark::State &state)
{
    const QString path = PathOf(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFileMaps(path).Maps.size());
}
BENCHMARK(ReadLargestFileForWindow)->DenseRange(Genome, MostMaps)->Unit(benchmark::kMillisecond)->Iterations(1);

void ShowLargestFileInWindow(benchmark::State &state)
{
    const FileMaps file = ReadFileMaps(PathOf(state.range(0)));
    for (auto _ : state) {
        auto window = std::make_unique<TForm2>();
        window->resize(1000, 1000);
        window->show();
        window->ShowOpenedMap(file.Maps.front(), QString(), false);
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ShowLargestFileInWindow)->DenseRange(Genome, MostObjects)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
