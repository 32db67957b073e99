// Scan conversion into runs of pixels: polygons with whole-pixel corners, and one-pixel lines.
#include "platform/PixelRuns.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// A run ends one past its last column, so the column at INT_MAX is never part of one.
constexpr int LastColumn = INT_MAX - 1;

// num / den rounded down, with den > 0, and what is left over (0 .. den - 1). The wide
// division is slow, and only far-off coordinates need it.
void FloorDivide(__int128 num, std::int64_t den, std::int64_t &quotient, std::int64_t &remainder)
{
    if (num >= INT64_MIN && num <= INT64_MAX) {
        const auto narrow = static_cast<std::int64_t>(num);
        quotient = narrow / den;
        remainder = narrow % den;
    } else {
        quotient = static_cast<std::int64_t>(num / den);
        remainder = static_cast<std::int64_t>(num % den);
    }
    if (remainder < 0) {
        remainder += den;
        --quotient;
    }
}

// One side of the polygon that is not horizontal, walked down one row at a time.
//
// Row y samples the polygon at the height of the pixel centres, y + 0.5. There the side
// crosses at X, and the first pixel whose centre lies right of X is floor(X + 0.5), the
// quotient of a fraction num / den rounded down. Its numerator grows by the same amount
// every row, so stepping down a row is an addition, and only the first row needs a
// division. Corners are whole pixels, so no row samples exactly at a corner.
struct Side {
    int top;         // first row whose centre the side spans
    int bottom;      // first row below it
    int x0;          // the column at the top end
    std::int64_t dx; // how far the bottom end lies to the right of the top end
    std::int64_t den = 0;
    std::int64_t quotient = 0;  // floor(num / den)
    std::int64_t remainder = 0; // num - quotient * den, in 0 .. den - 1
    std::int64_t stepQuotient = 0;
    std::int64_t stepRemainder = 0;

    void startAt(int row)
    {
        const std::int64_t dy = std::int64_t{bottom} - top;
        den = 2 * dy;
        // X + 0.5 = x0 + (row + 0.5 - top) * dx / dy + 0.5
        const __int128 num = __int128{2} * x0 * dy + (__int128{2} * (std::int64_t{row} - top) + 1) * dx + dy;
        FloorDivide(num, den, quotient, remainder);
        FloorDivide(2 * dx, den, stepQuotient, stepRemainder);
    }

    // The first pixel of the row whose centre lies right of the crossing.
    std::int64_t boundary() const { return quotient; }

    void nextRow()
    {
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= den) {
            remainder -= den;
            ++quotient;
        }
    }
};

} // namespace

void PolygonRuns(std::span<const QPoint> points, const QRect &clip, std::vector<PixelRun> &runs)
{
    runs.clear();
    if (points.size() < 3 || clip.isEmpty())
        return;

    std::vector<Side> sides;
    sides.reserve(points.size());
    int highest = INT_MAX;
    int lowest = INT_MIN;
    for (std::size_t i = 0; i < points.size(); ++i) {
        QPoint a = points[i];
        QPoint b = points[(i + 1) % points.size()];
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        // Two 32-bit columns can lie further apart than 32 bits reach.
        sides.push_back(Side{a.y(), b.y(), a.x(), std::int64_t{b.x()} - a.x()});
        highest = std::min(highest, a.y());
        lowest = std::max(lowest, b.y());
    }
    if (sides.empty())
        return;
    const int firstRow = std::max(highest, clip.top());
    const int lastRow = std::min(lowest - 1, clip.bottom());
    if (firstRow > lastRow)
        return;

    // Every side's crossings go into the slots of the rows it spans (counted first), so
    // that each row ends up with its own short list to sort.
    const auto rows = static_cast<std::size_t>(std::int64_t{lastRow} - firstRow + 1);
    std::vector<std::size_t> slot(rows + 1, 0);
    // The side's rows as slot numbers; an empty stretch for a side outside the clip.
    const auto spanOf = [&](const Side &side) {
        return std::pair{std::int64_t{std::max(side.top, firstRow)} - firstRow,
                         std::int64_t{std::min(side.bottom - 1, lastRow)} - firstRow};
    };
    for (const Side &side : sides) {
        const auto [from, to] = spanOf(side);
        for (std::int64_t row = from; row <= to; ++row)
            ++slot[static_cast<std::size_t>(row) + 1];
    }
    for (std::size_t row = 0; row < rows; ++row)
        slot[row + 1] += slot[row];
    std::vector<std::int64_t> crossings(slot[rows]);
    std::vector<std::size_t> filled(slot.begin(), slot.end() - 1);
    for (Side &side : sides) {
        const auto [from, to] = spanOf(side);
        if (from > to)
            continue;
        side.startAt(static_cast<int>(firstRow + from));
        for (std::int64_t row = from; row <= to; ++row) {
            crossings[filled[static_cast<std::size_t>(row)]++] = side.boundary();
            side.nextRow();
        }
    }

    const std::int64_t clipLeft = clip.left();
    const std::int64_t clipRight = std::int64_t{std::min(clip.right(), LastColumn)} + 1;
    for (std::size_t row = 0; row < rows; ++row) {
        const auto begin = crossings.begin() + static_cast<std::ptrdiff_t>(slot[row]);
        const auto end = crossings.begin() + static_cast<std::ptrdiff_t>(slot[row + 1]);
        // Mostly two or four crossings: insertion sort.
        for (auto it = begin + 1; it < end; ++it)
            for (auto back = it; back > begin && *(back - 1) > *back; --back)
                std::iter_swap(back - 1, back);
        for (auto it = begin; it + 1 < end; it += 2) {
            const std::int64_t left = std::max(*it, clipLeft);
            const std::int64_t right = std::min(*(it + 1), clipRight);
            if (left < right)
                runs.push_back(PixelRun{firstRow + static_cast<int>(row), static_cast<int>(left), static_cast<int>(right)});
        }
    }
}

