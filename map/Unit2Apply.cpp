// The map window's apply of the inspector's values to its plasmid and objects, and its font dialog.
#include "map/Unit2.h"

#include "app/SchemaTables.h"
#include "inspector/InspectorRecords.h"
#include "inspector/IntegerText.h"
#include "inspector/MInspector.h"
#include "lists/Unit3.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "platform/ErrorBox.h"
#include "widgets/Listboxcb.h"

#include <QFontDialog>

#include <array>
#include <utility>

namespace {

// The plasmid rows that act, and the rows of the "Operation" page whose state the apply sets.
constexpr std::int32_t PlasmidNameRow = 0;
constexpr std::int32_t PlasmidLengthRow = 1;
constexpr std::int32_t PlasmidOldPosRow = 2;
constexpr std::int32_t PlasmidCurPosRow = 3;
constexpr std::int32_t PlasmidLinearRow = 7;
constexpr std::int32_t DeleteStyleRow = 1;
constexpr std::int32_t InsertStyleRow = 2;

using RowTexts = std::array<QString, MaxRows>;

QString Row(const RowTexts &texts, std::int32_t row)
{
    return texts[static_cast<std::size_t>(row)];
}

std::int32_t Number(const RowTexts &texts, std::int32_t row)
{
    return toInteger(Row(texts, row));
}

// A choice row read as a flag: any item but the first.
std::uint8_t Flag(const RowTexts &texts, std::int32_t row)
{
    return Number(texts, row) != 0 ? 1 : 0;
}

// The values of a page, every number converted. They are read in full before the object is
// touched, so a row that is no number leaves the object as it was.
struct GeneValues {
    QString Name;
    std::int32_t Start, End, Level, Pattern;
    std::int16_t Thick;
    std::uint8_t Sharp, Clockwise, ShowPos;
};

GeneValues ReadGene(const RowTexts &t)
{
    return {Row(t, 0), Number(t, 1), Number(t, 2), Number(t, 4), Number(t, 5),
            static_cast<std::int16_t>(Number(t, 6)), Flag(t, 7), Flag(t, 8), Flag(t, 9)};
}

struct SiteValues {
    QString Name;
    std::int32_t Pos;
    std::uint8_t ShowPos;
};

SiteValues ReadSite(const RowTexts &t)
{
    return {Row(t, 0), Number(t, 1), Flag(t, 3)};
}

struct McsValues {
    QString Name;
    std::int32_t Start, End, Width, Height;
    std::uint8_t ShowPos, Border, WordWrap, Type, Outlook;
};

McsValues ReadMcs(const RowTexts &t)
{
    return {Row(t, 0), Number(t, 1), Number(t, 2), Number(t, 3), Number(t, 4),
            Flag(t, 7), Flag(t, 8), Flag(t, 9), Flag(t, 10), Flag(t, 11)};
}

// The index of the selected entry of a list whose object is still there, or -1.
int SelectedIndex(const TListBoxCB &list)
{
    const int index = list.ItemIndex();
    return list.GetObject(index) ? index : -1;
}

std::optional<QFont> RunFontDialog(const QFont &initial, QWidget *parent)
{
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, initial, parent);
    return confirmed ? std::optional<QFont>(chosen) : std::nullopt;
}

TForm2::FontDialogRunner &FontDialogHook()
{
    static TForm2::FontDialogRunner hook;
    return hook;
}

} // namespace

TForm2::FontDialogRunner TForm2::SetFontDialogRunner(FontDialogRunner runner)
{
    return std::exchange(FontDialogHook(), std::move(runner));
}

