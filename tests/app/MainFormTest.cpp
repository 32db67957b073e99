// The main window: new and duplicated plasmid windows, toolbar commands, its messages and limits.
#include "app/MainForm.h"

#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "platform/Help.h"
#include "widgets/Listboxcb.h"
#include "widgets/UpDown.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Exercises the main window as its user does, by calling its click handlers, and as other windows
// do, by sending UM_MENUCOMMAND to its handle. A new or duplicated TForm2 is a child of the form,
// so findChildren counts the windows, while the inspector's ObjLstBox shows which are registered
// and SelectedObjectWindow() names the one that toolbar commands go to. Much of the work travels
// as posted messages, so the tests call platform::processPostedMessages() before they read lists
// and counts. Closing a window destroys it later through Qt's deferred delete, and several tests
// place a message between those two moments. ScrollStepTest builds its own form and follows the
// up-down from position to selected gene.
class MainFormTest : public testing::Test {
protected:
    // gtest runs TearDown before it destroys the fixture's members, so what is still queued is
    // delivered while form and its windows exist.
    void TearDown() override { platform::processPostedMessages(); }

    TMainInspector &inspector() { return *form.Inspector(); }
    int registeredCount() { return inspector().ObjLstBox->GetCount(); }

    TForm1 form;
};

TEST_F(MainFormTest, theHelpPageIsLinkedInAndAMissingOneIsSaid)
{
    ErrorBoxRecorder boxes;
    EXPECT_TRUE(platform::ShowHelp(QStringLiteral("VECTRIX.HLP"), QStringLiteral("main")));
    EXPECT_FALSE(platform::ShowHelp(QStringLiteral("MISSING.HLP"), QStringLiteral("main")));
    form.ToolbarButton971Click();
    // The recorder was set up before both ShowHelp calls, so the empty list covers the missing
    // page too: its absence is told by the false return value, not by an error box.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    // The help window is found by its title among the application's top-level widgets. Closing it
    // keeps it from staying open into the next tests.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowTitle() == "Vectrix Help")
            window->close();
}

// The help names every command a person finds in a menu: the map window's menu bar and popup
// menu, the main window's, the inspector's and the list window's, and the toolbar's buttons.
TEST_F(MainFormTest, theHelpNamesEveryCommandOfTheMenus)
{
    TForm2 *map = form.NewPlasmidWindow(10000);
    ASSERT_TRUE(platform::ShowHelp(QStringLiteral("VECTRIX.HLP"), QStringLiteral("main")));
    // Every page as a reader sees it, and every link between them leads to a page.
    QString help;
    const QDir pages(QStringLiteral(":/help"));
    for (const QString &page : pages.entryList(QDir::Files)) {
        QFile file(pages.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QTextDocument document;
        document.setHtml(html);
        help += document.toPlainText() + u' ';
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
        for (const QRegularExpressionMatch &target : link.globalMatch(html))
            EXPECT_TRUE(pages.exists(target.captured(1))) << page.toStdString() << " links to " << target.captured(1).toStdString();
    }
    EXPECT_GE(pages.entryList(QDir::Files).size(), 8) << "a page for each task";
    help = help.simplified();
    QStringList commands;
    for (QWidget *window : {static_cast<QWidget *>(&form), static_cast<QWidget *>(map), static_cast<QWidget *>(map->ListWindow),
                            static_cast<QWidget *>(form.Inspector())}) {
        for (const QMenu *menu : window->findChildren<QMenu *>())
            for (const QAction *action : menu->actions())
                if (!action->isSeparator() && !action->text().isEmpty())
                    commands << action->text();
        for (const QToolButton *button : window->findChildren<QToolButton *>())
            if (!button->toolTip().isEmpty())
                commands << button->toolTip();
    }
    QStringList unnamed;
    for (QString command : commands) {
        command.remove(u'&').remove(QStringLiteral("...")).remove(QChar(0x2026));
        command = command.trimmed();
        // Recent files are named by their files, not by the help.
        if (command.contains(u'/'))
            continue;
        if (!help.contains(command, Qt::CaseSensitive))
            unnamed << command;
    }
    unnamed.removeDuplicates();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(" | ")).toStdString();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->windowTitle() == "Vectrix Help")
            window->close();
}

