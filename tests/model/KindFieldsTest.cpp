// The kinds described once: named rows line up with the schema's captions, and every row bound to
// a record's field shows what it takes.
#include "model/KindFields.h"

#include "app/SchemaTables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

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
    {KindSite, SiteRow::Name, " Name"},             {KindSite, SiteRow::Pos, " Pos"},
    {KindSite, SiteRow::Font, "+Font"},             {KindSite, SiteRow::ShowPos, " ShowPos"},
    {KindMcs, McsRow::Name, " Name"},               {KindMcs, McsRow::Start, " Start"},
    {KindMcs, McsRow::End, " End"},                 {KindMcs, McsRow::Width, " Width"},
    {KindMcs, McsRow::Height, " Height"},           {KindMcs, McsRow::Rows, " Rows"},
    {KindMcs, McsRow::Font, "+Font"},               {KindMcs, McsRow::ShowPos, " ShowPos"},
    {KindMcs, McsRow::Border, " Border"},           {KindMcs, McsRow::WordWrap, " WordWrap"},
    {KindMcs, McsRow::Type, " Type"},               {KindMcs, McsRow::Outlook, " Outlook"},
    {KindOperation, OperationRow::Operation, " Operation"},       {KindOperation, OperationRow::DeleteStyle, " DeleteStyle"},
    {KindOperation, OperationRow::InsertStyle, " InsertStyle"},   {KindOperation, OperationRow::CursorUpdate, " CursorUpdate"},
    {KindOperation, OperationRow::OldPos, " OldPos"},             {KindOperation, OperationRow::CurPos, " CurPos"},
    {KindOperation, OperationRow::SelLen, " SelLen"},
};

TEST(NamedRows, everyRowOfEveryKindHasTheCaptionOfItsName)
{
    int count = 0;
    for (const NamedRow &named : Named) {
        const QStringList captions = KindCaptions(named.kind);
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
    QString shown;
};

Given GivenFor(RowShape shape, int step)
{
    switch (shape) {
    case RowShape::Text: return {QStringLiteral("lacZ-%1 ").arg(step), QStringLiteral("lacZ-%1 ").arg(step)};
    case RowShape::Number: return {QStringLiteral("%1").arg(1000 + step), QStringLiteral("%1").arg(1000 + step)};
    case RowShape::Choice: return {};
    }
    return {};
}

template <typename Record>
void WalkEveryRow(std::int32_t kind)
{
    std::set<std::int32_t> seen;
    const QStringList captions = KindCaptions(kind);
    int step = 0;
    for (const FieldRow<Record> &row : FieldRowsOf<Record>()) {
        SCOPED_TRACE(captions.at(row.Row).toStdString());
        EXPECT_TRUE(seen.insert(row.Row).second) << "bound once";
        EXPECT_EQ(row.Shape == RowShape::Choice, !IsEditRow(kind, row.Row)) << "a choice row is bound as a choice";

        Record record;
        Given given = GivenFor(row.Shape, ++step);
        if (row.Shape == RowShape::Choice) {
            // The item that is not the default.
            const QString other = row.Show(Record{}) == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
            given = {other, other};
        }
        row.Take(record, given.text, row.Shape == RowShape::Text ? 0 : toInteger(given.text));
        EXPECT_EQ(row.Show(record), given.shown);
        EXPECT_FALSE(record == Record{}) << "the row reaches a field";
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
    GeneRecord taken = TakeRows(gene, std::array<QString, 10>{"bla", "1626", "2486", "", "2", "1", "3", "2", "0", "5"});
    EXPECT_EQ(taken.Sharp, 1);
    EXPECT_EQ(taken.Clockwise, 0);
    EXPECT_EQ(taken.ShowPos, 1);
    EXPECT_EQ(taken.Level, 2) << "levels, patterns and thicknesses are item numbers";
    EXPECT_EQ(taken.Thick, 3);
}

TEST(KindFields, aPageWithANumberThatIsNoneGivesNoRecord)
{
    const std::array<QString, 4> page{"EcoRI", "39x6", "", "1"};
    EXPECT_THROW(TakeRows(SiteRecord{}, page), ConvertError);
}

} // namespace
