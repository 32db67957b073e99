// Shifting the genes of a whole map window, splits, list entries, layout and drawing included.
#include "app/MainForm.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "platform/Messages.h"
#include "widgets/Listboxcb.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

struct Ends {
    std::int32_t Start;
    std::int32_t End;
};

// Genes 100 bases apart on a plasmid just long enough for them; every fourth spans the
// position from somewhere in the first half to somewhere beyond it, so it is split.
std::vector<Ends> spreadGenes(std::int32_t count, std::int32_t length, std::int32_t position)
{
    std::vector<Ends> genes;
    genes.reserve(static_cast<std::size_t>(count));
    const std::int32_t reach = length - position;
    for (std::int32_t i = 0; i < count; ++i) {
        if (i % 4 == 0)
            genes.push_back({i / 2 * 100 % position, position + i * 37 % reach});
        else
            genes.push_back({i * 100, i * 100 + 50});
    }
    return genes;
}

void ShiftGenesOfMapWindow(benchmark::State &state)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    const std::int32_t length = count * 100;
    const std::int32_t position = length / 2 + 7;
    const std::vector<Ends> original = spreadGenes(count, length, position);

    TForm1 form;
    TForm2 *window = form.NewPlasmidWindow(length);
    window->InitGeometry();
    TListBoxCB &list = *window->ListWindow->GenLstBox;
    MapDocument &document = *window->Document;
    for (const Ends &ends : original) {
        GeneRecord gene;
        gene.Start = ends.Start;
        gene.End = ends.End;
        document.Add(gene);
    }
    window->LayoutMap();
    window->RedrawMap();
    // Each operation starts, as in the program, with no events waiting.
    QCoreApplication::sendPostedEvents();

    std::int64_t pieces = 0;
    double layoutSeconds = 0;
    double redrawSeconds = 0;
    for (auto _ : state) {
        // The whole command as the operation page runs it: the shift, one layout, one drawing,
        // and whatever the edits left waiting for the event loop.
        const auto begin = std::chrono::steady_clock::now();
        window->ListWindow->ShiftGenes(position, 200);
        const auto shifted = std::chrono::steady_clock::now();
        window->LayoutMap();
        const auto laidOut = std::chrono::steady_clock::now();
        window->RedrawMap();
        QCoreApplication::sendPostedEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        layoutSeconds += std::chrono::duration<double>(laidOut - shifted).count();
        redrawSeconds += std::chrono::duration<double>(end - laidOut).count();

        // Back to the map as it was, untimed: the pieces go, the genes get their ends back, and
        // the map is drawn so, that the next shift draws a map that moved.
        pieces = list.GetCount() - count;
        for (int i = document.Count(ObjectKind::Gene) - 1; i >= count; --i)
            document.Remove(ObjectKind::Gene, i);
        for (std::size_t i = 0; i < original.size(); ++i) {
            GeneRecord gene = document.Genes()[i];
            gene.Start = original[i].Start;
            gene.End = original[i].End;
            document.Set(static_cast<int>(i), gene);
        }
        QCoreApplication::sendPostedEvents();
        window->LayoutMap();
        window->RedrawMap();
        QCoreApplication::sendPostedEvents();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pieces"] = static_cast<double>(pieces);
    // The parts of the timed command: its layout, and its drawing with the posted events after it.
    state.counters["layout_ms"] = benchmark::Counter(layoutSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["redraw_ms"] = benchmark::Counter(redrawSeconds * 1000, benchmark::Counter::kAvgIterations);
    window->close();
    platform::processPostedMessages();
}

BENCHMARK(ShiftGenesOfMapWindow)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
