// The map window's sequence commands: the "Operation" page of the inspector run at the cursor, and the
// enzymes shown as sites.
#include "map/Unit2.h"

#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "lists/Unit3.h"
#include "scene/Geometry.h"
#include "model/Classes.h"
#include "model/FeatureKinds.h"
#include "model/GenBankImport.h"
#include "model/IntegerText.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "model/MapFile.h"
#include "model/MapHistory.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogs.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace {

// Items of the " Operation" and " InsertStyle" rows.
constexpr std::int32_t OperationDelete = 0;
constexpr std::int32_t OperationInsert = 1;
constexpr std::int32_t InsertAppend = 0;

} // namespace

void TForm2::Button1Click()
{
    History->NameStep(QStringLiteral("Apply Operation"));
    ListWindow->ShiftGenes(9000, 200);
    LayoutMap();
    RedrawMap();
}

void TForm2::OperationItemClick()
{
    // Only a selection still drawn on the map gives a length: the user sees what is inserted.
    const std::int32_t bases = Cursor.HasSelection() ? Cursor.SelectionLength(Map) : 0;
    const std::optional<BaseRun> selected = Cursor.SelectedRun(Map);
    // The selected stretch no longer lies where it was drawn once the genes move.
    EraseSelection();
    ApplyOperation(Cursor.CurPos, bases, selected);
}

void TForm2::ApplyOperation(std::int32_t P, std::int32_t L, std::optional<BaseRun> selected)
{
    History->NameStep(QStringLiteral("Apply Operation"));
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector)
        return;
    std::array<QString, MaxRows> values;
    const std::int32_t rows = inspector->ReadKindValues(CategoryIndex, KindOperation, false, true, values);
    if (rows <= OperationRow::InsertStyle)
        return;
    const std::optional<std::int32_t> operation = parseInteger(values[OperationRow::Operation]);
    const std::optional<std::int32_t> insertStyle = parseInteger(values[OperationRow::InsertStyle]);
    if (!operation || !insertStyle)
        return;

    if (!Document->Sequence().isEmpty()) {
        ApplyOperationToBases(*operation == OperationInsert, *insertStyle == InsertAppend ? InsertStyle::Append : InsertStyle::Split,
                              P, L, selected);
    } else if (*operation == OperationDelete) {
        // A cut moves nothing and takes no length: with no bases inserted the insert pass
        // leaves every gene as the cut pass left it.
        ListWindow->ShiftGenes(P, 0);
    } else if (*operation == OperationInsert) {
        if (*insertStyle == InsertAppend)
            ListWindow->StretchGenes(P, L);
        else
            ListWindow->ShiftGenes(P, L);
    }
    // One layout and one drawing for the whole operation, not one per gene.
    LayoutMap();
    RedrawMap();
}

void TForm2::FeaturesShownClick()
{
    const std::vector<GeneRecord> &genes = Document->Genes();
    const std::vector<FeatureKind> kinds = FeatureKindsOf(genes);
    std::vector<platform::CheckedItem> items;
    for (const FeatureKind &kind : kinds)
        items.push_back({QStringLiteral("%1 (%2)").arg(kind.Key.isEmpty() ? QStringLiteral("drawn by hand") : kind.Key, QString::number(kind.Count)),
                         kind.Shown});
    const std::optional<std::vector<bool>> shown =
        platform::askChecked(this, QStringLiteral("Features Shown"), QStringLiteral("Draw the features of these kinds on the map:"), items);
    if (!shown)
        return;
    const std::vector<int> switched = GenesToSwitch(genes, kinds, *shown);
    if (switched.empty())
        return;
    History->EndStep();
    History->NameStep(QStringLiteral("Features Shown"));
    for (const int index : switched) {
        GeneRecord gene = Document->Genes()[static_cast<std::size_t>(index)];
        gene.ShowOnMap = gene.ShowOnMap ? 0 : 1;
        Document->Set(index, gene);
    }
    History->EndStep();
    LayoutMap();
    RedrawMap();
}

void TForm2::ApplyOperationToBases(bool insert, InsertStyle style, std::int32_t P, std::int32_t L,
                                   std::optional<BaseRun> selected)
{
    // The cursor stands after the base of its number: what goes in at it goes in front of the next.
    const std::int32_t next = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{P} + 1, Map.Length + 1));
    if (!insert) {
        if (!selected) {
            // A cut with no bases selected takes none out: the genes are cut in two there.
            ListWindow->ShiftGenes(next, 0);
        } else if (!Document->DeleteSequence(*selected)) {
            platform::showErrorBox(QStringLiteral("The whole sequence cannot be cut: at least one base stays."));
        }
        return;
    }
    if (L < 1)
        return;
    // The page gives only a number of bases: they go in as N, bases not known yet.
    if (!Document->InsertSequence(next, QByteArray(L, 'N'), style))
        platform::showErrorBox(QStringLiteral("A sequence can hold at most %L1 bases.").arg(SequenceLimit));
}

void TForm2::ChooseEnzymesClick()
{
    if (Document->Sequence().isEmpty())
        return;
    const std::optional<QString> text = platform::askText(
        this, QStringLiteral("Choose Enzymes"),
        QStringLiteral("Show the enzymes that cut at most N times (1: the unique cutters), or the enzymes named:"),
        QStringLiteral("1"));
    if (!text)
        return;
    const EnzymeChoiceText parsed = ParseEnzymeChoice(*text);
    if (!parsed.Choice) {
        platform::showErrorBox(parsed.Unknown.isEmpty()
                                   ? QStringLiteral("\"%1\" names no enzyme and no number of cuts.").arg(*text)
                                   : QStringLiteral("These enzymes are not in the table: %1.").arg(parsed.Unknown.join(QStringLiteral(", "))));
        return;
    }
    const ChosenSites chosen = SitesFor(Document->Data(), *parsed.Choice);
    if (!chosen.Error.isEmpty()) {
        platform::showErrorBox(chosen.Error);
        return;
    }
    History->NameStep(QStringLiteral("Choose Enzymes"));
    while (Document->Count(ObjectKind::Site) > 0)
        Document->Remove(ObjectKind::Site, Document->Count(ObjectKind::Site) - 1);
    for (const SiteRecord &site : chosen.Sites)
        Document->Add(site);
    LayoutMap();
    RedrawMap();
}