void TForm2::ApplyFromInspector(std::int32_t row, std::int32_t kind)
{
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector || kind < KindPlasmid || kind > KindOperation)
        return;
    RowTexts texts;
    inspector->ReadKindValues(CategoryIndex, kind, true, true, texts);

    switch (kind) {
    case KindPlasmid: {
        // A map of no bases has no geometry: a length below 1 is refused like a text that is no number.
        const std::int32_t length = Number(texts, PlasmidLengthRow);
        if (length < 1) {
            platform::showErrorBox(QStringLiteral("Invalid value:\r") + KindCaptions(KindPlasmid).at(PlasmidLengthRow)
                                   + QStringLiteral(": ") + Row(texts, PlasmidLengthRow));
            return;
        }
        const bool selects = row == PlasmidOldPosRow;
        const bool moves = row == PlasmidCurPosRow;
        const std::int32_t old = selects ? Number(texts, PlasmidOldPosRow) : OldPos;
        const std::int32_t cur = selects || moves ? Number(texts, PlasmidCurPosRow) : CurPos;
        PlasmidRecord plasmid = Document->Plasmid();
        plasmid.Name = Row(texts, PlasmidNameRow);
        plasmid.Length = length;
        plasmid.Linear = Row(texts, PlasmidLinearRow) != QLatin1String("0");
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
    case KindGene: {
        const GeneValues values = ReadGene(texts);
        const int index = SelectedIndex(*ListWindow->GenLstBox);
        if (index < 0)
            break;
        GeneRecord gene = Document->Genes()[static_cast<std::size_t>(index)];
        gene.Name = values.Name;
        gene.Start = values.Start;
        gene.End = values.End;
        gene.Font = GeneFont;
        gene.Level = values.Level;
        gene.Pattern = values.Pattern;
        gene.Thick = values.Thick;
        gene.Sharp = values.Sharp;
        gene.Clockwise = values.Clockwise;
        gene.ShowPos = values.ShowPos;
        Document->Set(index, gene);
        break;
    }
    case KindSite: {
        const SiteValues values = ReadSite(texts);
        const int index = SelectedIndex(*ListWindow->SitLstBox);
        if (index < 0)
            break;
        SiteRecord site = Document->Sites()[static_cast<std::size_t>(index)];
        site.Name = values.Name;
        site.Pos = values.Pos;
        site.Font = SiteFont;
        site.ShowPos = values.ShowPos;
        Document->Set(index, site);
        break;
    }
    case KindMcs: {
        const McsValues values = ReadMcs(texts);
        const int index = SelectedIndex(*ListWindow->McsLstBox);
        if (index < 0)
            break;
        McsRecord mcs = Document->Mcs()[static_cast<std::size_t>(index)];
        mcs.Name = values.Name;
        mcs.Start = values.Start;
        mcs.End = values.End;
        mcs.BoxSize = QSize(values.Width, values.Height);
        mcs.Font = McsFont;
        mcs.ShowPos = values.ShowPos;
        mcs.Border = values.Border;
        mcs.WordWrap = values.WordWrap;
        mcs.Type = values.Type;
        mcs.Outlook = values.Outlook;
        Document->Set(index, mcs);
        break;
    }
    case KindOperation: {
        const std::int32_t operation = Number(texts, 0);
        const std::uint8_t cursorUpdate = Flag(texts, 3);
        // Only the style that fits the chosen operation can be set.
        if (operation == 0 || operation == 1) {
            inspector->SetRowDisabled(CategoryIndex, KindOperation, DeleteStyleRow, operation == 1);
            inspector->SetRowDisabled(CategoryIndex, KindOperation, InsertStyleRow, operation == 0);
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

void TForm2::EditFontFromInspector(std::int32_t row, std::int32_t kind)
{
    QFont *slot = kind == KindGene ? &GeneFont : kind == KindSite ? &SiteFont : kind == KindMcs ? &McsFont : nullptr;
    if (!slot)
        return;
    const FontDialogRunner &hook = FontDialogHook();
    const std::optional<QFont> chosen = hook ? hook(*slot, this) : RunFontDialog(*slot, this);
    if (!chosen)
        return;
    *slot = *chosen;
    ApplyFromInspector(row, kind);
    // Selecting the entry again shows the object, with its new font, in the inspector.
    switch (kind) {
    case KindGene:
        ListWindow->GenLstBoxClk(nullptr);
        break;
    case KindSite:
        ListWindow->SitLstBoxClk(nullptr);
        break;
    default:
        ListWindow->McsLstBoxClk(nullptr);
        break;
    }
}
