// The map window's mouse: cursor and selection, the popup's commands, presses on labels, drops on the map.
#include "map/Unit2.h"

#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "model/DragCodes.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/RecordViews.h"
#include "map/Render.h"
#include "map/Selection.h"
#include "model/Classes.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "platform/DragDrop.h"
#include "platform/MoveByMouse.h"
#include "platform/RasterCanvas.h"
#include "widgets/Listboxcb.h"
#include "widgets/StretchHandle.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

constexpr std::int32_t CategoryGenes = 100;
constexpr std::int32_t CategorySites = 200;
constexpr std::int32_t CategoryMcs = 300;
constexpr std::int32_t CategoryPlasmid = 400;
// Tags from here up come from the inspector's object list.
constexpr std::int32_t InspectorTags = 500;

// Far enough off any picture, and small enough that a widget adds its size without overflow.
constexpr std::int64_t PanelLimit = 1 << 24;

// Hands the events of a watched object to a function, whose answer says whether an event stops there.
class EventHook : public QObject {
public:
    EventHook(QObject *watched, std::function<bool(QEvent *)> handler)
        : QObject(watched), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_handler(event); }

private:
    std::function<bool(QEvent *)> m_handler;
};

// A hook carries a name, so hooking an object again replaces it instead of adding a second.
void ReplaceHook(QObject *watched, const QString &name, std::function<bool(QEvent *)> handler)
{
    const QObjectList children = watched->children();
    for (QObject *child : children) {
        if (child->objectName() == name)
            delete child;
    }
    auto *hook = new EventHook(watched, std::move(handler));
    hook->setObjectName(name);
}

