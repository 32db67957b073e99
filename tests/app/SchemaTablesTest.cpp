// The plasmid schema against the published tables: category, kinds and every row's settings.
#include "app/SchemaTables.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <set>
#include <string>
#include <vector>

namespace {

// Compares the schema's accessors with tables written out by hand: the category record, the rows
// of each kind, and the initial settings of each row. The enumerators are the kind numbers passed
// to the accessors, so their order must match the schema's, from Plasmid as 0 to Operation as 4. A
// row is either an edit row, described by SchemaEditProp, or a choice row, described by
// SchemaComboProp, and IsEditRow decides which accessor to ask. SchemaRowTest takes one RowCase
// per row, while the last test walks the schema through its own counts and checks the rules that
// rows share.
enum Kind { Plasmid, Gene, Site, Mcs, Operation };

TEST(SchemaCategory, describesPlasmidsWithThreeMenuCommands)
{
    // The number stands for a window handle and only has to come back unchanged in OwnerWindow.
    const PObject category = SchemaCategory(4711);

    EXPECT_EQ(category.OwnerWindow, 4711u);
    EXPECT_EQ(category.Caption, QString("Plasmids"));
    EXPECT_EQ(category.KindCount, 5);
    const QStringList kindNames{"Plasmid", "Gene", "Site", "MCS", "Operation"};
    // Runs to MaxKinds, not to 5, so the unused slots after Operation must be empty as well.
    for (int i = 0; i < MaxKinds; ++i)
        EXPECT_EQ(category.KindNames[i], i < 5 ? kindNames[i] : QString()) << "kind " << i;
    EXPECT_EQ(category.MenuCount, 3);
    const QStringList menu{"&New", "&Delete", "D&uplicate"};
    // New works with no object, so its flag is 0. Delete and Duplicate act on an existing one and
    // have 1.
    const std::uint8_t needsObject[] = {0, 1, 1};
    for (int i = 0; i < MaxMenuCommands; ++i) {
        EXPECT_EQ(category.MenuCaptions[i], i < 3 ? menu[i] : QString()) << "command " << i;
        // The slots past the third command must be 0, just as their captions must be empty.
        EXPECT_EQ(category.MenuNeedsObject[i], i < 3 ? needsObject[i] : 0) << "command " << i;
    }
    EXPECT_EQ(category.FollowActivation, 1);
    EXPECT_EQ(SchemaKindCount(), 5);
    EXPECT_EQ(SchemaRowHeight, 19);
}

TEST(SchemaKinds, haveTheirRowCountsCaptionsAndEditorFlags)
{
    const std::vector<QStringList> captions{
        {" Name", " Lenght", " OldPos", " CurPos", " SelLen", "+Font", "+Info", " Linear"},
        {" Name", " Start", " End", "+Font", " Level", " Pattern", " Thick", " Sharp", " Clockwise", " ShowPos",
         " FillColor", " LineColor", " ShowOnMap"},
        {" Name", " Pos", "+Font", " ShowPos", " Color"},
        {" Name", " Start", " End", " Width", " Height", " Rows", "+Font", " ShowPos", " Border", " WordWrap",
         " Type", " Outlook", " LineColor", " FillColor", " TextColor"},
        {" Operation", " DeleteStyle", " InsertStyle", " CursorUpdate", " OldPos", " CurPos", " SelLen"},
    };
    // Edit rows: Plasmid 0-6, Gene 0-3, Site 0-2, MCS 0-6, Operation 4-6, and the colour rows
    // appended to genes, sites and MCS; genes end with the choice of being drawn at all.
    const std::vector<std::vector<std::uint8_t>> editFlags{
        {1, 1, 1, 1, 1, 1, 1, 0},
        {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0},
        {1, 1, 1, 0, 1},
        {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1},
        {0, 0, 0, 0, 1, 1, 1},
    };
    const int rowCounts[] = {8, 13, 5, 15, 7};

    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(KindRowCount(kind), rowCounts[kind]);
        EXPECT_EQ(KindCaptions(kind), captions[kind]);
        EXPECT_EQ(KindEditFlags(kind), editFlags[kind]);
        for (int row = 0; row < rowCounts[kind]; ++row)
            EXPECT_EQ(IsEditRow(kind, row), editFlags[kind][row] == 1) << "row " << row;
    }
}

