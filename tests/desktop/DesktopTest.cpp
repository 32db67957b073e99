// The editor's windows on a real desktop: an X display with a window manager that frames, maps,
// stacks and focuses them, driven by xdotool as a person drives them.
#include "app/MainForm.h"
#include "app/SchemaTables.h"
#include "inspector/MInspector.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "inspector/PInspectorList.h"
#include "model/KindRows.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/SequencePanel.h"
#include "map/Unit2.h"
#include "scene/MapExport.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "model/MapFile.h"
#include "model/MapHistory.h"
#include "platform/MemoEdit.h"
#include "scene/Geometry.h"
#include "widgets/Listboxcb.h"
#include "widgets/StretchHandle.h"

#include "RealWindowTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QGuiApplication>
#include <QProcess>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QScreen>
#include <QScrollBar>
#include <QFileInfo>
#include <QTimer>
#include <QTemporaryDir>
#include <QFileDialog>

namespace {

// Where a person presses a box to type into its memo: under its caption.
QPoint MemoPointOf(const PMcs &mcs)
{
    return mcs.geometry().topLeft() + QPoint(mcs.width() / 2, mcs.height() - 5);
}

class DesktopTest : public RealWindowTest {
protected:
    void SetUp() override
    {
        RealWindowTest::SetUp();
        if (IsSkipped())
            return;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { platform::processPostedMessages(); }

    // The example plasmid opened from its GenBank file, its window exposed; none when it is not.
    TForm2 *openExample()
    {
        form.OpenFiles({QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb")});
        const QList<TForm2 *> maps = form.findChildren<TForm2 *>();
        TForm2 *window = maps.isEmpty() ? nullptr : maps.last();
        return window && QTest::qWaitForWindowExposed(window) ? window : nullptr;
    }
    // Activates the window through the window manager, as a click on its caption does.
    void activate(QWidget &window)
    {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window.winId())});
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, WaitMs));
    }
    // Whether X has the window mapped, as the window manager and a person see it.
    bool mapped(const QWidget &window)
    {
        QProcess process;
        process.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
        process.waitForFinished(WaitMs);
        return process.readAllStandardOutput().contains("IsViewable");
    }

    TMainInspector &inspector() { return *form.Inspector(); }
    std::int32_t shownKind() { return inspector().Current ? inspector().Current->ActiveKind : -1; }

    TForm1 form;
};

TEST_F(DesktopTest, theMapWindowComingBackToTheFrontLeavesTheInspectorOnTheObjectBeingEdited)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    platform::send(window->handle(), UM_NEWMCS);
    platform::send(window->handle(), UM_NEWGENE);
    auto *mcs = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
    auto *gene = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(0));
    ASSERT_TRUE(mcs && gene);
    activate(*window);

    // The person types into the memo, then goes on to the gene.
    QTest::mouseClick(window->Image1, Qt::LeftButton, Qt::NoModifier, MemoPointOf(*mcs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownKind() == KindMcs; }, WaitMs)) << "a press enters the memo";
    ASSERT_NE(window->MemoEditor(), nullptr) << "and lays its editor over it";
    QTest::keyClicks(window->MemoEditor(), QStringLiteral("EcoRI"));
    platform::perform(*window, UM_SHOWGENE, 0, gene->Id);
    ASSERT_EQ(shownKind(), KindGene);

    // Another window comes to the front and the map window goes back there: its focus returns
    // to the memo, and that is no entry into it.
    activate(form);
    activate(*window);
    QTest::qWait(200);
    ASSERT_NE(window->MemoEditor(), nullptr);
    EXPECT_EQ(window->MemoEditor()->hasFocus(), true) << "the focus came back to the memo";
    EXPECT_EQ(mcs->Memo(), QStringLiteral("EcoRI"));
    EXPECT_EQ(shownKind(), KindGene);
    EXPECT_EQ(window->ListWindow->ObjCntrl->currentIndex(), 0) << "the list stays on the genes";
}

