// The stretch handle's arithmetic: its bounds around a control, bounds after a drag, grab squares, zones.
#pragma once

#include <cstdint>
#include <vector>

// A rectangle as left, top, width and height. Every function here returns bounds whose right and
// bottom (left + width, top + height) still fit in 32 bits, so widgets can take them as they are.
struct StretchBounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const StretchBounds &, const StretchBounds &) = default;
};

// The handle sits 2 pixels before a control's left and top edges and 3 pixels past its right
// and bottom edges.
constexpr std::int32_t HandleMarginBefore = 2;
constexpr std::int32_t HandleMarginAfter = 3;
// Grab squares are this wide and high; a dragged handle never gets narrower or lower than this.
constexpr std::int32_t GrabSize = 5;

// Which part of the handle the mouse is over; Move is anywhere that is not an edge or a corner.
enum class StretchZone {
    Move = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    Top = 5,
    Left = 6,
    Bottom = 7,
    Right = 8,
};

// Bounds kept inside the 32-bit range: width and height not negative, right and bottom representable.
StretchBounds clampedBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);

// The handle's bounds around one control.
StretchBounds handleBoundsFor(const StretchBounds &control);

// The control's bounds inside a handle: what the rubber band shows while dragging.
StretchBounds controlBoundsFor(const StretchBounds &handle);

// The smallest bounds holding both.
StretchBounds unitedBounds(const StretchBounds &a, const StretchBounds &b);

// Moves and resizes bounds by the given differences.
StretchBounds shiftedBounds(const StretchBounds &bounds, std::int64_t dLeft, std::int64_t dTop,
                            std::int64_t dWidth, std::int64_t dHeight);

// v rounded toward zero to a multiple of grid; a grid below 1 counts as 1.
std::int64_t snapToGrid(std::int64_t v, std::int32_t grid);

// The handle's bounds after the mouse moved by (dx, dy) from a press in the zone. The control's
// moved edges land on the grid; the edges the zone does not name stay where they are.
StretchBounds draggedBounds(const StretchBounds &handle, StretchZone zone, std::int64_t dx, std::int64_t dy,
                            std::int32_t gridX, std::int32_t gridY);

// The zone at (x, y) of a handle of the given size; Move outside it.
StretchZone zoneAt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);

// The grab squares around a control given in the handle's coordinates: the four corners, and
// with withSides also the middle of each side.
std::vector<StretchBounds> grabSquares(const StretchBounds &control, bool withSides);
