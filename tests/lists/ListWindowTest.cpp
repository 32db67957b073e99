// The object list window: drag codes, stepping, copying, drag and drop between map windows, roll-up, closing.
#include "lists/Unit3.h"

#include "app/MainForm.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "model/DragCodes.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "platform/DragDrop.h"
#include "platform/SystemMenu.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QFontMetrics>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

// Serves any row type with a name member. GoogleTest builds the test's name from the result, so
// names within a suite must be unique and use letters, digits or underscores.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// --- drag codes ---

struct KindRow {
    const char *name;
    Qt::KeyboardModifiers modifiers;
    // The lists add this number to a base tag of their own when the mouse goes down.
    std::int32_t kind;
};

class DragKindTest : public testing::TestWithParam<KindRow> {};

TEST_P(DragKindTest, modifierKeysGiveTheDragKind)
{
    EXPECT_EQ(DragKindOf(GetParam().modifiers), GetParam().kind);
}

// Alt wins over Ctrl: Alt with Ctrl is 2, like Alt alone, and adding Shift makes it 4 in both
// cases. Shift counts only beside Ctrl or Alt, so alone it gives 0, the same as no key.
INSTANTIATE_TEST_SUITE_P(
    Keys, DragKindTest,
    testing::Values(KindRow{"none", Qt::NoModifier, 0}, KindRow{"shiftAlone", Qt::ShiftModifier, 0},
                    KindRow{"ctrl", Qt::ControlModifier, 1},
                    KindRow{"ctrlShift", Qt::ControlModifier | Qt::ShiftModifier, 3},
                    KindRow{"alt", Qt::AltModifier, 2}, KindRow{"altCtrl", Qt::AltModifier | Qt::ControlModifier, 2},
                    KindRow{"altShift", Qt::AltModifier | Qt::ShiftModifier, 4},
                    KindRow{"altCtrlShift", Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier, 4},
                    KindRow{"metaIgnored", Qt::MetaModifier, 0}),
    RowName<KindRow>);

struct CategoryRow {
    const char *name;
    std::int32_t tag;
    // The category is 0 for a tag that marks no drag.
    std::int32_t category;
};

class DragCategoryTest : public testing::TestWithParam<CategoryRow> {};

TEST_P(DragCategoryTest, aTagGivesTheCategoryOfWhatIsDragged)
{
    EXPECT_EQ(DragCategoryOf(GetParam().tag), GetParam().category);
}

// Gene, site and MCS tags count from base plus 1 to base plus 4, so 101 to 104 give 100 while 100
// and 105 give 0. The inspector's range is 500 to 504 and gives 400, with kind 0 included. The
// negative and extreme values check that no arithmetic on the tag wraps into a valid range.
INSTANTIATE_TEST_SUITE_P(
    Tags, DragCategoryTest,
    testing::Values(CategoryRow{"bareGenes", 100, 0}, CategoryRow{"firstGeneKind", 101, 100},
                    CategoryRow{"lastGeneKind", 104, 100}, CategoryRow{"pastGeneKinds", 105, 0},
                    CategoryRow{"bareSites", 200, 0}, CategoryRow{"firstSiteKind", 201, 200},
                    CategoryRow{"lastSiteKind", 204, 200}, CategoryRow{"bareMcs", 300, 0},
                    CategoryRow{"firstMcsKind", 301, 300}, CategoryRow{"lastMcsKind", 304, 300},
                    CategoryRow{"bareInspector", 400, 0}, CategoryRow{"inspectorUntouched", 499, 0},
                    CategoryRow{"inspectorNoKeys", 500, 400}, CategoryRow{"inspectorAltShift", 504, 400},
                    CategoryRow{"pastInspectorKinds", 505, 0}, CategoryRow{"zero", 0, 0},
                    CategoryRow{"negative", -101, 0}, CategoryRow{"smallest", INT_MIN, 0},
                    CategoryRow{"largest", INT_MAX, 0}),
    RowName<CategoryRow>);

// --- windows ---

enum Page { Genes = 0, Sites = 1, Mcs = 2 };

// Every entry appended to a window's lists, in order, as "kind:name".
class InsertionRecorder {
public:
    // The three lists write into one shared sequence, which makes the order between lists visible
    // as well as the order within each.
    explicit InsertionRecorder(TForm3 &list)
    {
        watch(list.GenLstBox, QStringLiteral("gene:"));
        watch(list.SitLstBox, QStringLiteral("site:"));
        watch(list.McsLstBox, QStringLiteral("mcs:"));
    }
    QStringList entries;

private:
    void watch(TListBoxCB *list, const QString &kind)
    {
        // The connection is tied to the list and not to the recorder, while the lambda uses the
        // recorder. The recorder must therefore outlive the last insertion into the lists it
        // watches.
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list,
                         [this, list, kind](const QModelIndex &, int first, int last) {
                             // Both ends of the range are included. The text is read at the moment
                             // of insertion, so an entry renamed later keeps its first text here.
                             for (int row = first; row <= last; ++row)
                                 entries << kind + list->Text(row);
                         });
    }
};