TEST_F(MainFormTest, afterStartUpTheToolbarCommandsReachNobody)
{
    EXPECT_EQ(inspector().SelectedObjectWindow(), platform::NullHandle);
    form.NewGeneClick();
    form.NewSiteClick();
    form.NewMCSClick();
    form.Scroll->Step(TUpDown::Button::Next);
    platform::processPostedMessages();
    // With NullHandle as the selected window, the four commands above must neither create a window
    // nor register one.
    EXPECT_EQ(registeredCount(), 0);
    EXPECT_EQ(form.findChildren<TForm2 *>().size(), 0);
}

TEST_F(MainFormTest, newPlasmidWindowsAreNumberedRegisteredAndSelected)
{
    form.NewPlasClick();
    form.NewPlasClick();
    platform::processPostedMessages();

    // Qt lists children in the order they were added, so windows[0] is the older one. The titles
    // and the last selection below depend on this.
    const QList<TForm2 *> windows = form.findChildren<TForm2 *>();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows[0]->windowTitle(), "0Unnamed");
    EXPECT_EQ(windows[1]->windowTitle(), "1Unnamed");
    for (TForm2 *window : windows) {
        EXPECT_EQ(window->Plasmid->Length, 10000);
        EXPECT_EQ(window->CategoryIndex, form.CategoryIndex());
        EXPECT_EQ(window->InspectorWindow, inspector().handle());
    }
    ASSERT_EQ(registeredCount(), 2);
    EXPECT_EQ(inspector().ObjLstBox->Text(0), "0Unnamed");
    EXPECT_EQ(inspector().ObjLstBox->Text(1), "1Unnamed");
    // Registering a window also selects it, so after two clicks the newer one is current.
    EXPECT_EQ(inspector().SelectedObjectWindow(), windows[1]->handle());
    EXPECT_EQ(inspector().Current->ActiveKind, 0) << "the Plasmid page is shown";
}

TEST_F(MainFormTest, toolbarCommandsGoToTheSelectedWindow)
{
    TForm2 *first = form.NewPlasmidWindow(10000);
    TForm2 *second = form.NewPlasmidWindow(10000);
    platform::processPostedMessages();
    // Creation leaves the newest window selected. Choosing row 0, the older one, makes a command
    // that ignores the selection show up in the second window's list.
    inspector().ObjLstBox->SetItemIndex(0);

    form.NewGeneClick();
    form.NewSiteClick();
    form.NewMCSClick();
    platform::processPostedMessages();

    EXPECT_EQ(first->ListWindow->GenLstBox->GetCount(), 1);
    EXPECT_EQ(first->ListWindow->SitLstBox->GetCount(), 1);
    EXPECT_EQ(first->ListWindow->McsLstBox->GetCount(), 1);
    EXPECT_EQ(second->ListWindow->GenLstBox->GetCount(), 0);
}

TEST_F(MainFormTest, aDuplicateTakesTheNextNumberAndTheSourcesLengthThenItsObjects)
{
    form.NewPlasClick();
    // This window takes number 1, after the 0 of the one before it, so the duplicate must be 2.
    // The length 5400 differs from the 10000 of a new plasmid, so the duplicate can have it only
    // from its source.
    TForm2 *source = form.NewPlasmidWindow(5400);
    platform::send(source->handle(), UM_NEWGENE);
    platform::send(source->handle(), UM_NEWSITE);
    platform::send(source->handle(), UM_NEWMCS);
    platform::processPostedMessages();

    // wParam 2 is Duplicate and lParam names the source window. The message is sent, not posted,
    // so the new window exists when the call returns, but its objects do not.
    platform::send(form.handle(), UM_MENUCOMMAND, 2, source->handle());
    const QList<TForm2 *> windows = form.findChildren<TForm2 *>();
    ASSERT_EQ(windows.size(), 3);
    TForm2 *duplicate = windows.back();
    EXPECT_EQ(duplicate->windowTitle(), "2Unnamed");
    EXPECT_EQ(duplicate->Plasmid->Length, 5400);
    EXPECT_EQ(duplicate->ListWindow->GenLstBox->GetCount(), 0) << "the copies come with the posted message";

    platform::processPostedMessages();
    EXPECT_EQ(duplicate->ListWindow->GenLstBox->GetCount(), 1);
    EXPECT_EQ(duplicate->ListWindow->SitLstBox->GetCount(), 1);
    EXPECT_EQ(duplicate->ListWindow->McsLstBox->GetCount(), 1);
    auto *copy = qobject_cast<PGene *>(duplicate->ListWindow->GenLstBox->GetObject(0));
    ASSERT_NE(copy, nullptr);
    // The copy has 7000 and 1000 on a plasmid of length 5400, so the positions are carried over
    // without being fitted to the length.
    EXPECT_EQ(copy->Start, 7000);
    EXPECT_EQ(copy->End, 1000);
    // parent() returns a QObject pointer; the cast gives both sides of the comparison the same
    // type.
    EXPECT_EQ(copy->parent(), static_cast<QObject *>(duplicate->Image1)) << "drawn on the duplicate's map";
}

