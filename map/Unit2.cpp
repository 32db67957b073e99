// The map window: construction, activation and closing, messages, menus and new objects.
#include "map/Unit2.h"

#include "model/DraggedObjects.h"

#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/Layout.h"
#include "map/MapAccessibility.h"
#include "map/MapImage.h"
#include "map/SequencePanel.h"
#include "map/RecordViews.h"
#include "map/Render.h"
#include "model/Classes.h"
#include "model/Autosave.h"
#include "model/KindFields.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "platform/FrameSize.h"
#include "scene/MapScene.h"
#include "widgets/Listboxcb.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QUndoCommand>

#include <type_traits>

namespace {

const QColor White(0xFF, 0xFF, 0xFF);

// A popup switch of the window (Locked, Proportional) turned by a person: undone by turning it back.
class SwitchStep : public QUndoCommand {
public:
    // The step is named after the menu item; the ampersand that marks its shortcut key is removed,
    // since it is not part of the name.
    SwitchStep(QAction &item, bool on) : QUndoCommand(QString(item.text()).remove(u'&')), m_item(&item), m_on(on) {}
    void undo() override { Turn(!m_on); }
    // Pushing a step on an undo stack runs redo at once. The item a person has just clicked
    // already has this state, so that first call changes nothing.
    void redo() override { Turn(m_on); }

private:
    void Turn(bool on)
    {
        // The stack may outlive the menu item; the guarded pointer is null by then and the step
        // does nothing.
        if (m_item)
            m_item->setChecked(on);
    }
    QPointer<QAction> m_item;
    bool m_on;
};

} // namespace

TForm2::TForm2(QWidget *parent, platform::Handle mainForm)
    : QMainWindow(parent, Qt::Window), MainFormWindow(mainForm), DrawingCache(std::make_unique<RedrawCache>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Object"));
    setFont(FormFont());
    // 493 x 493 is the whole window, caption and borders included.
    move(469, 216);
    platform::SizeByFrame(*this, QSize(493, 493));
    GeneFont = SiteFont = McsFont = FormFont();

    InstallMapAccessibility([](MapLabel &label) {
        if (auto *map = qobject_cast<TForm2 *>(WindowOf(label)))
            map->SelectLabel(label);
    });
    Image1 = new TMapImage(this);
    QPalette white = Image1->palette();
    white.setColor(QPalette::Window, White);
    Image1->setPalette(white);
    // The map above, the sequence panel below it; a person drags the line between them.
    MapSplitter = new QSplitter(Qt::Vertical, this);
    MapScroll = new QScrollArea(MapSplitter);
    MapScroll->setFrameShape(QFrame::NoFrame);
    MapScroll->setPalette(white);
    MapScroll->setWidget(Image1);
    MapScroll->viewport()->installEventFilter(this);
    MapSplitter->addWidget(MapScroll);
    SequenceView = new SequencePanel(MapSplitter);
    MapSplitter->addWidget(SequenceView);
    MapSplitter->setCollapsible(0, false);
    MapSplitter->setStretchFactor(0, 1);
    MapSplitter->setStretchFactor(1, 0);
    MapSplitter->setSizes({400, SequencePanelHeight});
    SequenceView->hide();
    setCentralWidget(MapSplitter);
    // The picture holds the keyboard focus when the window opens and when it is clicked, so the
    // window's keys (Ctrl+Z above all) reach the map rather than a memo's own text undo.
    Image1->setFocusPolicy(Qt::StrongFocus);
    Image1->setFocus();
    // Panels of 50 pixels; the last one takes the rest of the bar, so the readout shows whole.
    for (QLabel *&panel : StatusPanels) {
        panel = new QLabel(this);
        const bool last = &panel == &StatusPanels[2];
        if (last)
            panel->setMinimumWidth(50);
        else
            panel->setFixedWidth(50);
        statusBar()->addWidget(panel, last ? 1 : 0);
    }

    CurPanel = new QWidget(Image1);
    CurPanel->setGeometry(0, 0, 7, 7);
    QPalette red = CurPanel->palette();
    red.setColor(QPalette::Window, Qt::red);
    CurPanel->setPalette(red);
    CurPanel->setAutoFillBackground(true);
    CurPanel->setCursor(Qt::CrossCursor);

    MeasuredFont = FormFont();

    Document = new MapDocument(this);
    History = new MapHistory(*Document, this);
    BuildMenus();

    ListWindow = new TForm3(this, this);
    ListWindow->setWindowTitle(windowTitle());
    // The map's undo keys work in its list window too.
    ListWindow->addActions({UndoItem, RedoItem});
    Plasmid = new PPlasmid(this);
    ConnectDocument();
    SequenceView->SetDocument(Document);
    WatchForChanges();
    ShowPlasmidRecord();

    connect(Image1, &TMapImage::resized, this, &TForm2::FrmRsz);
    HookMouse();
}

