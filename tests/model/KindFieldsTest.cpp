// The kinds described once: named rows line up with the schema's captions, and every row bound to
// a record's field shows what it takes.
#include "model/FeatureKinds.h"
#include "model/KindFields.h"

#include "app/SchemaTables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The row is an index into the kind's caption list, and the caption is compared whole, including
// the blank or plus sign it begins with.
struct NamedRow {
    std::int32_t kind;
    std::int32_t row;
    const char *caption;
};

// Every row of every kind, by its name.
const NamedRow Named[] = {
    {KindPlasmid, PlasmidRow::Name, " Name"},       {KindPlasmid, PlasmidRow::Length, " Lenght"},
    {KindPlasmid, PlasmidRow::OldPos, " OldPos"},   {KindPlasmid, PlasmidRow::CurPos, " CurPos"},
    {KindPlasmid, PlasmidRow::SelLen, " SelLen"},   {KindPlasmid, PlasmidRow::Font, "+Font"},
    {KindPlasmid, PlasmidRow::Info, "+Info"},       {KindPlasmid, PlasmidRow::Linear, " Linear"},
    {KindGene, GeneRow::Name, " Name"},             {KindGene, GeneRow::Start, " Start"},
    {KindGene, GeneRow::End, " End"},               {KindGene, GeneRow::Font, "+Font"},
    {KindGene, GeneRow::Level, " Level"},           {KindGene, GeneRow::Pattern, " Pattern"},
    {KindGene, GeneRow::Thick, " Thick"},           {KindGene, GeneRow::Sharp, " Sharp"},
    {KindGene, GeneRow::Clockwise, " Clockwise"},   {KindGene, GeneRow::ShowPos, " ShowPos"},
    {KindGene, GeneRow::FillColor, " FillColor"},   {KindGene, GeneRow::LineColor, " LineColor"},
    {KindGene, GeneRow::ShowOnMap, " ShowOnMap"},
    {KindSite, SiteRow::Name, " Name"},             {KindSite, SiteRow::Pos, " Pos"},
    {KindSite, SiteRow::Font, "+Font"},             {KindSite, SiteRow::ShowPos, " ShowPos"},
    {KindSite, SiteRow::Color, " Color"},
    {KindMcs, McsRow::Name, " Name"},               {KindMcs, McsRow::Start, " Start"},
    {KindMcs, McsRow::End, " End"},                 {KindMcs, McsRow::Width, " Width"},
    {KindMcs, McsRow::Height, " Height"},           {KindMcs, McsRow::Rows, " Rows"},
    {KindMcs, McsRow::Font, "+Font"},               {KindMcs, McsRow::ShowPos, " ShowPos"},
    {KindMcs, McsRow::Border, " Border"},           {KindMcs, McsRow::WordWrap, " WordWrap"},
    {KindMcs, McsRow::Type, " Type"},               {KindMcs, McsRow::Outlook, " Outlook"},
    {KindMcs, McsRow::LineColor, " LineColor"},     {KindMcs, McsRow::FillColor, " FillColor"},
    {KindMcs, McsRow::TextColor, " TextColor"},
    {KindOperation, OperationRow::Operation, " Operation"},       {KindOperation, OperationRow::DeleteStyle, " DeleteStyle"},
    {KindOperation, OperationRow::InsertStyle, " InsertStyle"},   {KindOperation, OperationRow::CursorUpdate, " CursorUpdate"},
    {KindOperation, OperationRow::OldPos, " OldPos"},             {KindOperation, OperationRow::CurPos, " CurPos"},
    {KindOperation, OperationRow::SelLen, " SelLen"},
};

// The check runs both ways: each named row must carry its caption, and the number of named rows
// must equal the sum of the row counts of all kinds in the schema. A row added to the schema
// without an entry in the table therefore fails the total.
TEST(NamedRows, everyRowOfEveryKindHasTheCaptionOfItsName)
{
    int count = 0;
    for (const NamedRow &named : Named) {
        const QStringList captions = KindCaptions(named.kind);
        // This must stop the test rather than just note a failure, because the next line indexes
        // the list with the same number.
        ASSERT_LT(named.row, captions.size()) << named.caption;
        EXPECT_EQ(captions.at(named.row).toStdString(), named.caption) << "kind " << named.kind;
        ++count;
    }
    int rows = 0;
    for (int kind = 0; kind < SchemaKindCount(); ++kind)
        rows += KindRowCount(kind);
    EXPECT_EQ(count, rows) << "every row is named";
}

// What a row of each shape is given in the walk, and what it then shows.
struct Given {
    QString text;
    // This differs from the given text where a field normalises its input: a colour typed as "
    // SteelBlue " is shown as "#4682b4".
    QString shown;
};

