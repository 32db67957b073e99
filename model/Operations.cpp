// Stretch arithmetic for insertions into and cuts of the circular sequence.
#include "model/Operations.h"

#include <algorithm>
#include <limits>

namespace {

// Positions can be any 32-bit value the user typed, so a shift is summed in 64 bits and
// held at the edge of the range instead of wrapping round to the other end.
std::int32_t shifted(std::int32_t position, std::int32_t by)
{
    const std::int64_t sum = std::int64_t{position} + by;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t Classify(const PStretch &stretch, std::int32_t P, std::int32_t N)
{
    // The three tests exclude one another, so their sum is the one code that holds.
    std::int32_t code = 0;
    if (stretch.Wraps) {
        if (stretch.Start < P && P <= N)
            code += 1;
        if (0 <= P && P <= stretch.End)
            code += 2;
        if (stretch.End < P && P <= stretch.Start)
            code += 3;
    } else {
        if (stretch.Start < P && P <= stretch.End)
            code += 1;
        if (P <= stretch.Start)
            code += 2;
        if (P > stretch.End)
            code += 3;
    }
    return code;
}

std::int32_t ApplyToStretch(PStretch &stretch, std::int32_t P, std::int32_t L, std::int32_t N)
{
    const std::int32_t code = Classify(stretch, P, N);
    if (stretch.Cut) {
        // Code 1 needs P above Start and code 2 of a wrapping stretch needs P >= 0, so P - 1
        // cannot fall below the 32-bit range.
        if (code == 1) {
            stretch.End = P - 1;
        } else if (code == 2 && stretch.Wraps) {
            // A cut at the origin leaves the tail that runs up to the plasmid length.
            stretch.End = P == 0 ? N : P - 1;
        }
    } else {
        if (code == 1 && !stretch.Wraps) {
            stretch.End = shifted(stretch.End, L);
        } else if (code == 2) {
            stretch.Start = shifted(stretch.Start, L);
            stretch.End = shifted(stretch.End, L);
        } else if (code == 3 && stretch.Wraps) {
            stretch.Start = shifted(stretch.Start, L);
        }
    }
    return code;
}

PStretchResult UpdateStretch(std::int32_t Start, std::int32_t End, std::int32_t P, std::int32_t L,
                             std::int32_t N, bool cut)
{
    PStretch stretch;
    stretch.Start = Start;
    stretch.End = End;
    stretch.Cut = cut ? 1 : 0;
    stretch.Wraps = End < Start ? 1 : 0;
    const std::int32_t code = ApplyToStretch(stretch, P, L, N);
    return {stretch.Start, stretch.End, code};
}

std::vector<std::size_t> ShiftStretches(std::vector<StretchEnds> &stretches, std::int32_t P,
                                        std::int32_t L, std::int32_t N)
{
    std::vector<std::size_t> sources;
    // Pieces appended by the cut pass lie after the entries it still has to visit.
    for (std::size_t index = stretches.size(); index-- > 0;) {
        const StretchEnds entry = stretches[index];
        const PStretchResult cut = UpdateStretch(entry.Start, entry.End, P, L, N, true);
        if (cut.End != entry.End) {
            stretches[index].End = cut.End;
            stretches.push_back({P, entry.End});
            sources.push_back(index);
        }
    }
    for (std::size_t index = stretches.size(); index-- > 0;) {
        StretchEnds &entry = stretches[index];
        const PStretchResult moved = UpdateStretch(entry.Start, entry.End, P, L, N, false);
        entry.Start = moved.Start;
        entry.End = moved.End;
    }
    return sources;
}

namespace {

// The bases of the run that lie below base x.
std::int64_t DeletedBelow(std::int64_t x, BaseRun run, std::int64_t N)
{
    const std::int64_t first = run.First;
    const std::int64_t last = first + run.Count - 1;
    if (last <= N)
        return std::clamp<std::int64_t>(x - first, 0, run.Count);
    // The run goes on from base 1 to its head's last base.
    const std::int64_t headLast = last - N;
    return std::clamp<std::int64_t>(x - 1, 0, headLast) + std::clamp<std::int64_t>(x - first, 0, N - first + 1);
}

bool InRun(std::int64_t x, BaseRun run, std::int64_t N)
{
    if (x < 1 || x > N)
        return false;
    const std::int64_t offset = ((x - run.First) % N + N) % N;
    return offset < run.Count;
}

} // namespace

std::optional<std::int32_t> BaseAfterDeletion(std::int32_t x, BaseRun run, std::int32_t N)
{
    if (InRun(x, run, N))
        return std::nullopt;
    return static_cast<std::int32_t>(x - DeletedBelow(x, run, N));
}

std::optional<StretchEnds> StretchAfterDeletion(StretchEnds stretch, BaseRun run, std::int32_t N)
{
    const std::int64_t n = N;
    const auto inRange = [n](std::int64_t x) { return x >= 1 && x <= n; };
    if (!inRange(stretch.Start) || !inRange(stretch.End)) {
        // Ends off the sequence hold no bases to take out: each moves down by the bases below it.
        const auto moved = [&](std::int32_t x) { return static_cast<std::int32_t>(x - DeletedBelow(x, run, n)); };
        return StretchEnds{moved(stretch.Start), moved(stretch.End)};
    }
    // Offsets along the stretch from its first base; the run's offsets may pass the stretch's
    // end and come round to its start.
    const std::int64_t length = ((std::int64_t{stretch.End} - stretch.Start) % n + n) % n + 1;
    const std::int64_t runFrom = ((std::int64_t{run.First} - stretch.Start) % n + n) % n;
    const auto covered = [&](std::int64_t offset) { return ((offset - runFrom) % n + n) % n < run.Count; };
    const std::int64_t first = covered(0) ? (runFrom + run.Count) % n : 0;
    const std::int64_t last = covered(length - 1) ? runFrom - 1 : length - 1;
    if (first >= length || last < first)
        return std::nullopt;
    const auto baseAt = [&](std::int64_t offset) { return static_cast<std::int32_t>((stretch.Start - 1 + offset) % n + 1); };
    // Neither end is in the run, so both stand somewhere after it.
    return StretchEnds{*BaseAfterDeletion(baseAt(first), run, N), *BaseAfterDeletion(baseAt(last), run, N)};
}
