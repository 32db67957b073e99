// The kinds of thing a map holds, numbered once for the whole program.
#pragma once

#include <cstdint>

// The plasmid is the map itself; genes, sites and cloning sites are its objects, in the order the
// lists and the drawing take them. The inspector's pages of a map are numbered by these
// (model/KindRows.h), the list window's tabs follow them and the drag codes are made from them
// (model/DragCodes.h).
enum class ObjectKind : std::uint8_t { Plasmid = 0, Gene = 1, Site = 2, Mcs = 3 };

// An object's name in its document, handed out when the object comes and kept for as long as the
// document lives: through removals and insertions of other objects before it, through undo and
// redo of its own removal and through changes of its values; never handed out again. Windows,
// messages and drags name objects by it. It is not saved: nothing outside a running program
// names an object, and a map opened again (from its file or an autosaved copy) hands out new ones.
using ObjectId = std::uint32_t;
constexpr ObjectId NoObject = 0;

// The kinds a map has objects of, in the lists' and the drawing's order.
constexpr ObjectKind ObjectKinds[] = {ObjectKind::Gene, ObjectKind::Site, ObjectKind::Mcs};
