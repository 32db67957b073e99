// The kinds of object the inspector shows for a plasmid map, and the rows of each kind by name.
#pragma once

#include "model/ObjectKind.h"

#include <cstdint>
#include <optional>

// The pages of the "Plasmids" category are numbered as the kinds they show, and the operation's
// page follows them; a page's number travels in the inspector's messages (UM_APPLY's lParam).
constexpr std::int32_t PageOf(ObjectKind kind) { return static_cast<std::int32_t>(kind); }
constexpr std::int32_t KindPlasmid = PageOf(ObjectKind::Plasmid);
constexpr std::int32_t KindGene = PageOf(ObjectKind::Gene);
constexpr std::int32_t KindSite = PageOf(ObjectKind::Site);
constexpr std::int32_t KindMcs = PageOf(ObjectKind::Mcs);
constexpr std::int32_t KindOperation = KindMcs + 1;

// The kind a page shows; none for the operation's page and for numbers that are no page.
constexpr std::optional<ObjectKind> KindOfPage(std::int32_t page)
{
    if (page < KindPlasmid || page > KindMcs)
        return std::nullopt;
    return static_cast<ObjectKind>(page);
}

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
