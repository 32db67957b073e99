// The map window's mouse: cursor and selection, the popup's commands, presses on labels, drops on the map.
#include "map/Unit2.h"

#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "model/DragCodes.h"
#include "model/DraggedObjects.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/RecordViews.h"
#include "map/Render.h"
#include "map/Selection.h"
#include "model/Classes.h"
#include "model/KindRows.h"
#include "model/LineMeasure.h"
#include "model/MapDocument.h"
#include "platform/DragDrop.h"
#include "platform/MemoEdit.h"
#include "platform/RasterCanvas.h"
#include "scene/GeneShape.h"
#include "widgets/Listboxcb.h"
#include "widgets/StretchHandle.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>
#include <functional>

namespace {


// Far enough off any picture, and small enough that a widget adds its size without overflow.
constexpr std::int64_t PanelLimit = 1 << 24;

bool IsClass(const QObject *object, const char *name)
{
    return qstrcmp(object->metaObject()->className(), name) == 0;
}

bool IsMapLabel(const QObject *object)
{
    return qobject_cast<const MapLabel *>(object) != nullptr;
}

// The first label in the list, from its end, whose rectangle holds the point: the one drawn last.
template <typename Label>
Label *TopmostAt(const std::vector<Label *> &labels, QPoint point)
{
    for (auto label = labels.rbegin(); label != labels.rend(); ++label)
        if (!(*label)->isHidden() && (*label)->geometry().contains(point))
            return *label;
    return nullptr;
}


// The 7 x 7 panel centred on the point; a position far off the line keeps it far off, not wrapped.
void MoveCursorPanel(QWidget &panel, QPoint point)
{
    panel.move(static_cast<int>(std::clamp(std::int64_t{point.x()} - 3, -PanelLimit, PanelLimit)),
               static_cast<int>(std::clamp(std::int64_t{point.y()} - 3, -PanelLimit, PanelLimit)));
}

} // namespace

void TForm2::HookMouse()
{
    // The right button works through the press handler: popup, or selection while tracking.
    Image1->setContextMenuPolicy(Qt::PreventContextMenu);
    // A press on a label is the label's; anywhere else it sets the cursor, and on a gene's band
    // it picks that gene too.
    connect(Image1, &TMapImage::mousePressed, this, [this](QMouseEvent *event) {
        const QPoint at = event->position().toPoint();
        if (MapLabel *label = LabelAt(at)) {
            LabelPressed(*label, at, event->modifiers(), event->globalPosition().toPoint());
            return;
        }
        FrmMusDwn(event->button(), event->modifiers(), at.x(), at.y());
        if (event->button() == Qt::LeftButton)
            if (PGene *gene = GeneBandAt(at))
                SelectLabel(*gene);
    });
    // A double-click on a gene's or site's label opens its name for typing; on a box, its memo.
    connect(Image1, &TMapImage::mouseDoubleClicked, this, [this](QMouseEvent *event) {
        MapLabel *label = LabelAt(event->position().toPoint());
        if (!label || event->button() != Qt::LeftButton)
            return;
        m_labelMove = {};
        if (auto *box = qobject_cast<PMcs *>(label))
            McsMemoEntered(*box);
        else
            OpenNameEditor(*label);
    });
    connect(Image1, &TMapImage::mouseMoved, this, [this](QMouseEvent *event) {
        if (m_labelMove.Label) {
            FollowMouse(event->globalPosition().toPoint());
            return;
        }
        const QPoint at = event->position().toPoint();
        FrmMusMov(event->modifiers(), at.x(), at.y());
    });
    connect(Image1, &TMapImage::mouseReleased, this, [this](QMouseEvent *event) {
        if (m_labelMove.Label || m_labelMove.Finished) {
            FinishLabelMove(event->globalPosition().toPoint());
            return;
        }
        const QPoint at = event->position().toPoint();
        FrmMusUp(event->button(), event->modifiers(), at.x(), at.y());
    });

    connect(InvalidateItem, &QAction::triggered, this, &TForm2::InvalidateClick);
    connect(CreateGeneItem, &QAction::triggered, this, &TForm2::CreateGeneClick);
    connect(CreateRstItem, &QAction::triggered, this, &TForm2::CreateRstClick);

    StretchHandle1 = new TStretchHandle(Image1);
    StretchHandle1->GridX = 1;
    StretchHandle1->GridY = 1;
    StretchHandle1->SetOnMouseUp([this](TStretchHandle *, Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &) {
        StrMcsHndUp();
    });
    // The handle moves and sizes this frame, which stands where the gripped box is drawn; the box
    // follows it as it goes.
    m_boxGrip = new QWidget(Image1);
    m_boxGrip->setObjectName(QStringLiteral("boxGrip"));
    m_boxGrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_boxGrip->hide();
    m_boxGrip->installEventFilter(this);

    platform::setDragOverHandler(Image1, [this](QObject *source, const QPoint &pos) {
        return Image1DragOver(Image1, source, pos.x(), pos.y());
    });
    platform::setDropHandler(Image1, [this](QObject *source, const QPoint &pos) {
        Image1DragDrop(Image1, source, pos.x(), pos.y());
    });
}

