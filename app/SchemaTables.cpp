// The plasmid schema as tables: one line per menu command, kind and row.
#include "app/SchemaTables.h"

#include "inspector/MessageNumbers.h"

#include <array>
#include <cstddef>
#include <span>

namespace {

// Holds the rows, kinds and menu of the "Plasmids" category as constant tables and turns them into
// the records the inspector takes. A kind number picks an entry of Kinds, that entry points at its
// row table, and the position in that table is the row number. The row functions look a row up
// through rowAt or check the kind themselves, so an address outside the tables gives an empty or
// default answer. Nothing here changes at run time, so calls may come in any order. Compile-time
// checks tie the table sizes to the inspector's limits.
enum Editor : std::uint8_t { Choice = 0, Edit = 1 };

// Row settings; a row lists those that are set.
using Settings = std::uint16_t;
// Each setting below is one bit of a 16-bit value, so a row can join several with |. Bits 0 to 11
// are taken; a new setting needs a free bit and also a line in SchemaEditProp or SchemaComboProp,
// or it never reaches the inspector.
constexpr Settings None = 0;
constexpr Settings AutoApply = 1 << 0;
constexpr Settings EnterPosts = 1 << 1;
constexpr Settings DblClickPosts = 1 << 2;
constexpr Settings FreeText = 1 << 3;
constexpr Settings LiveApply = 1 << 4;
constexpr Settings EllipsisButton = 1 << 5;
constexpr Settings ReadOnly = 1 << 6;
constexpr Settings Disabled = 1 << 7;
constexpr Settings CycleOnDrop = 1 << 8;
constexpr Settings ShowBitmaps = 1 << 9;
constexpr Settings Swatch = 1 << 10;
constexpr Settings TakesNone = 1 << 11;
// A colour row is typed into or chosen with "..."; it applies when left, and shows the colour
// beside its text. A fill also takes "none", which lets the map show through.
constexpr Settings ColorRow = AutoApply | FreeText | EllipsisButton | Swatch;
// As numbers, ColorRow is 1 + 8 + 32 + 1024 = 1065 and FillRow adds 2048 to make 3113, so a change
// to ColorRow changes the fill rows too.
constexpr Settings FillRow = ColorRow | TakesNone;

// Copied as it stands into the record of a row that names no message of its own.
constexpr std::int32_t NoMessage = 0;
constexpr std::int32_t EditFont = static_cast<std::int32_t>(UM_EDITFONT);
constexpr std::int32_t EditColor = static_cast<std::int32_t>(UM_EDITCOLOR);

// One row as it is first shown. Its number is not stored: it is the position in the table, so
// putting a row in the middle renumbers those after it.
struct RowSpec {
    // Passed on with its leading space or plus sign, so code that compares captions must include
    // that character.
    const char *Caption;
    Editor Type;
    // Slots a row does not fill are null pointers. An edit row needs the first slot filled, since
    // SchemaEditProp reads it without a check; a choice row's items must stand without gaps, since
    // SchemaComboProp stops at the first null.
    std::array<const char *, 4> Texts; // an edit row's initial text, or a choice row's items
    std::int32_t Message;
    // Bits that the row's editor type has no field for are dropped without notice: FreeText on a
    // choice row has no effect, nor has CycleOnDrop on an edit row.
    Settings Set;
};

// clang-format off
constexpr RowSpec PlasmidRows[] = {
    // caption          type    initial text / items                            message     settings
    {" Name",           Edit,   {"Unnamed"},                                    NoMessage,  EnterPosts | FreeText},
    {" Lenght",         Edit,   {"10000"},                                      NoMessage,  EnterPosts},
    {" OldPos",         Edit,   {"0"},                                          NoMessage,  EnterPosts},
    {" CurPos",         Edit,   {"0"},                                          NoMessage,  EnterPosts},
    {" SelLen",         Edit,   {"0"},                                          NoMessage,  EnterPosts},
    {"+Font",           Edit,   {"Font"},                                       NoMessage,  EnterPosts | FreeText},
    {"+Info",           Edit,   {"Info"},                                       NoMessage,  EnterPosts | FreeText},
    {" Linear",         Choice, {"False", "True"},                              NoMessage,  AutoApply},
};

constexpr RowSpec GeneRows[] = {
    {" Name",           Edit,   {"Unnamed"},                                    NoMessage,  FreeText | LiveApply},
    {" Start",          Edit,   {"0"},                                          NoMessage,  AutoApply},
    {" End",            Edit,   {"0"},                                          NoMessage,  AutoApply},
    {"+Font",           Edit,   {"Font"},                                       EditFont,   EnterPosts | FreeText | ReadOnly},
    {" Level",          Choice, {"Level 0", "Level 1", "Level 2"},              NoMessage,  AutoApply},
    {" Pattern",        Choice, {"Pattern 0", "Pattern 1", "Pattern 2"},        NoMessage,  AutoApply},
    {" Thick",          Choice, {"Thick 0", "Thick 1", "Thick 2", "Thick 3"},   NoMessage,  AutoApply},
    {" Sharp",          Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" Clockwise",      Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" ShowPos",        Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" FillColor",      Edit,   {"#ffffff"},                                    EditColor,  FillRow},
    {" LineColor",      Edit,   {"#000000"},                                    EditColor,  ColorRow},
    {" ShowOnMap",      Choice, {"False", "True"},                              NoMessage,  AutoApply},
};

constexpr RowSpec SiteRows[] = {
    {" Name",           Edit,   {"Unnamed"},                                    NoMessage,  FreeText | LiveApply},
    {" Pos",            Edit,   {"0"},                                          NoMessage,  None},
    {"+Font",           Edit,   {"Font"},                                       EditFont,   EnterPosts | FreeText | ReadOnly},
    {" ShowPos",        Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" Color",          Edit,   {"#000000"},                                    EditColor,  ColorRow},
};

// The longest table, with 15 rows, so it is the first to meet MaxRows when rows are added.
constexpr RowSpec McsRows[] = {
    {" Name",           Edit,   {"Unnamed"},                                    NoMessage,  FreeText | LiveApply},
    {" Start",          Edit,   {"0"},                                          NoMessage,  AutoApply},
    {" End",            Edit,   {"0"},                                          NoMessage,  AutoApply},
    {" Width",          Edit,   {"0"},                                          NoMessage,  AutoApply},
    {" Height",         Edit,   {"0"},                                          NoMessage,  AutoApply},
    {" Rows",           Edit,   {"Sites"},                                      NoMessage,  FreeText | ReadOnly},
    {"+Font",           Edit,   {"Font"},                                       EditFont,   EnterPosts | FreeText | ReadOnly},
    {" ShowPos",        Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" Border",         Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" WordWrap",       Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" Type",           Choice, {"MCS", "Memo"},                                NoMessage,  AutoApply},
    {" Outlook",        Choice, {"Simple 2D", "Fancy  3D"},                     NoMessage,  AutoApply},
    {" LineColor",      Edit,   {"#000000"},                                    EditColor,  ColorRow},
    {" FillColor",      Edit,   {"#ffffff"},                                    EditColor,  FillRow},
    {" TextColor",      Edit,   {"#000000"},                                    EditColor,  ColorRow},
};

// " DeleteStyle" and " InsertStyle" start as the selection "Delete" of row 0 wants them.
constexpr RowSpec OperationRows[] = {
    {" Operation",      Choice, {"Delete", "Insert"},                           NoMessage,  AutoApply},
    {" DeleteStyle",    Choice, {"ItemDelete", "FullDelete"},                   NoMessage,  None},
    {" InsertStyle",    Choice, {"Append", "Split"},                            NoMessage,  Disabled},
    {" CursorUpdate",   Choice, {"False", "True"},                              NoMessage,  AutoApply},
    {" OldPos",         Edit,   {"0"},                                          NoMessage,  EnterPosts | FreeText | ReadOnly},
    {" CurPos",         Edit,   {"0"},                                          NoMessage,  EnterPosts | FreeText | ReadOnly},
    {" SelLen",         Edit,   {"0"},                                          NoMessage,  EnterPosts | FreeText | ReadOnly},
};

struct KindSpec {
    const char *Name;
    // A view of a table with static storage, so row pointers handed out by rowAt stay valid for
    // the whole run.
    std::span<const RowSpec> Rows;
};

// The kind order is the kind index every window addresses rows by.
constexpr KindSpec Kinds[] = {
    {"Plasmid",         PlasmidRows},
    {"Gene",            GeneRows},
    {"Site",            SiteRows},
    {"MCS",             McsRows},
    {"Operation",       OperationRows},
};

struct MenuSpec {
    const char *Caption;
    // 1 or 0, copied to MenuNeedsObject at the same index as the caption.
    std::uint8_t NeedsObject;
};

constexpr MenuSpec Menu[] = {
    // caption          needs an object
    {"&New",            0},
    {"&Delete",         1},
    {"D&uplicate",      1},
};
// clang-format on

constexpr const char *CategoryCaption = "Plasmids";
constexpr std::uint8_t CategoryFollowsActivation = 1;

// Evaluated by the compiler for the static_assert below, so a table that outgrows the inspector's
// arrays stops the build rather than letting SchemaCategory write past their ends. Filling an
// array exactly is allowed.
constexpr bool fitsTheInspector()
{
    for (const KindSpec &kind : Kinds) {
        if (kind.Rows.size() > static_cast<std::size_t>(MaxRows))
            return false;
    }
    return std::size(Kinds) <= static_cast<std::size_t>(MaxKinds)
        && std::size(Menu) <= static_cast<std::size_t>(MaxMenuCommands);
}
static_assert(fitsTheInspector());
// Item lists end at the first empty slot, so the item slots of the tables must fit with one to spare.
static_assert(std::tuple_size_v<decltype(RowSpec::Texts)> < static_cast<std::size_t>(MaxItems));

// The shared lookup for kind and row, null when either is out of range. Negative numbers are
// turned away before the cast to size_t, which would make them huge. For kind 2, rows 0 to 4 give
// a pointer and row 5 gives null.
const RowSpec *rowAt(int kind, int row)
{
    if (kind < 0 || kind >= SchemaKindCount() || row < 0)
        return nullptr;
    const std::span<const RowSpec> rows = Kinds[kind].Rows;
    return static_cast<std::size_t>(row) < rows.size() ? &rows[static_cast<std::size_t>(row)] : nullptr;
}

// Answers exactly 1 or 0. Returning the masked bits themselves would lose the settings above bit
// 7: Swatch is 1024, which becomes 0 when cut to eight bits.
std::uint8_t flag(Settings set, Settings which) { return (set & which) ? 1 : 0; }

} // namespace

