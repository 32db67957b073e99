// The kinds of thing a map holds, numbered once for the whole program.
#pragma once

#include <cstdint>

// The plasmid is the map itself; genes, sites and cloning sites are its objects, in the order the
// lists and the drawing take them. The inspector's pages of a map are numbered by these
// (model/KindRows.h), the list window's tabs follow them and the drag codes are made from them
// (model/DragCodes.h).
enum class ObjectKind : std::uint8_t { Plasmid = 0, Gene = 1, Site = 2, Mcs = 3 };

// The kinds a map has objects of, in the lists' and the drawing's order.
constexpr ObjectKind ObjectKinds[] = {ObjectKind::Gene, ObjectKind::Site, ObjectKind::Mcs};