MapLabel *TForm2::LabelAt(QPoint point)
{
    // Boxes are drawn over sites, and sites over genes.
    const MapView view = View();
    if (PMcs *box = TopmostAt(view.Objects.Mcs, point))
        return box;
    if (PRst *site = TopmostAt(view.Objects.Sites, point))
        return site;
    return TopmostAt(view.Objects.Genes, point);
}

PGene *TForm2::GeneBandAt(QPoint point)
{
    // A gene kept off the map has no band to press.
    std::vector<PGene *> drawn;
    std::vector<GeneFields> fields;
    for (PGene *gene : View().Objects.Genes)
        if (gene->ShowOnMap) {
            drawn.push_back(gene);
            fields.push_back({gene->Start, gene->End, gene->Level, gene->Thick, gene->Sharp != 0, gene->Clockwise});
        }
    const std::optional<std::size_t> found = TopmostGeneAt(Map, fields, point);
    return found ? drawn[*found] : nullptr;
}

void TForm2::LabelPressed(MapLabel &label, QPoint at, Qt::KeyboardModifiers shift, const QPoint &globalPos)
{
    if (auto *gene = qobject_cast<PGene *>(&label)) {
        GenePressed(*gene, shift, globalPos);
    } else if (auto *site = qobject_cast<PRst *>(&label)) {
        SitePressed(*site, globalPos);
    } else if (auto *box = qobject_cast<PMcs *>(&label)) {
        // The caption takes the handle; the memo under it is typed into.
        if (at.y() < box->y() + CaptionSize(box->font(), box->text()).height())
            McsCaptionPressed(*box);
        else
            McsMemoEntered(*box);
    }
}

void TForm2::MoveLabelByMouse(MapLabel &label, const QPoint &globalStart, std::function<void()> finished)
{
    m_labelMove = LabelMove{&label, globalStart, label.pos(), std::move(finished)};
}

void TForm2::FollowMouse(const QPoint &globalPos)
{
    MapLabel *label = m_labelMove.Label;
    if (!label)
        return;
    // The mouse point is held inside the map, so a label cannot be lost off it.
    const QPoint local = Image1->mapFromGlobal(globalPos);
    const QPoint held(std::clamp(local.x(), 0, std::max(0, Image1->width() - 1)),
                      std::clamp(local.y(), 0, std::max(0, Image1->height() - 1)));
    const QPoint moved = m_labelMove.From + (Image1->mapToGlobal(held) - m_labelMove.GlobalStart);
    if (moved == label->pos())
        return;
    label->move(moved);
    // The leader follows the label as it goes.
    if (auto *site = qobject_cast<PRst *>(label))
        site->CenterLeaderOnLabel();
    else if (auto *gene = qobject_cast<PGene *>(label); gene && gene->Leader.front() != gene->Leader.back())
        gene->Leader.back() = gene->geometry().center();
    RedrawKeepingSelection();
}

void TForm2::RedrawKeepingSelection()
{
    const bool shown = Cursor.SelectionShown;
    RedrawMap();
    if (shown)
        DrawSelection();
}

