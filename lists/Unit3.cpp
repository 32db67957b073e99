// The object list window.
#include "lists/Unit3.h"

#include "inspector/MInspector.h"
#include "model/DragCodes.h"
#include "lists/MapWindowLink.h"
#include "model/Classes.h"
#include "model/DraggedObjects.h"
#include "model/MapDocument.h"
#include "platform/DragDrop.h"
#include "platform/Messages.h"
#include "widgets/Listboxcb.h"

#include <QCloseEvent>
#include <QList>
#include <QPointer>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Shows one map's genes, sites and cloning sites on three tabs and passes what is done there to
// the map through MapWindowLink. A click or a step ends in ShowChosenEntry, which has the map show
// the object in the inspector. For a drag, the mouse-down writes category plus kind into the
// list's Tag, and the receiving list reads the source's tag to accept the drop and to choose what
// to copy. Rolling up and maximising go to m_rollUp, which works on this window's state fields.
constexpr int ListItemHeight = 16;
constexpr int MaximizedWidth = 200;
constexpr int MaximizedHeight = 400;
constexpr int RolledUpWidth = 100;

// Drop targets know a dragged list by its class name, not by its type.
bool IsListBox(const QObject *object)
{
    // The name must match exactly; a null object is no list box.
    return object && std::strcmp(object->metaObject()->className(), "TListBoxCB") == 0;
}

