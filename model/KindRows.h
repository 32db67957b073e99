// The kinds of object the inspector shows for a plasmid map, and the rows of each kind by name.
#pragma once

#include <cstdint>

// The kinds of the "Plasmids" category, by kind index.
constexpr std::int32_t KindPlasmid = 0;
constexpr std::int32_t KindGene = 1;
constexpr std::int32_t KindSite = 2;
constexpr std::int32_t KindMcs = 3;
constexpr std::int32_t KindOperation = 4;

// The rows of each kind, in the order the inspector's page lists them.
namespace PlasmidRow {
enum : std::int32_t { Name, Length, OldPos, CurPos, SelLen, Font, Info, Linear };
}
namespace GeneRow {
enum : std::int32_t { Name, Start, End, Font, Level, Pattern, Thick, Sharp, Clockwise, ShowPos, FillColor, LineColor, ShowOnMap };
}
namespace SiteRow {
enum : std::int32_t { Name, Pos, Font, ShowPos, Color };
}
namespace McsRow {
enum : std::int32_t { Name, Start, End, Width, Height, Rows, Font, ShowPos, Border, WordWrap, Type, Outlook, LineColor, FillColor, TextColor };
}
namespace OperationRow {
enum : std::int32_t { Operation, DeleteStyle, InsertStyle, CursorUpdate, OldPos, CurPos, SelLen };
}