TForm2::~TForm2()
{
    // The history goes first: clearing its steps as it goes tells this window, whole only here.
    delete History;
    History = nullptr;
}

QAction *TForm2::AddPlasmidSwitch(QMenu &menu, const QString &text, bool PlasmidRecord::*field)
{
    QAction *item = menu.addAction(text);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item, field](bool on) {
        PlasmidRecord plasmid = Document->Plasmid();
        plasmid.*field = on;
        History->EndStep();
        // The step is named as the command, without its key's mark.
        History->NameStep(QString(item->text()).remove(u'&'));
        Document->SetPlasmid(plasmid);
    });
    return item;
}

void TForm2::BuildViewMenu()
{
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    // Whether the panel shows is the map's, saved with it.
    SequenceItem = AddPlasmidSwitch(*view, QStringLiteral("&Sequence"), &PlasmidRecord::ShowSequence);
    ComplementItem = view->addAction(QStringLiteral("&Complementary Strand"));
    ComplementItem->setCheckable(true);
    connect(ComplementItem, &QAction::toggled, SequenceView, &SequencePanel::SetComplementShown);
}

void TForm2::BuildMenus()
{
    BuildFileMenu();
    BuildEditMenu();
    QMenuBar *bar = menuBar();
    bar->addAction(QStringLiteral("Plasmid"));
    connect(bar->addAction(QStringLiteral("Genes")), &QAction::triggered, this, [this] { ShowListPage(TForm3::TabOf(ObjectKind::Gene)); });
    connect(bar->addAction(QStringLiteral("Sites")), &QAction::triggered, this, [this] { ShowListPage(TForm3::TabOf(ObjectKind::Site)); });
    connect(bar->addAction(QStringLiteral("MCS")), &QAction::triggered, this, [this] { ShowListPage(TForm3::TabOf(ObjectKind::Mcs)); });
    connect(bar->addAction(QStringLiteral("Copy")), &QAction::triggered, this, &TForm2::CopyToClipboard);
    BuildViewMenu();

    PopupMenu1 = new QMenu(this);
    InvalidateItem = PopupMenu1->addAction(QStringLiteral("Invalidate"));
    CreateGeneItem = PopupMenu1->addAction(QStringLiteral("Create Gene"));
    CreateRstItem = PopupMenu1->addAction(QStringLiteral("Create Rst"));
    OperationItem = PopupMenu1->addAction(QStringLiteral("Apply Operation"));
    connect(OperationItem, &QAction::triggered, this, &TForm2::OperationItemClick);
    LockedItem = PopupMenu1->addAction(QStringLiteral("Locked"));
    LockedItem->setCheckable(true);
    ProportionalItem = PopupMenu1->addAction(QStringLiteral("Proportional"));
    ProportionalItem->setCheckable(true);
    ProportionalItem->setChecked(true);
    // Arranged labels and the scale are the map's, saved with it.
    ArrangeItem = AddPlasmidSwitch(*PopupMenu1, QStringLiteral("Arrange Labels"), &PlasmidRecord::ArrangeLabels);
    connect(ArrangeItem, &QAction::triggered, this, &TForm2::FrmRsz);
    ScaleItem = AddPlasmidSwitch(*PopupMenu1, QStringLiteral("Show Scale"), &PlasmidRecord::ShowScale);
    EnzymesItem = PopupMenu1->addAction(QStringLiteral("Choose Enzymes..."));
    connect(EnzymesItem, &QAction::triggered, this, &TForm2::ChooseEnzymesClick);
    FeaturesItem = PopupMenu1->addAction(QStringLiteral("Features Shown..."));
    connect(FeaturesItem, &QAction::triggered, this, &TForm2::FeaturesShownClick);
    // Only a map with a sequence has enzymes to choose.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        EnzymesItem->setEnabled(!Document->Sequence().isEmpty());
        FeaturesItem->setEnabled(Document->Count(ObjectKind::Gene) > 0);
    });
    connect(LockedItem, &QAction::toggled, this, [this](bool on) { Locked = on; });
    connect(ProportionalItem, &QAction::toggled, this, [this](bool on) { Proportional = on; });
    // Chosen by a person, each switch is a step of the history.
    for (QAction *item : {LockedItem, ProportionalItem})
        connect(item, &QAction::triggered, this, [this, item](bool on) {
            History->EndStep();
            History->Stack().push(new SwitchStep(*item, on));
        });
}