// Tabs with less room beside their captions than the style's default gives them.
class CompactTabStyle : public QProxyStyle {
public:
    // The owner deletes the style, since QWidget::setStyle does not take ownership.
    explicit CompactTabStyle(QObject *owner) { setParent(owner); }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 10;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void SetSysMenuState(platform::SystemMenu &menu, int state)
{
    menu.SetState(state);
}

TForm3::TForm3(QWidget *mapWindow, MapWindowLink *link) : QWidget(mapWindow, Qt::Tool), MapWindow(link)
{
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
    ObjCntrl = new QTabWidget(this);
    // The three tabs show whole in the window's 144 pixels, with no scroll arrows beside them.
    ObjCntrl->tabBar()->setUsesScrollButtons(false);
    ObjCntrl->tabBar()->setStyle(new CompactTabStyle(ObjCntrl->tabBar()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps its own size limits, which change with its state.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(ObjCntrl);
    GenLstBox = AddList(QStringLiteral("Genes"), ObjectKind::Gene);
    SitLstBox = AddList(QStringLiteral("Sites"), ObjectKind::Site);
    McsLstBox = AddList(QStringLiteral("MCS"), ObjectKind::Mcs);
    McsLstBox->setPalette(QPalette());
    ObjCntrl->setCurrentIndex(0);
    resize(144, 237);

    SysMenu = new platform::SystemMenu(this);
    connect(SysMenu, &platform::SystemMenu::command, this, &TForm3::SysCommand);
    m_rollUp = std::make_unique<platform::RollUp<bool>>(
        *this, *ObjCntrl, *SysMenu, platform::RollUpSizes{RolledUpWidth, QSize(100, 100), QSize(MaximizedWidth, MaximizedHeight)},
        platform::RollUp<bool>::State{RolledUp, Maximized, SavedWidth, SavedHeight});
    m_rollUp->ApplyLimits();
    for (const ObjectKind kind : ObjectKinds)
        ListOf(kind)->SetOnClick([this, kind](TListBoxCB *) { ShowSelected(kind); });
    for (TListBoxCB *list : {GenLstBox, SitLstBox, McsLstBox}) {
        list->SetOnMouseDown([this](TListBoxCB *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                    const QPoint &pos) { LstBoxMouDwn(sender, button, shift, pos); });
        list->SetOnDragOver(
            [this](TListBoxCB *sender, QObject *source, const QPoint &pos) { return LstBoxDrgOvr(sender, source, pos); });
        list->SetOnDragDrop(
            [this](TListBoxCB *sender, QObject *source, const QPoint &pos) { LstBoxDrgDrp(sender, source, pos); });
    }
}

TListBoxCB *TForm3::AddList(const QString &caption, ObjectKind kind)
{
    auto *list = new TListBoxCB;
    list->SetTag(RestingTag(kind));
    list->setAccessibleName(caption);
    QPalette buttonFace = list->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    list->setPalette(buttonFace);
    ObjCntrl->addTab(list, caption);
    // After joining the window, whose font reaching the list would set the font's height.
    list->SetItemHeight(ListItemHeight);
    return list;
}

TListBoxCB *TForm3::ListOfPage(int page) const
{
    const std::optional<ObjectKind> kind = KindOfTab(page);
    return kind ? ListOf(*kind) : nullptr;
}

TListBoxCB *TForm3::ListOf(ObjectKind kind) const
{
    switch (kind) {
    case ObjectKind::Gene:
        return GenLstBox;
    case ObjectKind::Site:
        return SitLstBox;
    case ObjectKind::Mcs:
        return McsLstBox;
    case ObjectKind::Plasmid:
        break;
    }
    return nullptr;
}

std::optional<ObjectKind> TForm3::KindOfList(const QObject *list) const
{
    for (const ObjectKind kind : ObjectKinds)
        if (list && ListOf(kind) == list)
            return kind;
    return std::nullopt;
}

void TForm3::RollUp()
{
    m_rollUp->Roll();
}

void TForm3::Maximize()
{
    m_rollUp->Maximize();
}

void TForm3::Restore()
{
    m_rollUp->Restore();
}

void TForm3::CaptionDoubleClick()
{
    m_rollUp->Toggle();
}

void TForm3::SysCommand(platform::SystemCommand command)
{
    m_rollUp->Run(command);
}

void TForm3::StepSelection(std::intptr_t button)
{
    TListBoxCB *list = ListOfPage(ObjCntrl->currentIndex());
    const int count = list->GetCount();
    if (count == 0)
        return;
    int index = list->ItemIndex();
    if (button == 1)
        index = index - 1 < 0 ? count - 1 : index - 1;
    else
        index = index + 1 > count - 1 ? 0 : index + 1;
    list->SetItemIndex(index);
    ShowSelected(KindOfTab(ObjCntrl->currentIndex()).value_or(ObjectKind::Mcs));
}

void TForm3::CopyObjectsInto(MapWindowLink &target)
{
    // Copying into the own map would append to the lists being walked, for ever.
    if (&target == MapWindow)
        return;
    const MapDocument &document = MapWindow->ListedDocument();
    for (const ObjectKind kind : ObjectKinds) {
        const TListBoxCB *list = ListOf(kind);
        for (int i = 0; i < list->GetCount(); ++i)
            if (const QObject *label = list->GetObject(i))
                for (const DraggedObject &object : DraggedFrom(document, kind, {i}).Objects)
                    target.CopyIn(object, *label);
    }
}

void TForm3::ShowSelected(ObjectKind kind)
{
    const TListBoxCB *list = ListOf(kind);
    const int index = list ? list->SelectedObjectIndex() : -1;
    // The list's entries stand in the document's order: an entry names the object at its row.
    if (MapWindow && index >= 0)
        MapWindow->ShowInInspector(kind, MapWindow->ListedDocument().IdAt(kind, index));
}

void TForm3::FrmActivate()
{
    // The map window and its list stay together in front.
    if (MapWindow)
        MapWindow->RaiseMap();
    // Comes after the map is raised, or the map would end up in front of its list.
    raise();
}

void TForm3::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation, and raising it then would pull it
    // back to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FrmActivate();
}

void TForm3::FrmClose()
{
    if (MapWindow)
        MapWindow->ListClosed();
    // Hidden, not destroyed: the list dies with its map window.
    hide();
}

void TForm3::closeEvent(QCloseEvent *event)
{
    // Tells the map and hides the window. Accepting the event then lets Qt finish the close, which
    // deletes a widget only if WA_DeleteOnClose is set.
    FrmClose();
    event->accept();
}

DraggedObjects TForm3::DraggedFromList(const TListBoxCB &list)
{
    const auto *lists = qobject_cast<const TForm3 *>(list.window());
    const std::optional<ObjectKind> kind = lists ? lists->KindOfList(&list) : std::nullopt;
    if (!kind || !lists->MapWindow)
        return {};
    std::vector<int> rows;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.Selected(i) && list.GetObject(i))
            rows.push_back(i);
    return DraggedFrom(lists->MapWindow->ListedDocument(), *kind, rows);
}

// Looked up through the map's handle on each call rather than kept, so callers must test for
// nullptr.
TMainInspector *TForm3::Inspector() const
{
    return MapWindow ? platform::windowOf<TMainInspector>(MapWindow->InspectorHandle()) : nullptr;
}

void TForm3::LstBoxMouDwn(TListBoxCB *sender, Qt::MouseButton, Qt::KeyboardModifiers shift, const QPoint &)
{
    std::int32_t dragKind = DragKindOf(shift);
    if (dragKind == 0)
        dragKind = 3;
    if (const std::optional<ObjectKind> kind = KindOfList(sender))
        sender->SetTag(DragTag(*kind, dragKind));
    sender->BeginDrag(false);
    platform::setDragPayload(DraggedFromList(*sender));
}

bool TForm3::LstBoxDrgOvr(TListBoxCB *sender, QObject *source, const QPoint &)
{
    if (source == sender)
        return false;
    if (DraggedKindOf(platform::dragTag(source)) == ObjectKind::Plasmid) {
        const TMainInspector *inspector = Inspector();
        if (!inspector)
            return false;
        return inspector->SelectedObjectWindow() != MapWindow->MapHandle() && inspector->CurrentCategory == 0;
    }
    return IsListBox(source);
}

void TForm3::LstBoxDrgDrp(TListBoxCB *sender, QObject *source, const QPoint &pos)
{
    if (!MapWindow || !IsListBox(sender) || !IsListBox(source))
        return;
    auto *from = static_cast<TListBoxCB *>(source);
    const std::optional<ObjectKind> kind = DraggedKindOf(from->Tag());
    if (kind == ObjectKind::Plasmid) {
        // A plasmid dropped on the list is a plasmid dropped on its map.
        MapWindow->DropOnMap(sender, source, pos);
        return;
    }
    // What the drag carried when it began, so that objects taken off their map since are still
    // copied; a list dropped without a drag carries what it selects now. Either is collected
    // first: a copy appended to the list being walked would be selected and copied again.
    const std::any *running = platform::dragPayloadOf(source);
    const DraggedObjects *ran = running ? std::any_cast<DraggedObjects>(running) : nullptr;
    const DraggedObjects carried = ran ? *ran : DraggedFromList(*from);
    for (const DraggedObject &object : carried.Objects) {
        // Only objects of the kind the dragged list's tag names.
        if (object.Kind != kind)
            continue;
        // A label still drawn on its map carries its place from there.
        const int row = carried.From ? carried.From->IndexOf(object.Kind, object.Id) : -1;
        const QObject *label = row >= 0 ? from->GetObject(row) : nullptr;
        MapWindow->CopyIn(object, label ? *label : *source);
    }
}
