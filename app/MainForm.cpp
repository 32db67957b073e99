// The main window: toolbar, plasmid windows, the schema, and the commands it receives.
#include "app/MainForm.h"

#include "app/Glyphs.h"
#include "app/SchemaTables.h"
#include "inspector/InspectorRecords.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "platform/ErrorBox.h"
#include "platform/FrameSize.h"
#include "platform/Help.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr std::int32_t NewPlasmidLength = 10000;
constexpr int FixedHeight = 65;
constexpr int MinimumWidth = 400;

QToolButton *ToolbarButton(QToolBar &toolbar, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(&toolbar);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleName(hint.isEmpty() ? caption : hint);
    button->setFixedSize(25, 25);
    button->setAutoRaise(true);
    toolbar.addWidget(button);
    return button;
}

} // namespace

MainFormLimits MainFormSizeLimits(const QRect &workArea)
{
    // The work area's right edge is its x coordinate plus its width, as the platform counts it.
    return {QSize(MinimumWidth, FixedHeight), QSize(workArea.x() + workArea.width(), FixedHeight)};
}

std::intptr_t StepDirection(std::int32_t previousPosition, std::int32_t newPosition)
{
    return newPosition > previousPosition ? 0 : 1;
}

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vectrix "));
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(11);
    setFont(formFont);
    // 781 x 65 is the whole window, caption and borders included: the client area is what the
    // frame leaves, so the window is its toolbar row and nothing more.
    platform::MoveFrameTo(*this, QPoint(205, 125));
    platform::SizeByFrame(*this, QSize(781, FixedHeight), [this](const QMargins &margins) {
        m_frameMargins = margins;
        ApplySizeLimits();
    });
    BuildToolbars();
    BuildFileMenu();

    m_inspector = new TMainInspector(this);
    BuildSchema();
    FollowUndoKeysInInspector();
    // Collapsing and restoring once records the inspector's size as the one to restore to.
    m_inspector->Collapse();
    m_inspector->Restore();
    m_inspector->show();
}

TForm1::~TForm1() = default;

void TForm1::FollowUndoKeysInInspector()
{
    // Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) in the inspector undo and redo on the map it applies
    // to, as they do in that map's window; a row with typing not yet applied takes them first.
    const auto forward = [this](const QList<QKeySequence> &keys, QAction *TForm2::*item) {
        auto *action = new QAction(m_inspector);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, item] {
            if (auto *map = platform::windowOf<TForm2>(m_inspector->TargetWindow()))
                (map->*item)->trigger();
        });
        m_inspector->addAction(action);
    };
    forward(QKeySequence::keyBindings(QKeySequence::Undo), &TForm2::UndoItem);
    forward(TForm2::RedoKeys(), &TForm2::RedoItem);
}