TEST_F(DesktopTest, pastingFromAnEmptyClipboardIntoAMemoPastesNothingAndTheEditorGoesOn)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    platform::send(window->handle(), UM_NEWMCS);
    auto *mcs = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
    ASSERT_NE(mcs, nullptr);
    activate(*window);
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QTest::qWait(100);

    window->McsMemoEntered(*mcs);
    MemoEdit *memo = window->MemoEditor();
    ASSERT_NE(memo, nullptr);
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(memo->viewport(), Qt::MiddleButton);
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_EQ(mcs->Memo(), QString());

    // Text on the clipboard still pastes, into the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("BamHI"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "BamHI");
    EXPECT_EQ(mcs->Memo(), "BamHI");
}

TEST_F(DesktopTest, aCollapsedInspectorStaysOnTheScreenAndComesBack)
{
    TMainInspector &panel = inspector();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QSize before = panel.size();

    panel.Collapse();
    QTest::qWait(300);
    EXPECT_TRUE(mapped(panel)) << "the caption stays on the screen";
    EXPECT_EQ(panel.height(), 1);

    // The roll-up key of its menu brings it back, and so does the main window.
    activate(panel);
    xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(panel.winId()), QStringLiteral("ctrl+shift+r")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Collapsed == 0; }, WaitMs)) << "the roll-up key restores";
    EXPECT_EQ(panel.size(), before);

    panel.Collapse();
    QTest::qWait(100);
    activate(form);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+i")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Collapsed == 0; }, WaitMs)) << "Ctrl+I in the main window restores";
    EXPECT_TRUE(mapped(panel));
    EXPECT_EQ(panel.size(), before);
}

TEST_F(DesktopTest, theListWindowRollsUpAndDownByItsKey)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    window->ShowListPage(0);
    TForm3 &list = *window->ListWindow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    activate(list);

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+r")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.RolledUp; }, WaitMs));
    QTest::qWait(200);
    EXPECT_TRUE(mapped(list));
    activate(list);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+r")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list.RolledUp; }, WaitMs));
}

TEST_F(DesktopTest, aRightClickBesideTheTabsOpensTheToolWindowsMenu)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    window->ShowListPage(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->ListWindow));
    const struct {
        QTabWidget *tabs;
        platform::SystemMenu *menu;
    } windows[] = {{window->ListWindow->ObjCntrl, window->ListWindow->SysMenu},
                   {inspector().DatCntrl, inspector().SystemMenu}};
    for (const auto &w : windows) {
        activate(*w.tabs->window());
        const QPoint beside(w.tabs->width() - 3, w.tabs->tabBar()->height() / 2);
        const QPoint global = w.tabs->mapToGlobal(beside);
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("3")});
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.menu->Menu()->isVisible(); }, WaitMs))
            << w.tabs->window()->metaObject()->className();
        w.menu->Menu()->hide();
    }
}

// The person grips a box by its caption, then takes the map to the clipboard from the menu bar: the
// box stays in the grip, and the memo stays as it was.
TEST_F(DesktopTest, copyingTheMapFromTheMenuBarLeavesTheGrippedBoxInItsHandle)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    platform::send(window->handle(), UM_NEWMCS);
    auto *mcs = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
    ASSERT_NE(mcs, nullptr);
    activate(*window);
    const auto clickAt = [this](QPoint global) {
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    };

    clickAt(window->Image1->mapToGlobal(mcs->geometry().topLeft() + QPoint(mcs->width() / 2, 3)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->GrippedBox() == mcs; }, WaitMs))
        << "the caption grips the box";
    ASSERT_TRUE(window->StretchHandle1->isVisible());
    QWidget *focused = QApplication::focusWidget();

    QAction *copy = nullptr;
    for (QAction *action : window->menuBar()->actions())
        if (action->text() == QLatin1String("Copy"))
            copy = action;
    ASSERT_NE(copy, nullptr);
    bool copied = false;
    QObject::connect(copy, &QAction::triggered, window, [&copied] { copied = true; });
    clickAt(window->menuBar()->mapToGlobal(window->menuBar()->actionGeometry(copy).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return copied; }, WaitMs)) << "the menu bar's Copy ran";
    QTest::qWait(200);

    EXPECT_EQ(window->GrippedBox(), mcs) << "the box is still gripped";
    EXPECT_TRUE(window->StretchHandle1->isVisible());
    EXPECT_EQ(window->MemoEditor(), nullptr) << "nothing entered the memo";
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