void TForm2::ShowListPage(int page)
{
    ListWindow->ObjCntrl->setCurrentIndex(page);
    ShowListWindow();
}

void TForm2::ShowListWindow()
{
    // Only the first showing places the list, 4 pixels right of and 46 below the map's corner: a
    // map at 469, 216 puts it at 473, 262. Later showings leave it where it was moved.
    if (!ListPlaced) {
        ListWindow->move(x() + 4, y() + 46);
        ListWindow->RollUp();
        ListPlaced = true;
    }
    ListWindow->Restore();
    ListShown = true;
    // This has to be set before show, which reads it; the map then stays the active window while
    // its list appears.
    ListWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    ListWindow->show();
    ListWindow->raise();
}

void TForm2::FrmAct()
{
    platform::post(InspectorWindow, UM_OBJECTACTIVATED, CategoryIndex, handle());
    if (ListWindow->isVisible())
        ListWindow->raise();
    raise();
}

void TForm2::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends the same event for gaining and losing activation, so isActiveWindow decides which
    // of the two happened.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FrmAct();
    } else if (event->type() == QEvent::ActivationChange) {
        FrmDeact();
    } else if (event->type() == QEvent::WindowStateChange) {
        // A minimised map takes its list window along; a restored one brings it back if it was open.
        if (windowState() & Qt::WindowMinimized)
            ListWindow->hide();
        else if (ListShown)
            ListWindow->show();
    }
}

void TForm2::closeEvent(QCloseEvent *event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    // Closed on purpose: the autosaved copy has nothing left to rescue, and the file is free for
    // the next window, or editor, that opens it.
    MarkSaved();
    m_fileClaim.reset();
    m_closing = true;
    // Sent, not posted: the inspector forgets this window before it is destroyed.
    platform::send(InspectorWindow, UM_OBJECTCLOSED, CategoryIndex, handle());
    QMainWindow::closeEvent(event);
    // The window is destroyed later; messages queued for it meanwhile find nobody.
    releaseHandle();
}

void TForm2::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

void TForm2::FrmRsz()
{
    if (m_closing || m_fittingMap)
        return;
    Image1->FitPictureToSize();
    LayoutMap();
    RedrawMap();
}

void TForm2::FitMapToView()
{
    if (m_closing || m_fittingMap)
        return;
    const QScopedValueRollback fitting(m_fittingMap, true);
    const QSize view = MapScroll->viewport()->size();
    // A window shown or moved again without a new size keeps its map as it is.
    if (view.isEmpty() || (view == m_fittedView && Image1->size().expandedTo(view) == Image1->size()))
        return;
    m_fittedView = view;
    const auto layOut = [this](QSize size) {
        Image1->resize(size);
        Image1->FitPictureToSize();
        return LayoutMap();
    };
    // The window's picture first, its ring shrinking for the labels; a map drawn by hand keeps
    // it. Where even that leaves the arranged labels in columns, the picture grows as a figure
    // does, a quarter at a time, and scrolls; at four times the window's size it takes the
    // window's again, its labels in columns.
    QSize size = view;
    if (layOut(size) && Map.ArrangedLabels) {
        for (;;) {
            size = (QSizeF(size) * MapScene::Growth).toSize();
            if (size.width() > view.width() * MapScene::MostGrowth || size.height() > view.height() * MapScene::MostGrowth) {
                layOut(view);
                break;
            }
            if (!layOut(size))
                break;
        }
    }
    RedrawMap();
}