void TForm1::BuildToolbars()
{
    auto *objects = new QToolBar(this);
    objects->setMovable(false);
    objects->setFloatable(false);
    objects->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, objects);

    NewPlas = ToolbarButton(*objects, QString(), tr("New Plasmid"));
    NewPlas->setIcon(GlyphIcon(NewPlasmidPicture()));
    objects->addSeparator();
    NewGene = ToolbarButton(*objects, QString(), tr("New Gene"));
    NewGene->setIcon(GlyphIcon(NewGenePicture()));
    NewSite = ToolbarButton(*objects, QStringLiteral("Rst"), tr("New Site"));
    NewMCS = ToolbarButton(*objects, QStringLiteral("Mcs"), tr("New MCS"));
    objects->addSeparator();

    auto *scrollers = new QToolBar(QStringLiteral("Scrollers"), this);
    scrollers->setObjectName(QStringLiteral("Scrollers"));
    scrollers->setMovable(false);
    scrollers->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, scrollers);
    Scroll = new TUpDown(scrollers);
    Scroll->setFixedSize(35, 25);
    Scroll->SetRange(-32767, 32767);
    Scroll->SetPosition(0);
    Scroll->SetWrap(true);
    scrollers->addWidget(Scroll);
    InspectorButton = ToolbarButton(*scrollers, tr("Inspector"), QString());
    InspectorButton->setFixedSize(QSize(InspectorButton->sizeHint().width(), 25).expandedTo(QSize(25, 25)));
    ToolbarButton971 = ToolbarButton(*scrollers, tr("Help"), QString());
    // The help page at a press; the arrow beside it also offers the example plasmid.
    auto *helpMenu = new QMenu(ToolbarButton971);
    connect(helpMenu->addAction(tr("Help")), &QAction::triggered, this, &TForm1::ToolbarButton971Click);
    connect(helpMenu->addAction(tr("Open Example")), &QAction::triggered, this, &TForm1::OpenExample);
    ToolbarButton971->setMenu(helpMenu);
    ToolbarButton971->setPopupMode(QToolButton::MenuButtonPopup);
    ToolbarButton971->setFixedSize(QSize(ToolbarButton971->sizeHint().width(), 25).expandedTo(QSize(25, 25)));

    connect(NewPlas, &QToolButton::clicked, this, &TForm1::NewPlasClick);
    connect(NewGene, &QToolButton::clicked, this, &TForm1::NewGeneClick);
    connect(NewSite, &QToolButton::clicked, this, &TForm1::NewSiteClick);
    connect(NewMCS, &QToolButton::clicked, this, &TForm1::NewMCSClick);
    connect(Scroll, &TUpDown::clicked, this, &TForm1::ScrollClick);
    connect(ToolbarButton971, &QToolButton::clicked, this, &TForm1::ToolbarButton971Click);
    connect(InspectorButton, &QToolButton::clicked, this, &TForm1::ShowInspector);
    auto *inspectorKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this, this, &TForm1::ShowInspector);
    inspectorKey->setContext(Qt::ApplicationShortcut);
    InspectorButton->setToolTip(tr("Show the inspector (%1)").arg(inspectorKey->key().toString(QKeySequence::NativeText)));
    // F1 opens the help from any window of the program, as in every desktop program.
    auto *help = new QShortcut(QKeySequence::HelpContents, this, this, &TForm1::ToolbarButton971Click);
    help->setContext(Qt::ApplicationShortcut);
}

void TForm1::BuildSchema()
{
    m_schema = std::make_unique<PObject>(SchemaCategory(handle()));
    m_categoryIndex = m_inspector->RegisterCategory(*m_schema);
    m_inspector->SelectCategory(0);
    for (int kind = 0; kind < SchemaKindCount(); ++kind) {
        QStringList captions = KindCaptions(kind);
        captions << QString(); // the empty caption ends the list
        m_inspector->CreateKindPage(m_categoryIndex, kind, captions, KindEditFlags(kind), SchemaRowHeight,
                                    KindRowCount(kind));
    }
    for (int kind = 0; kind < SchemaKindCount(); ++kind) {
        for (int row = 0; row < KindRowCount(kind); ++row) {
            if (IsEditRow(kind, row))
                m_inspector->ConfigureEditRow(SchemaEditProp(m_categoryIndex, kind, row));
            else
                m_inspector->ConfigureChoiceRow(SchemaComboProp(m_categoryIndex, kind, row));
        }
    }
}

TForm2 *TForm1::NewPlasmidWindow(std::int32_t length, const QString &name, const std::function<void(TForm2 &)> &beforeShown)
{
    auto *mapWindow = new TForm2(this, handle());
    mapWindow->Host = this;
    if (m_lastMapWindow)
        mapWindow->move(CascadedFrom(*m_lastMapWindow));
    m_lastMapWindow = mapWindow;
    mapWindow->InspectorWindow = m_inspector->handle();
    const QString numbered = QString::number(m_plasmidCounter++) + QStringLiteral("Unnamed");
    mapWindow->SetDisplayName(name.isEmpty() ? numbered : name);
    mapWindow->CategoryIndex = m_categoryIndex;
    if (beforeShown)
        beforeShown(*mapWindow);
    mapWindow->show();
    PlasmidRecord plasmid = mapWindow->Document->Plasmid();
    plasmid.Length = length;
    mapWindow->Document->SetPlasmid(plasmid);
    mapWindow->History->Forget();
    mapWindow->MarkSaved();

    m_inspector->RegisterObject(m_categoryIndex, PPlugin{mapWindow->handle(), mapWindow->windowTitle()});
    m_inspector->SelectCategory(m_categoryIndex);
    if (m_inspector->Current && m_inspector->Current->ActiveKind != 0)
        m_inspector->ShowKind(m_categoryIndex, 0);
    // The page shows the new map's plasmid, not the one shown before.
    mapWindow->ShowPlasmidRows();
    return mapWindow;
}

