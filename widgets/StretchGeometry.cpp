// The stretch handle's arithmetic.
#include "widgets/StretchGeometry.h"

#include <algorithm>
#include <limits>

namespace {

// The 32-bit limits are held in 64 bits so that sums and differences with them cannot overflow.
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Turns all arguments into 64-bit values, as std::clamp accepts one type only; low must not exceed
// high.
std::int64_t clampTo(std::int64_t v, std::int64_t low, std::int64_t high)
{
    return std::clamp(v, low, high);
}

// The past-the-end coordinate: left 50 and width 100 give 150, while the last pixel is 149.
// Widening before the addition keeps large values from overflowing.
std::int64_t right(const StretchBounds &b)
{
    return std::int64_t(b.left) + b.width;
}

std::int64_t bottom(const StretchBounds &b)
{
    return std::int64_t(b.top) + b.height;
}

// Half a length, rounded half up.
std::int64_t half(std::int64_t length)
{
    // 105 gives 53 and 64 gives 32.
    return (length + 1) / 2;
}

// One axis of a drag: the handle's first and past-the-end coordinate after moving the named edges.
// A moved edge stops at the 32-bit range, so the edge that stays put is never pushed.
struct Span {
    std::int64_t first;
    std::int64_t end;
};

// Limits are taken from the original first and end, so one edge may move per call; draggedBounds
// never names both edges of an axis. An edge that is not named comes back unsnapped.
Span draggedSpan(std::int64_t first, std::int64_t end, bool moveFirst, bool moveEnd, std::int64_t delta,
                 std::int32_t grid)
{
    Span span{first, end};
    if (moveFirst) {
        // The grid applies to the control's edge and not to the frame's, so the margin is added
        // before snapping and taken off again. With first 49, delta 5 and grid 8, 49 + 2 + 5 = 56
        // stays 56 and the frame starts at 54.
        span.first = snapToGrid(first + HandleMarginBefore + delta, grid) - HandleMarginBefore;
        // Past the opposite edge the handle stops at its smallest size, that edge kept.
        span.first = std::min(std::max(span.first, Int32Min), end - GrabSize);
    }
    if (moveEnd) {
        span.end = snapToGrid(end - HandleMarginAfter + delta, grid) + HandleMarginAfter;
        // The smallest size is applied last and so wins: with first 48 and end 153, a delta of
        // -150 gives 3, which becomes 48 + 5 = 53.
        span.end = std::max(std::min(span.end, Int32Max), first + GrabSize);
    }
    return span;
}

} // namespace

// Brings 64-bit results back into 32-bit bounds. A negative size becomes 0. The size must be
// settled before the position, whose upper limit depends on it: left + width then never passes the
// 32-bit maximum.
StretchBounds clampedBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    StretchBounds b;
    b.width = std::int32_t(clampTo(width, 0, Int32Max));
    b.height = std::int32_t(clampTo(height, 0, Int32Max));
    b.left = std::int32_t(clampTo(left, Int32Min, Int32Max - b.width));
    b.top = std::int32_t(clampTo(top, Int32Min, Int32Max - b.height));
    return b;
}

// The frame for a control: (50, 40, 100, 60) gives (48, 38, 105, 65).
StretchBounds handleBoundsFor(const StretchBounds &control)
{
    return clampedBounds(std::int64_t(control.left) - HandleMarginBefore,
                         std::int64_t(control.top) - HandleMarginBefore,
                         std::int64_t(control.width) + HandleMarginBefore + HandleMarginAfter,
                         std::int64_t(control.height) + HandleMarginBefore + HandleMarginAfter);
}

// Undoes handleBoundsFor as long as nothing was clamped. A frame of 5 x 5 or smaller gives a
// control of size 0.
StretchBounds controlBoundsFor(const StretchBounds &handle)
{
    return clampedBounds(std::int64_t(handle.left) + HandleMarginBefore,
                         std::int64_t(handle.top) + HandleMarginBefore,
                         std::int64_t(handle.width) - HandleMarginBefore - HandleMarginAfter,
                         std::int64_t(handle.height) - HandleMarginBefore - HandleMarginAfter);
}

// The smallest bounds holding both, found from the outer edges because widths alone say nothing
// about a gap: 48 to 153 united with 198 to 263 is 48 to 263, a width of 215.
StretchBounds unitedBounds(const StretchBounds &a, const StretchBounds &b)
{
    const std::int64_t left = std::min(a.left, b.left);
    const std::int64_t top = std::min(a.top, b.top);
    return clampedBounds(left, top, std::max(right(a), right(b)) - left, std::max(bottom(a), bottom(b)) - top);
}

StretchBounds shiftedBounds(const StretchBounds &bounds, std::int64_t dLeft, std::int64_t dTop,
                            std::int64_t dWidth, std::int64_t dHeight)
{
    // The 64-bit differences widen each sum, so no casts are needed here.
    return clampedBounds(bounds.left + dLeft, bounds.top + dTop, bounds.width + dWidth, bounds.height + dHeight);
}

std::int64_t snapToGrid(std::int64_t v, std::int32_t grid)
{
    // A grid of 0 would divide by zero; anything below 1 means no grid.
    const std::int64_t step = std::max<std::int32_t>(grid, 1);
    // Integer division drops the remainder towards zero: with a step of 8, 43 gives 40 and -5
    // gives 0. A step of 1 changes nothing.
    return v / step * step;
}

