// What a drag carries in its source's tag: the modifier keys held, and the kind of object dragged.
#pragma once

#include <Qt>

#include <cstdint>

// 0 to 4 from the modifier keys: Ctrl 1, Ctrl+Shift 3, Alt 2 (with or without Ctrl),
// Alt+Shift 4 (with or without Ctrl); no modifier or Shift alone 0.
std::int32_t DragKindOf(Qt::KeyboardModifiers modifiers);

// 100 genes, 200 sites, 300 cloning sites for the tags base + 1 .. base + 4; 400 plasmids for the
// inspector's tags 500 to 504; 0 for anything else, the bare bases included.
std::int32_t DragCategoryOf(std::int32_t tag);