// The labels drawn on the map answer real mouse events as people use them: a press selects the
// object, a drag moves the label with its leader following and lands in the document as placed by
// hand, and a drag with Ctrl copies the gene, feature key and all, to another map.
TEST_F(DesktopTest, drawnLabelsAreSelectedMovedAndCopiedWithTheMouse)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    TForm2 *other = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    other->InitGeometry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    // Side by side, so that a drag can reach the other map.
    window->move(10, 60);
    other->move(window->frameGeometry().right() + 20, 60);
    GeneRecord gene;
    gene.Name = QStringLiteral("bla");
    gene.Start = 6000;
    gene.End = 8000;
    gene.FeatureKey = QStringLiteral("CDS");
    window->Document->Add(gene);
    SiteRecord site;
    site.Name = QStringLiteral("EcoRI");
    site.Pos = 2000;
    window->Document->Add(site);
    window->LayoutMap();
    window->RedrawMap();
    auto *geneLabel = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(0));
    auto *siteLabel = qobject_cast<PRst *>(window->ListWindow->SitLstBox->GetObject(0));
    ASSERT_TRUE(geneLabel && siteLabel);
    activate(*window);
    const auto at = [](QPoint global) {
        return QStringList{QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
    };

    // A press on the site's label selects the site.
    window->ListWindow->SitLstBox->SetItemIndex(-1);
    const QPoint origin = siteLabel->pos();
    const QPoint grip = window->Image1->mapToGlobal(siteLabel->geometry().center());
    xdotool(at(grip) << QStringLiteral("mousedown") << QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListWindow->SitLstBox->ItemIndex() == 0; }, WaitMs))
        << "the press selects the site";
    xdotool(at(grip + QPoint(20, 12)));
    xdotool(at(grip + QPoint(40, 25)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return siteLabel->pos() == origin + QPoint(40, 25); }, WaitMs))
        << "the label follows the mouse";
    EXPECT_EQ(siteLabel->Leader[2], siteLabel->pos() + QPoint(siteLabel->width() / 2, siteLabel->height() / 2))
        << "its leader with it";
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Document->Sites()[0].Label.MovedByHand; }, WaitMs));
    EXPECT_EQ(window->Document->Sites()[0].Label.Pos, origin + QPoint(40, 25));

    // A press on the gene's band moves the cursor there and picks the gene, as its label does.
    window->ListWindow->GenLstBox->SetItemIndex(-1);
    const QPoint onBand = RingPoint(window->Map, 7000, 0);
    ASSERT_EQ(window->GeneBandAt(onBand), geneLabel) << "the band is drawn where the test presses";
    xdotool(at(window->Image1->mapToGlobal(onBand)) << QStringLiteral("click") << QStringLiteral("1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListWindow->GenLstBox->ItemIndex() == 0; }, WaitMs))
        << "the press on the band selects the gene";
    EXPECT_EQ(shownKind(), 1) << "and the inspector shows a gene";
    EXPECT_NEAR(window->Cursor.CurPos, 7000, 60) << "the cursor moved to the press";

    // Ctrl and a drag of the gene's label onto the other map copy the gene there.
    const QPoint geneGrip = window->Image1->mapToGlobal(geneLabel->geometry().center());
    const QPoint target = other->Image1->mapToGlobal(other->Image1->rect().center());
    xdotool(at(geneGrip) << QStringLiteral("keydown") << QStringLiteral("ctrl") << QStringLiteral("mousedown")
                         << QStringLiteral("1"));
    xdotool(at(geneGrip + QPoint(30, 0)));
    xdotool(at(target - QPoint(10, 0)));
    xdotool(at(target) << QStringLiteral("mouseup") << QStringLiteral("1") << QStringLiteral("keyup")
                       << QStringLiteral("ctrl"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->Document->Genes().size() == 1; }, WaitMs))
        << "the gene was copied to the other map";
    EXPECT_EQ(other->Document->Genes()[0].Name, QStringLiteral("bla"));
    EXPECT_EQ(other->Document->Genes()[0].FeatureKey, QStringLiteral("CDS")) << "with its feature key";
    EXPECT_EQ(window->Document->Genes().size(), 1u) << "and stays on its own map";
}

