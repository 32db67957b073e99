// The sequence panel's rows.
#include "scene/SequenceRows.h"

#include <algorithm>
#include <numeric>

std::int32_t SequenceRows::XOfColumn(std::int32_t column) const
{
    const std::int32_t groupsBefore = std::max(0, column) / GroupSize;
    return (NumberChars + 1) * CharWidth + column * CharWidth + groupsBefore * CharWidth;
}

std::int32_t SequenceRows::GapAt(std::int32_t x, std::int32_t y) const
{
    const std::int32_t row = std::clamp(y / std::max(1, RowHeight()), 0, std::max(0, RowCount() - 1));
    std::int32_t column = 0;
    while (column < BasesPerRow && x > XOfColumn(column) + CharWidth / 2)
        ++column;
    const std::int64_t gap = std::int64_t{row} * BasesPerRow + column;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(gap, 0, Length));
}

std::vector<std::int32_t> FeatureLanes(const std::vector<GeneRecord> &genes, std::int32_t length)
{
    std::vector<std::int32_t> lanes(genes.size(), 0);
    std::vector<std::size_t> order(genes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return genes[a].Start < genes[b].Start; });
    // The last base each lane holds, and its first gene's first base: a gene through the origin
    // also holds the bases from 1 to its end, which genes taken before it may have.
    std::vector<std::int64_t> laneEnd;
    std::vector<std::int64_t> laneFirst;
    for (const std::size_t i : order) {
        const GeneRecord &gene = genes[i];
        if (gene.Start < 1 || gene.End < 1 || gene.Start > length || gene.End > length)
            continue;
        const bool wraps = gene.End < gene.Start;
        std::size_t lane = 0;
        while (lane < laneEnd.size() && (laneEnd[lane] >= gene.Start || (wraps && laneFirst[lane] <= gene.End)))
            ++lane;
        if (lane == laneEnd.size()) {
            laneEnd.push_back(0);
            laneFirst.push_back(std::int64_t{length} + 1);
        }
        laneEnd[lane] = wraps ? length : std::max<std::int64_t>(laneEnd[lane], gene.End);
        laneFirst[lane] = std::min<std::int64_t>(laneFirst[lane], gene.Start);
        lanes[i] = static_cast<std::int32_t>(lane);
    }
    return lanes;
}

std::vector<BaseSpan> SpansWithin(std::int32_t Start, std::int32_t End, std::int32_t from, std::int32_t to, std::int32_t length)
{
    std::vector<BaseSpan> spans;
    const auto meet = [&](std::int32_t a, std::int32_t b) {
        const std::int32_t first = std::max(a, from);
        const std::int32_t last = std::min(b, to);
        if (first <= last)
            spans.push_back({first, last});
    };
    if (Start <= End) {
        meet(Start, End);
    } else {
        meet(1, End);
        meet(Start, length);
    }
    return spans;
}