// The step makes text and number rows differ from one another: a number row at step 3 is given
// "1003". Whatever is returned must also differ from the field's default, since the walk demands
// that the record has changed.
Given GivenFor(RowShape shape, int step)
{
    switch (shape) {
    // The trailing blank is expected back, so a text field has to keep what was typed without
    // trimming it.
    case RowShape::Text: return {QStringLiteral("lacZ-%1 ").arg(step), QStringLiteral("lacZ-%1 ").arg(step)};
    case RowShape::Number: return {QStringLiteral("%1").arg(1000 + step), QStringLiteral("%1").arg(1000 + step)};
    // Left empty because the right item depends on the row's default, which only the walk can ask
    // for.
    case RowShape::Choice: return {};
    // The blanks on both sides are there to be dropped, unlike those of a text row.
    case RowShape::Color: return {QStringLiteral(" SteelBlue "), QStringLiteral("#4682b4")};
    case RowShape::Fill: return {QStringLiteral("none"), QStringLiteral("none")};
    }
    return {};
}

// Works for any record type that can be default-constructed and compared and that has a field row
// table. Each bound row is given a value on a fresh record, then read back, and the other rows are
// read to see that they still show their defaults.
template <typename Record>
void WalkEveryRow(std::int32_t kind)
{
    std::set<std::int32_t> seen;
    const QStringList captions = KindCaptions(kind);
    int step = 0;
    for (const FieldRow<Record> &row : FieldRowsOf<Record>()) {
        SCOPED_TRACE(captions.at(row.Row).toStdString());
        // The insertion reports false when the row number is already in the set, so two bindings
        // for one row are caught here.
        EXPECT_TRUE(seen.insert(row.Row).second) << "bound once";
        // Comparing two booleans checks both directions: a choice binding on an editable row
        // fails, and so does any other binding on a row that is not editable.
        EXPECT_EQ(row.Shape == RowShape::Choice, !IsEditRow(kind, row.Row)) << "a choice row is bound as a choice";

        Record record;
        Given given = GivenFor(row.Shape, ++step);
        // A row that shows "0" by default is given "1", and any other default is given "0", so the
        // value always changes.
        if (row.Shape == RowShape::Choice) {
            // The item that is not the default.
            const QString other = row.Show(Record{}) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
            given = {other, other};
        }
        const bool numeric = row.Shape == RowShape::Number || row.Shape == RowShape::Choice;
        // The setter receives both the text and its number. The conversion throws on text such as
        // "lacZ-1 ", so it runs only for number and choice rows, and the others get 0.
        row.Take(record, given.text, numeric ? toInteger(given.text) : 0);
        EXPECT_EQ(row.Show(record), given.shown);
        // Reading the value back is not proof enough on its own; the record must also compare
        // unequal to a default one, which needs a changed field that takes part in the comparison.
        EXPECT_FALSE(record == Record{}) << "the row reaches a field";
        // Two rows bound to the same field by mistake would each pass the checks above. Here the
        // second one would no longer show its default.
        for (const FieldRow<Record> &other : FieldRowsOf<Record>()) {
            if (other.Row != row.Row) {
                EXPECT_EQ(other.Show(record), other.Show(Record{})) << "and no other row's field";
            }
        }
    }
}

TEST(KindFields, everyBoundRowShowsWhatItTakesAndTouchesOnlyItsField)
{
    WalkEveryRow<GeneRecord>(KindGene);
    WalkEveryRow<SiteRecord>(KindSite);
    WalkEveryRow<McsRecord>(KindMcs);
}

TEST(KindFields, aChoiceRowReadAsAFlagTakesAnyItemButTheFirstAsOn)
{
    GeneRecord gene;
    gene.Sharp = 0;
    GeneRecord taken = TakeRows(gene, std::array<QString, 13>{"bla", "1626", "2486", "", "2", "1", "3", "2", "0", "5",
                                                              "#ffffff", "#000000", "0"});
    EXPECT_EQ(taken.Sharp, 1);
    EXPECT_EQ(taken.ShowOnMap, 0) << "kept off the map";
    EXPECT_EQ(taken.Clockwise, 0);
    EXPECT_EQ(taken.ShowPos, 1);
    EXPECT_EQ(taken.Level, 2) << "levels, patterns and thicknesses are item numbers";
    EXPECT_EQ(taken.Thick, 3);
}

TEST(KindFields, aPageWithANumberThatIsNoneGivesNoRecord)
{
    // "39x6" stands in the Pos row. The conversion error has to come out of the call, so the
    // caller never receives a half-filled record.
    const std::array<QString, 5> page{"EcoRI", "39x6", "", "1", "#000000"};
    EXPECT_THROW(TakeRows(SiteRecord{}, page), ConvertError);
}

// A null pointer in either column means that use must refuse the text.
struct ColorCase {
    const char *text;
    const char *asLine; // what a line colour row takes, or nullptr when it refuses the text
    const char *asFill;
};

