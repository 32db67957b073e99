// The property inspector window.
#include "inspector/MInspector.h"

#include "inspector/MessageNumbers.h"
#include "inspector/PComponent.h"
#include "inspector/PInspector.h"
#include "inspector/PPanel.h"
#include "model/DragCodes.h"
#include "platform/FrameSize.h"
#include "widgets/Listboxcb.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Builds a tool window with two tabs: a list of the current category's objects, and a pair of
// linked panes showing the captions and values of one kind's rows. Callers register a category
// first, then create its kind pages, configure their rows and register objects. Current and
// CurrentCategory name the same category by pointer and by number, and SelectedObject is a row of
// the object list. Activations and closings arrive as messages and move this state, while apply,
// font and colour messages and menu commands go out to the selected object's window, or to the
// category's owner when there is none.
constexpr int SelectorHeight = 25;
constexpr int SelectorItemHeight = 13;
constexpr int ObjectItemHeight = 16;
constexpr int ExpandedWidth = 300;
constexpr int ExpandedHeight = 400;
constexpr int RowStep = 19;

// Items drawn by the framework's default drawing, at a fixed height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

// A selector that tells its owner when its list drops down.
class SelectorBox : public QComboBox {
public:
    SelectorBox(QWidget *parent, std::function<void()> onDropDown)
        : QComboBox(parent), m_onDropDown(std::move(onDropDown))
    {
    }

    void showPopup() override
    {
        if (m_onDropDown)
            m_onDropDown();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_onDropDown;
};

// Hands the selector back through the reference and returns the panel it lies on. The selector
// starts disabled; EnableSelectors turns it on once there is more than one entry to choose from.
QWidget *SelectorPanel(QWidget *parent, QComboBox *&selector, std::function<void()> onDropDown)
{
    auto *panel = new QWidget(parent);
    panel->setFixedHeight(SelectorHeight);
    selector = new SelectorBox(panel, std::move(onDropDown));
    // These are starting values: FormResize stretches the width to the panel's and keeps the
    // height of 19.
    selector->setGeometry(0, 0, 185, 19);
    selector->setItemDelegate(new FixedHeightDelegate(SelectorItemHeight, selector));
    selector->setEnabled(false);
    return panel;
}

} // namespace

TMainInspector::TMainInspector(QWidget *owner) : QWidget(owner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("MainInspector"));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPointSize(8);
    setFont(formFont);
    BuildLayout();
    resize(202, 361);
    platform::MoveFrameTo(*this, QPoint(770, 194));

    SystemMenu = new platform::SystemMenu(this);
    connect(SystemMenu, &platform::SystemMenu::command, this, &TMainInspector::SysCommand);
    m_rollUp = std::make_unique<platform::RollUp<std::uint8_t>>(
        *this, *DatCntrl, *SystemMenu, platform::RollUpSizes{100, QSize(150, 150), QSize(ExpandedWidth, ExpandedHeight)},
        platform::RollUp<std::uint8_t>::State{Collapsed, Maximized, SavedWidth, SavedHeight});
    m_rollUp->ApplyLimits();
}

TMainInspector::~TMainInspector()
{
    RPane->verticalScrollBar()->hide();
    // The rows go first, while the panes they lie on still exist.
    Current = nullptr;
    // Current is cleared first so that a resize arriving while the pages are destroyed finds no
    // category, and FormResize stops before it touches a dying page.
    m_categories.clear();
    // The children are torn down after this body: none of them may call back into the window.
    for (QObject *child : findChildren<QObject *>()) {
        // This also cuts the lambda connections, since they were made with this window as their
        // context object.
        disconnect(child, nullptr, this, nullptr);
        child->removeEventFilter(this);
    }
}