PObject SchemaCategory(platform::Handle ownerWindow)
{
    PObject category;
    category.OwnerWindow = ownerWindow;
    category.Caption = QString::fromLatin1(CategoryCaption);
    // KindNames keeps the order of Kinds, so an index into it is the same kind number that the row
    // functions take. fromLatin1 reads one character per byte, so table text must stay within
    // Latin-1.
    for (std::size_t i = 0; i < std::size(Kinds); ++i)
        category.KindNames[i] = QString::fromLatin1(Kinds[i].Name);
    category.KindCount = static_cast<std::int32_t>(std::size(Kinds));
    for (std::size_t i = 0; i < std::size(Menu); ++i) {
        category.MenuCaptions[i] = QString::fromLatin1(Menu[i].Caption);
        category.MenuNeedsObject[i] = Menu[i].NeedsObject;
    }
    category.MenuCount = static_cast<std::int32_t>(std::size(Menu));
    category.FollowActivation = CategoryFollowsActivation;
    return category;
}

int SchemaKindCount()
{
    return static_cast<int>(std::size(Kinds));
}

int KindRowCount(int kind)
{
    // The range is tested before Kinds is indexed. Loops bounded by this count therefore run zero
    // times for an unknown kind.
    return kind >= 0 && kind < SchemaKindCount() ? static_cast<int>(Kinds[kind].Rows.size()) : 0;
}