// Two map windows with their list windows shown side by side, apart from the maps and the inspector,
// so that the drag finds each list under the mouse.
class ListWindowTest : public testing::Test {
protected:
    // Both windows come from form, which works because form is declared before them and so is
    // built first.
    ListWindowTest() : a(form.NewPlasmidWindow(10000)), b(form.NewPlasmidWindow(10000))
    {
        // The geometry is set up before the moves below, so the moves have the last word on the
        // positions.
        a->InitGeometry();
        b->InitGeometry();
        // The maps and the inspector start at height 320. Lists of the first-shown size, 144 by
        // 237, placed at height 20 end near 257 and stay clear of them.
        form.Inspector()->move(560, 320);
        a->move(0, 320);
        b->move(280, 320);
    }

    void TearDown() override
    {
        // Clears the shared drag state and runs what is still queued while the windows exist. The
        // fixture's members are destroyed after this.
        platform::cancelDrag();
        platform::processPostedMessages();
    }

    // Shows both list windows on the given pages.
    void showLists(int pageOfA, int pageOfB)
    {
        // Shown first and moved afterwards, so that the positions hold for the windows as they
        // appear on the screen.
        a->ShowListPage(pageOfA);
        b->ShowListPage(pageOfB);
        a->ListWindow->move(20, 20);
        b->ListWindow->move(300, 20);
        // A failed assertion leaves this helper and not the calling test, which would carry on
        // with the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(a->ListWindow));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(b->ListWindow));
    }

    // New objects of a window, named through its document.
    PGene *addGene(TForm2 *window, const QString &name, std::int32_t start = 7000, std::int32_t end = 1000)
    {
        // Sent, not posted, so the new gene is already the last one in the document when the next
        // lines look for it.
        platform::send(window->handle(), UM_NEWGENE);
        MapDocument &document = *window->Document;
        const int index = document.Count(ObjectKind::Gene) - 1;
        // A copy of the record is changed and then written back through the document, which keeps
        // the object and the list's entry in step with it.
        GeneRecord gene = document.Genes().back();
        gene.Name = name;
        gene.Start = start;
        gene.End = end;
        document.Set(index, gene);
        // The document and the list keep genes in the same order, so one index serves both. The
        // cast gives null if the entry's object is of another type.
        return qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(index));
    }
    PRst *addSite(TForm2 *window, const QString &name)
    {
        platform::send(window->handle(), UM_NEWSITE);
        MapDocument &document = *window->Document;
        const int index = document.Count(ObjectKind::Site) - 1;
        // The name alone is replaced; the other fields stay as the new-site command set them.
        SiteRecord site = document.Sites().back();
        site.Name = name;
        document.Set(index, site);
        return qobject_cast<PRst *>(window->ListWindow->SitLstBox->GetObject(index));
    }
    PMcs *addMcs(TForm2 *window, const QString &name)
    {
        platform::send(window->handle(), UM_NEWMCS);
        MapDocument &document = *window->Document;
        // The new entry was appended, so its index is the count less one.
        const int index = document.Count(ObjectKind::Mcs) - 1;
        McsRecord mcs = document.Mcs().back();
        mcs.Name = name;
        document.Set(index, mcs);
        return qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(index));
    }

    static QStringList texts(const TListBoxCB *list)
    {
        QStringList result;
        for (int i = 0; i < list->GetCount(); ++i)
            result << list->Text(i);
        return result;
    }

    // Screen coordinates, since a drag crosses from one window to another.
    static QPoint centreOf(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }
    static QPoint entryOf(TListBoxCB *list, int index)
    {
        // The entry's rectangle is relative to the viewport and not to the list with its frame, so
        // it is mapped through the viewport.
        return list->viewport()->mapToGlobal(list->visualItemRect(list->item(index)).center());
    }

    // A mouse event as the platform delivers it while the button is held: to the widget pressed on.
    static void mouse(QWidget *receiver, QEvent::Type type, const QPoint &global)
    {
        // The buttons argument is the state after the event: none once the left button is
        // released, and left still held during a move.
        QMouseEvent event(type, QPointF(receiver->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // Sent straight to the pressed widget even when the point lies over another window.
        // Finding the list under the mouse is thus left to the drag code.
        QApplication::sendEvent(receiver, &event);
    }

    // Drags an entry of one list with the mouse to a point of the screen, and lets posted messages run.
    void dragEntry(TListBoxCB *from, int index, const QPoint &to)
    {
        // Item views take their mouse events on the viewport, so the whole gesture goes there.
        QWidget *pressed = from->viewport();
        QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(entryOf(from, index)));
        // One long move is enough to pass the threshold that a drag waits for.
        mouse(pressed, QEvent::MouseMove, to);
        mouse(pressed, QEvent::MouseButtonRelease, to);
        // A drop may leave its work to a posted message, so the queue is run before the caller
        // looks at the lists.
        platform::processPostedMessages();
    }

    // Drags the inspector's entry of a plasmid onto a widget; true when the drop was taken.
    bool dragPlasmid(TForm2 *plasmid, QWidget *onto)
    {
        TMainInspector *inspector = form.Inspector();
        // Entries carry the handle of their window as data, which finds the plasmid whatever its
        // caption or position. If none matches, the selection stays as it was.
        for (int i = 0; i < inspector->ObjLstBox->GetCount(); ++i)
            if (inspector->ObjLstBox->GetData(i) == plasmid->handle())
                inspector->ObjLstBox->SetItemIndex(i);
        // Without this call the list would lack a drag tag. No modifiers give 500, which counts as
        // category 400 when the drop is judged.
        inspector->ObjLstBoxMouDwn(Qt::LeftButton, Qt::NoModifier);
        platform::BeginDrag(inspector->ObjLstBox, true, centreOf(inspector->ObjLstBox));
        platform::moveDrag(centreOf(onto));
        // The answer is kept before the queue runs, because the copying itself follows in a posted
        // message.
        const bool dropped = platform::finishDrag(centreOf(onto));
        platform::processPostedMessages();
        return dropped;
    }

    // Declared before the two pointers, so it is built first and destroyed last.
    TForm1 form;
    // These pointers turn null when a window is destroyed, so a test can tell a closed window from
    // a deleted one.
    QPointer<TForm2> a;
    QPointer<TForm2> b;
};