TEST(SchemaKinds, answerNothingForAddressesOutsideTheSchema)
{
    // Kinds run from 0 to 4, so -1 and 5 are the nearest numbers outside on either side. Both must
    // give zero rows or empty lists rather than read past the tables.
    EXPECT_EQ(KindRowCount(-1), 0);
    EXPECT_EQ(KindRowCount(5), 0);
    EXPECT_TRUE(KindCaptions(5).isEmpty());
    EXPECT_TRUE(KindEditFlags(-1).empty());
    // Plasmid has eight rows, 0 to 7, so row 8 is the first one past the end.
    EXPECT_FALSE(IsEditRow(Plasmid, 8));
    EXPECT_FALSE(IsEditRow(Plasmid, -1));
    EXPECT_FALSE(IsEditRow(7, 0));

    // A record for the wrong type of row carries its address and nothing else.
    const EditProp forChoice = SchemaEditProp(0, Plasmid, 7);
    // Plasmid's row 7 is the choice row Linear. Asked for as an edit row, it gives back its
    // address, with an empty text and no flag for applying.
    EXPECT_EQ(forChoice.Kind, Plasmid);
    EXPECT_EQ(forChoice.Row, 7);
    EXPECT_TRUE(forChoice.Text.isEmpty());
    EXPECT_EQ(forChoice.AutoApply, 0);
    // The reverse case: Gene's row 1 is the edit row Start, so a choice record for it has no
    // items.
    const ComboProp forEdit = SchemaComboProp(0, Gene, 1);
    EXPECT_EQ(forEdit.Row, 1);
    EXPECT_TRUE(forEdit.Items[0].isEmpty());
    EXPECT_EQ(forEdit.AutoApply, 0);
    // Kind 9 here and row 99 below are out of range altogether, and they too give an empty record.
    EXPECT_TRUE(SchemaComboProp(0, 9, 0).Items[0].isEmpty());
    EXPECT_TRUE(SchemaEditProp(0, Site, 99).Text.isEmpty());
}

// One row of the published tables. Settings are the names of those set to 1.
struct RowCase {
    // Becomes the last part of the test's name through the lambda in each instantiation, so it
    // must be unique within its kind and hold only characters that gtest accepts in a name.
    const char *name;
    int kind;
    int row;
    // Selects the accessor and the branch of the test. The schema must agree with it before
    // anything else is compared.
    bool edit;
    std::vector<const char *> texts; // an edit row's initial text, or a choice row's items
    // The message that the row posts: 1139 for a font, 1141 for a colour, and 0 where the row has
    // none of its own.
    int message;
    // A setting left out is expected to be 0, so a row also states what must be off. The test
    // looks up only the names that belong to the row's type: "ReadOnly" in a choice row would go
    // unnoticed.
    std::set<std::string> settings;
};

// gtest finds this overload through the argument's namespace and prints the row's name in its
// output instead of the raw bytes of the struct.
void PrintTo(const RowCase &row, std::ostream *out) { *out << row.name; }

// Turns a listed name into the 1 or 0 in which the records keep their flags.
std::uint8_t expected(const RowCase &row, const char *setting) { return row.settings.count(setting) ? 1 : 0; }

class SchemaRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(SchemaRowTest, startsWithThePublishedSettings)
{
    const RowCase &row = GetParam();
    // Stops here when the type differs, because the other accessor would return an empty record
    // and each comparison after it would fail too.
    ASSERT_EQ(IsEditRow(row.kind, row.row), row.edit);

