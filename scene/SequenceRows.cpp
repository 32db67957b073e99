// The sequence panel's rows.
#include "scene/SequenceRows.h"

#include <algorithm>
#include <limits>
#include <numeric>

std::int32_t SequenceRows::XOfColumn(std::int32_t column) const
{
    const std::int32_t groupsBefore = std::max(0, column) / GroupSize;
    return (NumberChars + 1) * CharWidth + column * CharWidth + groupsBefore * CharWidth;
}

std::int32_t SequenceRows::LaneLinesOf(std::int32_t row) const
{
    if (LaneLinesAbove.size() != static_cast<std::size_t>(RowCount()) + 1 || row < 0 || row >= RowCount())
        return 0;
    const auto at = static_cast<std::size_t>(row);
    return static_cast<std::int32_t>(LaneLinesAbove[at + 1] - LaneLinesAbove[at]);
}

std::int64_t SequenceRows::RowTop(std::int32_t row) const
{
    row = std::clamp(row, 0, RowCount());
    const std::int64_t lines = LaneLinesAbove.size() == static_cast<std::size_t>(RowCount()) + 1 ? LaneLinesAbove[static_cast<std::size_t>(row)] : 0;
    // Every row's own lines, and the lines of the lanes above.
    return std::int64_t{row} * BareRowHeight() + lines * LineHeight;
}

