// The undo history on a map of 2,000 objects: what one step costs to record and to undo and redo,
// and what a history of 1,000 steps holds in memory.
#include "model/MapDocument.h"
#include "model/MapHistory.h"

#include "BigMap.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// The bytes the heap holds in use now.
double HeapBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

// One apply to one gene of the map, made a step.
void RecordStep(benchmark::State &state)
{
    MapDocument document;
    document.Load(BigMap());
    MapHistory history(document);
    GeneRecord gene = document.Genes()[500];
    int step = 0;
    for (auto _ : state) {
        gene.Start = step++ % 2 ? 4000 : 4001;
        gene.Name = QStringLiteral("g%1").arg(step); // a name and a start: no two steps merge
        document.Set(500, gene);
        history.EndStep();
    }
}
BENCHMARK(RecordStep)->Unit(benchmark::kMillisecond);

// Undo and redo of a step that changed a tenth of the genes (a sequence operation's size).
void UndoAndRedoStep(benchmark::State &state)
{
    MapDocument document;
    document.Load(BigMap());
    MapHistory history(document);
    for (int i = 0; i < 100; ++i) {
        GeneRecord gene = document.Genes()[static_cast<std::size_t>(i * 10)];
        gene.Start += 7;
        document.Set(i * 10, gene);
    }
    history.EndStep();
    for (auto _ : state) {
        history.Stack().undo();
        history.Stack().redo();
    }
}
BENCHMARK(UndoAndRedoStep)->Unit(benchmark::kMillisecond);

// The memory a full history of 1,000 steps holds on the 2,000-object map.
void HistoryOf1000Steps(benchmark::State &state)
{
    for (auto _ : state) {
        MapDocument document;
        document.Load(BigMap());
        auto history = std::make_unique<MapHistory>(document);
        const double before = HeapBytes();
        for (int step = 0; step < MapHistory::StepLimit; ++step) {
            GeneRecord gene = document.Genes()[static_cast<std::size_t>(step % 1000)];
            gene.Name = QStringLiteral("renamed %1").arg(step);
            gene.Start = (gene.Start + 1) % 10000;
            document.Set(step % 1000, gene);
            history->EndStep();
        }
        state.counters["historyMB"] = (HeapBytes() - before) / (1024.0 * 1024.0);
    }
}
BENCHMARK(HistoryOf1000Steps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