namespace {

// A line walked one step at a time along its longer axis: step k lies k pixels along that
// axis from the start and round(k * minor / major) pixels along the other, in the direction
// of the end point. The quotient of (2 k minor + major) / (2 major) rounded down is that
// rounding, kept as quotient and remainder so that a step is an addition.
struct LineWalk {
    std::int64_t major;
    std::int64_t minor;

    // The offset of step k and what is left over of its fraction.
    void offsetAt(std::int64_t k, std::int64_t &offset, std::int64_t &remainder) const
    {
        FloorDivide(__int128{2} * k * minor + major, 2 * major, offset, remainder);
    }
    std::int64_t offsetAt(std::int64_t k) const
    {
        std::int64_t offset = 0, remainder = 0;
        offsetAt(k, offset, remainder);
        return offset;
    }
};

// The steps first .. last (inclusive) of a line whose coordinate start + sign * offset(k)
// must stay within low .. high, narrowed from the steps first .. last. The offset never
// decreases with k, so the steps that qualify form one stretch, found by halving.
bool NarrowSteps(const LineWalk &walk, std::int64_t start, int sign, std::int64_t low, std::int64_t high,
                 std::int64_t &first, std::int64_t &last)
{
    const auto at = [&](std::int64_t k) { return start + sign * walk.offsetAt(k); };
    const auto inside = [&](std::int64_t k) {
        const std::int64_t coordinate = at(k);
        return coordinate >= low && coordinate <= high;
    };
    if (inside(first) && inside(last))
        return true;
    const auto before = [&](std::int64_t k) { return sign > 0 ? at(k) < low : at(k) > high; };
    // The first step not before the stretch.
    std::int64_t lo = first, hi = last + 1;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > last || !inside(lo))
        return false;
    first = lo;
    // The last step still inside.
    hi = last;
    while (lo < hi) {
        const std::int64_t mid = hi - (hi - lo) / 2;
        if (inside(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    last = lo;
    return true;
}

// The steps first .. last whose coordinate start + sign * k lies within low .. high.
void StepsWithin(std::int64_t start, int sign, std::int64_t low, std::int64_t high, std::int64_t &first,
                 std::int64_t &last)
{
    const std::int64_t a = sign > 0 ? low - start : start - high;
    const std::int64_t b = sign > 0 ? high - start : start - low;
    first = std::max(first, a);
    last = std::min(last, b);
}

} // namespace

void AppendLineRuns(QPoint from, QPoint to, const QRect &clip, std::vector<PixelRun> &runs)
{
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    if ((dx == 0 && dy == 0) || clip.isEmpty())
        return;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const LineWalk walk{xMajor ? sx * dx : sy * dy, xMajor ? sy * dy : sx * dx};

    // Major axis: the coordinate steps by one; minor axis: it follows the rounding.
    const std::int64_t majorStart = xMajor ? from.x() : from.y();
    const std::int64_t minorStart = xMajor ? from.y() : from.x();
    const int majorSign = xMajor ? sx : sy;
    const int minorSign = xMajor ? sy : sx;
    const int right = std::min(clip.right(), LastColumn);
    const std::int64_t majorLow = xMajor ? clip.left() : clip.top();
    const std::int64_t majorHigh = xMajor ? right : clip.bottom();
    const std::int64_t minorLow = xMajor ? clip.top() : clip.left();
    const std::int64_t minorHigh = xMajor ? clip.bottom() : right;

    std::int64_t first = 0;
    std::int64_t last = walk.major - 1;
    StepsWithin(majorStart, majorSign, majorLow, majorHigh, first, last);
    if (first > last || !NarrowSteps(walk, minorStart, minorSign, minorLow, minorHigh, first, last))
        return;

    std::int64_t offset = 0, remainder = 0;
    walk.offsetAt(first, offset, remainder);
    const std::int64_t den = 2 * walk.major;
    const std::int64_t step = 2 * walk.minor;
    std::int64_t major = majorStart + majorSign * first;
    for (std::int64_t k = first; k <= last; ++k) {
        const auto minor = static_cast<int>(minorStart + minorSign * offset);
        const auto along = static_cast<int>(major);
        if (!xMajor) {
            runs.push_back(PixelRun{along, minor, minor + 1});
        } else if (!runs.empty() && runs.back().y == minor && runs.back().right == along) {
            runs.back().right = along + 1;
        } else if (!runs.empty() && runs.back().y == minor && runs.back().left == along + 1) {
            runs.back().left = along;
        } else {
            runs.push_back(PixelRun{minor, along, along + 1});
        }
        major += majorSign;
        remainder += step;
        while (remainder >= den) {
            remainder -= den;
            ++offset;
        }
    }
}

void AppendChainRuns(std::span<const QPoint> points, bool closed, const QRect &clip, std::vector<PixelRun> &runs)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        AppendLineRuns(points[i], points[i + 1], clip, runs);
    if (closed && points.size() > 2)
        AppendLineRuns(points.back(), points.front(), clip, runs);
}