// --- mouse-down marks the drag kind ---

struct TagRow {
    const char *name;
    int page;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    // The full tag expected on the list, base and kind together.
    std::int32_t tag;
};

class MouseDownTagTest : public ListWindowTest, public testing::WithParamInterface<TagRow> {};

TEST_P(MouseDownTagTest, theFirstMouseDownMarksTheListWithBasePlusKind)
{
    const TagRow &row = GetParam();
    showLists(row.page, Genes);
    TListBoxCB *list = a->ListWindow->ListOfPage(row.page);
    // The page number gives the base: Genes 100, Sites 200, Mcs 300.
    const std::int32_t base = 100 * (row.page + 1);
    ASSERT_EQ(list->Tag(), base);
    EXPECT_EQ(DragCategoryOf(list->Tag()), 0) << "a list never pressed is no drag";

    // The lists are empty here, so a press on bare ground also marks the tag and begins a drag.
    QTest::mousePress(list->viewport(), row.button, row.modifiers, QPoint(5, 5));

    EXPECT_EQ(list->Tag(), row.tag);
    EXPECT_TRUE(platform::isDragging());
    EXPECT_FALSE(platform::dragStarted()) << "the drag waits for the mouse to move";
    QTest::mouseRelease(list->viewport(), row.button, row.modifiers, QPoint(5, 5));

    // A later press with other keys marks the new kind on the same base.
    QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    // The new kind replaces the old one: after 103, Ctrl gives 101 and not 104.
    EXPECT_EQ(list->Tag(), base + 1);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
}

// No keys and Shift alone have drag kind 0, but these lists mark them as 3, so a plain press on
// the genes gives 103 and a real category. Unlike the inspector's list, these also begin a drag
// with the right button.
INSTANTIATE_TEST_SUITE_P(
    Presses, MouseDownTagTest,
    testing::Values(TagRow{"genesNoKeysCountAsThree", Genes, Qt::LeftButton, Qt::NoModifier, 103},
                    TagRow{"genesShiftAloneCountsAsThree", Genes, Qt::LeftButton, Qt::ShiftModifier, 103},
                    TagRow{"genesAltShift", Genes, Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, 104},
                    TagRow{"genesCtrl", Genes, Qt::LeftButton, Qt::ControlModifier, 101},
                    TagRow{"sitesAlt", Sites, Qt::LeftButton, Qt::AltModifier, 202},
                    TagRow{"mcsRightButton", Mcs, Qt::RightButton, Qt::NoModifier, 303}),
    RowName<TagRow>);

// --- dragging entries between windows ---

// A drag carries its objects' records from when it began: what happens to them on their map
// before the drop does not reach the drop.
TEST_F(ListWindowTest, anEntryTakenOffItsMapDuringTheDragIsCopiedAsItWasWithItsFeatureKey)
{
    addGene(a, QStringLiteral("lacZ"), 2000, 3000);
    addGene(b, QStringLiteral("neo"));
    GeneRecord lacZ = a->Document->Genes()[0];
    lacZ.FeatureKey = QStringLiteral("CDS");
    a->Document->Set(0, lacZ);
    showLists(Genes, Genes);
    TListBoxCB *from = a->ListWindow->GenLstBox;
    TListBoxCB *onto = b->ListWindow->GenLstBox;
    QWidget *pressed = from->viewport();
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->mapFromGlobal(entryOf(from, 0)));
    mouse(pressed, QEvent::MouseMove, centreOf(onto));
    ASSERT_TRUE(platform::dragStarted());

    a->Document->Remove(ObjectKind::Gene, 0);
    mouse(pressed, QEvent::MouseButtonRelease, centreOf(onto));
    platform::processPostedMessages();

    EXPECT_EQ(texts(onto), (QStringList{QStringLiteral("neo"), QStringLiteral("lacZ")}));
    EXPECT_EQ(b->Document->Genes()[1].FeatureKey, "CDS");
    EXPECT_EQ(b->Document->Genes()[1].Start, 2000);
    EXPECT_FALSE(platform::isDragging());
}

