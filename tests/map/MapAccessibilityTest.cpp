// The map for screen readers: every label drawn on the map is an accessible child of its picture.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "widgets/Listboxcb.h"

#include "TestSupport.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

class MapAccessibilityTest : public testing::Test {
protected:
    MapAccessibilityTest() : window(form.NewPlasmidWindow(10000))
    {
        window->InitGeometry();
        GeneRecord gene;
        gene.Name = QStringLiteral("lacZ");
        gene.Start = 1000;
        gene.End = 3000;
        window->Document->Add(gene);
        SiteRecord site;
        site.Name = QStringLiteral("EcoRI");
        site.Pos = 5000;
        window->Document->Add(site);
        McsRecord box;
        box.Name = QStringLiteral("MCS");
        box.Start = 7000;
        box.End = 7200;
        box.Memo = QStringLiteral("BamHI\nHindIII");
        window->Document->Add(box);
        window->LayoutMap();
        window->RedrawMap();
    }
    void TearDown() override { platform::processPostedMessages(); }

    // The picture's shown children that are labels, by name.
    std::map<QString, QAccessibleInterface *> labels() const
    {
        std::map<QString, QAccessibleInterface *> named;
        QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(window->Image1);
        for (int i = 0; i < picture->childCount(); ++i) {
            QAccessibleInterface *child = picture->child(i);
            if (child && child->role() == QAccessible::StaticText && !child->state().invisible) {
                EXPECT_EQ(picture->indexOfChild(child), i);
                EXPECT_EQ(child->parent(), picture);
                named[child->text(QAccessible::Name)] = child;
            }
        }
        return named;
    }
    template <typename Label>
    Label *entry(TListBoxCB *list, int index)
    {
        return qobject_cast<Label *>(list->GetObject(index));
    }

    TForm1 form;
    TForm2 *window;
};

// Each label is read by what it shows, a box by its caption with its memo as its value; each
// stands where it is drawn on the screen.
TEST_F(MapAccessibilityTest, everyLabelIsAChildNamedByItsTextWhereItIsDrawn)
{
    const auto named = labels();
    ASSERT_EQ(named.size(), 3u);
    ASSERT_TRUE(named.count(QStringLiteral("lacZ")));
    ASSERT_TRUE(named.count(QStringLiteral("EcoRI 5000")));
    ASSERT_TRUE(named.count(QStringLiteral("MCS")));
    EXPECT_EQ(named.at(QStringLiteral("MCS"))->text(QAccessible::Value), QStringLiteral("BamHI\nHindIII"));
    const PGene *gene = entry<PGene>(window->ListWindow->GenLstBox, 0);
    const QRect onScreen(window->Image1->mapToGlobal(gene->pos()), gene->size());
    EXPECT_EQ(named.at(QStringLiteral("lacZ"))->rect(), onScreen);

    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(window->Image1);
    EXPECT_EQ(picture->childAt(onScreen.center().x(), onScreen.center().y()), named.at(QStringLiteral("lacZ")));
}

// The press action selects the label's object, as a press of the mouse on it does.
TEST_F(MapAccessibilityTest, pressingALabelSelectsItsObject)
{
    window->ListWindow->SitLstBox->SetItemIndex(-1);
    QAccessibleInterface *site = labels().at(QStringLiteral("EcoRI 5000"));
    QAccessibleActionInterface *actions = site->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window->ListWindow->SitLstBox->ItemIndex(), 0);
    EXPECT_FALSE(window->IsMovingLabel()) << "a press by a reader moves nothing";
}

// A renamed label is read by its new name; a deleted one is gone from the picture's children.
TEST_F(MapAccessibilityTest, theChildrenFollowTheDocument)
{
    SiteRecord renamed = window->Document->Sites()[0];
    renamed.Name = QStringLiteral("BamHI");
    window->Document->Set(0, renamed);
    window->LayoutMap();
    EXPECT_TRUE(labels().count(QStringLiteral("BamHI 5000")));

    window->Document->Remove(ObjectKind::Site, 0);
    ASSERT_EQ(window->ListWindow->SitLstBox->GetCount(), 0);
    const auto named = labels();
    EXPECT_EQ(named.size(), 2u);
    EXPECT_FALSE(named.count(QStringLiteral("BamHI 5000")));
}

} // namespace
