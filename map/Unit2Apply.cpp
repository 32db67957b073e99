// The map window's apply of the inspector's values to its plasmid and objects, and its font and
// colour dialogs.
#include "map/Unit2.h"

#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "inspector/PInspector.h"
#include "lists/Unit3.h"
#include "model/Classes.h"
#include "model/ColorText.h"
#include "model/IntegerText.h"
#include "model/KindFields.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "widgets/Listboxcb.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QScopedValueRollback>
#include <QStatusBar>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using RowTexts = std::array<QString, MaxRows>;

QString Row(const RowTexts &texts, std::int32_t row)
{
    return texts[static_cast<std::size_t>(row)];
}

std::int32_t Number(const RowTexts &texts, std::int32_t row)
{
    return toInteger(Row(texts, row));
}

std::optional<QFont> RunFontDialog(const QFont &initial, QWidget *parent)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, initial, parent);
    return confirmed ? std::optional<QFont>(chosen) : std::nullopt;
}

std::optional<QColor> RunColorDialog(const QColor &initial, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

// The dialog a test put in place of the real one; empty while there is none.
template <typename Runner>
Runner &DialogHook()
{
    static Runner hook;
    return hook;
}

// Whether the row of the kind is one of its colour rows (a message may name any row).
bool IsColorRow(std::int32_t kind, std::int32_t row)
{
    const auto among = [row](auto rows) {
        return std::any_of(rows.begin(), rows.end(), [row](const auto &bound) {
            return bound.Row == row && HoldsColor(bound.Shape);
        });
    };
    switch (kind) {
    case KindGene: return among(FieldRowsOf<GeneRecord>());
    case KindSite: return among(FieldRowsOf<SiteRecord>());
    case KindMcs: return among(FieldRowsOf<McsRecord>());
    default: return false;
    }
}

} // namespace

TForm2::FontDialogRunner TForm2::SetFontDialogRunner(FontDialogRunner runner)
{
    return std::exchange(DialogHook<FontDialogRunner>(), std::move(runner));
}

TForm2::ColorDialogRunner TForm2::SetColorDialogRunner(ColorDialogRunner runner)
{
    return std::exchange(DialogHook<ColorDialogRunner>(), std::move(runner));
}

void TForm2::ApplyFromInspector(std::int32_t row, std::int32_t kind)
{
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector || kind < KindPlasmid || kind > KindOperation)
        return;
    RowTexts texts;
    inspector->ReadKindValues(CategoryIndex, kind, true, true, texts);
    const QScopedValueRollback applying(m_applyingInspector, true);

    switch (kind) {
    case KindPlasmid: {
        // A page that showed another map's plasmid, or none yet, takes only the row committed:
        // its other rows show this map's values first, so that moving the cursor does not rename
        // the map or change its length.
        if (!ShownInInspector(KindPlasmid)) {
            ShowPlasmidRows(row);
            inspector->ReadKindValues(CategoryIndex, kind, true, true, texts);
        }
        // A map of no bases has no geometry: a length below 1 is refused like a text that is no number.
        const std::int32_t length = Number(texts, PlasmidRow::Length);
        if (length < 1) {
            ShowInvalidValue(inspector->RowCaption(CategoryIndex, KindPlasmid, PlasmidRow::Length),
                             Row(texts, PlasmidRow::Length));
            return;
        }
        const bool selects = row == PlasmidRow::OldPos;
        const bool moves = row == PlasmidRow::CurPos;
        const std::int32_t old = selects ? Number(texts, PlasmidRow::OldPos) : Cursor.OldPos;
        const std::int32_t cur = selects || moves ? Number(texts, PlasmidRow::CurPos) : Cursor.CurPos;
        PlasmidRecord plasmid = Document->Plasmid();
        plasmid.Name = Row(texts, PlasmidRow::Name);
        plasmid.Length = length;
        plasmid.Linear = Row(texts, PlasmidRow::Linear) != QLatin1String("0");
        Document->SetPlasmid(plasmid);
        // The map is drawn afresh first: a selection drawn before it would vanish at once under
        // the new picture.
        FrmRsz();
        if (selects)
            SetSelectionFromInspector(old, cur);
        else if (moves)
            SetCursorFromInspector(cur);
        return;
    }
    case KindGene:
        if (!ApplyFieldRows(*ListWindow->GenLstBox, Document->Genes(), texts, GeneFont, KindGene))
            return;
        break;
    case KindSite:
        if (!ApplyFieldRows(*ListWindow->SitLstBox, Document->Sites(), texts, SiteFont, KindSite))
            return;
        break;
    case KindMcs:
        if (!ApplyFieldRows(*ListWindow->McsLstBox, Document->Mcs(), texts, McsFont, KindMcs))
            return;
        break;
    case KindOperation: {
        const std::int32_t operation = Number(texts, OperationRow::Operation);
        const std::uint8_t cursorUpdate = Number(texts, OperationRow::CursorUpdate) != 0 ? 1 : 0;
        // Only the style that fits the chosen operation can be set.
        if (operation == 0 || operation == 1) {
            inspector->SetRowDisabled(CategoryIndex, KindOperation, OperationRow::DeleteStyle, operation == 1);
            inspector->SetRowDisabled(CategoryIndex, KindOperation, OperationRow::InsertStyle, operation == 0);
        }
        PlasmidRecord plasmid = Document->Plasmid();
        plasmid.CursorUpdate = cursorUpdate;
        Document->SetPlasmid(plasmid);
        break;
    }
    default:
        break;
    }
    FrmRsz();
}