void TForm2::windowMessage(platform::Message &message)
{
    switch (message.msg) {
    case UM_NEWGENE:
        NewDefaultGene();
        break;
    case UM_NEWSITE:
        NewDefaultSite();
        break;
    case UM_NEWMCS:
        NewDefaultMcs();
        break;
    case UM_SHOWGENE:
        ShowObjectOnPage(ObjectKind::Gene, static_cast<ObjectId>(message.lParam));
        break;
    case UM_SHOWSITE:
        ShowObjectOnPage(ObjectKind::Site, static_cast<ObjectId>(message.lParam));
        break;
    case UM_SHOWMCS:
        ShowObjectOnPage(ObjectKind::Mcs, static_cast<ObjectId>(message.lParam));
        break;
    case UM_STEPSELECTION:
        ListWindow->StepSelection(message.lParam);
        break;
    case UM_COPYOBJECTS:
        // lParam carries the receiving window's handle; a window closed meanwhile gets nothing.
        if (TForm2 *target = platform::windowOf<TForm2>(static_cast<platform::Handle>(message.lParam)))
            ListWindow->CopyObjectsInto(*target);
        break;
    case UM_APPLY:
        ApplyFromInspector(static_cast<std::int32_t>(message.wParam), static_cast<std::int32_t>(message.lParam));
        break;
    case UM_EDITFONT:
        EditFontFromInspector(static_cast<std::int32_t>(message.wParam), static_cast<std::int32_t>(message.lParam));
        break;
    case UM_EDITCOLOR:
        EditColorFromInspector(static_cast<std::int32_t>(message.wParam), static_cast<std::int32_t>(message.lParam));
        break;
    case UM_MENUCOMMAND:
        ObjectMenuCommand(message);
        break;
    default:
        break;
    }
}

void TForm2::ObjectMenuCommand(const platform::Message &message)
{
    const platform::Handle mainForm = MainFormWindow;
    // Command 0 passes the sender's lParam on to the main window, while 2 puts this map's own
    // handle there. Command 1 goes through closeEvent, so the user can still refuse it.
    switch (message.wParam) {
    case 0:
        platform::post(mainForm, UM_MENUCOMMAND, 0, message.lParam);
        break;
    case 1:
        close();
        break;
    case 2:
        platform::post(mainForm, UM_MENUCOMMAND, 2, handle());
        break;
    default:
        break;
    }
}

void TForm2::ShowObjectOnPage(ObjectKind kind, ObjectId id)
{
    // Only objects this map holds are shown.
    const int index = Document->IndexOf(kind, id);
    if (index < 0)
        return;
    ListWindow->ObjCntrl->setCurrentIndex(TForm3::TabOf(kind));
    ListWindow->ListOf(kind)->SetItemIndex(index);
    ListWindow->ShowSelected(kind);
}

void TForm2::HookLabel(MapLabel &label)
{
    // A label is drawn on the map: what changes in its look is drawn again, and told to screen
    // readers.
    label.setParent(Image1);
    connect(&label, &MapLabel::changed, this, &TForm2::ScheduleRedraw, Qt::UniqueConnection);
    connect(&label, &MapLabel::changed, this, [label = &label] { AnnounceLabelChanged(*label); });
    // A gene kept off the map stays listed only.
    const auto *gene = qobject_cast<PGene *>(&label);
    label.setVisible(!gene || gene->ShowOnMap);
    AnnounceLabelAdded(label);
}

void TForm2::SelectLabel(MapLabel &label)
{
    if (qobject_cast<PGene *>(&label))
        platform::send(handle(), UM_SHOWGENE, 0, label.Id);
    else if (qobject_cast<PRst *>(&label))
        platform::send(handle(), UM_SHOWSITE, 0, label.Id);
    else if (qobject_cast<PMcs *>(&label))
        platform::send(handle(), UM_SHOWMCS, 0, label.Id);
}

void TForm2::ScheduleLabelLayout()
{
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        m_layoutScheduled = false;
        LayOutLabelsInPlace();
        RedrawMap();
    }, Qt::QueuedConnection);
}

void TForm2::ScheduleRedraw()
{
    // Changes that come while a redraw is waiting add no second one: ten changed labels in one
    // event cost one drawing.
    if (m_redrawScheduled)
        return;
    m_redrawScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        // The flag is tested again on arrival, so if it was cleared in the meantime the waiting
        // call draws nothing.
        if (m_redrawScheduled)
            RedrawMap();
    }, Qt::QueuedConnection);
}

QWidget *TForm2::WindowOf(const QObject &object)
{
    // The walk starts at the object itself and climbs to the first widget, whose top-level window
    // is the answer. An object without a widget among itself and its parents gives null.
    for (const QObject *at = &object; at; at = at->parent())
        if (at->isWidgetType())
            return static_cast<const QWidget *>(at)->window();
    return nullptr;
}

