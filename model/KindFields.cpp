// The rows of genes, sites and cloning sites bound to the fields of their records.
#include "model/KindFields.h"

#include <algorithm>

namespace {

// The text that Show gives for number and choice rows. It is plain base-10 digits with a minus
// where needed, a form toInteger reads back to the same number, so a row nobody edited returns to
// TakeRows with the value it was shown with. A flag field is shown as 0 or 1 in the same way,
// which doubles as the index of its item.
QString Decimal(std::int32_t value) { return QString::number(value); }

// A choice row read as a flag: any item but the first.
std::uint8_t Flag(std::int32_t item) { return item != 0 ? 1 : 0; }

// A colour row's text in a colour field; text that names no colour leaves the field as it was.
void TakeColor(QColor &field, const QString &text, ColorUse use)
{
    // The use passed here must match the row's shape, Line for Color and Fill for Fill, because
    // TakesText tests the text with that same pairing. If the two differed, UntakableRow could
    // pass a text that is then dropped here without notice, the field keeping its old colour while
    // the other rows change.
    if (const std::optional<QColor> color = ColorFromText(text, use))
        field = *color;
}

// A box is no smaller than nothing and no larger than a widget can be.
int BoxSide(std::int32_t typed) { return std::clamp(typed, 0, (1 << 24) - 1); }

// clang-format off
const FieldRow<GeneRecord> GeneFields[] = {
    {GeneRow::Name,      RowShape::Text,   [](const GeneRecord &g) { return g.Name; },              [](GeneRecord &g, const QString &t, std::int32_t) { g.Name = t; }},
    {GeneRow::Start,     RowShape::Number, [](const GeneRecord &g) { return Decimal(g.Start); },    [](GeneRecord &g, const QString &, std::int32_t n) { g.Start = n; }},
    {GeneRow::End,       RowShape::Number, [](const GeneRecord &g) { return Decimal(g.End); },      [](GeneRecord &g, const QString &, std::int32_t n) { g.End = n; }},
    {GeneRow::Level,     RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.Level); },    [](GeneRecord &g, const QString &, std::int32_t n) { g.Level = n; }},
    {GeneRow::Pattern,   RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.Pattern); },  [](GeneRecord &g, const QString &, std::int32_t n) { g.Pattern = n; }},
    {GeneRow::Thick,     RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.Thick); },    [](GeneRecord &g, const QString &, std::int32_t n) { g.Thick = static_cast<std::int16_t>(n); }},
    {GeneRow::Sharp,     RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.Sharp); },    [](GeneRecord &g, const QString &, std::int32_t n) { g.Sharp = Flag(n); }},
    {GeneRow::Clockwise, RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.Clockwise); },[](GeneRecord &g, const QString &, std::int32_t n) { g.Clockwise = Flag(n); }},
    {GeneRow::ShowPos,   RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.ShowPos); },  [](GeneRecord &g, const QString &, std::int32_t n) { g.ShowPos = Flag(n); }},
    {GeneRow::FillColor, RowShape::Fill,   [](const GeneRecord &g) { return TextOfColor(g.FillColor); }, [](GeneRecord &g, const QString &t, std::int32_t) { TakeColor(g.FillColor, t, ColorUse::Fill); }},
    {GeneRow::LineColor, RowShape::Color,  [](const GeneRecord &g) { return TextOfColor(g.LineColor); }, [](GeneRecord &g, const QString &t, std::int32_t) { TakeColor(g.LineColor, t, ColorUse::Line); }},
    {GeneRow::ShowOnMap, RowShape::Choice, [](const GeneRecord &g) { return Decimal(g.ShowOnMap); },[](GeneRecord &g, const QString &, std::int32_t n) { g.ShowOnMap = Flag(n); }},
};

// Row is the index TakeRows and UntakableRow use into the page's texts, so the page must hold at
// least as many texts as the highest Row plus one. Each Take uses either the text or the number
// and leaves the other unnamed; for text and colour rows the number is just 0. The lambdas capture
// nothing, which lets them convert to the plain function pointers of FieldRow.
const FieldRow<SiteRecord> SiteFields[] = {
    {SiteRow::Name,      RowShape::Text,   [](const SiteRecord &s) { return s.Name; },              [](SiteRecord &s, const QString &t, std::int32_t) { s.Name = t; }},
    {SiteRow::Pos,       RowShape::Number, [](const SiteRecord &s) { return Decimal(s.Pos); },      [](SiteRecord &s, const QString &, std::int32_t n) { s.Pos = n; }},
    {SiteRow::ShowPos,   RowShape::Choice, [](const SiteRecord &s) { return Decimal(s.ShowPos); },  [](SiteRecord &s, const QString &, std::int32_t n) { s.ShowPos = Flag(n); }},
    {SiteRow::Color,     RowShape::Color,  [](const SiteRecord &s) { return TextOfColor(s.Ink); },     [](SiteRecord &s, const QString &t, std::int32_t) { TakeColor(s.Ink, t, ColorUse::Line); }},
};