// Ctrl+E and Ctrl+Shift+S on a map read from a file open their dialogs in that file's folder,
// as a person sees them.
TEST_F(DesktopTest, exportAndSaveAsOpenInTheFolderOfTheMapsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"), folder.filePath(QStringLiteral("pUC19.gb"))));
    ErrorBoxRecorder errors;
    form.OpenFiles({folder.filePath(QStringLiteral("pUC19.gb"))});
    TForm2 *window = form.findChild<TForm2 *>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    activate(*window);
    // The dialog runs its own event loop; a timer in it notes where the dialog is and closes it.
    QStringList shown;
    QTimer watcher;
    watcher.setInterval(50);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible()) {
                shown << QFileInfo(dialog->selectedFiles().value(0)).absoluteFilePath();
                dialog->reject();
            }
    });
    watcher.start();
    for (const char *keys : {"ctrl+e", "ctrl+shift+s"}) {
        const qsizetype before = shown.size();
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(window->winId()), QString::fromLatin1(keys)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() > before; }, WaitMs)) << keys << ": no dialog";
    }
    EXPECT_EQ(shown, (QStringList{folder.filePath(QStringLiteral("pUC19.svg")), folder.filePath(QStringLiteral("pUC19.vectrix"))}));
}

// Ctrl+Z pressed in the inspector, right after a row was applied, undoes that step on the map
// (and the map is as it was saved again); Ctrl+Shift+Z redoes it; in the list window too. Typing
// not yet applied is the text field's own to undo.
TEST_F(DesktopTest, theUndoKeysInTheInspectorAndTheListUndoTheMapsSteps)
{
    QTemporaryDir folder;
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    SiteRecord site;
    site.Name = QStringLiteral("PciI");
    site.Pos = 806;
    window->Document->Add(site);
    ASSERT_TRUE(window->SaveTo(folder.filePath(QStringLiteral("map.vectrix"))));
    auto *label = qobject_cast<PRst *>(window->ListWindow->SitLstBox->GetObject(0));
    ASSERT_TRUE(label);
    platform::perform(*window, UM_SHOWSITE, 0, label->Id);
    ASSERT_EQ(shownKind(), KindSite);
    PComponent &name = *inspector().Current->page(KindSite)->Row(SiteRow::Name);
    activate(inspector());
    name.Select(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return name.Edit->hasFocus(); }, WaitMs));
    const auto keys = [&](const QString &typed) {
        xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(inspector().winId()), typed});
    };
    name.Edit->selectAll();
    xdotool({QStringLiteral("type"), QStringLiteral("--window"), QString::number(inspector().winId()), QStringLiteral("X1")});
    keys(QStringLiteral("Return"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Document->Sites()[0].Name == QLatin1String("X1"); }, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == QLatin1String("map.vectrix*"); }, WaitMs));

    keys(QStringLiteral("ctrl+z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Document->Sites()[0].Name == QLatin1String("PciI"); }, WaitMs))
        << "Ctrl+Z in the inspector undid the rename";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("map.vectrix")) << "the map is as saved again";
    EXPECT_TRUE(window->RedoItem->isEnabled());
    QTest::qWait(100);
    EXPECT_EQ(window->History->Stack().index(), window->History->Stack().count() - 1)
        << "one step undone, and no step made by the undo on top of it";
    QTest::qWait(100);
    EXPECT_EQ(name.Edit->text(), QStringLiteral("PciI")) << "the row shows the map";

    keys(QStringLiteral("ctrl+shift+z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Document->Sites()[0].Name == QLatin1String("X1"); }, WaitMs))
        << "Ctrl+Shift+Z in the inspector redid it";

    // In the list window the keys are the map's too.
    window->ListWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->ListWindow));
    activate(*window->ListWindow);
    xdotool({QStringLiteral("key"), QStringLiteral("--window"), QString::number(window->ListWindow->winId()), QStringLiteral("ctrl+z")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Document->Sites()[0].Name == QLatin1String("PciI"); }, WaitMs))
        << "Ctrl+Z in the list window undid the rename";
}

