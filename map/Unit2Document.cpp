// The map window as a view of its document: new objects get their labels and list entries,
// changed ones show their new values, the plasmid's values reach the map.
#include "map/Unit2.h"

#include "lists/Unit3.h"
#include "map/MapAccessibility.h"
#include "map/MapImage.h"
#include "map/RecordViews.h"
#include "map/SequencePanel.h"
#include "model/Classes.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "platform/MemoEdit.h"
#include "widgets/Listboxcb.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QSplitter>

#include <algorithm>

namespace {

template <typename Label>
Label *LabelAt(const TListBoxCB &list, int index)
{
    return qobject_cast<Label *>(list.GetObject(index));
}

// The label of a changed record shows its values; a place a person gave it is kept, any other
// is the layout's. Answers the label, if the list has one there.
template <typename Label, typename Record>
Label *ShowChangedLabel(TListBoxCB &list, int index, const std::vector<Record> &records)
{
    auto *label = LabelAt<Label>(list, index);
    if (!label)
        return nullptr;
    const Record &record = records[static_cast<std::size_t>(index)];
    const bool wasByHand = label->MovedByHand;
    ShowRecord(*label, record);
    if (record.Label.MovedByHand)
        MoveToPlace(*label, record.Label.Pos);
    else if (wasByHand)
        label->PlacedFor.reset(); // no longer placed by hand (an undo): the layout places it again
    list.SetText(index, label->Name);
    return label;
}

} // namespace

void TForm2::ConnectDocument()
{
    connect(Document, &MapDocument::plasmidChanged, this, &TForm2::ShowPlasmidRecord);
    connect(Document, &MapDocument::objectAdded, this, &TForm2::ShowAddedObject);
    connect(Document, &MapDocument::objectChanged, this, &TForm2::ShowChangedObject);
    connect(Document, &MapDocument::objectRemoved, this, &TForm2::ForgetRemovedObject);
}

void TForm2::ShowPlasmidRecord()
{
    const PlasmidRecord &plasmid = Document->Plasmid();
    Plasmid->Name = plasmid.Name;
    // Hits of a find lie on bases that have moved once the length changes.
    if (Map.Length != plasmid.Length)
        ForgetHits();
    Plasmid->Length = plasmid.Length;
    Plasmid->CursorUpdate = plasmid.CursorUpdate;
    Map.Length = plasmid.Length;
    Map.Linear = plasmid.Linear;
    if (Map.ArrangedLabels != plasmid.ArrangeLabels) {
        // Labels arranged, or no longer: every label a person has not placed is placed afresh.
        const MapView view = View();
        for (PGene *gene : view.Objects.Genes)
            gene->PlacedFor.reset();
        for (PRst *site : view.Objects.Sites)
            site->PlacedFor.reset();
    }
    Map.ArrangedLabels = plasmid.ArrangeLabels;
    ArrangeItem->setChecked(plasmid.ArrangeLabels);
    if (Map.ShowScale != plasmid.ShowScale) {
        Map.ShowScale = plasmid.ShowScale;
        ScheduleRedraw();
    }
    ScaleItem->setChecked(plasmid.ShowScale);
    const bool hasBases = !Document->Sequence().isEmpty();
    SequenceItem->setEnabled(hasBases);
    SequenceItem->setChecked(hasBases && plasmid.ShowSequence);
    const bool panelShown = hasBases && plasmid.ShowSequence;
    if (panelShown && SequenceView->isHidden()) {
        SequenceView->show();
        // A panel shown again gets its room back from the map, whose picture follows.
        const int whole = MapSplitter->height() - MapSplitter->handleWidth();
        const int panel = std::min(SequencePanelHeight, whole / 2);
        if (whole > 0)
            MapSplitter->setSizes({whole - panel, panel});
    } else if (!panelShown) {
        SequenceView->hide();
    }
    // The inspector's plasmid page, where it shows this map, shows the plasmid as it is now.
    if (!m_applyingInspector && ShownInInspector(KindPlasmid))
        ShowPlasmidRows();
}