TForm2 *TForm1::DuplicatePlasmidWindow(TForm2 &source)
{
    TForm2 *duplicate = NewPlasmidWindow(source.Plasmid->Length);
    duplicate->InitGeometry();
    // The copies are made by the source when it handles this; the new window is named by its
    // handle, so a window closed meanwhile is never reached.
    platform::post(source.handle(), UM_COPYOBJECTS, 0, duplicate->handle());
    return duplicate;
}

QPoint TForm1::CascadedFrom(const QWidget &previous) const
{
    // One caption's height down and to the right; a window that would leave the work area
    // starts again at its top-left corner.
    const int caption = platform::FrameMargins(previous).top();
    const int step = caption > 0 ? caption : style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QPoint place = previous.pos() + QPoint(step, step);
    const QScreen *display = previous.screen() ? previous.screen() : QGuiApplication::primaryScreen();
    if (!display)
        return place;
    const QRect work = display->availableGeometry();
    const QRect frame(place, previous.frameGeometry().size());
    return work.contains(frame) ? place : work.topLeft();
}

void TForm1::NewPlasClick()
{
    NewPlasmidWindow(NewPlasmidLength)->InitGeometry();
}

void TForm1::NewGeneClick()
{
    PostToSelectedWindow(UM_NEWGENE);
}

void TForm1::NewSiteClick()
{
    PostToSelectedWindow(UM_NEWSITE);
}

void TForm1::NewMCSClick()
{
    PostToSelectedWindow(UM_NEWMCS);
}

void TForm1::ScrollClick()
{
    // The direction is judged from the positions, so the step across the wrap point is
    // reported as going the other way.
    const std::int32_t position = Scroll->Position();
    const std::intptr_t button = StepDirection(m_scrollPosition, position);
    m_scrollPosition = position;
    PostToSelectedWindow(UM_STEPSELECTION, button);
}

void TForm1::ToolbarButton971Click()
{
    const QString helpFile = QStringLiteral("VECTRIX.HLP");
    if (!platform::ShowHelp(helpFile, QStringLiteral("main")))
        platform::showErrorBox(tr("The help file %1 cannot be found.").arg(helpFile));
}

void TForm1::ShowInspector()
{
    // A collapsed or closed inspector is always one press away.
    if (m_inspector->Collapsed)
        m_inspector->Restore();
    m_inspector->show();
    m_inspector->raise();
    m_inspector->activateWindow();
}

void TForm1::PostToSelectedWindow(std::uint32_t msg, platform::LParam lParam)
{
    platform::post(m_inspector->SelectedObjectWindow(), msg, 0, lParam);
}

void TForm1::windowMessage(platform::Message &message)
{
    if (message.msg != UM_MENUCOMMAND)
        return;
    if (message.wParam == 0) {
        NewPlasClick();
    } else if (message.wParam == 2) {
        // lParam carries the handle of the window to duplicate; one closed meanwhile is skipped.
        if (TForm2 *source = platform::windowOf<TForm2>(static_cast<platform::Handle>(message.lParam)))
            DuplicatePlasmidWindow(*source);
    }
}

void TForm1::ApplySizeLimits()
{
    const QScreen *display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    // The limits are the frame's; the client area is what lies inside it.
    const MainFormLimits limits = MainFormSizeLimits(display->availableGeometry());
    setMinimumSize(limits.minimum.shrunkBy(m_frameMargins));
    setMaximumSize(limits.maximum.shrunkBy(m_frameMargins));
}

void TForm1::showEvent(QShowEvent *event)
{
    ApplySizeLimits();
    QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Each changed map asks before it closes; one kept open keeps the program running.
    for (TForm2 *map : MapWindows()) {
        if (!map->close()) {
            event->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(event);
    // The main window's close ends the program, whatever other windows are open.
    if (event->isAccepted())
        QApplication::quit();
}