TEST_F(ListWindowTest, aLabelWhoseObjectIsTakenOffItsMapDuringTheDragDropsNothing)
{
    PGene *lacZ = addGene(a, QStringLiteral("lacZ"), 2000, 3000);
    addGene(b, QStringLiteral("neo"));
    a->GenePressed(*lacZ, Qt::ControlModifier, a->Image1->mapToGlobal(lacZ->geometry().center()));
    platform::moveDrag(centreOf(b->Image1));
    ASSERT_TRUE(platform::dragStarted());

    a->Document->Remove(ObjectKind::Gene, 0);

    EXPECT_FALSE(platform::finishDrag(centreOf(b->Image1))) << "the label dragged is gone: nothing is dropped";
    EXPECT_EQ(texts(b->ListWindow->GenLstBox), QStringList{QStringLiteral("neo")});
    EXPECT_FALSE(platform::isDragging());
}

struct EntryDragRow {
    const char *name;
    int draggedPage;
    // Differs from the dragged page in each row, so the kind of the entry and not the list under
    // the mouse must decide where the copy goes.
    int droppedOnPage;
};

class EntryDragTest : public ListWindowTest, public testing::WithParamInterface<EntryDragRow> {};

TEST_P(EntryDragTest, theSelectedEntryIsCopiedToTheListOfItsKindWhicheverListReceivesIt)
{
    const EntryDragRow &row = GetParam();
    // Two entries of each kind in the source and one in the target show up a copy that takes more
    // than the selected entry, replaces what was there, or lands in the wrong list.
    addGene(a, QStringLiteral("lacZ"), 2000, 3000);
    addGene(a, QStringLiteral("bla"));
    addSite(a, QStringLiteral("EcoRI"));
    addSite(a, QStringLiteral("BamHI"));
    addMcs(a, QStringLiteral("pUC"));
    addMcs(a, QStringLiteral("pBR"));
    addGene(b, QStringLiteral("neo"));
    addSite(b, QStringLiteral("HindIII"));
    addMcs(b, QStringLiteral("T7"));
    showLists(row.draggedPage, row.droppedOnPage);
    TListBoxCB *from = a->ListWindow->ListOfPage(row.draggedPage);
    // Read before the drag, as the expected text must not depend on what the drop does.
    const QString dragged = from->Text(0);
    // Snapshots of the three target lists, used both for the lists that must not change and for
    // the one that grows by one entry.
    std::array<QStringList, 3> before;
    for (int page = 0; page < 3; ++page)
        before[page] = texts(b->ListWindow->ListOfPage(page));
    const QImage pictureBefore = b->Image1->Picture();

    dragEntry(from, 0, centreOf(b->ListWindow->ListOfPage(row.droppedOnPage)));

    for (int page = 0; page < 3; ++page) {
        TListBoxCB *list = b->ListWindow->ListOfPage(page);
        if (page != row.draggedPage) {
            EXPECT_EQ(texts(list), before[page]) << "page " << page << " is left alone";
            continue;
        }
        // An assertion, because the checks below look at the last entry and make sense only if the
        // copy is there.
        ASSERT_EQ(texts(list), before[page] + QStringList{dragged});
        EXPECT_EQ(list->ItemIndex(), list->GetCount() - 1) << "the copy is selected";
        EXPECT_NE(list->GetObject(list->GetCount() - 1), from->GetObject(0)) << "a copy, not the object";
        // The copy belongs to the target's map image as its Qt parent, so it lives and dies with
        // that window. The cast gives both sides of the comparison the same pointer type.
        EXPECT_EQ(list->GetObject(list->GetCount() - 1)->parent(), static_cast<QObject *>(b->Image1));
    }
    EXPECT_NE(b->Image1->Picture(), pictureBefore) << "the target map is redrawn";
    EXPECT_EQ(from->GetCount(), 2) << "the source keeps its entries";
    EXPECT_FALSE(platform::isDragging());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntryDragTest,
                         testing::Values(EntryDragRow{"geneOntoMcsList", Genes, Mcs},
                                         EntryDragRow{"siteOntoGenesList", Sites, Genes},
                                         EntryDragRow{"mcsOntoSitesList", Mcs, Sites}),
                         RowName<EntryDragRow>);

TEST_F(ListWindowTest, entriesAre16PixelsHighUntilTheFontChangesTheirHeight)
{
    showLists(Genes, Genes);
    addGene(a, "bla");
    addGene(a, "lacZ");
    TListBoxCB *genes = a->ListWindow->GenLstBox;
    for (TListBoxCB *list : {genes, a->ListWindow->SitLstBox, a->ListWindow->McsLstBox})
        EXPECT_EQ(list->ItemHeight(), 16) << list->accessibleName().toStdString();
    // The distance between two neighbouring entries shows the height really laid out, not just the
    // one reported.
    EXPECT_EQ(genes->visualItemRect(genes->item(1)).top() - genes->visualItemRect(genes->item(0)).top(), 16);

    QFont large = genes->font();
    large.setPixelSize(30);
    genes->setFont(large);
    // From here the height follows the font, until the 6 pixel font below would take it under the
    // floor of 15.
    EXPECT_EQ(genes->ItemHeight(), QFontMetrics(large).height());
    QFont small = large;
    small.setPixelSize(6);
    genes->setFont(small);
    EXPECT_EQ(genes->ItemHeight(), 15) << "never below 15";
}