TEST_F(MainFormTest, menuCommandsOtherThanNewAndDuplicateAreIgnored)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    // A map window takes command 1 as Delete and closes itself. Sent to the main window, the same
    // number must leave the window named in lParam open.
    platform::send(form.handle(), UM_MENUCOMMAND, 1, window->handle());
    platform::send(form.handle(), UM_MENUCOMMAND, 7, 0);
    platform::processPostedMessages();
    EXPECT_EQ(form.findChildren<TForm2 *>().size(), 1);
    EXPECT_TRUE(window->isVisible());

    platform::send(form.handle(), UM_MENUCOMMAND, 0, 0);
    EXPECT_EQ(form.findChildren<TForm2 *>().size(), 2) << "wParam 0 is New Plasmid";
}

TEST_F(MainFormTest, aDuplicateOfAWindowClosedBeforeTheMessageArrivesIsDropped)
{
    TForm2 *window = form.NewPlasmidWindow(10000);
    // Posted, so the command is still queued when the window closes on the next line. Its lParam
    // is then the handle of a closed window, and no duplicate may come of it.
    platform::post(form.handle(), UM_MENUCOMMAND, 2, window->handle());
    window->close();
    platform::processPostedMessages();
    // No event loop runs here, so the deferred delete of the closed window has to be delivered by
    // hand before the children are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.findChildren<TForm2 *>().size(), 0);
    EXPECT_EQ(registeredCount(), 0);
}

TEST_F(MainFormTest, copiesForAWindowClosedBeforeTheyArriveAreDropped)
{
    TForm2 *source = form.NewPlasmidWindow(10000);
    platform::send(source->handle(), UM_NEWGENE);
    TForm2 *duplicate = form.DuplicatePlasmidWindow(*source);
    // QPointer turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<TForm2> gone(duplicate);
    duplicate->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The test means something only if the target is gone before its copy message is delivered,
    // hence the assertion ahead of the drain.
    ASSERT_TRUE(gone.isNull());
    platform::processPostedMessages();
    EXPECT_EQ(source->ListWindow->GenLstBox->GetCount(), 1);
}

TEST_F(MainFormTest, deletingTheSelectedWindowUnregistersItAndCommandsGoToTheNextOrNobody)
{
    TForm2 *first = form.NewPlasmidWindow(10000);
    TForm2 *second = form.NewPlasmidWindow(10000);
    platform::processPostedMessages();

    // Sent to the map window itself, where command 1 is Delete. The entry must be gone when the
    // call returns, and the selection must have passed to the remaining window.
    platform::send(second->handle(), UM_MENUCOMMAND, 1);
    EXPECT_EQ(registeredCount(), 1) << "unregistered before the window is destroyed";
    EXPECT_EQ(inspector().SelectedObjectWindow(), first->handle());
    form.NewGeneClick();
    platform::processPostedMessages();
    EXPECT_EQ(first->ListWindow->GenLstBox->GetCount(), 1);

    platform::send(first->handle(), UM_MENUCOMMAND, 1);
    EXPECT_EQ(registeredCount(), 0);
    EXPECT_EQ(inspector().SelectedObjectWindow(), platform::NullHandle);
    // No expectation follows: the click and the drained queue only have to run through with nobody
    // selected.
    form.NewGeneClick();
    platform::processPostedMessages();
}

TEST_F(MainFormTest, theMapWindowForwardsNewAndDuplicateToTheMainWindow)
{
    TForm2 *window = form.NewPlasmidWindow(7200);
    platform::send(window->handle(), UM_MENUCOMMAND, 0);
    platform::processPostedMessages();
    EXPECT_EQ(form.findChildren<TForm2 *>().size(), 2);

    platform::send(window->handle(), UM_MENUCOMMAND, 2);
    platform::processPostedMessages();
    const QList<TForm2 *> windows = form.findChildren<TForm2 *>();
    ASSERT_EQ(windows.size(), 3);
    // The plain new window made above has length 10000, so 7200 shows that the last one was copied
    // from the window that received the command.
    EXPECT_EQ(windows.back()->Plasmid->Length, 7200);
}

