// The mouse on the real windows of the editor: real X events, sent with xdotool, on a virtual display.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "app/SchemaTables.h"
#include "inspector/MInspector.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "model/Classes.h"
#include "widgets/Listboxcb.h"

#include "RealWindowTest.h"
#include "RingProbe.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QLabel>
#include <QTest>

#include <array>

namespace {

class MouseEndToEndTest : public RealWindowTest {
protected:
    void moveTo(const QPoint &global)
    {
        xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
    }
    void button(const char *action, int number) { xdotool({QString::fromLatin1(action), QString::number(number)}); }
};

TEST_F(MouseEndToEndTest, aStretchSelectedOnTheRingBecomesAGeneFromThePopup)
{
    TForm1 form;
    form.show();
    TForm2 *window = form.NewPlasmidWindow(10000);
    window->InitGeometry();
    window->RedrawMap();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(200);
    const MapGeometry &map = window->Map;
    // Points 20 pixels outside the ring: the angle alone picks the position.
    auto onScreen = [&](std::int32_t position) { return window->Image1->mapToGlobal(RingPoint(map, position, 20)); };

    // Left button down at 1000 and along the ring; the right button starts the selection.
    moveTo(onScreen(1000));
    button("mousedown", 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Cursor.Tracking; }, WaitMs)) << "the press reached the map";
    const std::int32_t anchor = window->Cursor.CurPos;
    EXPECT_NEAR(anchor, 1000, 20);
    button("mousedown", 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Cursor.Selecting; }, WaitMs));
    for (const std::int32_t position : {1500, 2000, 3000, 4000}) {
        moveTo(onScreen(position));
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(window->Cursor.CurPos - position) <= 20; }, WaitMs))
            << "the cursor follows to " << position;
    }
    button("mouseup", 3);
    button("mouseup", 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Cursor.Tracking; }, WaitMs));
    EXPECT_TRUE(window->Cursor.SelectionShown);
    EXPECT_EQ(window->Cursor.SelDirection, 1);
    EXPECT_EQ(window->Cursor.OldPos, anchor);
    const std::int32_t end = window->Cursor.CurPos;
    EXPECT_EQ(window->StatusPanels[2]->text(),
              QStringLiteral("Old: %1 Current: %2 Length: %3").arg(anchor).arg(end).arg(end - anchor));

    // The right button alone opens the popup; "Create Gene" makes the gene.
    moveTo(window->Image1->mapToGlobal(QPoint(map.CenterX, map.CenterY + 20)));
    button("click", 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PopupMenu1->isVisible(); }, WaitMs));
    QTest::qWait(100);
    const QRect item = window->PopupMenu1->actionGeometry(window->CreateGeneItem);
    moveTo(window->PopupMenu1->mapToGlobal(item.center()));
    button("click", 1);
    TListBoxCB *genes = window->ListWindow->GenLstBox;
    ASSERT_TRUE(QTest::qWaitFor([&] { return genes->GetCount() == 1; }, WaitMs)) << "the gene was created";
    auto *gene = qobject_cast<PGene *>(genes->GetObject(0));
    ASSERT_NE(gene, nullptr);
    EXPECT_EQ(gene->Start, anchor);
    EXPECT_EQ(gene->End, end);
    EXPECT_EQ(gene->Clockwise, 1);

    // Its arrow is on the screen: a quarter of the way along (clear of its label, which sits
    // half way), the band's two edges cross the ray where the bare ring crossed it once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->PopupMenu1->isVisible(); }, WaitMs));
    QTest::qWait(200);
    const QPoint imageOrigin = window->Image1->mapToGlobal(QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, imageOrigin.x(), imageOrigin.y(), window->Image1->width(),
                                           window->Image1->height())
                              .toImage();
    const std::int32_t quarter = anchor + (end - anchor) / 4;
    EXPECT_EQ(DarkStrokesAcross(screen, map, quarter, -25, 25), 2);
    EXPECT_EQ(DarkStrokesAcross(screen, map, 7000, -25, 25), 1) << "the rest of the ring stays bare";

    // A click on its label shows it in the inspector.
    moveTo(window->Image1->mapToGlobal(gene->geometry().center()));
    button("click", 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return genes->ItemIndex() == 0; }, WaitMs)) << "the label press shows the gene";
    std::array<QString, MaxRows> rows;
    form.Inspector()->ReadKindValues(window->CategoryIndex, KindGene, false, false, rows);
    EXPECT_EQ(rows[1], QString::number(anchor));
    EXPECT_EQ(rows[2], QString::number(end));
}

} // namespace