QStringList KindCaptions(int kind)
{
    QStringList captions;
    // Each row is below KindRowCount, so rowAt cannot answer null here and its result is used
    // without a test.
    for (int row = 0; row < KindRowCount(kind); ++row)
        captions << QString::fromLatin1(rowAt(kind, row)->Caption);
    return captions;
}

std::vector<std::uint8_t> KindEditFlags(int kind)
{
    std::vector<std::uint8_t> flags;
    // Kind 2, "Site", gives 1, 1, 1, 0, 1: only its " ShowPos" is a choice row.
    for (int row = 0; row < KindRowCount(kind); ++row)
        flags.push_back(rowAt(kind, row)->Type == Edit ? 1 : 0);
    return flags;
}

bool IsEditRow(int kind, int row)
{
    const RowSpec *spec = rowAt(kind, row);
    return spec && spec->Type == Edit;
}

EditProp SchemaEditProp(int category, int kind, int row)
{
    EditProp prop;
    // The address is filled in before the lookup, so the early return for a choice row or a
    // missing row still carries it.
    prop.Category = category;
    prop.Kind = kind;
    prop.Row = row;
    const RowSpec *spec = rowAt(kind, row);
    if (!spec || spec->Type != Edit)
        return prop;
    prop.Message = spec->Message;
    // Only the first text counts for an edit row; any further ones would be ignored.
    prop.Text = QString::fromLatin1(spec->Texts[0]);
    prop.AutoApply = flag(spec->Set, AutoApply);
    prop.EnterPosts = flag(spec->Set, EnterPosts);
    prop.DblClickPosts = flag(spec->Set, DblClickPosts);
    prop.FreeText = flag(spec->Set, FreeText);
    prop.LiveApply = flag(spec->Set, LiveApply);
    prop.EllipsisButton = flag(spec->Set, EllipsisButton);
    prop.ReadOnly = flag(spec->Set, ReadOnly);
    prop.Disabled = flag(spec->Set, Disabled);
    prop.Swatch = flag(spec->Set, Swatch);
    prop.TakesNone = flag(spec->Set, TakesNone);
    return prop;
}

ComboProp SchemaComboProp(int category, int kind, int row)
{
    ComboProp prop;
    prop.Category = category;
    prop.Kind = kind;
    prop.Row = row;
    const RowSpec *spec = rowAt(kind, row);
    if (!spec || spec->Type != Choice)
        return prop;
    prop.Message = spec->Message;
    // The size is tested before the slot is read, which matters for " Thick": its four items fill
    // the array and there is no null to stop at. " Level" has three items and stops at the null in
    // slot 3. Items beyond the last one copied keep their default value.
    for (std::size_t i = 0; i < spec->Texts.size() && spec->Texts[i]; ++i)
        prop.Items[i] = QString::fromLatin1(spec->Texts[i]);
    prop.ShowBitmaps = flag(spec->Set, ShowBitmaps);
    prop.AutoApply = flag(spec->Set, AutoApply);
    prop.EnterPosts = flag(spec->Set, EnterPosts);
    prop.CycleOnDrop = flag(spec->Set, CycleOnDrop);
    prop.Disabled = flag(spec->Set, Disabled);
    return prop;
}