// A map file that asks for a window of no size, or of millions of pixels a side, opens in a
// window the window manager maps and the screen holds.
TEST_F(DesktopTest, aMapFilesWindowSizeIsHeldToTheScreen)
{
    QTemporaryDir folder;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize asked : {QSize(0, 1), QSize(16777215, 16777215), QSize(640, 500)}) {
        MapData map;
        map.WindowSize = asked;
        const QString file = folder.filePath(QStringLiteral("w%1.vectrix").arg(asked.width()));
        ASSERT_TRUE(SaveMapFile(file, MapFileContents{{map}, {}}).Ok());
        form.OpenFiles({file});
        QList<TForm2 *> maps = form.findChildren<TForm2 *>();
        TForm2 *window = maps.last();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << asked.width();
        EXPECT_TRUE(mapped(*window)) << asked.width();
        EXPECT_LE(window->width(), room.width());
        EXPECT_LE(window->height(), room.height());
        EXPECT_GE(window->width(), TForm2::SmallestOpenedSize.width());
        if (room.size().boundedTo(asked) == asked && asked.expandedTo(TForm2::SmallestOpenedSize) == asked) {
            // A size the screen has room for is the window's, whenever the manager tells its frame.
            QTest::qWait(200);
            EXPECT_EQ(window->size(), asked);
        }
        window->close();
    }
}

// A plasmid from GenBank gives no window size: its picture is grown where its labels need more
// room to stand in one column a side, as a figure's is; the window shows it whole where the
// screen has room beside the inspector and the main window (it has here, in a picture smaller
// than a figure's), covering neither, and stays on the screen.
TEST_F(DesktopTest, aGenBankMapOpensInAPictureOfAFiguresSize)
{
    ErrorBoxRecorder errors;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector())) << "the inspector is shown with the main window";
    TForm2 *window = openExample();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DisplayName(), QStringLiteral("pUC19"));
    EXPECT_EQ(window->MapScroll->viewport()->size(), window->Image1->size()) << "the whole picture shown, not scrolled";
    EXPECT_FALSE(window->LayoutMap()) << "the labels in one column a side";
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(room.contains(window->frameGeometry())) << testing::PrintToString(window->frameGeometry()) << " on "
                                                        << testing::PrintToString(room);
    EXPECT_FALSE(window->frameGeometry().intersects(inspector().frameGeometry()))
        << testing::PrintToString(window->frameGeometry()) << " over the inspector at " << testing::PrintToString(inspector().frameGeometry());
    EXPECT_FALSE(window->frameGeometry().intersects(form.frameGeometry()))
        << testing::PrintToString(window->frameGeometry()) << " over the main window at " << testing::PrintToString(form.frameGeometry());
}

// Two plasmids opened one after the other, each filling the room beside the inspector: the second
// steps down and right of the first, which still shows its caption; neither covers the inspector.
TEST_F(DesktopTest, mapsOpenedOneAfterAnotherDoNotHideEachOther)
{
    ErrorBoxRecorder errors;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&inspector()));
    TForm2 *first = openExample();
    ASSERT_NE(first, nullptr);
    form.OpenFiles({QStringLiteral(VECTRIX_PLASMIDS "/pTA11.gb")});
    const QList<TForm2 *> maps = form.findChildren<TForm2 *>();
    ASSERT_EQ(maps.size(), 2);
    TForm2 *second = maps.last() == first ? maps.first() : maps.last();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    const QRect a = first->frameGeometry();
    const QRect b = second->frameGeometry();
    EXPECT_GT(b.top(), a.top()) << testing::PrintToString(a) << " and " << testing::PrintToString(b);
    EXPECT_GT(b.left(), a.left()) << testing::PrintToString(a) << " and " << testing::PrintToString(b);
    for (const QRect &frame : {a, b})
        EXPECT_FALSE(frame.intersects(inspector().frameGeometry())) << testing::PrintToString(frame);
}

