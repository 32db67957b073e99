// Each object kind described once: which inspector row shows which field of its record, and how
// a row's value goes back into the record. Showing a kind and reading a page are one routine each.
#pragma once

#include "model/ColorText.h"
#include "model/IntegerText.h"
#include "model/KindRows.h"
#include "model/MapRecords.h"

#include <QString>

#include <cstdint>
#include <span>

// How a row holds its value.
enum class RowShape : std::uint8_t {
    Text,   // free text, as typed
    Number, // a 32-bit integer, read by the integer rule
    Choice, // the index of the chosen item
    Color,  // a colour as text: "#rrggbb" or a colour's name
    Fill,   // a colour, or "none"
};

// Whether a row of the shape holds a colour.
constexpr bool HoldsColor(RowShape shape) { return shape == RowShape::Color || shape == RowShape::Fill; }

// Whether a row's text may go into its field: a number row's text is checked by the page.
inline bool TakesText(RowShape shape, const QString &text)
{
    switch (shape) {
    case RowShape::Color: return ColorFromText(text, ColorUse::Line).has_value();
    case RowShape::Fill: return ColorFromText(text, ColorUse::Fill).has_value();
    default: return true;
    }
}

// One row of a kind bound to a field of its record. Show gives the row's text (a choice row's
// item index, in decimal); Take puts a value of the row's shape into the record.
template <typename Record>
struct FieldRow {
    std::int32_t Row;
    RowShape Shape;
    QString (*Show)(const Record &record);
    void (*Take)(Record &record, const QString &text, std::int32_t number);
};

// The rows that show the fields of each record. Rows that show what only the map window knows
// (the font's family, a box's counted rows) are not among them.
std::span<const FieldRow<GeneRecord>> FieldRows(const GeneRecord *);
std::span<const FieldRow<SiteRecord>> FieldRows(const SiteRecord *);
std::span<const FieldRow<McsRecord>> FieldRows(const McsRecord *);

template <typename Record>
std::span<const FieldRow<Record>> FieldRowsOf()
{
    return FieldRows(static_cast<const Record *>(nullptr));
}

// The first row of the page whose text its field cannot take (a colour row holding no colour),
// or -1 when every row's text fits.
template <typename Record>
std::int32_t UntakableRow(std::span<const QString> texts)
{
    for (const FieldRow<Record> &row : FieldRowsOf<Record>())
        if (!TakesText(row.Shape, texts[static_cast<std::size_t>(row.Row)]))
            return row.Row;
    return -1;
}

// The record with the page's values in its fields; texts holds the page's rows in row order,
// choice rows as their item index. Every number is read before the record is given back, so a
// text that is no 32-bit integer raises ConvertError and no half-read record comes out. A colour
// row's text that is no colour leaves its field as it was: UntakableRow finds such rows first.
template <typename Record>
Record TakeRows(Record record, std::span<const QString> texts)
{
    for (const FieldRow<Record> &row : FieldRowsOf<Record>()) {
        const QString &text = texts[static_cast<std::size_t>(row.Row)];
        const bool numeric = row.Shape == RowShape::Number || row.Shape == RowShape::Choice;
        row.Take(record, text, numeric ? toInteger(text) : 0);
    }
    return record;
}