// Width and Height are two rows over the one BoxSize, each setter changing its own side and
// leaving the other. Both go through BoxSide, so a typed -5 is stored as 0 and 20000000 as
// 16777215, and the row then shows the stored number and not the typed one. Start and End are
// stored as typed, with no check of their order or range. Every choice row here ends as 0 or 1
// through Flag, so an item index of 2 would be stored as 1, unlike a gene's Level or Pattern,
// which keep the index.
const FieldRow<McsRecord> McsFields[] = {
    {McsRow::Name,       RowShape::Text,   [](const McsRecord &m) { return m.Name; },                     [](McsRecord &m, const QString &t, std::int32_t) { m.Name = t; }},
    {McsRow::Start,      RowShape::Number, [](const McsRecord &m) { return Decimal(m.Start); },           [](McsRecord &m, const QString &, std::int32_t n) { m.Start = n; }},
    {McsRow::End,        RowShape::Number, [](const McsRecord &m) { return Decimal(m.End); },             [](McsRecord &m, const QString &, std::int32_t n) { m.End = n; }},
    {McsRow::Width,      RowShape::Number, [](const McsRecord &m) { return Decimal(m.BoxSize.width()); }, [](McsRecord &m, const QString &, std::int32_t n) { m.BoxSize.setWidth(BoxSide(n)); }},
    {McsRow::Height,     RowShape::Number, [](const McsRecord &m) { return Decimal(m.BoxSize.height()); },[](McsRecord &m, const QString &, std::int32_t n) { m.BoxSize.setHeight(BoxSide(n)); }},
    {McsRow::ShowPos,    RowShape::Choice, [](const McsRecord &m) { return Decimal(m.ShowPos); },         [](McsRecord &m, const QString &, std::int32_t n) { m.ShowPos = Flag(n); }},
    {McsRow::Border,     RowShape::Choice, [](const McsRecord &m) { return Decimal(m.Border); },          [](McsRecord &m, const QString &, std::int32_t n) { m.Border = Flag(n); }},
    {McsRow::WordWrap,   RowShape::Choice, [](const McsRecord &m) { return Decimal(m.WordWrap); },        [](McsRecord &m, const QString &, std::int32_t n) { m.WordWrap = Flag(n); }},
    {McsRow::Type,       RowShape::Choice, [](const McsRecord &m) { return Decimal(m.Type); },            [](McsRecord &m, const QString &, std::int32_t n) { m.Type = Flag(n); }},
    {McsRow::Outlook,    RowShape::Choice, [](const McsRecord &m) { return Decimal(m.Outlook); },         [](McsRecord &m, const QString &, std::int32_t n) { m.Outlook = Flag(n); }},
    {McsRow::LineColor,  RowShape::Color,  [](const McsRecord &m) { return TextOfColor(m.LineColor); },       [](McsRecord &m, const QString &t, std::int32_t) { TakeColor(m.LineColor, t, ColorUse::Line); }},
    {McsRow::FillColor,  RowShape::Fill,   [](const McsRecord &m) { return TextOfColor(m.FillColor); },       [](McsRecord &m, const QString &t, std::int32_t) { TakeColor(m.FillColor, t, ColorUse::Fill); }},
    {McsRow::TextColor,  RowShape::Color,  [](const McsRecord &m) { return TextOfColor(m.TextColor); },       [](McsRecord &m, const QString &t, std::int32_t) { TakeColor(m.TextColor, t, ColorUse::Line); }},
};
// clang-format on

} // namespace

// The pointer only selects the overload by its type and is never read, which is why FieldRowsOf
// can pass null. A new kind of record needs its own table and overload before the templates can
// handle it.
std::span<const FieldRow<GeneRecord>> FieldRows(const GeneRecord *) { return GeneFields; }
// The span takes its length from the array, so a row added to the table is shown, checked and
// taken with no count to update. It points at static storage and stays valid after the call.
std::span<const FieldRow<SiteRecord>> FieldRows(const SiteRecord *) { return SiteFields; }
// Callers walk the rows in table order, so when both LineColor and TextColor hold no colour,
// UntakableRow reports LineColor, the earlier entry.
std::span<const FieldRow<McsRecord>> FieldRows(const McsRecord *) { return McsFields; }
