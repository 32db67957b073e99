// Arranging the labels of a busy ring: 400 sites and 200 genes round a 10,000-base ring in a
// 1000 x 1000 picture, and the search for the ring's radius that makes room for them.
#include "scene/BusyRingLabels.h"
#include "scene/LabelArrangement.h"

#include <benchmark/benchmark.h>

namespace {

const RingRoom BusyRoom{QPoint(500, 500), 330, QRect(0, 0, 1000, 1000), {}};

void ArrangeSixHundredLabels(benchmark::State &state)
{
    const std::vector<LabelToArrange> labels = BusyRingLabels(600, 1, BusyRoom.Centre, BusyRoom.Radius);
    for (auto _ : state)
        benchmark::DoNotOptimize(ArrangeRoundRing(labels, BusyRoom));
}
BENCHMARK(ArrangeSixHundredLabels)->Unit(benchmark::kMillisecond);

void RoomForSixHundredLabels(benchmark::State &state)
{
    const std::vector<LabelToArrange> labels = BusyRingLabels(600, 1, BusyRoom.Centre, BusyRoom.Radius);
    for (auto _ : state)
        benchmark::DoNotOptimize(RoomyRadius(labels, BusyRoom, 100));
}
BENCHMARK(RoomForSixHundredLabels)->Unit(benchmark::kMillisecond);

} // namespace