    if (row.edit) {
        // Category 3 is an arbitrary number other than 0, so a record that failed to take it over
        // would show.
        const EditProp prop = SchemaEditProp(3, row.kind, row.row);
        EXPECT_EQ(prop.Category, 3);
        EXPECT_EQ(prop.Kind, row.kind);
        EXPECT_EQ(prop.Row, row.row);
        EXPECT_EQ(prop.Message, row.message);
        // An edit row has exactly one initial text. The assertion also guards texts[0] on the next
        // line.
        ASSERT_EQ(row.texts.size(), 1u);
        EXPECT_EQ(prop.Text, QString(row.texts[0]));
        EXPECT_EQ(prop.AutoApply, expected(row, "AutoApply"));
        EXPECT_EQ(prop.EnterPosts, expected(row, "EnterPosts"));
        EXPECT_EQ(prop.DblClickPosts, expected(row, "DblClickPosts"));
        EXPECT_EQ(prop.FreeText, expected(row, "FreeText"));
        EXPECT_EQ(prop.LiveApply, expected(row, "LiveApply"));
        EXPECT_EQ(prop.EllipsisButton, expected(row, "EllipsisButton"));
        EXPECT_EQ(prop.ReadOnly, expected(row, "ReadOnly"));
        EXPECT_EQ(prop.Disabled, expected(row, "Disabled"));
        // The swatch is derived from the message instead of being listed: the rows with 1141 have
        // it and the others do not.
        EXPECT_EQ(prop.Swatch, row.message == 1141 ? 1 : 0) << "the colour rows show their colour";
        EXPECT_EQ(prop.TakesNone, expected(row, "TakesNone")) << "only a fill may be none";
    } else {
        const ComboProp prop = SchemaComboProp(3, row.kind, row.row);
        EXPECT_EQ(prop.Category, 3);
        EXPECT_EQ(prop.Kind, row.kind);
        EXPECT_EQ(prop.Row, row.row);
        EXPECT_EQ(prop.Message, row.message);
        // The items, then the empty entry that ends the list, and nothing after it.
        for (std::size_t i = 0; i < prop.Items.size(); ++i) {
            // For Linear, with the items False and True, entries 0 and 1 are compared with those
            // texts, and entry 2 and later must be empty. The loop runs over the record's whole
            // array, so leftovers after the end would be found.
            const QString item = i < row.texts.size() ? QString(row.texts[i]) : QString();
            EXPECT_EQ(prop.Items[i], item) << "item " << i;
            EXPECT_TRUE(prop.BitmapFiles[i].isEmpty()) << "bitmap " << i;
            EXPECT_EQ(prop.ItemData[i], 0) << "data " << i;
        }
        EXPECT_EQ(prop.ShowBitmaps, expected(row, "ShowBitmaps"));
        EXPECT_EQ(prop.AutoApply, expected(row, "AutoApply"));
        EXPECT_EQ(prop.EnterPosts, expected(row, "EnterPosts"));
        EXPECT_EQ(prop.CycleOnDrop, expected(row, "CycleOnDrop"));
        EXPECT_EQ(prop.Disabled, expected(row, "Disabled"));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Plasmid, SchemaRowTest,
    testing::Values(
        RowCase{"Name",         Plasmid, 0, true,  {"Unnamed"},        0, {"EnterPosts", "FreeText"}},
        RowCase{"Lenght",       Plasmid, 1, true,  {"10000"},          0, {"EnterPosts"}},
        RowCase{"OldPos",       Plasmid, 2, true,  {"0"},              0, {"EnterPosts"}},
        RowCase{"CurPos",       Plasmid, 3, true,  {"0"},              0, {"EnterPosts"}},
        RowCase{"SelLen",       Plasmid, 4, true,  {"0"},              0, {"EnterPosts"}},
        RowCase{"Font",         Plasmid, 5, true,  {"Font"},           0, {"EnterPosts", "FreeText"}},
        RowCase{"Info",         Plasmid, 6, true,  {"Info"},           0, {"EnterPosts", "FreeText"}},
        RowCase{"Linear",       Plasmid, 7, false, {"False", "True"},  0, {"AutoApply"}}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Gene, SchemaRowTest,
    testing::Values(
        RowCase{"Name",         Gene, 0, true,  {"Unnamed"},           0,    {"FreeText", "LiveApply"}},
        RowCase{"Start",        Gene, 1, true,  {"0"},                 0,    {"AutoApply"}},
        RowCase{"End",          Gene, 2, true,  {"0"},                 0,    {"AutoApply"}},
        RowCase{"Font",         Gene, 3, true,  {"Font"},              1139, {"EnterPosts", "FreeText", "ReadOnly"}},
        RowCase{"Level",        Gene, 4, false, {"Level 0", "Level 1", "Level 2"},          0, {"AutoApply"}},
        RowCase{"Pattern",      Gene, 5, false, {"Pattern 0", "Pattern 1", "Pattern 2"},    0, {"AutoApply"}},
        RowCase{"Thick",        Gene, 6, false, {"Thick 0", "Thick 1", "Thick 2", "Thick 3"}, 0, {"AutoApply"}},
        RowCase{"Sharp",        Gene, 7, false, {"False", "True"},     0,    {"AutoApply"}},
        RowCase{"Clockwise",    Gene, 8, false, {"False", "True"},     0,    {"AutoApply"}},
        RowCase{"ShowPos",      Gene, 9, false, {"False", "True"},     0,    {"AutoApply"}},
        RowCase{"FillColor",    Gene, 10, true, {"#ffffff"},           1141, {"AutoApply", "FreeText", "EllipsisButton", "TakesNone"}},
        RowCase{"LineColor",    Gene, 11, true, {"#000000"},           1141, {"AutoApply", "FreeText", "EllipsisButton"}},
        RowCase{"ShowOnMap",    Gene, 12, false, {"False", "True"},    0,    {"AutoApply"}}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

// Pos has an empty set, so all the flags compared for it must be 0, unlike Start and End of a
// gene. The single colour does not accept none.
INSTANTIATE_TEST_SUITE_P(
    Site, SchemaRowTest,
    testing::Values(
        RowCase{"Name",         Site, 0, true,  {"Unnamed"},           0,    {"FreeText", "LiveApply"}},
        RowCase{"Pos",          Site, 1, true,  {"0"},                 0,    {}},
        RowCase{"Font",         Site, 2, true,  {"Font"},              1139, {"EnterPosts", "FreeText", "ReadOnly"}},
        RowCase{"ShowPos",      Site, 3, false, {"False", "True"},     0,    {"AutoApply"}},
        RowCase{"Color",        Site, 4, true,  {"#000000"},           1141, {"AutoApply", "FreeText", "EllipsisButton"}}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

// Rows is read-only like Font, but its message is 0, and its text is "Sites" although its caption
// says Rows. The double space in "Fancy  3D" is part of the item. Here too the fill alone, row 13,
// may be none.
INSTANTIATE_TEST_SUITE_P(
    MCS, SchemaRowTest,
    testing::Values(
        RowCase{"Name",         Mcs, 0,  true,  {"Unnamed"},            0,    {"FreeText", "LiveApply"}},
        RowCase{"Start",        Mcs, 1,  true,  {"0"},                  0,    {"AutoApply"}},
        RowCase{"End",          Mcs, 2,  true,  {"0"},                  0,    {"AutoApply"}},
        RowCase{"Width",        Mcs, 3,  true,  {"0"},                  0,    {"AutoApply"}},
        RowCase{"Height",       Mcs, 4,  true,  {"0"},                  0,    {"AutoApply"}},
        RowCase{"Rows",         Mcs, 5,  true,  {"Sites"},              0,    {"FreeText", "ReadOnly"}},
        RowCase{"Font",         Mcs, 6,  true,  {"Font"},               1139, {"EnterPosts", "FreeText", "ReadOnly"}},
        RowCase{"ShowPos",      Mcs, 7,  false, {"False", "True"},      0,    {"AutoApply"}},
        RowCase{"Border",       Mcs, 8,  false, {"False", "True"},      0,    {"AutoApply"}},
        RowCase{"WordWrap",     Mcs, 9,  false, {"False", "True"},      0,    {"AutoApply"}},
        RowCase{"Type",         Mcs, 10, false, {"MCS", "Memo"},        0,    {"AutoApply"}},
        RowCase{"Outlook",      Mcs, 11, false, {"Simple 2D", "Fancy  3D"}, 0, {"AutoApply"}},
        RowCase{"LineColor",    Mcs, 12, true,  {"#000000"},            1141, {"AutoApply", "FreeText", "EllipsisButton"}},
        RowCase{"FillColor",    Mcs, 13, true,  {"#ffffff"},            1141, {"AutoApply", "FreeText", "EllipsisButton", "TakesNone"}},
        RowCase{"TextColor",    Mcs, 14, true,  {"#000000"},            1141, {"AutoApply", "FreeText", "EllipsisButton"}}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });

// InsertStyle is the only row in the schema expected to be disabled. OldPos, CurPos and SelLen are
// read-only here, while the Plasmid rows with the same captions can be typed into.
INSTANTIATE_TEST_SUITE_P(
    Operation, SchemaRowTest,
    testing::Values(
        RowCase{"Operation",    Operation, 0, false, {"Delete", "Insert"},         0, {"AutoApply"}},
        RowCase{"DeleteStyle",  Operation, 1, false, {"ItemDelete", "FullDelete"}, 0, {}},
        RowCase{"InsertStyle",  Operation, 2, false, {"Append", "Split"},          0, {"Disabled"}},
        RowCase{"CursorUpdate", Operation, 3, false, {"False", "True"},            0, {"AutoApply"}},
        RowCase{"OldPos",       Operation, 4, true,  {"0"},                        0, {"EnterPosts", "FreeText", "ReadOnly"}},
        RowCase{"CurPos",       Operation, 5, true,  {"0"},                        0, {"EnterPosts", "FreeText", "ReadOnly"}},
        RowCase{"SelLen",       Operation, 6, true,  {"0"},                        0, {"EnterPosts", "FreeText", "ReadOnly"}}),
    [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });
// clang-format on

// Rules that hold across the whole schema, checked on every row the accessors give.
TEST(SchemaRows, followTheRulesCommonToAllRows)
{
    int rows = 0;
    for (int kind = 0; kind < SchemaKindCount(); ++kind) {
        for (int row = 0; row < KindRowCount(kind); ++row, ++rows) {
            SCOPED_TRACE(KindCaptions(kind)[row].toStdString());
            const QString caption = KindCaptions(kind)[row];
            ASSERT_FALSE(caption.isEmpty());
            EXPECT_TRUE(caption[0] == u' ' || caption[0] == u'+');
            if (IsEditRow(kind, row)) {
                const EditProp prop = SchemaEditProp(0, kind, row);
                EXPECT_EQ(prop.DblClickPosts, 0);
                // The font rows post UM_EDITFONT and cannot be typed into; the colour rows are
                // typed into or chosen with "...", which posts UM_EDITCOLOR.
                const bool colorRow = caption.endsWith(QLatin1String("Color"));
                EXPECT_EQ(prop.EllipsisButton, colorRow ? 1 : 0);
                if (colorRow) {
                    EXPECT_EQ(prop.Message, 1141);
                    EXPECT_EQ(prop.ReadOnly, 0);
                    EXPECT_EQ(prop.EnterPosts, 0) << "Enter applies what was typed";
                } else if (prop.Message != 0) {
                    EXPECT_EQ(prop.Message, 1139);
                    EXPECT_EQ(caption, QString("+Font"));
                    EXPECT_EQ(prop.ReadOnly, 1);
                }
            } else {
                const ComboProp prop = SchemaComboProp(0, kind, row);
                EXPECT_EQ(prop.Message, 0);
                EXPECT_EQ(prop.CycleOnDrop, 0);
                EXPECT_EQ(prop.ShowBitmaps, 0);
                EXPECT_FALSE(prop.Items[0].isEmpty());
                EXPECT_FALSE(prop.Items[1].isEmpty());
            }
        }
    }
    EXPECT_EQ(rows, 48);
}

} // namespace
