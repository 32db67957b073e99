// Saving and opening a map of 2,000 objects: the file written, the file read back, and the
// read map shown in a map window.
#include "map/Unit2.h"
#include "model/MapDocument.h"
#include "model/MapFile.h"

#include "BigMap.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void SaveBigMap(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dense.vectrix"));
    const MapFileContents contents{{BigMap()}, {}};
    for (auto _ : state) {
        if (!SaveMapFile(path, contents).Ok())
            state.SkipWithError("not saved");
    }
    state.counters["fileBytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(SaveBigMap)->Unit(benchmark::kMillisecond);

void OpenBigMapFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dense.vectrix"));
    SaveMapFile(path, MapFileContents{{BigMap()}, {}});
    for (auto _ : state) {
        const MapFileRead read = LoadMapFile(path);
        if (!read.Ok())
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(read.Contents.Maps.size());
    }
}
BENCHMARK(OpenBigMapFile)->Unit(benchmark::kMillisecond);

// The read map into a map window: its 2,000 labels made, laid out and drawn.
void ShowBigMapInWindow(benchmark::State &state)
{
    const MapData map = BigMap();
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TForm2>();
        window->resize(1000, 1000);
        window->show();
        state.ResumeTiming();
        window->ShowOpenedMap(map, QString(), false);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ShowBigMapInWindow)->Unit(benchmark::kMillisecond);

// "Copy" of a big map in its window: the metafile, the SVG and the 4x PNG. The 2,000-object map,
// and one of 2,000 genes, 2,000 sites and 500 MCS.
void CopyBigMap(benchmark::State &state)
{
    TForm2 window;
    window.resize(1000, 1000);
    window.show();
    window.ShowOpenedMap(BigMap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                static_cast<int>(state.range(2))),
                         QString(), false);
    for (auto _ : state)
        window.CopyToClipboard();
}
BENCHMARK(CopyBigMap)->Args({1000, 800, 200})->Args({2000, 2000, 500})->Unit(benchmark::kMillisecond);

// A person adds one gene to the 2,000-object map (New Gene): the label made, the map laid out and
// drawn. The gene is taken off again untimed, and the map drawn without it, so that each turn
// draws its gene anew rather than finding it drawn.
void AddGeneToBigMap(benchmark::State &state)
{
    TForm2 window;
    window.resize(1000, 1000);
    window.show();
    window.ShowOpenedMap(BigMap(), QString(), false);
    QCoreApplication::sendPostedEvents();
    for (auto _ : state) {
        window.NewDefaultGene();
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        window.Document->Remove(ObjectKind::Gene, window.Document->Count(ObjectKind::Gene) - 1);
        QCoreApplication::sendPostedEvents();
        window.RedrawMap();
        state.ResumeTiming();
    }
}
BENCHMARK(AddGeneToBigMap)->Unit(benchmark::kMillisecond);

} // namespace
