// Saving and opening a map of 2,000 objects: the file written, the file read back, and the
// read map shown in a map window.
#include "map/Unit2.h"
#include "model/MapFile.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 1,000 genes, 800 sites and 200 cloning sites on a 10,000-base ring, with names, fonts on
// some and memos on the boxes, as a dense real map has them.
MapData BigMap()
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("dense");
    map.Plasmid.Length = 10000;
    for (int i = 0; i < 1000; ++i) {
        GeneRecord gene;
        gene.Name = QStringLiteral("gene%1").arg(i);
        gene.Start = (i * 97) % 10000;
        gene.End = (gene.Start + 150) % 10000;
        gene.Level = i % 3;
        gene.Pattern = i % 3;
        if (i % 10 == 0)
            gene.Font = QFont(QStringLiteral("DejaVu Sans"), 9);
        map.Genes.push_back(gene);
    }
    for (int i = 0; i < 800; ++i) {
        SiteRecord site;
        site.Name = QStringLiteral("Site%1I").arg(i);
        site.Pos = (i * 53) % 10000;
        map.Sites.push_back(site);
    }
    for (int i = 0; i < 200; ++i) {
        McsRecord mcs;
        mcs.Name = QStringLiteral("MCS%1").arg(i);
        mcs.Start = (i * 211) % 10000;
        mcs.End = (mcs.Start + 60) % 10000;
        mcs.Memo = QStringLiteral("EcoRI\nBamHI\nHindIII");
        mcs.BoxSize = QSize(80, 60);
        map.Mcs.push_back(mcs);
    }
    return map;
}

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

} // namespace