void TMainInspector::BuildLayout()
{
    DatCntrl = new QTabWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DatCntrl);
    const auto dropDown = [this] { CmbBoxDwn(); };

    auto *objectsTab = new QWidget;
    auto *objectsLayout = new QVBoxLayout(objectsTab);
    objectsLayout->setContentsMargins(0, 0, 0, 0);
    objectsLayout->setSpacing(0);
    Panel1 = SelectorPanel(objectsTab, ObjCmbBox, dropDown);
    objectsLayout->addWidget(Panel1);
    ObjLstBox = new TListBoxCB(objectsTab);
    ObjLstBox->SetTag(RestingTag(ObjectKind::Plasmid));
    ObjLstBox->setAccessibleName(tr("Objects"));
    ObjLstBox->SetItemHeight(ObjectItemHeight);
    QPalette buttonFace = ObjLstBox->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    ObjLstBox->setPalette(buttonFace);
    ObjLstBox->setContextMenuPolicy(Qt::CustomContextMenu);
    objectsLayout->addWidget(ObjLstBox, 1);
    DatCntrl->addTab(objectsTab, QStringLiteral("Objects"));

    auto *dataTab = new QWidget;
    auto *dataLayout = new QVBoxLayout(dataTab);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    dataLayout->setSpacing(0);
    Panel2 = SelectorPanel(dataTab, DatCmbBox, dropDown);
    dataLayout->addWidget(Panel2);
    SplWnd = new QSplitter(Qt::Horizontal, dataTab);
    SplWnd->setHandleWidth(2);
    SplWnd->setChildrenCollapsible(false);
    LPane = new QScrollArea(SplWnd);
    RPane = new QScrollArea(SplWnd);
    for (QScrollArea *pane : {LPane, RPane}) {
        pane->setFrameShape(QFrame::NoFrame);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        content->resize(0, 0);
        pane->setWidget(content);
    }
    LPane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RPane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RPane->verticalScrollBar()->setSingleStep(RowStep);
    RPane->verticalScrollBar()->setTracking(true);
    SplWnd->addWidget(LPane);
    SplWnd->addWidget(RPane);
    SplWnd->setSizes({95, 91});
    // The bar between the panes is drawn checkered.
    if (QSplitterHandle *bar = SplWnd->handle(1)) {
        QPalette checkered = bar->palette();
        checkered.setBrush(QPalette::Window, QBrush(checkered.color(QPalette::Dark), Qt::Dense4Pattern));
        bar->setPalette(checkered);
        bar->setAutoFillBackground(true);
    }
    dataLayout->addWidget(SplWnd, 1);
    DatCntrl->addTab(dataTab, QStringLiteral("Data"));
    DatCntrl->setCurrentIndex(0);

    // Scrolling the values scrolls the captions by as much, so they stay level. The link runs both
    // ways: a wheel turned over the captions scrolls their pane, and the values must follow.
    connect(RPane->verticalScrollBar(), &QScrollBar::valueChanged, LPane->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(LPane->verticalScrollBar(), &QScrollBar::valueChanged, RPane->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(SplWnd, &QSplitter::splitterMoved, this, &TMainInspector::FormResize);
    connect(DatCntrl, &QTabWidget::currentChanged, this, &TMainInspector::FormResize);
    // The value pane's client area narrows when its scroll bar appears; the panels are laid out
    // only when their tab is shown.
    for (QWidget *watched : {RPane->viewport(), Panel1, Panel2})
        watched->installEventFilter(this);

    InspMnu = new QMenu(this);
    connect(ObjLstBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { InspMnu->popup(ObjLstBox->viewport()->mapToGlobal(at)); });
    connect(ObjCmbBox, qOverload<int>(&QComboBox::activated), this, &TMainInspector::ObjCmbBoxChg);
    connect(DatCmbBox, qOverload<int>(&QComboBox::activated), this, &TMainInspector::DatCmbBoxChg);
    ObjLstBox->SetOnClick([this](TListBoxCB *) { ObjLstBoxClk(); });
    ObjLstBox->SetOnMouseDown([this](TListBoxCB *, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                     const QPoint &) { ObjLstBoxMouDwn(button, shift); });
}

QWidget *TMainInspector::NamePaneContent() const
{
    return LPane->widget();
}

QWidget *TMainInspector::ValuePaneContent() const
{
    return RPane->widget();
}

// Answers null for a number outside the registered range, so callers can pass on a category number
// from a message or record unchecked as long as they test the result. PageOf passes that null on.
PInspectorList *TMainInspector::Category(std::int32_t category) const
{
    if (category < 0 || category >= static_cast<std::int32_t>(m_categories.size()))
        return nullptr;
    return m_categories[static_cast<std::size_t>(category)].get();
}

PInspector *TMainInspector::PageOf(std::int32_t category, std::int32_t kind) const
{
    const PInspectorList *list = Category(category);
    return list ? list->page(kind) : nullptr;
}

// Makes the new category current and returns its number, which later calls use to name it. The
// number is the category's place in m_categories and also its index in ObjCmbBox; both grow
// together here, so the third category registered gets 2.
std::int32_t TMainInspector::RegisterCategory(const PObject &description)
{
    // TakeMenuOut works on Current, so the previous category's commands must leave the menu before
    // Current changes.
    TakeMenuOut();
    auto list = std::make_unique<PInspectorList>(description, this);
    for (int i = 0; i < std::min(description.MenuCount, MaxMenuCommands); ++i) {
        // The window is the action's parent, so the category holds a plain pointer and does not
        // delete it.
        auto *item = new QAction(description.MenuCaptions[static_cast<std::size_t>(i)], this);
        item->setData(i); // the command's tag
        connect(item, &QAction::triggered, this, [this, i] { MenuCommand(i); });
        list->MenuItems[static_cast<std::size_t>(i)] = item;
    }
    // The pointer stays good after the move below and when the vector grows, because only the
    // unique_ptr moves and not the category it owns.
    Current = list.get();
    m_categories.push_back(std::move(list));
    ObjCmbBox->addItem(description.Caption);
    CurrentCategory = static_cast<std::int32_t>(m_categories.size()) - 1;
    ObjCmbBox->setCurrentIndex(CurrentCategory);
    SelectedObject = -1;

    FillKindSelector();
    FillObjectList();
    EnableSelectors();
    // A new category has no objects yet, so the commands that need one start disabled.
    ApplyMenuRule(false);
    return CurrentCategory;
}

// Does nothing for the current category or an unknown number. Otherwise the old category's
// commands and page must go while Current still points to it; then the new one fills the kind
// selector, the menu and the object list.
void TMainInspector::SelectCategory(std::int32_t category)
{
    PInspectorList *wanted = Category(category);
    if (category == CurrentCategory || !wanted)
        return;
    TakeMenuOut();
    CurrentCategory = category;
    ObjCmbBox->setCurrentIndex(category);
    if (Current) {
        if (PInspector *shown = Current->page(Current->ActiveKind))
            shown->SetShown(false);
    }
    Current = wanted;
    FillKindSelector();
    FillObjectList();
}

void TMainInspector::TakeMenuOut()
{
    if (!Current)
        return;
    for (int i = 0; i < Current->Description.MenuCount && i < MaxMenuCommands; ++i)
        InspMnu->removeAction(Current->MenuItems[static_cast<std::size_t>(i)]);
}

// Needs a current category; both callers set Current just before. Kinds are added from 0 upwards,
// so an index in DatCmbBox is the kind's number. It also shows kind 0 and puts the category's
// commands into the menu that TakeMenuOut emptied.
void TMainInspector::FillKindSelector()
{
    DatCmbBox->clear();
    for (int kind = 0; kind < Current->Description.KindCount && kind < MaxKinds; ++kind)
        DatCmbBox->addItem(Current->Description.KindNames[static_cast<std::size_t>(kind)]);
    SetActiveKind(*Current, 0);
    DatCmbBox->setCurrentIndex(0);
    for (int i = 0; i < Current->Description.MenuCount && i < MaxMenuCommands; ++i)
        InspMnu->addAction(Current->MenuItems[static_cast<std::size_t>(i)]);
}

// Rows are added in the order of Items, with the window's handle as their data. ObjectClosed and
// SelectedObjectWindow use one index for both, so the two must be changed together.
void TMainInspector::FillObjectList()
{
    ObjLstBox->Clear();
    for (const PPlugin &entry : Current->Items)
        ObjLstBox->AddCBData(entry.Caption, entry.Handle);
}

void TMainInspector::EnableSelectors()
{
    ObjCmbBox->setEnabled(ObjCmbBox->count() > 1);
    DatCmbBox->setEnabled(Current && Current->Description.KindCount > 1);
}

// With MenuNeedsObject flags of 0 and 1 and no object present, the first command stays enabled and
// the second is disabled; with an object present both are enabled.
void TMainInspector::ApplyMenuRule(bool objectPresent)
{
    if (!Current)
        return;
    for (int i = 0; i < Current->Description.MenuCount && i < MaxMenuCommands; ++i) {
        const bool enabled = objectPresent || Current->Description.MenuNeedsObject[static_cast<std::size_t>(i)] == 0;
        Current->MenuItems[static_cast<std::size_t>(i)]->setEnabled(enabled);
    }
}

// The old page is hidden before the new one is looked up. If the wanted kind has no page, as right
// after a category is registered, nothing is shown and ActiveKind keeps its value.
void TMainInspector::SetActiveKind(PInspectorList &category, std::int32_t kind)
{
    if (PInspector *shown = category.page(category.ActiveKind))
        shown->SetShown(false);
    PInspector *wanted = category.page(kind);
    if (!wanted)
        return;
    // The panes scroll over the page's whole height.
    NamePaneContent()->setFixedHeight(wanted->Bottom);
    ValuePaneContent()->setFixedHeight(wanted->Bottom);
    wanted->SetShown(true);
    category.ActiveKind = kind;
    // FormResize sizes the page that ActiveKind names, so it has to run after the assignment
    // above. The new height may also have shown or hidden the scroll bar, which changes the width
    // available.
    FormResize();
}

void TMainInspector::CreateKindPage(std::int32_t category, std::int32_t kind, const QStringList &captions,
                                    const std::vector<std::uint8_t> &editFlags, std::int32_t rowHeight,
                                    std::int32_t rowCount)
{
    SelectCategory(category);
    PInspectorList *list = Category(category);
    if (!list || kind < 0 || kind >= MaxKinds)
        return;
    rowCount = std::clamp(rowCount, 0, std::min(MaxRows, static_cast<std::int32_t>(editFlags.size())));
    auto page = std::make_unique<PInspector>(this, kind, editFlags.data(), rowCount, rowHeight, 0,
                                             ValuePaneContent(), NamePaneContent());
    page->SetWidths(LPane->viewport()->width(), RPane->viewport()->width());
    page->SetCaptions(std::span<const QString>(captions.constData(), static_cast<std::size_t>(captions.size())));
    list->Pages[static_cast<std::size_t>(kind)] = std::move(page);
}

// False means that the category, kind or row was not found, or that the row itself refused the
// settings. ConfigureChoiceRow answers in the same way.
bool TMainInspector::ConfigureEditRow(const EditProp &settings)
{
    PInspector *page = PageOf(settings.Category, settings.Kind);
    PComponent *row = page ? page->Row(settings.Row) : nullptr;
    return row && row->ConfigureEdit(settings);
}

bool TMainInspector::ConfigureChoiceRow(const ComboProp &settings)
{
    PInspector *page = PageOf(settings.Category, settings.Kind);
    PComponent *row = page ? page->Row(settings.Row) : nullptr;
    return row && row->ConfigureChoice(settings);
}

void TMainInspector::RegisterObject(std::int32_t category, const PPlugin &entry)
{
    SelectCategory(category);
    if (!Current)
        return;
    // The entry goes into Items and into the list box together, to keep their rows level.
    Current->Items.append(entry);
    SelectedObject = ObjLstBox->AddCBData(entry.Caption, entry.Handle);
    ObjLstBox->SetItemIndex(SelectedObject);
    // The new object takes the same path as a window reporting its own activation: ObjectActivated
    // brings the window to the front and marks its row.
    platform::perform(*this, UM_OBJECTACTIVATED, CurrentCategory,
                      static_cast<platform::LParam>(ObjLstBox->GetData(SelectedObject)));
    ApplyMenuRule(true);
}

// Changing category shows its kind 0 first. Asking for kind 2 of another category therefore passes
// through kind 0 before SetActiveKind switches to 2.
void TMainInspector::ShowKind(std::int32_t category, std::int32_t kind)
{
    SelectCategory(category);
    if (Current && kind != Current->ActiveKind)
        SetActiveKind(*Current, kind);
}

// Goes by the row selected in the list box, not by SelectedObject, and takes the first one. The
// result is null when no row is selected or the row has no entry in Items.
platform::Handle TMainInspector::SelectedObjectWindow() const
{
    if (!Current)
        return platform::NullHandle;
    for (int i = 0; i < ObjLstBox->GetCount(); ++i) {
        if (ObjLstBox->Selected(i))
            return i < Current->Items.size() ? Current->Items[i].Handle : platform::NullHandle;
    }
    return platform::NullHandle;
}

// With showFirst the page is brought up before it is read; without it a hidden page is read where
// it is and the display stays unchanged. If there is no such page the result is 0 and texts is
// left as it was.
std::int32_t TMainInspector::ReadKindValues(std::int32_t category, std::int32_t kind, bool showFirst, bool asIndex,
                                            std::array<QString, MaxRows> &texts)
{
    PInspector *page = nullptr;
    if (showFirst) {
        ShowKind(category, kind);
        page = Current ? Current->page(kind) : nullptr;
    } else {
        page = PageOf(category, kind);
    }
    return page ? page->ReadValues(texts, asIndex) : 0;
}

void TMainInspector::ShowKindPage(std::int32_t category, std::int32_t kind)
{
    // Index 1 is the Data tab, the second one added in BuildLayout.
    DatCntrl->setCurrentIndex(1);
    DatCmbBox->setCurrentIndex(kind);
    ShowKind(category, kind);
}

QString TMainInspector::RowCaption(std::int32_t category, std::int32_t kind, std::int32_t row) const
{
    PInspector *page = PageOf(category, kind);
    const PComponent *target = page ? page->Row(row) : nullptr;
    return target && target->NamePanel ? target->NamePanel->text() : QString();
}

// An unknown category, kind or row is ignored without notice, here and in SetRowItem and
// SetRowDisabled.
void TMainInspector::SetRowText(const EditData &data)
{
    PInspector *page = PageOf(data.Category, data.Kind);
    if (PComponent *row = page ? page->Row(data.Row) : nullptr)
        row->SetText(data.Text);
}

void TMainInspector::SetRowItem(std::int32_t category, std::int32_t kind, std::int32_t row, std::int32_t item)
{
    PInspector *page = PageOf(category, kind);
    if (PComponent *target = page ? page->Row(row) : nullptr)
        target->SetItem(item);
}

void TMainInspector::SetRowDisabled(std::int32_t category, std::int32_t kind, std::int32_t row, bool on)
{
    PInspector *page = PageOf(category, kind);
    if (PComponent *target = page ? page->Row(row) : nullptr)
        target->SetDisabled(on);
}

void TMainInspector::SetShownObject(std::int32_t category, std::int32_t kind, const ShownObject &object)
{
    if (PInspector *page = PageOf(category, kind))
        page->Shown = object;
}

ShownObject TMainInspector::ShownOn(std::int32_t category, std::int32_t kind) const
{
    const PInspector *page = PageOf(category, kind);
    return page ? page->Shown : ShownObject{};
}

// In the two object messages wParam is the category number and lParam the window's handle.
void TMainInspector::windowMessage(platform::Message &message)
{
    switch (message.msg) {
    case UM_OBJECTACTIVATED:
        ObjectActivated(static_cast<std::int32_t>(message.wParam), static_cast<platform::Handle>(message.lParam));
        break;
    case UM_OBJECTCLOSED:
        ObjectClosed(static_cast<std::int32_t>(message.wParam), static_cast<platform::Handle>(message.lParam));
        break;
    case UM_APPLY:
    case UM_EDITFONT:
    case UM_EDITCOLOR:
        Relay(message);
        break;
    default:
        break; // other row messages stop here
    }
}

void TMainInspector::ObjectActivated(std::int32_t category, platform::Handle window)
{
    const PInspectorList *list = Category(category);
    // A category that does not follow activation reacts only while it is current. With category 0
    // shown, a window of such a category 1 coming to the front changes nothing here.
    if (!list || (list->Description.FollowActivation == 0 && category != CurrentCategory))
        return;
    if (category != CurrentCategory)
        SelectCategory(category);
    for (int i = 0; i < Current->Items.size(); ++i) {
        if (Current->Items[i].Handle != window)
            continue;
        // The handle may lead to no widget; the row is still marked below.
        if (auto *target = dynamic_cast<QWidget *>(platform::targetOf(window))) {
            // A window that is already active, such as one that has just reported its activation,
            // is not activated a second time.
            if (!target->isActiveWindow()) {
                target->raise();
                target->activateWindow();
            }
        }
        SelectedObject = i;
        ObjLstBox->SetItemIndex(i);
        return;
    }
}

// Switches to the closed object's category, then drops its entry. A window that is not in the list
// leaves the entries as they are.
void TMainInspector::ObjectClosed(std::int32_t category, platform::Handle window)
{
    SelectCategory(category);
    if (!Current)
        return;
    for (int i = 0; i < Current->Items.size(); ++i) {
        if (Current->Items[i].Handle != window)
            continue;
        // Both lists lose the same index before another object is activated, so that row 0 below
        // is an object that remains. When row 0 of three closes, the former row 1 takes over.
        ObjLstBox->Delete(i);
        Current->Items.removeAt(i);
        if (ObjLstBox->GetCount() > 0) {
            platform::perform(*this, UM_OBJECTACTIVATED, CurrentCategory,
                              static_cast<platform::LParam>(ObjLstBox->GetData(0)));
        } else {
            // Without objects, -1 makes Relay and MenuCommand turn to the category's owner window.
            SelectedObject = -1;
            ApplyMenuRule(false);
        }
        // The loop must end here, since the removal has shifted the entries behind i.
        return;
    }
}

platform::Handle TMainInspector::TargetWindow() const
{
    return static_cast<platform::Handle>(SelectedObject >= 0 ? ObjLstBox->GetData(SelectedObject)
                                         : Current          ? Current->Description.OwnerWindow
                                                            : platform::NullHandle);
}

void TMainInspector::Relay(platform::Message &message)
{
    message.result = platform::send(TargetWindow(), message.msg, message.wParam, message.lParam);
}

void TMainInspector::MenuCommand(int tag)
{
    platform::post(TargetWindow(), UM_MENUCOMMAND, tag, 0);
}

// The selector's index is the category number. If the category has objects its first one is
// activated; otherwise SelectedObject becomes -1 and commands go to the owner window.
void TMainInspector::ObjCmbBoxChg()
{
    SelectCategory(ObjCmbBox->currentIndex());
    if (!Current || Current->Items.isEmpty()) {
        SelectedObject = -1;
        return;
    }
    platform::perform(*this, UM_OBJECTACTIVATED, ObjCmbBox->currentIndex(),
                      static_cast<platform::LParam>(ObjLstBox->GetData(0)));
}

void TMainInspector::ObjLstBoxClk()
{
    for (int i = 0; i < ObjLstBox->GetCount(); ++i) {
        if (ObjLstBox->Selected(i))
            platform::perform(*this, UM_OBJECTACTIVATED, CurrentCategory,
                              static_cast<platform::LParam>(ObjLstBox->GetData(i)));
    }
}

void TMainInspector::ObjLstBoxMouDwn(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    ObjLstBox->SetTag(DragTag(ObjectKind::Plasmid, DragKindOf(modifiers)));
    if (button != Qt::RightButton)
        ObjLstBox->BeginDrag(false);
}

void TMainInspector::DatCmbBoxChg()
{
    if (Current)
        SetActiveKind(*Current, DatCmbBox->currentIndex());
}

void TMainInspector::CmbBoxDwn()
{
    // Unlike update, repaint draws at once, so both selectors are redrawn before the list opens
    // over them.
    ObjCmbBox->repaint();
    DatCmbBox->repaint();
}

// Takes the widths from the viewports and not from the panes, so the values end where the scroll
// bar begins: a pane of 91 pixels with a bar of 15 leaves 76. The contents' heights are not
// touched, so this does not make the vertical bar appear or vanish and start another round.
void TMainInspector::FormResize()
{
    ObjCmbBox->resize(Panel1->width(), ObjCmbBox->height());
    DatCmbBox->resize(Panel2->width(), DatCmbBox->height());
    if (!Current)
        return;
    if (PInspector *shown = Current->page(Current->ActiveKind)) {
        const int captionWidth = LPane->viewport()->width();
        const int valueWidth = RPane->viewport()->width();
        NamePaneContent()->setFixedWidth(captionWidth);
        ValuePaneContent()->setFixedWidth(valueWidth);
        shown->SetWidths(captionWidth, valueWidth);
    }
}

void TMainInspector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TMainInspector::eventFilter(QObject *watched, QEvent *event)
{
    // The watched widget already has its new size when this event arrives, so FormResize reads the
    // new widths. The event itself is passed on.
    if (event->type() == QEvent::Resize)
        FormResize();
    return QWidget::eventFilter(watched, event);
}

// The rolled-up state is handled by m_rollUp. This method, Expand, Restore, the caption's double
// click and the system menu go through that one object, so they act on the same state.
void TMainInspector::Collapse()
{
    m_rollUp->Roll();
}

void TMainInspector::Expand()
{
    m_rollUp->Maximize();
}

void TMainInspector::Restore()
{
    m_rollUp->Restore();
}

void TMainInspector::CaptionDoubleClick()
{
    m_rollUp->Toggle();
}

void TMainInspector::SysCommand(platform::SystemCommand command)
{
    m_rollUp->Run(command);
}