// The new frame for a drag by (dx, dy). Moving keeps the size and snaps the control's top-left
// corner; the other zones move just the edges they name.
StretchBounds draggedBounds(const StretchBounds &handle, StretchZone zone, std::int64_t dx, std::int64_t dy,
                            std::int32_t gridX, std::int32_t gridY)
{
    if (zone == StretchZone::Move) {
        return clampedBounds(snapToGrid(std::int64_t(handle.left) + HandleMarginBefore + dx, gridX) - HandleMarginBefore,
                             snapToGrid(std::int64_t(handle.top) + HandleMarginBefore + dy, gridY) - HandleMarginBefore,
                             handle.width, handle.height);
    }
    // A corner zone turns up in one horizontal and one vertical flag, a side zone in a single
    // flag, so dragging a side ignores the mouse's movement along it.
    const bool moveLeft = zone == StretchZone::TopLeft || zone == StretchZone::BottomLeft || zone == StretchZone::Left;
    const bool moveRight =
        zone == StretchZone::TopRight || zone == StretchZone::BottomRight || zone == StretchZone::Right;
    const bool moveTop = zone == StretchZone::TopLeft || zone == StretchZone::TopRight || zone == StretchZone::Top;
    const bool moveBottom =
        zone == StretchZone::BottomLeft || zone == StretchZone::BottomRight || zone == StretchZone::Bottom;

    const Span horizontal = draggedSpan(handle.left, right(handle), moveLeft, moveRight, dx, gridX);
    const Span vertical = draggedSpan(handle.top, bottom(handle), moveTop, moveBottom, dy, gridY);
    return clampedBounds(horizontal.first, vertical.first, horizontal.end - horizontal.first,
                         vertical.end - vertical.first);
}

// Takes a point in the handle's own coordinates. Outside the handle there is nothing to grab, so
// the answer is Move, as it is for a handle without area.
StretchZone zoneAt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return StretchZone::Move;
    const std::int64_t nearDistance = GrabSize;
    const std::int64_t middleDistance = 3;
    const bool nearLeft = x < nearDistance;
    const bool nearTop = y < nearDistance;
    // The last pixel is width - 1, so with a width of 105 the right strip covers 100 to 104, as
    // wide as the left one at 0 to 4.
    const bool nearRight = std::int64_t(width) - 1 - x < nearDistance;
    const bool nearBottom = std::int64_t(height) - 1 - y < nearDistance;
    const std::int64_t fromMiddleX = x - half(width);
    const std::int64_t fromMiddleY = y - half(height);
    // Strict on both sides, which leaves five pixels: 51 to 55 for a width of 105, whose middle is
    // 53.
    const bool middleX = fromMiddleX > -middleDistance && fromMiddleX < middleDistance;
    const bool middleY = fromMiddleY > -middleDistance && fromMiddleY < middleDistance;

    // Later tests win, so on a small handle the side middles take over from the corners.
    StretchZone zone = StretchZone::Move;
    // At (2, 2) on a 5 x 5 handle all eight tests hold, and the last one, Right, decides.
    if (nearLeft && nearTop)
        zone = StretchZone::TopLeft;
    if (nearRight && nearBottom)
        zone = StretchZone::BottomRight;
    if (nearRight && nearTop)
        zone = StretchZone::TopRight;
    if (nearLeft && nearBottom)
        zone = StretchZone::BottomLeft;
    if (middleX && nearTop)
        zone = StretchZone::Top;
    if (middleX && nearBottom)
        zone = StretchZone::Bottom;
    if (middleY && nearLeft)
        zone = StretchZone::Left;
    if (middleY && nearRight)
        zone = StretchZone::Right;
    return zone;
}

// Returns the four corner squares first and then, if asked for, the top, bottom, left and right
// middles. The bounds returned are in the same coordinates as the control's.
std::vector<StretchBounds> grabSquares(const StretchBounds &control, bool withSides)
{
    // The squares sit inside the control's bounds widened by 2 pixels on every side.
    const std::int64_t left = std::int64_t(control.left) - 2;
    const std::int64_t top = std::int64_t(control.top) - 2;
    // For the control (50, 40, 100, 60) the squares lie within 48 to 152 across, one pixel short
    // of the frame's end at 153, because the frame's margin after the control is 3.
    const std::int64_t end = right(control) + 2;
    const std::int64_t foot = bottom(control) + 2;
    auto square = [](std::int64_t x, std::int64_t y) { return clampedBounds(x, y, GrabSize, GrabSize); };

    std::vector<StretchBounds> squares{square(left, top), square(end - GrabSize, top), square(left, foot - GrabSize),
                                       square(end - GrabSize, foot - GrabSize)};
    if (withSides) {
        const std::int64_t middleX = left + half(end - left);
        const std::int64_t middleY = top + half(foot - top);
        // Half a square, rounded down to 2, puts its centre pixel on the middle: 48 + 52 = 100
        // across, so the square covers 98 to 102.
        const std::int64_t centring = GrabSize / 2;
        squares.push_back(square(middleX - centring, top));
        squares.push_back(square(middleX - centring, foot - GrabSize));
        squares.push_back(square(left, middleY - centring));
        squares.push_back(square(end - GrabSize, middleY - centring));
    }
    return squares;
}