TEST(ColorText, aColourRowTakesHexAndNamesAndAFillAlsoNone)
{
    // Three digits are doubled one by one, so "#abc" becomes "#aabbcc"; otherwise exactly six are
    // taken. QColor by itself also reads eight digits as alpha plus colour, nine as three per
    // channel, and the name "transparent", so its own parsing would accept rows that must be
    // refused here.
    const ColorCase cases[] = {
        {"#E69F00", "#e69f00", "#e69f00"},     {" #0072b2 ", "#0072b2", "#0072b2"},
        {"#abc", "#aabbcc", "#aabbcc"},        {"SteelBlue", "#4682b4", "#4682b4"},
        {"black", "#000000", "#000000"},       {"none", nullptr, "none"},
        {"NONE", nullptr, "none"},             {"transparent", nullptr, nullptr},
        {"", nullptr, nullptr},                {"#12345", nullptr, nullptr},
        {"#1234567", nullptr, nullptr},        {"#ff00ff00", nullptr, nullptr},
        {"#fffffffff", nullptr, nullptr},      {"#gg0000", nullptr, nullptr},
        {"red;", nullptr, nullptr},            {"rgb(1,2,3)", nullptr, nullptr},
        {"bluish", nullptr, nullptr},          {"#", nullptr, nullptr},
    };
    for (const ColorCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QColor> line = ColorFromText(QString::fromUtf8(c.text), ColorUse::Line);
        const std::optional<QColor> fill = ColorFromText(QString::fromUtf8(c.text), ColorUse::Fill);
        // These two stop the test on a mismatch, so that below a colour that was read always has a
        // non-null text to be compared with.
        ASSERT_EQ(line.has_value(), c.asLine != nullptr);
        ASSERT_EQ(fill.has_value(), c.asFill != nullptr);
        if (line) {
            EXPECT_EQ(TextOfColor(*line).toStdString(), c.asLine);
        }
        if (fill) {
            EXPECT_EQ(TextOfColor(*fill).toStdString(), c.asFill);
        }
    }
    // This compares QColor values and not their texts, because record equality depends on the
    // values: typing the default's name must not make a record look changed.
    EXPECT_EQ(ColorFromText(QStringLiteral("white"), ColorUse::Fill), GeneRecord{}.FillColor)
        << "a colour typed by name is the same value as the default";
}

TEST(KindFields, aPageWithAColourThatIsNoneNamesItsRowAndTakesNothingFromIt)
{
    std::array<QString, 15> page{"MCS", "10", "20", "0", "0", "", "", "0", "1", "0", "0", "1", "navy", "none", "#12"};
    EXPECT_EQ(UntakableRow<McsRecord>(page), McsRow::TextColor);
    page[McsRow::TextColor] = QStringLiteral("#123");
    EXPECT_EQ(UntakableRow<McsRecord>(page), -1);
    page[McsRow::LineColor] = QStringLiteral("none");
    EXPECT_EQ(UntakableRow<McsRecord>(page), McsRow::LineColor) << "a line has a colour";

    std::array<QString, 13> genePage{"bla", "1", "2", "", "1", "2", "3", "1", "1", "1", "wheat", "maroon", "1"};
    EXPECT_EQ(UntakableRow<GeneRecord>(genePage), -1);
    const GeneRecord gene = TakeRows(GeneRecord{}, genePage);
    EXPECT_EQ(gene.FillColor, QColor(0xf5, 0xde, 0xb3));
    EXPECT_EQ(gene.LineColor, QColor(0x80, 0, 0));
}

} // namespace

// The kinds of feature a map holds, shown when any of their genes is; a choice switches only the
// genes of the kinds whose box changed, so a gene a person hid stays hidden while its kind's box
// stays as it was.
TEST(FeatureKinds, aChoiceSwitchesOnlyTheKindsWhoseBoxChanged)
{
    const auto gene = [](const char *key, std::uint8_t shown) {
        GeneRecord record;
        record.FeatureKey = QString::fromLatin1(key);
        record.ShowOnMap = shown;
        return record;
    };
    const std::vector<GeneRecord> genes{gene("CDS", 1), gene("misc_feature", 1), gene("misc_feature", 0), gene("conflict", 0),
                                        gene("", 1)};
    const std::vector<FeatureKind> kinds = FeatureKindsOf(genes);
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[1].Key, QStringLiteral("misc_feature"));
    EXPECT_EQ(kinds[1].Count, 2);
    EXPECT_TRUE(kinds[1].Shown) << "one of its genes is drawn";
    EXPECT_FALSE(kinds[2].Shown);
    EXPECT_TRUE(kinds[3].Key.isEmpty()) << "genes drawn by hand";

    EXPECT_TRUE(GenesToSwitch(genes, kinds, {true, true, false, true}).empty()) << "nothing changed, nothing switched";
    EXPECT_EQ(GenesToSwitch(genes, kinds, {true, true, true, true}), std::vector<int>{3}) << "the conflicts drawn";
    EXPECT_EQ(GenesToSwitch(genes, kinds, {false, false, false, true}), (std::vector<int>{0, 1})) << "the drawn ones hidden";
}