void TForm2::NewDefaultGene()
{
    GeneRecord gene;
    gene.Start = 7000;
    gene.End = 1000;
    gene.Clockwise = 0;
    gene.ShowPos = 0;
    AddSelected(ObjectKind::Gene, Document->Add(gene));
}

void TForm2::NewDefaultSite()
{
    AddSelected(ObjectKind::Site, Document->Add(SiteRecord{}));
}

void TForm2::NewDefaultMcs()
{
    McsRecord mcs;
    mcs.Start = 7500;
    mcs.End = 7600;
    mcs.Outlook = 0;
    AddSelected(ObjectKind::Mcs, Document->Add(mcs));
}

void TForm2::AddSelected(ObjectKind kind, int index)
{
    TListBoxCB *list = ListWindow->ListOf(kind);
    list->SetItemIndex(index);
    // The inspector shows what the list selects: left on the previous object, its next apply
    // would write that object's values over the new one. Shown first, the new object is drawn
    // picked in this one drawing, rather than drawn and then drawn again picked.
    ShowInInspector(kind, Document->IdAt(kind, index));
    RedrawMap();
}

void TForm2::ShowInInspector(ObjectKind kind, ObjectId id)
{
    const int index = Document->IndexOf(kind, id);
    QObject *object = index >= 0 ? ListWindow->ListOf(kind)->GetObject(index) : nullptr;
    if (!object)
        return;
    QObject &label = *object;
    if (kind != m_shownKind || id != m_shownId) {
        m_shownKind = kind;
        m_shownId = id;
        ScheduleRedraw();
    }
    if (auto *gene = qobject_cast<PGene *>(&label))
        ShowGeneInInspector(*gene);
    else if (auto *site = qobject_cast<PRst *>(&label))
        ShowSiteInInspector(*site);
    else if (auto *mcs = qobject_cast<PMcs *>(&label))
        ShowMcsInInspector(*mcs);
    SelectBasesOfLabel(label);
}

void TForm2::CopyIn(const DraggedObject &object, const QObject &source)
{
    std::visit([&](const auto &record) { AddCopy(object.Kind, record, source); }, object.Record);
}

DraggedObjects TForm2::DraggedLabel(const MapLabel &label)
{
    const auto *map = qobject_cast<const TForm2 *>(WindowOf(label));
    const ObjectKind kind = qobject_cast<const PGene *>(&label) ? ObjectKind::Gene
                            : qobject_cast<const PRst *>(&label) ? ObjectKind::Site
                                                                 : ObjectKind::Mcs;
    if (!map)
        return {};
    return DraggedFrom(*map->Document, kind, {map->Document->IndexOf(kind, label.Id)});
}

void TForm2::AddGeneFromRecord(const PGene &source)
{
    AddCopy(ObjectKind::Gene, RecordToCopy(source), source);
}

void TForm2::AddSiteFromRecord(const PRst &source)
{
    AddCopy(ObjectKind::Site, RecordToCopy(source), source);
}

void TForm2::AddMcsFromRecord(const PMcs &source)
{
    AddCopy(ObjectKind::Mcs, RecordToCopy(source), source);
}

template <typename Record>
void TForm2::AddCopy(ObjectKind kind, Record record, const QObject &source)
{
    record.Label = CarriedLabel(source, record.Label);
    ListWindow->ListOf(kind)->SetItemIndex(Document->Add(record));
    RedrawMap();
}

// The drops on the map (map/Mouse.cpp) add copies too.
template void TForm2::AddCopy(ObjectKind, GeneRecord, const QObject &);
template void TForm2::AddCopy(ObjectKind, SiteRecord, const QObject &);
template void TForm2::AddCopy(ObjectKind, McsRecord, const QObject &);