std::int32_t SequenceRows::RowAt(std::int64_t y) const
{
    // The last row whose top is at or above the height.
    std::int32_t low = 0;
    std::int32_t high = std::max(0, RowCount() - 1);
    while (low < high) {
        const std::int32_t middle = low + (high - low + 1) / 2;
        if (RowTop(middle) <= y)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

std::int32_t SequenceRows::GapAt(std::int32_t x, std::int64_t y) const
{
    const std::int32_t row = RowAt(y);
    std::int32_t column = 0;
    while (column < BasesPerRow && x > XOfColumn(column) + CharWidth / 2)
        ++column;
    const std::int64_t gap = std::int64_t{row} * BasesPerRow + column;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(gap, 0, Length));
}

namespace {

bool OnTheSequence(const GeneRecord &gene, std::int32_t length)
{
    return gene.Start >= 1 && gene.End >= 1 && gene.Start <= length && gene.End <= length;
}

// Its bases from Start to End, or through the origin from Start on and up to End.
bool MeetsBases(const GeneRecord &gene, std::int32_t from, std::int32_t to)
{
    return gene.Start <= gene.End ? gene.Start <= to && gene.End >= from : gene.End >= from || gene.Start <= to;
}

} // namespace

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
        if (!OnTheSequence(gene, length))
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

bool Translated(const GeneRecord &gene)
{
    return gene.FeatureKey.compare(QLatin1String("CDS"), Qt::CaseInsensitive) == 0;
}

std::vector<std::int64_t> RowLaneLinesBefore(const std::vector<GeneRecord> &genes, const std::vector<std::int32_t> &lanes,
                                             std::int32_t length)
{
    if (length <= 0 || genes.empty())
        return {};
    const std::int32_t rows = (length - 1) / SequenceRows::BasesPerRow + 1;
    // The rows each lane reaches, as stretches of rows, and those its CDS reach; a lane counts
    // once in a row that two of its features share.
    using Stretches = std::vector<std::pair<std::int32_t, std::int32_t>>;
    std::vector<Stretches> reach;
    std::vector<Stretches> translated;
    const auto rowOf = [](std::int32_t base) { return (base - 1) / SequenceRows::BasesPerRow; };
    for (std::size_t i = 0; i < genes.size() && i < lanes.size(); ++i) {
        const GeneRecord &gene = genes[i];
        if (!OnTheSequence(gene, length))
            continue;
        const auto lane = static_cast<std::size_t>(lanes[i]);
        if (lane >= reach.size()) {
            reach.resize(lane + 1);
            translated.resize(lane + 1);
        }
        for (Stretches *into : {&reach[lane], Translated(gene) ? &translated[lane] : nullptr}) {
            if (!into)
                continue;
            if (gene.Start <= gene.End) {
                into->emplace_back(rowOf(gene.Start), rowOf(gene.End));
            } else {
                into->emplace_back(0, rowOf(gene.End));
                into->emplace_back(rowOf(gene.Start), rows - 1);
            }
        }
    }
    // Each lane's stretches merged, then counted into the rows they cover: a line for the lane's
    // bars and one for its amino acids.
    std::vector<std::int64_t> change(static_cast<std::size_t>(rows) + 1, 0);
    const auto count = [&change](Stretches &stretches) {
        std::sort(stretches.begin(), stretches.end());
        std::int32_t first = -1;
        std::int32_t last = -2;
        const auto add = [&] {
            if (first >= 0) {
                ++change[static_cast<std::size_t>(first)];
                --change[static_cast<std::size_t>(last) + 1];
            }
        };
        for (const auto &[from, to] : stretches) {
            if (from > last) {
                add();
                first = from;
                last = to;
            } else {
                last = std::max(last, to);
            }
        }
        add();
    };
    std::for_each(reach.begin(), reach.end(), count);
    std::for_each(translated.begin(), translated.end(), count);
    // The changes summed into each row's lines, and those into the lines above each row, in place.
    std::int64_t inRow = 0;
    std::int64_t above = 0;
    for (std::int64_t &at : change) {
        inRow += at;
        at = above;
        above += inRow;
    }
    return change;
}

std::vector<std::int32_t> LaneLinesInRow(const std::vector<GeneRecord> &genes, const std::vector<std::int32_t> &lanes,
                                         std::int32_t from, std::int32_t to, std::int32_t length)
{
    std::vector<std::int32_t> lines(genes.size(), -1);
    // The row's features, the lanes they take, and whether a CDS of the lane is among them.
    std::vector<std::size_t> inRow;
    std::vector<std::pair<std::int32_t, bool>> taken;
    for (std::size_t i = 0; i < genes.size() && i < lanes.size(); ++i) {
        const GeneRecord &gene = genes[i];
        if (OnTheSequence(gene, length) && MeetsBases(gene, from, to)) {
            inRow.push_back(i);
            taken.emplace_back(lanes[i], Translated(gene));
        }
    }
    std::sort(taken.begin(), taken.end());
    // Each lane once, a CDS among its features counted (it sorts last).
    std::vector<std::pair<std::int32_t, std::int32_t>> firstLine;
    std::int32_t line = 0;
    for (std::size_t k = 0; k < taken.size(); ++k) {
        if (k + 1 < taken.size() && taken[k + 1].first == taken[k].first)
            continue;
        firstLine.emplace_back(taken[k].first, line);
        line += taken[k].second ? 2 : 1;
    }
    for (const std::size_t i : inRow) {
        const auto found = std::lower_bound(firstLine.begin(), firstLine.end(), std::pair<std::int32_t, std::int32_t>{lanes[i], 0},
                                            [](const auto &a, const auto &b) { return a.first < b.first; });
        lines[i] = found->second;
    }
    return lines;
}

std::vector<std::int32_t> NamesAlongRow(const std::vector<std::int32_t> &marks, const std::vector<std::int32_t> &widths,
                                        std::int32_t space)
{
    // A name starts two pixels right of its mark.
    constexpr std::int32_t PastTheMark = 2;
    std::vector<std::int32_t> lefts;
    lefts.reserve(marks.size());
    std::int64_t free = std::numeric_limits<std::int64_t>::min();
    for (std::size_t i = 0; i < marks.size() && i < widths.size(); ++i) {
        const std::int64_t left = std::max<std::int64_t>(std::int64_t{marks[i]} + PastTheMark, free);
        lefts.push_back(static_cast<std::int32_t>(std::min<std::int64_t>(left, std::numeric_limits<std::int32_t>::max())));
        free = left + widths[i] + space;
    }
    return lefts;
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
