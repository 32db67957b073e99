// The pure cut-and-insert pass over lists of stretches: the floor for shifting a window's genes.
#include "model/Operations.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// Stretches 100 bases apart on a plasmid just long enough for them. Every fourth runs half
// way round the plasmid, so some contain the middle and are split, and some wrap.
std::vector<StretchEnds> spreadStretches(std::int32_t count, std::int32_t length)
{
    std::vector<StretchEnds> stretches;
    stretches.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t start = i * 100;
        const std::int32_t span = i % 4 == 0 ? length / 2 : 50;
        stretches.push_back({start, (start + span) % length});
    }
    return stretches;
}

void ShiftStretchesPass(benchmark::State &state)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    const std::int32_t length = count * 100;
    const std::int32_t position = length / 2 + 7;
    const std::vector<StretchEnds> original = spreadStretches(count, length);

    std::size_t pieces = 0;
    for (auto _ : state) {
        // Each pass works on a fresh list; only the pass itself is timed.
        std::vector<StretchEnds> stretches = original;
        stretches.reserve(original.size() * 2);
        const auto begin = std::chrono::steady_clock::now();
        const std::vector<std::size_t> sources = ShiftStretches(stretches, position, 200, length);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(stretches.data());
        pieces = sources.size();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["pieces"] = static_cast<double>(pieces);
}

BENCHMARK(ShiftStretchesPass)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();

} // namespace
