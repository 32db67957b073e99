// The map window's sequence operation: the "Operation" page of the inspector run at the cursor.
#include "map/Unit2.h"

#include "inspector/InspectorRecords.h"
#include "model/IntegerText.h"
#include "inspector/MInspector.h"
#include "lists/Unit3.h"
#include "map/Geometry.h"
#include "model/Classes.h"
#include "model/KindRows.h"

#include <QString>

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
    ListWindow->ShiftGenes(9000, 200);
    LayoutMap();
    RedrawMap();
}

void TForm2::OperationItemClick()
{
    // Only a selection still drawn on the map gives a length: the user sees what is inserted.
    const std::int32_t bases = Cursor.HasSelection() ? Cursor.SelectionLength(Map) : 0;
    // The selected stretch no longer lies where it was drawn once the genes move.
    EraseSelection();
    ApplyOperation(Cursor.CurPos, bases);
}

void TForm2::ApplyOperation(std::int32_t P, std::int32_t L)
{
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

    if (*operation == OperationDelete) {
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