LabelPlace TForm2::CarriedLabel(const QObject &source, const LabelPlace &place) const
{
    // A place the layout chose in the source map means nothing here: the copy is laid out
    // afresh. A place a person chose is kept where it lies relative to the ring, scaled from
    // the source's ring to this one.
    const auto *from = qobject_cast<const TForm2 *>(WindowOf(source));
    // Scaling needs two different circular maps. A copy within one map, or to or from a linear
    // one, is laid out afresh, and the test on the source's radius keeps the division below from
    // dividing by zero.
    const bool scales = from && from != this && !from->Map.Linear && !Map.Linear && from->Map.Radius > 0;
    if (!place.MovedByHand || !scales)
        return LabelPlace{};
    const MapGeometry &g = from->Map;
    const float scale = static_cast<float>(Map.Radius) / static_cast<float>(g.Radius);
    // Wide arithmetic, held where labels may lie: a place can be any 32-bit point.
    const auto scaled = [scale](std::int64_t offset, std::int32_t centre) {
        return LabelCoordinate(std::int64_t{centre} + RoundHalfUp(static_cast<float>(offset) * scale));
    };
    // With a source ring of radius 100 centred at 200, 200 and a target of radius 150 centred at
    // 250, 250, a label at 260, 180 lies 60, -20 from its centre. Scaled by 1.5 that is 90, -30,
    // so the copy goes to 340, 220. It stays marked as placed by hand.
    return LabelPlace{QPoint(scaled(std::int64_t{place.Pos.x()} - g.CenterX, Map.CenterX),
                             scaled(std::int64_t{place.Pos.y()} - g.CenterY, Map.CenterY)),
                      true};
}

void TForm2::MeasureInLastFont(MapLabel &label)
{
    ::MeasureInLastFont(MeasuredFont, label);
}

void TForm2::FitToCaption(MapLabel &label)
{
    ::FitToCaption(MeasuredFont, label);
}

void TForm2::SetRowText(std::int32_t kind, std::int32_t row, const QString &text)
{
    // The handle is resolved on each call instead of keeping a pointer, so an inspector that has
    // gone away is simply not written to.
    if (auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow))
        inspector->SetRowText(EditData{CategoryIndex, kind, row, text});
}

void TForm2::SetRowItem(std::int32_t kind, std::int32_t row, std::int32_t item)
{
    if (auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow))
        inspector->SetRowItem(CategoryIndex, kind, row, item);
}

void TForm2::ShowKindInInspector(std::int32_t kind)
{
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector)
        return;
    inspector->ShowKindPage(CategoryIndex, kind);
}

// Writes a record to its page through the table of field rows, which gives each field its row
// number, its shape and its text. An empty span means that nothing is known of the page, so every
// row is written.
template <typename Record>
void TForm2::ShowFieldRows(std::int32_t kind, const Record &record, std::span<const QString> shown)
{
    for (const FieldRow<Record> &row : FieldRowsOf<Record>()) {
        const QString text = row.Show(record);
        // The span is indexed by row number, not by place in the table, so it must reach the
        // highest row used.
        if (!shown.empty() && shown[static_cast<std::size_t>(row.Row)] == text)
            continue;
        // A choice row's text is the number of its item: "1" selects item 1. Text that is no
        // number would select item 0, since toInt answers 0 on failure.
        if (row.Shape == RowShape::Choice)
            SetRowItem(kind, row.Row, text.toInt());
        else
            SetRowText(kind, row.Row, text);
    }
}

namespace {

// The record a label of the map shows; a label that is not listed shows its own values.
template <typename Label, typename Record>
Record ShownRecord(const TListBoxCB &list, const std::vector<Record> &records, const Label &label)
{
    // The row in the list is also the index into the records; the two must be in the same order,
    // or a label would show another object's values.
    const int index = list.IndexOfObject(&label);
    return index >= 0 ? records[static_cast<std::size_t>(index)] : RecordOf(label);
}

// Asks the label's own map, not the calling window, because a copied label belongs to another map.
// Both returns must have the same type for auto to be deduced, so RecordOfLabel and RecordOf have
// to agree for each label class.
template <typename Label>
auto RecordOfLabelsMap(const Label &label)
{
    if (const auto *map = qobject_cast<const TForm2 *>(TForm2::WindowOf(label)))
        return map->RecordOfLabel(label);
    return RecordOf(label);
}

} // namespace

GeneRecord TForm2::RecordOfLabel(const PGene &gene) const { return ShownRecord(*ListWindow->GenLstBox, Document->Genes(), gene); }
SiteRecord TForm2::RecordOfLabel(const PRst &site) const { return ShownRecord(*ListWindow->SitLstBox, Document->Sites(), site); }
McsRecord TForm2::RecordOfLabel(const PMcs &mcs) const { return ShownRecord(*ListWindow->McsLstBox, Document->Mcs(), mcs); }

GeneRecord TForm2::RecordToCopy(const PGene &gene) { return RecordOfLabelsMap(gene); }
SiteRecord TForm2::RecordToCopy(const PRst &site) { return RecordOfLabelsMap(site); }
McsRecord TForm2::RecordToCopy(const PMcs &mcs) { return RecordOfLabelsMap(mcs); }