void TForm2::FinishLabelMove(const QPoint &globalPos)
{
    FollowMouse(globalPos);
    const std::function<void()> finished = std::move(m_labelMove.Finished);
    m_labelMove = {};
    if (finished)
        finished();
}

PMcs *TForm2::GrippedBox() const
{
    return StretchHandle1->Children(0) == m_boxGrip ? m_grippedBox.data() : nullptr;
}

void TForm2::LetGoOfBox()
{
    StretchHandle1->Detach();
    m_boxGrip->hide();
    m_grippedBox = nullptr;
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (MapScroll && watched == MapScroll->viewport() && event->type() == QEvent::Resize) {
        FitMapToView();
        return false;
    }
    if (watched == m_nameEditor || watched == m_memoEditor)
        return EditorEvent(watched, event) || QMainWindow::eventFilter(watched, event);
    // The gripped box follows the handle's frame while a person drags it.
    if (watched == m_boxGrip && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_grippedBox &&
        m_grippedBox->geometry() != m_boxGrip->geometry()) {
        m_grippedBox->setGeometry(m_boxGrip->geometry());
        PlaceMcs(*m_grippedBox);
        RedrawMap();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm2::FrmMusDwn(Qt::MouseButton button, Qt::KeyboardModifiers, std::int32_t x, std::int32_t y)
{
    MapCursor::Answer answer;
    {
        RasterCanvas canvas(Image1->Picture());
        answer = Cursor.Press(Map, canvas, button, x, y);
    }
    Image1->update();
    // Not modal: the press handler finishes first, and the command runs when chosen.
    if (answer.Popup)
        PopupMenu1->popup(Image1->mapToGlobal(QPoint(x, y)));
    if (answer.HideMark)
        CurPanel->hide();
    if (answer.MarkAt)
        MoveCursorPanel(*CurPanel, *answer.MarkAt);
    LetGoOfBox();
    UpdateReadout();
}

void TForm2::FrmMusMov(Qt::KeyboardModifiers, std::int32_t x, std::int32_t y)
{
    if (!Cursor.Tracking)
        return;
    MapCursor::Answer answer;
    {
        RasterCanvas canvas(Image1->Picture());
        answer = Cursor.Move(Map, canvas, x, y);
    }
    Image1->update();
    if (answer.MarkAt)
        MoveCursorPanel(*CurPanel, *answer.MarkAt);
    // On the line the readout waits for the next press.
    if (!Map.Linear)
        UpdateReadout();
}

void TForm2::FrmMusUp(Qt::MouseButton, Qt::KeyboardModifiers, std::int32_t, std::int32_t)
{
    Cursor.Release();
    CurPanel->show();
}

void TForm2::DrawSelection()
{
    {
        RasterCanvas canvas(Image1->Picture());
        Cursor.DrawSelection(Map, canvas);
    }
    Image1->update();
}

void TForm2::EraseSelection()
{
    if (!Cursor.SelectionShown)
        return;
    {
        RasterCanvas canvas(Image1->Picture());
        Cursor.EraseSelection(Map, canvas);
    }
    Image1->update();
}

void TForm2::UpdateReadout()
{
    // A number the rows refuse would block every later commit of the page: the length is held
    // to 32 bits.
    const std::int32_t length = Cursor.SelectionLength(Map);
    const std::int32_t oldPos = Cursor.OldPos;
    const std::int32_t curPos = Cursor.CurPos;
    const bool mirror = Plasmid->CursorUpdate != 0;
    SetRowText(KindPlasmid, PlasmidRow::OldPos, QString::number(oldPos));
    SetRowText(KindPlasmid, PlasmidRow::CurPos, QString::number(curPos));
    if (mirror) {
        SetRowText(KindOperation, OperationRow::OldPos, QString::number(oldPos));
        SetRowText(KindOperation, OperationRow::CurPos, QString::number(curPos));
    }
    if (Cursor.HasSelection()) {
        SetRowText(KindPlasmid, PlasmidRow::SelLen, QString::number(length));
        if (mirror)
            SetRowText(KindOperation, OperationRow::SelLen, QString::number(length));
        StatusPanels[2]->setText(MouseReadout(oldPos, curPos, length) + SelectedBasesReadout(Document->Sequence(), Cursor.SelectedRun(Map)));
    } else {
        StatusPanels[2]->setText(MouseReadout(oldPos, curPos, std::nullopt));
    }
    ShowSelectionInPanel();
}

void TForm2::SetCursorFromInspector(std::int32_t pos)
{
    EraseSelection();
    MoveCursorPanel(*CurPanel, CursorPointOf(Map, pos));
    Cursor.CurPos = pos;
    StatusPanels[2]->setText(InspectorReadout(Cursor.OldPos, Cursor.CurPos));
}

void TForm2::SetSelectionFromInspector(std::int32_t oldPos, std::int32_t curPos)
{
    MoveCursorPanel(*CurPanel, CursorPointOf(Map, curPos));
    {
        RasterCanvas canvas(Image1->Picture());
        Cursor.SelectForward(Map, canvas, oldPos, curPos);
    }
    Image1->update();
    StatusPanels[2]->setText(InspectorReadout(Cursor.OldPos, Cursor.CurPos));
}

void TForm2::FrmDeact()
{
    if (m_closing)
        return;
    // Bases selected stay selected while another window is used, as a text's selection does:
    // they are copied or found from there when the person comes back.
    if (Document->Sequence().isEmpty())
        EraseSelection();
    UpdateReadout();
}

void TForm2::InvalidateClick()
{
    EraseSelection();
    RedrawMap();
    Image1->repaint();
}

void TForm2::CreateGeneClick()
{
    EraseSelection();
    GeneRecord gene;
    // Without a selection the gene keeps its defaults, and its label stays hidden rather than
    // lying over the map.
    const std::optional<GeneStretch> stretch = GeneOverSelection(Cursor.OldPos, Cursor.CurPos, Cursor.SelDirection);
    if (stretch) {
        gene.Start = stretch->Start;
        gene.End = stretch->End;
        gene.Clockwise = stretch->Clockwise;
        gene.ShowPos = 0;
    }
    const int index = Document->Add(gene);
    // A gene without a stretch is listed without a caption and not shown.
    if (auto *label = qobject_cast<PGene *>(ListWindow->GenLstBox->GetObject(index)); label && !stretch) {
        label->setText(QString());
        label->hide();
        ListWindow->GenLstBox->SetText(index, QString());
    }
    RedrawMap();
}

void TForm2::CreateRstClick()
{
    EraseSelection();
    SiteRecord site;
    site.Pos = Cursor.CurPos;
    const int index = Document->Add(site);
    // Listed by its caption, position and all.
    if (auto *label = qobject_cast<PRst *>(ListWindow->SitLstBox->GetObject(index)))
        ListWindow->SitLstBox->SetText(index, label->text());
    RedrawMap();
}

void TForm2::GenePressed(PGene &gene, Qt::KeyboardModifiers shift, const QPoint &globalPos)
{
    QPointer<PGene> label(&gene);
    platform::send(handle(), UM_SHOWGENE, 0, gene.Id);
    if (!label)
        return;
    gene.Tag = DragKindOf(shift);
    if (gene.Tag != 0) {
        platform::BeginDrag(&gene, true, globalPos);
        platform::setDragPayload(DraggedLabel(gene));
    }
    MoveLabelByMouse(gene, globalPos, [this, label, start = gene.pos()] {
        if (label && label->pos() != start)
            Document->MoveLabel(ObjectKind::Gene, ListWindow->GenLstBox->IndexOfObject(label), label->pos(), true);
    });
}

void TForm2::SitePressed(PRst &site, const QPoint &globalPos)
{
    QPointer<PRst> label(&site);
    platform::send(handle(), UM_SHOWSITE, 0, site.Id);
    if (!label)
        return;
    MoveLabelByMouse(site, globalPos, [this, label, start = site.pos()] {
        if (!label)
            return;
        PRst &moved = *label;
        if (moved.pos() != start)
            Document->MoveLabel(ObjectKind::Site, ListWindow->SitLstBox->IndexOfObject(label), moved.pos(), true);
        moved.CenterLeaderOnLabel();
        moved.setText(SiteCaption(moved));
        FitToCaption(moved);
        PlaceSite(moved);
        RedrawKeepingSelection();
        Image1->repaint();
    });
}

void TForm2::McsCaptionPressed(PMcs &mcs)
{
    CloseMemoEditor();
    LetGoOfBox();
    m_grippedBox = &mcs;
    m_boxGrip->setGeometry(mcs.geometry());
    m_boxGrip->show();
    StretchHandle1->Attach(m_boxGrip);
    m_boxAtGrip = mcs.geometry();
    platform::send(handle(), UM_SHOWMCS, 0, mcs.Id);
}

void TForm2::McsMemoEntered(PMcs &mcs)
{
    LetGoOfBox();
    QPointer<PMcs> box(&mcs);
    platform::send(handle(), UM_SHOWMCS, 0, mcs.Id);
    if (box)
        OpenMemoEditor(*box);
}

void TForm2::StrMcsHndUp()
{
    PMcs *mcs = GrippedBox();
    if (!mcs)
        return;
    // The box stands where the handle put its frame.
    mcs->setGeometry(m_boxGrip->geometry());
    const int index = ListWindow->McsLstBox->IndexOfObject(mcs);
    if (index < 0)
        return;
    // A click in the handle that moved nothing places nothing by hand.
    if (mcs->geometry() != m_boxAtGrip) {
        McsRecord box = Document->Mcs().at(static_cast<std::size_t>(index));
        box.BoxSize = mcs->size();
        box.Label = LabelPlace{mcs->pos(), true};
        Document->Set(index, box);
        m_boxAtGrip = mcs->geometry();
    }
    PlaceMcs(*mcs);
    RedrawMap();
    ShowMcsInInspector(*mcs);
}

bool TForm2::Image1DragOver(QObject *, QObject *source, std::int32_t, std::int32_t)
{
    if (!source || source == Image1)
        return false;
    // The inspector's object list drags plasmids; anything else comes from a list or a map.
    if (DraggedKindOf(platform::dragTag(source)) != ObjectKind::Plasmid) {
        if (IsMapLabel(source))
            return WindowOf(*source) != this;
        return IsClass(source, "TListBoxCB") && WindowOf(*source) != ListWindow;
    }
    const auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector)
        return false;
    return inspector->SelectedObjectWindow() != handle() && inspector->CurrentCategory == 0;
}

void TForm2::Image1DragDrop(QObject *, QObject *source, std::int32_t x, std::int32_t y)
{
    if (!source)
        return;
    // A label dragged from another map is copied, as an entry of that map's list would be. The
    // copy is placed afresh for this map: where the label was in its own map means nothing here.
    if (IsMapLabel(source)) {
        if (WindowOf(*source) == this)
            return;
        // What the drag carried when it began; a label dropped without a drag carries its object now.
        const std::any *running = platform::dragPayloadOf(source);
        const DraggedObjects *ran = running ? std::any_cast<DraggedObjects>(running) : nullptr;
        const DraggedObjects carried = ran ? *ran : DraggedLabel(*static_cast<const MapLabel *>(source));
        for (DraggedObject object : carried.Objects) {
            std::visit([](auto &record) { record.Label = LabelPlace{}; }, object.Record);
            CopyIn(object, *source);
        }
        return;
    }

    const std::optional<ObjectKind> kind = DraggedKindOf(platform::dragTag(source));
    if (!kind) {
        setWindowTitle(QStringLiteral("FAILURE"));
        return;
    }
    if (kind == ObjectKind::Plasmid) {
        const auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
        if (inspector)
            platform::post(inspector->SelectedObjectWindow(), UM_COPYOBJECTS, 0, handle());
        return;
    }
    // The list window copies the selected entries of the source, each into the list of its kind.
    ListWindow->LstBoxDrgDrp(ListWindow->ListOf(*kind), source, QPoint(x, y));
}

bool TForm2::IsMovingLabel() const
{
    return !m_labelMove.Label.isNull();
}