// The sequence of pUC19 through the mouse and the keys: a drag over the polylinker's bases
// selects them on the map too, Ctrl+C copies them, Ctrl+F finds BamHI's site.
TEST_F(DesktopTest, basesAreSelectedCopiedAndFoundInTheSequencePanel)
{
    ErrorBoxRecorder errors;
    TForm2 *window = openExample();
    ASSERT_NE(window, nullptr);
    activate(*window);
    SequencePanel &panel = *window->SequenceView;
    ASSERT_TRUE(panel.isVisible());
    panel.ScrollToBase(396);
    QTest::qWait(100);
    // The place between bases after base gap, on the screen.
    const auto gapPoint = [&](std::int32_t gap) {
        const SequenceRows &rows = panel.Rows();
        const std::int32_t row = (gap - 1) / SequenceRows::BasesPerRow;
        const std::int32_t column = gap - row * SequenceRows::BasesPerRow;
        return panel.viewport()->mapToGlobal(QPoint(rows.XOfColumn(column) - panel.horizontalScrollBar()->value(),
                                                    static_cast<int>(rows.RowTop(row)) + rows.LineHeight * 3 / 2 - panel.verticalScrollBar()->value()));
    };
    const QPoint from = gapPoint(395);
    const QPoint to = gapPoint(452);
    xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()), QStringLiteral("mousedown"),
             QStringLiteral("1"), QStringLiteral("mousemove"), QString::number(to.x() - 20), QString::number(to.y()),
             QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
             QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Cursor.SelectionLength(window->Map) == 57 && !window->Cursor.Selecting; }, WaitMs))
        << window->StatusPanels[2]->text().toStdString();
    const std::optional<BaseRun> selected = window->Cursor.SelectedRun(window->Map);
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->First, 396);
    EXPECT_TRUE(window->Cursor.SelectionShown) << "the map shows the selection";
    EXPECT_TRUE(window->StatusPanels[2]->text().contains(QStringLiteral("57 bases")));

    const QByteArray polylinker = window->Document->Sequence().mid(395, 57);
    QGuiApplication::clipboard()->clear();
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text().toLatin1() == polylinker; }, WaitMs))
        << QGuiApplication::clipboard()->text().toStdString();

    // The find dialog is typed into once it is open.
    QTimer::singleShot(300, [this] {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("GGATCC")});
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::optional<BaseRun> found = window->Cursor.SelectedRun(window->Map);
            return found && found->First == 417 && found->Count == 6;
        },
        WaitMs));
    ASSERT_EQ(panel.Hits().size(), 1u);
    EXPECT_EQ(panel.Hits().front().First, 417);
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join(u'|').toStdString();
    window->close();
}

TEST_F(DesktopTest, theFormSizesAreWholeWindowsAndNewMapsOpenCascaded)
{
    TForm2 *first = form.NewPlasmidWindow(10000);
    first->InitGeometry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->frameGeometry().size() == QSize(493, 493); }, WaitMs))
        << "the map window's frame is " << first->frameGeometry().width() << "x" << first->frameGeometry().height();
    EXPECT_GT(first->frameGeometry().height(), first->height()) << "the window manager framed it";
    EXPECT_EQ(form.frameGeometry().height(), 65) << "the main window is its frame";
    QToolBar *toolbar = form.findChild<QToolBar *>();
    ASSERT_NE(toolbar, nullptr);
    // Under this window manager's thinner caption a few pixels are left over; the band of half
    // the client area that a 65-pixel client gave is gone.
    EXPECT_LT(form.height() - (toolbar->y() + toolbar->height()), toolbar->height() / 4) << "no empty band below the toolbar";

    TForm2 *second = form.NewPlasmidWindow(10000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    QTest::qWait(200);
    const int caption = first->geometry().top() - first->frameGeometry().top();
    EXPECT_EQ(second->frameGeometry().topLeft(), first->frameGeometry().topLeft() + QPoint(caption, caption));

    TForm2 *duplicate = form.DuplicatePlasmidWindow(*second);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(duplicate));
    QTest::qWait(200);
    EXPECT_NE(duplicate->frameGeometry().topLeft(), second->frameGeometry().topLeft()) << "not over its source";
}

} // namespace