void TForm2::ShowGeneInInspector(PGene &gene)
{
    GeneFont = gene.font();
    ShowFieldRows(KindGene, RecordOfLabel(gene));
    SetRowText(KindGene, GeneRow::Font, gene.font().family());
    MarkShownInInspector(KindGene, gene.Id);
    ShowKindInInspector(KindGene);
}

void TForm2::ShowSiteInInspector(PRst &site)
{
    SiteFont = site.font();
    ShowFieldRows(KindSite, RecordOfLabel(site));
    SetRowText(KindSite, SiteRow::Font, site.font().family());
    MarkShownInInspector(KindSite, site.Id);
    ShowKindInInspector(KindSite);
}

void TForm2::ShowMcsInInspector(PMcs &mcs)
{
    McsFont = mcs.font();
    ShowFieldRows(KindMcs, RecordOfLabel(mcs));
    SetRowText(KindMcs, McsRow::Rows, QString::number(mcs.Rows));
    SetRowText(KindMcs, McsRow::Font, mcs.font().family());
    MarkShownInInspector(KindMcs, mcs.Id);
    ShowKindInInspector(KindMcs);
}

void TForm2::ShowPlasmidRows(std::int32_t exceptRow)
{
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector)
        return;
    std::array<QString, MaxRows> shown;
    inspector->ReadKindValues(CategoryIndex, KindPlasmid, false, true, shown);
    const PlasmidRecord &plasmid = Document->Plasmid();
    const auto differs = [&](std::int32_t row, const QString &text) {
        return row != exceptRow && shown[static_cast<std::size_t>(row)] != text;
    };
    if (differs(PlasmidRow::Name, plasmid.Name))
        SetRowText(KindPlasmid, PlasmidRow::Name, plasmid.Name);
    if (const QString length = QString::number(plasmid.Length); differs(PlasmidRow::Length, length))
        SetRowText(KindPlasmid, PlasmidRow::Length, length);
    if (differs(PlasmidRow::Linear, QString::number(plasmid.Linear ? 1 : 0)))
        SetRowItem(KindPlasmid, PlasmidRow::Linear, plasmid.Linear ? 1 : 0);
    MarkShownInInspector(KindPlasmid, NoObject);
}

void TForm2::MarkShownInInspector(std::int32_t kind, ObjectId id)
{
    if (auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow))
        inspector->SetShownObject(CategoryIndex, kind, ShownObject{handle(), id});
}

std::optional<ObjectId> TForm2::ShownInInspector(std::int32_t kind) const
{
    const auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector)
        return std::nullopt;
    const ShownObject shown = inspector->ShownOn(CategoryIndex, kind);
    if (shown.Window != handle())
        return std::nullopt;
    const std::optional<ObjectKind> object = KindOfPage(kind);
    if (shown.Id != NoObject && (!object || Document->IndexOf(*object, shown.Id) < 0))
        return std::nullopt;
    return shown.Id;
}

template <typename Record>
void TForm2::ShowChangedRows(std::int32_t kind, const MapLabel *label, const Record &record)
{
    auto *inspector = platform::windowOf<TMainInspector>(InspectorWindow);
    if (!inspector || !label || m_applyingInspector || ShownInInspector(kind) != label->Id)
        return;
    std::array<QString, MaxRows> shown;
    inspector->ReadKindValues(CategoryIndex, kind, false, true, shown);
    ShowFieldRows(kind, record, shown);
    const QFont font = label->font();
    std::int32_t fontRow = McsRow::Font;
    if constexpr (std::is_same_v<Record, GeneRecord>) {
        GeneFont = font;
        fontRow = GeneRow::Font;
    } else if constexpr (std::is_same_v<Record, SiteRecord>) {
        SiteFont = font;
        fontRow = SiteRow::Font;
    } else {
        McsFont = font;
    }
    if (shown[static_cast<std::size_t>(fontRow)] != font.family())
        SetRowText(kind, fontRow, font.family());
}

// The template's body is in this source file, so calls from other sources link to these instances.
// A new record type needs its own line here, and its own branch for the font above.
template void TForm2::ShowChangedRows(std::int32_t, const MapLabel *, const GeneRecord &);
template void TForm2::ShowChangedRows(std::int32_t, const MapLabel *, const SiteRecord &);
template void TForm2::ShowChangedRows(std::int32_t, const MapLabel *, const McsRecord &);