template <typename Record>
bool TForm2::ApplyFieldRows(const TListBoxCB &list, const std::vector<Record> &records, std::span<const QString> texts,
                            const QFont &font, std::int32_t kind)
{
    const int index = list.SelectedObjectIndex();
    // The page shows another object than the one selected (the one shown was deleted, or an
    // operation or an undo selected another): its values are not written over the selected one,
    // which the page shows instead.
    if (index >= 0 && ShownInInspector(kind) != Document->IdAt(*KindOfPage(kind), index)) {
        ShowSelectedAgain(kind);
        statusBar()->showMessage(tr("Nothing was changed: the inspector showed another object. It now shows the selected one."), 5000);
        return false;
    }
    // A colour row that names no colour is refused like a text that is no number: nothing changes.
    if (const std::int32_t bad = UntakableRow<Record>(texts); bad >= 0) {
        auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
        ShowInvalidValue(inspector ? inspector->RowCaption(CategoryIndex, kind, bad) : QString(),
                         texts[static_cast<std::size_t>(bad)]);
        // The row shows its object's colour again, so that the refused text does not stop the
        // next apply of the page too.
        if (index >= 0)
            for (const FieldRow<Record> &row : FieldRowsOf<Record>())
                if (!TakesText(row.Shape, texts[static_cast<std::size_t>(row.Row)]))
                    SetRowText(kind, row.Row, row.Show(records[static_cast<std::size_t>(index)]));
        return false;
    }
    // The page is read whole before anything is chosen to change: a bad number raises ConvertError
    // even when the list has nothing selected.
    Record record = TakeRows(index >= 0 ? records[static_cast<std::size_t>(index)] : Record{}, texts);
    if (index < 0)
        return true;
    // A label on the map's font stays on it while the page shows that font: writing the font
    // into the record would make an apply that changes nothing an undo step, and keep the label
    // from following the map's font.
    const auto *label = qobject_cast<const MapLabel *>(list.GetObject(index));
    if (record.Font || !label || font != label->font())
        record.Font = font;
    Document->Set(index, record);
    // A colour typed by name shows as the document keeps it.
    for (const FieldRow<Record> &row : FieldRowsOf<Record>()) {
        const QString kept = row.Show(record);
        if (HoldsColor(row.Shape) && texts[static_cast<std::size_t>(row.Row)] != kept)
            SetRowText(kind, row.Row, kept);
    }
    return true;
}

void TForm2::EditFontFromInspector(std::int32_t row, std::int32_t kind)
{
    QFont *slot = kind == KindGene ? &GeneFont : kind == KindSite ? &SiteFont : kind == KindMcs ? &McsFont : nullptr;
    if (!slot)
        return;
    const FontDialogRunner &hook = DialogHook<FontDialogRunner>();
    const std::optional<QFont> chosen = hook ? hook(*slot, this) : RunFontDialog(*slot, this);
    if (!chosen)
        return;
    *slot = *chosen;
    ApplyFromInspector(row, kind);
    ShowSelectedAgain(kind);
}

void TForm2::EditColorFromInspector(std::int32_t row, std::int32_t kind)
{
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector || !IsColorRow(kind, row))
        return;
    RowTexts texts;
    inspector->ReadKindValues(CategoryIndex, kind, true, true, texts);
    // The dialog starts from the colour the row names; a fill of none starts from white.
    const QColor shown = ColorFromText(Row(texts, row), ColorUse::Fill).value_or(QColor(Qt::black));
    const QColor initial = shown.alpha() == 0 ? QColor(Qt::white) : shown;
    const ColorDialogRunner &hook = DialogHook<ColorDialogRunner>();
    const std::optional<QColor> chosen = hook ? hook(initial, this) : RunColorDialog(initial, this);
    if (!chosen)
        return;
    SetRowText(kind, row, TextOfColor(QColor::fromRgb(chosen->rgb())));
    ApplyFromInspector(row, kind);
    ShowSelectedAgain(kind);
}

void TForm2::ShowSelectedAgain(std::int32_t kind)
{
    // Selecting the entry again shows the object, with what it has now, in the inspector.
    const std::optional<ObjectKind> object = KindOfPage(kind);
    ListWindow->ShowSelected(object && object != ObjectKind::Plasmid ? *object : ObjectKind::Mcs);
}
