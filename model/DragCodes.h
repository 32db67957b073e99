// What a drag carries in its source's tag: the modifier keys held, and the kind of object dragged.
#pragma once

#include "model/ObjectKind.h"

#include <Qt>

#include <cstdint>
#include <optional>

// 0 to 4 from the modifier keys: Ctrl 1, Ctrl+Shift 3, Alt 2 (with or without Ctrl),
// Alt+Shift 4 (with or without Ctrl); no modifier or Shift alone 0.
std::int32_t DragKindOf(Qt::KeyboardModifiers modifiers);

// A kind's drag category, the hundreds of its sources' tags: genes 100, sites 200, cloning sites
// 300 (the list window's lists), plasmids 400 (the inspector's object list, whose tags run from
// 500). Drop targets read these numbers off a source's Tag, so they stay as they are.
constexpr std::int32_t DragCategory(ObjectKind kind)
{
    return kind == ObjectKind::Plasmid ? 400 : 100 * static_cast<std::int32_t>(kind);
}
// The tag a source of the kind carries at rest: a list's 100, 200 or 300, the object list's 400.
constexpr std::int32_t RestingTag(ObjectKind kind) { return DragCategory(kind); }
// The tag of a drag of the kind with the drag kind (0 to 4): a list's base + 1 .. base + 4, the
// inspector's object list's 500 to 504.
constexpr std::int32_t DragTag(ObjectKind kind, std::int32_t dragKind)
{
    return (kind == ObjectKind::Plasmid ? 500 : DragCategory(kind)) + dragKind;
}
// The kind a drag's tag names: tags base + 1 .. base + 4 of a list, 500 to 504 of the object
// list; none for anything else, the bare bases included.
std::optional<ObjectKind> DraggedKindOf(std::int32_t tag);
// DraggedKindOf as its category, 0 for none.
std::int32_t DragCategoryOf(std::int32_t tag);