TEST_F(MainFormTest, theHeightIsFixedAndTheWidthRunsToTheWorkAreasRightEdge)
{
    EXPECT_EQ(form.minimumSize(), QSize(400, 65));
    EXPECT_EQ(form.maximumHeight(), 65);
    // The area starts at x 100 and is 1180 wide, so its right edge lies at 1280. The maximum width
    // is that edge, not the area's own width.
    const MainFormLimits limits = MainFormSizeLimits(QRect(100, 0, 1180, 760));
    EXPECT_EQ(limits.minimum, QSize(400, 65));
    EXPECT_EQ(limits.maximum, QSize(1280, 65));
    // Qt holds a resize within the minimum and maximum sizes: the height 300 becomes 65 and the
    // width 200 is raised to at least 400.
    form.resize(200, 300);
    EXPECT_EQ(form.size().height(), 65);
    EXPECT_GE(form.size().width(), 400);
}

TEST_F(MainFormTest, theObjectButtonsShowTheirHintsAsToolTips)
{
    EXPECT_EQ(form.NewPlas->toolTip(), "New Plasmid");
    EXPECT_EQ(form.NewGene->toolTip(), "New Gene");
    EXPECT_EQ(form.NewSite->toolTip(), "New Site");
    EXPECT_EQ(form.NewMCS->toolTip(), "New MCS");
    EXPECT_EQ(form.NewSite->text(), "Rst");
    EXPECT_EQ(form.NewMCS->text(), "Mcs");
    EXPECT_TRUE(form.ToolbarButton971->toolTip().isEmpty());
    EXPECT_FALSE(form.NewPlas->icon().isNull());
    EXPECT_FALSE(form.NewGene->icon().isNull());
}

// One press of the up-down: the position before it, the button, the position expected after it,
// and the direction that StepDirection must read from those two positions, 0 for a rise and 1 for
// a fall.
struct StepCase {
    const char *name;
    std::int32_t start;
    TUpDown::Button button;
    std::int32_t position;
    std::intptr_t reported;
};

class ScrollStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ScrollStepTest, wrapsAndReportsTheDirectionFromThePositions)
{
    const StepCase &row = GetParam();
    TForm1 form;
    TForm2 *window = form.NewPlasmidWindow(10000);
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWGENE);
    platform::send(window->handle(), UM_NEWGENE);
    platform::processPostedMessages();
    // Three genes with the middle one chosen let a step forward and a step back end on different
    // rows.
    window->ListWindow->GenLstBox->SetItemIndex(1);

    form.Scroll->SetPosition(row.start);
    form.ScrollClick(); // takes the start as the previous position
    platform::processPostedMessages();
    // The ScrollClick above may itself have moved the selection, so the starting row is read here
    // instead of being taken as 1.
    const int before = window->ListWindow->GenLstBox->ItemIndex();
    form.Scroll->Step(row.button);
    platform::processPostedMessages();

    EXPECT_EQ(form.Scroll->Position(), row.position);
    EXPECT_EQ(StepDirection(row.start, row.position), row.reported);
    // Direction 1 goes one row back. Adding 2 modulo 3 does that without going negative: from row
    // 0 it gives 2, from row 1 it gives 0. Direction 0 goes one row forward, from 2 to 0 at the
    // end.
    const int expected = row.reported == 1 ? (before + 2) % 3 : (before + 1) % 3;
    EXPECT_EQ(window->ListWindow->GenLstBox->ItemIndex(), expected);
}

// The wrap rows show that the positions decide, not the button: Next at 32767 lands on -32767,
// which is a fall, so 1 is reported and the selection steps back.
INSTANTIATE_TEST_SUITE_P(
    UpDown, ScrollStepTest,
    testing::Values(StepCase{"up", 0, TUpDown::Button::Next, 1, 0},
                    StepCase{"down", 0, TUpDown::Button::Prev, -1, 1},
                    StepCase{"wrapAtTheTopLooksLikeDown", 32767, TUpDown::Button::Next, -32767, 1},
                    StepCase{"wrapAtTheBottomLooksLikeUp", -32767, TUpDown::Button::Prev, 32767, 0}),
    [](const testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

} // namespace