bool EntersByPerson(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

bool IsClass(const QObject *object, const char *name)
{
    return qstrcmp(object->metaObject()->className(), name) == 0;
}

bool IsMapLabel(const QObject *object)
{
    return IsClass(object, "PGene") || IsClass(object, "PRst") || IsClass(object, "PMcs");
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
    connect(Image1, &TMapImage::mousePressed, this, [this](QMouseEvent *event) {
        const QPoint at = event->position().toPoint();
        FrmMusDwn(event->button(), event->modifiers(), at.x(), at.y());
    });
    connect(Image1, &TMapImage::mouseMoved, this, [this](QMouseEvent *event) {
        const QPoint at = event->position().toPoint();
        FrmMusMov(event->modifiers(), at.x(), at.y());
    });
    connect(Image1, &TMapImage::mouseReleased, this, [this](QMouseEvent *event) {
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

    platform::setDragOverHandler(Image1, [this](QWidget *source, const QPoint &pos) {
        return Image1DragOver(Image1, source, pos.x(), pos.y());
    });
    platform::setDropHandler(Image1, [this](QWidget *source, const QPoint &pos) {
        Image1DragDrop(Image1, source, pos.x(), pos.y());
    });
}

void TForm2::HookGenePress(PGene &gene)
{
    disconnect(&gene, &PGene::pressed, this, nullptr);
    connect(&gene, &PGene::pressed, this, [this, label = &gene](QMouseEvent *event) {
        GenePressed(*label, event->modifiers(), event->globalPosition().toPoint());
    });
}

void TForm2::HookSitePress(PRst &site)
{
    disconnect(&site, &PRst::pressed, this, nullptr);
    connect(&site, &PRst::pressed, this, [this, label = &site](QMouseEvent *event) {
        SitePressed(*label, event->globalPosition().toPoint());
    });
}

void TForm2::HookMcsParts(PMcs &mcs)
{
    const QString name = QStringLiteral("mapWindowHook");
    QPointer<PMcs> box(&mcs);
    // The caption's presses stop at the caption: passed on, they would reach the map and set the cursor.
    ReplaceHook(mcs.CaptionLabel, name, [this, box](QEvent *event) {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        if (box)
            McsCaptionPressed(*box);
        return true;
    });
    // Only a press or a Tab into the memo enters it. The focus also comes back to the memo with
    // its window (a click on the caption, a closed dialog or message box), and taking that for an
    // entry would switch the inspector to this box under a person typing into another object.
    ReplaceHook(mcs.Memo, name, [this, box](QEvent *event) {
        if (event->type() == QEvent::FocusIn && box && EntersByPerson(static_cast<QFocusEvent *>(event)->reason()))
            McsMemoEntered(*box);
        return false;
    });
    // A press into a memo that kept its focus (the window came back with it) enters it too.
    ReplaceHook(mcs.Memo->viewport(), name, [this, box](QEvent *event) {
        if (event->type() == QEvent::MouseButtonPress && box && box->Memo->hasFocus())
            McsMemoEntered(*box);
        return false;
    });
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
    StretchHandle1->Detach();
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
        StatusPanels[2]->setText(MouseReadout(oldPos, curPos, length));
    } else {
        StatusPanels[2]->setText(MouseReadout(oldPos, curPos, std::nullopt));
    }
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
    platform::send(handle(), UM_SHOWGENE, 0, reinterpret_cast<platform::LParam>(&gene));
    if (!label)
        return;
    gene.Tag = DragKindOf(shift);
    if (gene.Tag != 0)
        platform::BeginDrag(&gene, true, globalPos);
    platform::MoveByMouse(&gene, globalPos, [this, label, start = gene.pos()](const QPoint &) {
        if (label && label->pos() != start)
            Document->MoveLabel(ObjectKind::Gene, ListWindow->GenLstBox->IndexOfObject(label), label->pos(), true);
    });
}

void TForm2::SitePressed(PRst &site, const QPoint &globalPos)
{
    QPointer<PRst> label(&site);
    platform::send(handle(), UM_SHOWSITE, 0, reinterpret_cast<platform::LParam>(&site));
    if (!label)
        return;
    // Inverted drawings come off in the reverse order they went on: the selection, drawn over the
    // leader, is taken off while the leader is rubbed out.
    const bool selected = Cursor.SelectionShown;
    EraseSelection();
    {
        RasterCanvas canvas(Image1->Picture());
        DrawLeader(site, canvas, 1);
    }
    if (selected)
        DrawSelection();
    Image1->repaint();
    platform::MoveByMouse(&site, globalPos, [this, label, start = site.pos()](const QPoint &) {
        if (!label)
            return;
        PRst &moved = *label;
        if (moved.pos() != start)
            Document->MoveLabel(ObjectKind::Site, ListWindow->SitLstBox->IndexOfObject(label), moved.pos(), true);
        moved.CenterLeaderOnLabel();
        moved.setText(SiteCaption(moved));
        FitToCaption(moved);
        PlaceSite(moved);
        // Drawn afresh: where the leader crossed others of other colours, rubbing it out did not
        // give back the pixels under it.
        const bool shown = Cursor.SelectionShown;
        RedrawMap();
        if (shown)
            DrawSelection();
        Image1->repaint();
    });
}

void TForm2::McsCaptionPressed(PMcs &mcs)
{
    StretchHandle1->Detach();
    StretchHandle1->Attach(&mcs);
    m_boxAtGrip = mcs.geometry();
    platform::send(handle(), UM_SHOWMCS, 0, reinterpret_cast<platform::LParam>(&mcs));
}

void TForm2::McsMemoEntered(PMcs &mcs)
{
    StretchHandle1->Detach();
    platform::send(handle(), UM_SHOWMCS, 0, reinterpret_cast<platform::LParam>(&mcs));
}

void TForm2::StrMcsHndUp()
{
    auto *mcs = qobject_cast<PMcs *>(StretchHandle1->Children(0));
    if (!mcs)
        return;
    // The panel's own caption lies hidden under its parts; it names the box.
    mcs->setAccessibleName(mcs->Name);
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

bool TForm2::Image1DragOver(QObject *, QWidget *source, std::int32_t, std::int32_t)
{
    if (!source || source == Image1)
        return false;
    const std::int32_t tag = platform::dragTag(source);
    if (tag < InspectorTags) {
        if (IsMapLabel(source))
            return source->window() != this;
        return IsClass(source, "TListBoxCB") && source->window() != ListWindow;
    }
    const auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector)
        return false;
    return inspector->SelectedObjectWindow() != handle() && inspector->CurrentCategory == 0;
}

void TForm2::Image1DragDrop(QObject *, QWidget *source, std::int32_t x, std::int32_t y)
{
    if (!source)
        return;
    // A label dragged from another map is copied, as an entry of that map's list would be. The
    // copy is placed afresh for this map: where the label was in its own map means nothing here.
    if (IsMapLabel(source)) {
        if (source->window() == this)
            return;
        const auto afresh = [](auto record) {
            record.Label = LabelPlace{};
            return record;
        };
        if (const auto *gene = qobject_cast<const PGene *>(source))
            AddCopy(ObjectKind::Gene, afresh(RecordToCopy(*gene)), *gene);
        else if (const auto *site = qobject_cast<const PRst *>(source))
            AddCopy(ObjectKind::Site, afresh(RecordToCopy(*site)), *site);
        else if (const auto *mcs = qobject_cast<const PMcs *>(source))
            AddCopy(ObjectKind::Mcs, afresh(RecordToCopy(*mcs)), *mcs);
        return;
    }

    const std::int32_t category = DragCategoryOf(platform::dragTag(source));
    if (category == 0) {
        setWindowTitle(QStringLiteral("FAILURE"));
        return;
    }
    if (category == CategoryPlasmid) {
        const auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
        if (inspector)
            platform::post(inspector->SelectedObjectWindow(), UM_COPYOBJECTS, 0, handle());
        return;
    }
    // The list window copies the selected entries of the source, each into the list of its kind.
    switch (category) {
    case CategoryGenes:
        ListWindow->LstBoxDrgDrp(ListWindow->GenLstBox, source, QPoint(x, y));
        break;
    case CategorySites:
        ListWindow->LstBoxDrgDrp(ListWindow->SitLstBox, source, QPoint(x, y));
        break;
    case CategoryMcs:
        ListWindow->LstBoxDrgDrp(ListWindow->McsLstBox, source, QPoint(x, y));
        break;
    default:
        break;
    }
}
