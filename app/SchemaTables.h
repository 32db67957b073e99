// What the inspector shows of plasmids: the category, its five kinds and the rows of each kind.
#pragma once

#include "inspector/InspectorRecords.h"
#include "model/KindRows.h"
#include "platform/Messages.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// Every row of every kind is this many pixels high.
constexpr std::int32_t SchemaRowHeight = 19;

// The "Plasmids" category with its kind names and menu; menu commands go to ownerWindow
// while the category has no object.
PObject SchemaCategory(platform::Handle ownerWindow);

// Kinds are numbered 0 "Plasmid" to 4 "Operation".
int SchemaKindCount();

// The number of rows of a kind; 0 for a kind that does not exist.
int KindRowCount(int kind);

// The row captions of a kind in row order, without the empty entry that ends the list.
QStringList KindCaptions(int kind);

// One flag per row of a kind: 1 for an edit row, 0 for a choice row.
std::vector<std::uint8_t> KindEditFlags(int kind);

// False for choice rows and for rows that do not exist.
bool IsEditRow(int kind, int row);

// The initial settings of an edit row. For any other address only Category, Kind and Row are
// filled in; the inspector ignores such a record.
EditProp SchemaEditProp(int category, int kind, int row);

// The initial settings of a choice row. For any other address only Category, Kind and Row are
// filled in; the inspector ignores such a record.
ComboProp SchemaComboProp(int category, int kind, int row);