void TForm2::ShowAddedObject(ObjectKind kind, int index)
{
    const auto at = static_cast<std::size_t>(index);
    switch (kind) {
    case ObjectKind::Gene: {
        PGene *gene = &NewLabel(*Image1, Document->Genes()[at], MeasuredFont);
        gene->Id = Document->IdAt(kind, index);
        ListWindow->GenLstBox->InsertCBObject(index, gene->Name, gene);
        PlaceGene(*gene);
        HookLabel(*gene);
        break;
    }
    case ObjectKind::Site: {
        PRst *site = &NewLabel(*Image1, Document->Sites()[at], MeasuredFont);
        site->Id = Document->IdAt(kind, index);
        ListWindow->SitLstBox->InsertCBObject(index, site->Name, site);
        PlaceSite(*site);
        HookLabel(*site);
        break;
    }
    case ObjectKind::Mcs: {
        const McsRecord &record = Document->Mcs()[at];
        PMcs *mcs = &NewLabel(*Image1, record);
        mcs->Id = Document->IdAt(kind, index);
        HookLabel(*mcs);
        ListWindow->McsLstBox->InsertCBObject(index, mcs->Name, mcs);
        PlaceMcs(*mcs);
        // A new box takes the size its caption wants; the record learns it.
        if (!record.BoxSize.isValid()) {
            McsRecord sized = record;
            sized.BoxSize = mcs->size();
            const MapDocument::FollowUps followUp(*Document);
            Document->Set(index, sized);
        }
        break;
    }
    case ObjectKind::Plasmid:
        break;
    }
}

void TForm2::ShowChangedObject(ObjectKind kind, int index)
{
    // The label shows the record, and so does the inspector where it shows the label.
    const auto at = static_cast<std::size_t>(index);
    const MapDocument &document = *Document;
    // Where labels are kept apart, the others make room for one a person placed, round the ring
    // as it is, as they do when the map is opened again.
    const LabelPlace *place = document.LabelOf(kind, index);
    if (Map.ArrangedLabels && place && place->MovedByHand && !m_keepingHandPlaces)
        ScheduleLabelLayout();
    switch (kind) {
    case ObjectKind::Gene:
        ShowChangedRows(KindGene, ShowChangedLabel<PGene>(*ListWindow->GenLstBox, index, document.Genes()),
                        document.Genes()[at]);
        break;
    case ObjectKind::Site:
        ShowChangedRows(KindSite, ShowChangedLabel<PRst>(*ListWindow->SitLstBox, index, document.Sites()),
                        document.Sites()[at]);
        break;
    case ObjectKind::Mcs: {
        PMcs *box = ShowChangedLabel<PMcs>(*ListWindow->McsLstBox, index, document.Mcs());
        // An editor open over the box shows its text as the document has it now (after an undo).
        if (box && box == m_editedBox && m_memoEditor && m_memoEditor->toPlainText() != box->Memo()) {
            const QSignalBlocker quiet(m_memoEditor);
            m_memoEditor->setPlainText(box->Memo());
        }
        ShowChangedRows(KindMcs, box, document.Mcs()[at]);
        break;
    }
    case ObjectKind::Plasmid:
        break;
    }
}

void TForm2::ForgetRemovedObject(ObjectKind kind, int index)
{
    TListBoxCB *list = ListWindow->ListOf(kind);
    // The label goes with its entry; the stretch handle and the memo's editor let go of a box
    // that goes.
    QObject *label = list->GetObject(index);
    if (label && GrippedBox() == label)
        LetGoOfBox();
    if (label && m_editedBox == label)
        CloseMemoEditor();
    if (auto *drawn = qobject_cast<MapLabel *>(label))
        AnnounceLabelRemoved(*drawn);
    list->Delete(index);
    delete label;
}