TEST_F(ListWindowTest, theThreeTabsShowWholeWithoutScrollArrows)
{
    showLists(Genes, Genes);
    QTabBar *tabs = a->ListWindow->ObjCntrl->tabBar();
    EXPECT_FALSE(tabs->usesScrollButtons());
    const QRect last = tabs->tabRect(2);
    // The tab's rectangle is in the tab bar's coordinates and is mapped to the window before it is
    // held against the window's width.
    EXPECT_LE(tabs->mapTo(a->ListWindow, last.topRight()).x(), a->ListWindow->width()) << "the MCS tab shows whole";
}

TEST_F(ListWindowTest, anEntryDroppedOnItsOwnListOrOnNoWindowCopiesNothing)
{
    addGene(a, QStringLiteral("lacZ"));
    showLists(Genes, Genes);
    TListBoxCB *genes = a->ListWindow->GenLstBox;

    dragEntry(genes, 0, centreOf(genes));
    EXPECT_EQ(texts(genes), QStringList{"lacZ"});

    // This point lies right of both lists and above the maps and the inspector, so no window of
    // the fixture is there to take the drop.
    dragEntry(genes, 0, QPoint(700, 100));
    EXPECT_EQ(texts(genes), QStringList{"lacZ"});
    EXPECT_EQ(b->ListWindow->GenLstBox->GetCount(), 0);
}

TEST_F(ListWindowTest, onlyADroppedListWithADragTagCopies)
{
    PGene *gene = addGene(a, QStringLiteral("lacZ"));
    TListBoxCB *target = b->ListWindow->GenLstBox;

    // The gene is given a tag that would be valid on a list, so the refusal has to come from its
    // type and not from a missing tag.
    gene->setProperty("Tag", 103);
    b->ListWindow->LstBoxDrgDrp(target, gene, {});
    EXPECT_EQ(target->GetCount(), 0) << "a gene label is no list";

    // The tag is still the bare base, since the mouse never went down on this list.
    ASSERT_EQ(a->ListWindow->GenLstBox->Tag(), 100);
    b->ListWindow->LstBoxDrgDrp(target, a->ListWindow->GenLstBox, {});
    EXPECT_EQ(target->GetCount(), 0) << "a list never pressed carries category 0";

    // The tag is the one thing changed from the call before, and it alone turns the refusal into a
    // copy.
    a->ListWindow->GenLstBox->SetTag(101);
    b->ListWindow->LstBoxDrgDrp(target, a->ListWindow->GenLstBox, {});
    EXPECT_EQ(texts(target), QStringList{"lacZ"});
}

TEST_F(ListWindowTest, aListDroppedOnAnotherListOfItsOwnWindowCopiesTheSelectionOnce)
{
    // Each copy is appended to the list being walked and selected there; it must not be copied again.
    addGene(a, QStringLiteral("lacZ"));
    TListBoxCB *genes = a->ListWindow->GenLstBox;
    genes->SetTag(103);

    // The drop lands on the sites, but the tag says genes, so the copy goes to the genes list of
    // the same window: the very list being read. One selected entry must end as two entries, not
    // go on growing.
    a->ListWindow->LstBoxDrgDrp(a->ListWindow->SitLstBox, genes, {});

    EXPECT_EQ(texts(genes), (QStringList{"lacZ", "lacZ"}));
}

// --- what a list accepts while dragged over ---

enum class Source { Itself, OtherWindowsList, OwnWindowsOtherList, GeneLabel, InspectorOtherCategory };

struct DragOverRow {
    const char *name;
    Source source;
    bool accepted;
};

class DragOverTest : public ListWindowTest, public testing::WithParamInterface<DragOverRow> {};

