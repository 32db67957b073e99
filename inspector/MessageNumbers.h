// The numbers of the messages that tie the program's windows together.
#pragma once

#include "platform/Messages.h"

#include <cstdint>

// Main window to the selected map window (posted).
constexpr std::uint32_t UM_NEWGENE = platform::WM_USER + 100;       // 1124
constexpr std::uint32_t UM_NEWSITE = platform::WM_USER + 101;       // 1125
constexpr std::uint32_t UM_NEWMCS = platform::WM_USER + 102;        // 1126
// Map window to itself when an object on the map is pressed (performed); lParam is the object.
constexpr std::uint32_t UM_SHOWGENE = platform::WM_USER + 103;      // 1127
constexpr std::uint32_t UM_SHOWSITE = platform::WM_USER + 104;      // 1128
constexpr std::uint32_t UM_SHOWMCS = platform::WM_USER + 105;       // 1129
// lParam 1 steps to the previous entry of the active list, anything else to the next.
constexpr std::uint32_t UM_STEPSELECTION = platform::WM_USER + 106; // 1130
// lParam names the map window that receives copies of the addressee's objects.
constexpr std::uint32_t UM_COPYOBJECTS = platform::WM_USER + 107;   // 1131
// 1132 and 1133 carry no meaning.
// wParam category index, lParam the map window's handle.
constexpr std::uint32_t UM_OBJECTACTIVATED = platform::WM_USER + 110; // 1134
constexpr std::uint32_t UM_OBJECTCLOSED = platform::WM_USER + 111;    // 1135
// wParam row index, lParam kind index.
constexpr std::uint32_t UM_APPLY = platform::WM_USER + 112;           // 1136
// 1137 and 1138 carry no meaning.
constexpr std::uint32_t UM_EDITFONT = platform::WM_USER + 115;        // 1139
// wParam the command: 0 new, 1 delete, 2 duplicate.
constexpr std::uint32_t UM_MENUCOMMAND = platform::WM_USER + 116;     // 1140
// A colour row's "..." button, relayed like UM_EDITFONT: wParam row index, lParam kind index.
constexpr std::uint32_t UM_EDITCOLOR = platform::WM_USER + 117;       // 1141

static_assert(UM_NEWGENE == 1124 && UM_MENUCOMMAND == 1140);