TEST_P(DragOverTest, acceptsListsOfOthersAndPlasmidsOfTheFirstCategory)
{
    TListBoxCB *sender = b->ListWindow->GenLstBox;
    // Null until the switch sets it; each value of the enum has its own case.
    QObject *source = nullptr;
    switch (GetParam().source) {
    case Source::Itself:
        source = sender;
        break;
    case Source::OtherWindowsList:
        source = a->ListWindow->SitLstBox;
        break;
    case Source::OwnWindowsOtherList:
        source = b->ListWindow->McsLstBox;
        break;
    case Source::GeneLabel:
        source = addGene(a, QStringLiteral("lacZ"));
        break;
    case Source::InspectorOtherCategory: {
        TMainInspector *inspector = form.Inspector();
        // Chosen while the first category is still the current one, before the next line adds
        // another.
        inspector->ObjLstBox->SetItemIndex(0); // plasmid a
        inspector->RegisterCategory(PObject{});
        // Registering a category makes it the current one. The case rests on that, so it is
        // asserted and not taken for granted.
        ASSERT_NE(inspector->CurrentCategory, 0);
        // A valid drag tag, which leaves the category as the reason for the refusal.
        inspector->ObjLstBox->SetTag(500);
        source = inspector->ObjLstBox;
        break;
    }
    }
    EXPECT_EQ(b->ListWindow->LstBoxDrgOvr(sender, source, {}), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Sources, DragOverTest,
                         testing::Values(DragOverRow{"itself", Source::Itself, false},
                                         DragOverRow{"otherWindowsList", Source::OtherWindowsList, true},
                                         DragOverRow{"ownWindowsOtherList", Source::OwnWindowsOtherList, true},
                                         DragOverRow{"geneLabel", Source::GeneLabel, false},
                                         DragOverRow{"inspectorOtherCategory", Source::InspectorOtherCategory,
                                                     false}),
                         RowName<DragOverRow>);

// --- plasmids dragged from the inspector ---

TEST_F(ListWindowTest, aPlasmidDroppedOnItsOwnListWindowIsRefused)
{
    addGene(a, QStringLiteral("lacZ"));
    addSite(a, QStringLiteral("EcoRI"));
    showLists(Sites, Genes);
    // Set up after the objects were added, so it records just what the drag inserts.
    InsertionRecorder recorder(*a->ListWindow);

    EXPECT_FALSE(dragPlasmid(a, a->ListWindow->SitLstBox));

    EXPECT_TRUE(recorder.entries.isEmpty());
    EXPECT_EQ(a->ListWindow->GenLstBox->GetCount(), 1);
    EXPECT_EQ(a->ListWindow->SitLstBox->GetCount(), 1);
}

TEST_F(ListWindowTest, aPlasmidDroppedOnAnotherListWindowCopiesGenesThenSitesThenMcs)
{
    // Added in mixed order, so the expected grouping by kind cannot come about from the order of
    // creation. Within a kind, the order of the list is kept.
    addMcs(a, QStringLiteral("pUC"));
    addSite(a, QStringLiteral("EcoRI"));
    addGene(a, QStringLiteral("lacZ"));
    addSite(a, QStringLiteral("BamHI"));
    addGene(a, QStringLiteral("bla"));
    addGene(b, QStringLiteral("neo"));
    showLists(Genes, Mcs);
    InsertionRecorder recorder(*b->ListWindow);

    // Dropping on the MCS list still copies the three kinds: for a plasmid, the list under the
    // mouse does not limit what is copied.
    EXPECT_TRUE(dragPlasmid(a, b->ListWindow->McsLstBox));

    EXPECT_EQ(recorder.entries,
              (QStringList{"gene:lacZ", "gene:bla", "site:EcoRI", "site:BamHI", "mcs:pUC"}));
    EXPECT_EQ(texts(b->ListWindow->GenLstBox), (QStringList{"neo", "lacZ", "bla"}));
    EXPECT_EQ(a->ListWindow->GenLstBox->GetCount(), 2) << "the dragged plasmid keeps its objects";
}

TEST_F(ListWindowTest, aPlasmidDroppedOnAWindowThatClosesBeforeTheCopyCopiesNothing)
{
    addGene(a, QStringLiteral("lacZ"));
    TMainInspector *inspector = form.Inspector();
    inspector->ObjLstBox->SetItemIndex(0); // plasmid a
    // Marked by hand because no mouse press takes place; the drop handler goes by this tag.
    inspector->ObjLstBox->SetTag(500);
    InsertionRecorder recorder(*a->ListWindow);

    // The handler leaves the copying to a posted message, which gives the window time to close in
    // between.
    b->ListWindow->LstBoxDrgDrp(b->ListWindow->GenLstBox, inspector->ObjLstBox, {});
    b->close();
    // No event loop is running, so the deletion queued by close() is carried out by hand. It has
    // to come before the posted messages run; the other way round, the copy would still find its
    // target.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(b.isNull());
    // The waiting copy now meets a window that no longer exists and must change nothing, in the
    // source either.
    platform::processPostedMessages();

    EXPECT_TRUE(recorder.entries.isEmpty());
    EXPECT_EQ(a->ListWindow->GenLstBox->GetCount(), 1);
}

// --- copying a whole plasmid ---

TEST_F(ListWindowTest, copyingAPlasmidsObjectsAppendsGenesThenSitesThenMcsInListOrder)
{
    // Start and end differ from the helper's defaults of 7000 and 1000, so the checks at the end
    // show that these values came across with the copy.
    PGene *lacZ = addGene(a, QStringLiteral("lacZ"), 100, 900);
    addMcs(a, QStringLiteral("pUC"));
    addSite(a, QStringLiteral("EcoRI"));
    addGene(a, QStringLiteral("bla"));
    addMcs(a, QStringLiteral("pBR"));
    InsertionRecorder recorder(*b->ListWindow);

    // Called directly, so the copies are in place on return and the queue need not be run.
    a->ListWindow->CopyObjectsInto(*b);

    EXPECT_EQ(recorder.entries,
              (QStringList{"gene:lacZ", "gene:bla", "site:EcoRI", "mcs:pUC", "mcs:pBR"}));
    auto *copy = qobject_cast<PGene *>(b->ListWindow->GenLstBox->GetObject(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, lacZ);
    EXPECT_EQ(copy->Start, 100);
    EXPECT_EQ(copy->End, 900);
}

TEST_F(ListWindowTest, copyingAPlasmidsObjectsIntoItsOwnWindowDoesNothing)
{
    addGene(a, QStringLiteral("lacZ"));
    addSite(a, QStringLiteral("EcoRI"));
    addMcs(a, QStringLiteral("pUC"));
    InsertionRecorder recorder(*a->ListWindow);

    // Both ways in are tried: the method itself, and the message with the window's own handle as
    // its last parameter. Copying a list into itself would make it grow while it is being walked.
    a->ListWindow->CopyObjectsInto(*a);
    platform::send(a->handle(), UM_COPYOBJECTS, 0, a->handle());

    EXPECT_TRUE(recorder.entries.isEmpty());
}

// --- stepping through a list ---

struct StepRow {
    const char *name;
    int page;
    int selected; // -1: none
    // Travels as the message's last parameter, hence the type. The value 1 steps back and other
    // values step forward.
    std::intptr_t button;
    int expected;
};

class StepSelectionTest : public ListWindowTest, public testing::WithParamInterface<StepRow> {};

TEST_P(StepSelectionTest, movesTheSelectionOfTheActivePageAndShowsThatObject)
{
    const StepRow &row = GetParam();
    const QStringList names{"first", "middle", "last"};
    for (const QString &name : names) {
        addGene(a, name);
        addSite(a, name);
    }
    TForm3 *lists = a->ListWindow;
    // The page in front decides which list steps, so it is set before the message is sent.
    lists->ObjCntrl->setCurrentIndex(row.page);
    TListBoxCB *list = lists->ListOfPage(row.page);
    list->SetItemIndex(row.selected);
    TListBoxCB *otherList = lists->ListOfPage(row.page == Genes ? Sites : Genes);
    // The middle entry serves as a marker: a step in either direction would move it off 1.
    otherList->SetItemIndex(1);

    platform::send(a->handle(), UM_STEPSELECTION, 0, row.button);

    EXPECT_EQ(list->ItemIndex(), row.expected);
    EXPECT_EQ(otherList->ItemIndex(), 1) << "only the active page steps";
    // The inspector counts kinds from the plasmid at 0, so genes are 1 and sites 2, one more than
    // their page numbers.
    const std::int32_t kind = row.page == Genes ? 1 : 2;
    EXPECT_EQ(form.Inspector()->Current->ActiveKind, kind);
    std::array<QString, MaxRows> shown;
    // The first value of the page is the object's name, which tells which object the inspector is
    // showing.
    form.Inspector()->ReadKindValues(a->CategoryIndex, kind, false, true, shown);
    EXPECT_EQ(shown[0], names[row.expected]) << "the inspector shows the object stepped to";
}

// With three entries, back from 0 gives 2 and forward from 2 gives 0. With nothing selected the
// index is -1: forward gives 0 by plain addition, but back must give 2, which needs a rule of its
// own since -1 less 1 is -2.
INSTANTIATE_TEST_SUITE_P(Steps, StepSelectionTest,
                         testing::Values(StepRow{"forward", Genes, 0, 0, 1}, StepRow{"back", Genes, 2, 1, 1},
                                         StepRow{"backFromFirstWrapsToLast", Genes, 0, 1, 2},
                                         StepRow{"forwardFromLastWrapsToFirst", Genes, 2, 0, 0},
                                         StepRow{"anyOtherButtonGoesForward", Genes, 1, 7, 2},
                                         StepRow{"forwardWithNoneSelected", Genes, -1, 0, 0},
                                         StepRow{"backWithNoneSelected", Genes, -1, 1, 2},
                                         StepRow{"sitesPage", Sites, 2, 0, 0}),
                         RowName<StepRow>);

TEST_F(ListWindowTest, steppingAnEmptyListSelectsAndShowsNothing)
{
    // The site gives another page something to step to, so a step that ignored the active page
    // would show.
    addSite(a, QStringLiteral("EcoRI"));
    TMainInspector *inspector = form.Inspector();
    // Read after the site was added, because adding an object may itself change what the inspector
    // shows.
    const std::int32_t kindBefore = inspector->Current->ActiveKind;
    a->ListWindow->ObjCntrl->setCurrentIndex(Genes);

    // Both directions are tried, as wrapping round a list of length 0 has no valid result.
    for (std::intptr_t button : {0, 1})
        platform::send(a->handle(), UM_STEPSELECTION, 0, button);

    EXPECT_EQ(a->ListWindow->GenLstBox->ItemIndex(), -1);
    EXPECT_EQ(inspector->Current->ActiveKind, kindBefore);
}

// --- roll-up, maximise, restore ---

enum Step { Minimize, Maximize, RestoreStep, DoubleClick, UserResize };

struct SizeRow {
    const char *name;
    // The steps run in order, starting from a list that has just been shown for the first time.
    std::vector<Step> steps;
    QSize size;
    bool rolledUp;
    platform::SystemCommand greyed;
};

class WindowSizeTest : public ListWindowTest, public testing::WithParamInterface<SizeRow> {};

// Chooses a command from the system menu, as the user does; a greyed command cannot be chosen.
void choose(TForm3 &window, platform::SystemCommand command)
{
    // The menu holds minimise, maximise and restore in this order.
    const int index = command == platform::SC_MINIMIZE ? 0 : command == platform::SC_MAXIMIZE ? 1 : 2;
    // A disabled action ignores trigger(), which is what keeps a greyed command from running here.
    window.SysMenu->Menu()->actions().at(index)->trigger();
}

TEST_P(WindowSizeTest, theSizeAndTheGreyedCommandFollowTheState)
{
    const SizeRow &row = GetParam();
    a->ShowListPage(Genes);
    TForm3 &window = *a->ListWindow;
    // The rows without a user resize expect to come back to this size, so it is checked before the
    // first step.
    ASSERT_EQ(window.size(), QSize(144, 237)) << "showing the list the first time restores the resource size";

    for (Step step : row.steps) {
        switch (step) {
        case Minimize:
            choose(window, platform::SC_MINIMIZE);
            break;
        case Maximize:
            choose(window, platform::SC_MAXIMIZE);
            break;
        case RestoreStep:
            choose(window, platform::SC_RESTORE);
            break;
        case DoubleClick:
            window.CaptionDoubleClick();
            break;
        case UserResize:
            // Within the limits of 100 to 200 by 100 to 400, so the window takes it exactly.
            window.resize(180, 300);
            break;
        }
    }

    EXPECT_EQ(window.size(), row.size);
    EXPECT_TRUE(window.windowHandle()->isVisible()) << "a rolled-up window keeps its caption bar on the screen";
    EXPECT_EQ(window.RolledUp, row.rolledUp);
    EXPECT_EQ(window.ObjCntrl->isVisible(), !row.rolledUp);
    // Goes through the three commands, so a second greyed one fails just as a missing one does.
    for (platform::SystemCommand command : {platform::SC_MINIMIZE, platform::SC_MAXIMIZE, platform::SC_RESTORE})
        EXPECT_EQ(window.SysMenu->IsEnabled(command), command != row.greyed) << "command " << std::hex << command;
}

// Maximise, roll up and restore goes from 144x237 to 200x400 to 100x1 and back to 144x237, so
// rolling up must not overwrite the size kept from before maximising. In the greyed row, a second
// roll-up that ran could store 100x1 as the size to restore.
INSTANTIATE_TEST_SUITE_P(
    States, WindowSizeTest,
    testing::Values(
        SizeRow{"rolledUpToTheCaption", {Minimize}, QSize(100, 1), true, platform::SC_MINIMIZE},
        SizeRow{"rolledUpAndRestored", {UserResize, Minimize, RestoreStep}, QSize(180, 300), false,
                platform::SC_RESTORE},
        SizeRow{"maximised", {Maximize}, QSize(200, 400), false, platform::SC_MAXIMIZE},
        SizeRow{"maximisedAndRestored", {UserResize, Maximize, RestoreStep}, QSize(180, 300), false,
                platform::SC_RESTORE},
        SizeRow{"maximisedRolledUpAndRestoredGivesTheSizeBeforeMaximising", {Maximize, Minimize, RestoreStep},
                QSize(144, 237), false, platform::SC_RESTORE},
        SizeRow{"maximisedFromRolledUp", {Minimize, Maximize}, QSize(200, 400), false, platform::SC_MAXIMIZE},
        SizeRow{"greyedCommandsAreNotRun", {Minimize, Minimize, RestoreStep, RestoreStep}, QSize(144, 237), false,
                platform::SC_RESTORE},
        SizeRow{"captionDoubleClickRollsUp", {DoubleClick}, QSize(100, 1), true, platform::SC_MINIMIZE},
        SizeRow{"captionDoubleClickTwiceRestores", {UserResize, DoubleClick, DoubleClick}, QSize(180, 300), false,
                platform::SC_RESTORE}),
    RowName<SizeRow>);

TEST_F(ListWindowTest, theUserCanResizeOnlyWithinTheLimitsOfTheState)
{
    a->ShowListPage(Genes);
    TForm3 &window = *a->ListWindow;

    // Width and height are limited independently: 50 comes up to 100 while 900 comes down to 400.
    window.resize(50, 900);
    EXPECT_EQ(window.size(), QSize(100, 400));
    window.resize(500, 20);
    EXPECT_EQ(window.size(), QSize(200, 100));

    // A height of 1 is below the normal minimum of 100, so rolling up has to replace the limits,
    // which then hold the window at one size.
    window.RollUp();
    window.resize(150, 150);
    EXPECT_EQ(window.size(), QSize(100, 1));
}

// --- closing ---

TEST_F(ListWindowTest, closingTheListHidesItAndTheMapNoLongerBringsItBack)
{
    a->ShowListPage(Sites);
    QPointer<TForm3> list = a->ListWindow;
    ASSERT_TRUE(a->ListShown);

    EXPECT_TRUE(list->close());
    // Carries out any deletion that close() may have queued, so the null check below would notice
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // An assertion, because the checks that follow use the pointer.
    ASSERT_FALSE(list.isNull()) << "hidden, not destroyed";
    EXPECT_EQ(a->ListWindow, list.data());
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(a->ListShown);

    // Asks for another page than before; the same window object comes back, and the map again
    // counts its list as shown.
    a->ShowListPage(Genes);
    EXPECT_TRUE(list->isVisible()) << "the map's menu shows it again";
    EXPECT_TRUE(a->ListShown);
}

} // namespace
