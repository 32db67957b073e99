// The ellipsis edit: the square button, the text margin beside it, its click and its enabled state.
#include "widgets/Eliedit.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(ElipsisEdit, startsWithASquareButtonAtTheRightEdgeAndTextKeptClearOfIt)
{
    TElipsisEdit edit;
    EXPECT_STREQ(edit.metaObject()->className(), "TElipsisEdit");
    EXPECT_EQ(edit.size(), QSize(150, 24));
    EXPECT_TRUE(edit.ShowButton());
    // The edit is never shown here, so isVisible() would be false even for a button that is not
    // hidden; isVisibleTo() tells whether it would appear along with the edit.
    EXPECT_TRUE(edit.button()->isVisibleTo(&edit));
    EXPECT_EQ(edit.button()->text(), QStringLiteral("..."));
    // The side is the edit's height, 24, so the left edge is 150 - 24 = 126, and the text margin
    // must give up the same 24 pixels.
    EXPECT_EQ(edit.button()->geometry(), QRect(126, 0, 24, 24));
    EXPECT_EQ(edit.textMargins().right(), 24);
}

TEST(ElipsisEdit, hidingTheButtonGivesItsStripBackToTheText)
{
    TElipsisEdit edit;
    edit.setShowButton(false);
    EXPECT_FALSE(edit.ShowButton());
    EXPECT_FALSE(edit.button()->isVisibleTo(&edit));
    EXPECT_EQ(edit.textMargins().right(), 0);

    // Set by its name through the meta-object, the property must have the same effect as the
    // setter.
    edit.setProperty("ShowButton", true);
    EXPECT_TRUE(edit.button()->isVisibleTo(&edit));
    EXPECT_EQ(edit.textMargins().right(), 24);
}

TEST(ElipsisEdit, resizingKeepsTheButtonSquareAndTheMarginItsWidth)
{
    TElipsisEdit edit;
    edit.show(); // a hidden widget gets its resize event only when shown
    edit.resize(200, 30);
    EXPECT_EQ(edit.button()->geometry(), QRect(170, 0, 30, 30));
    EXPECT_EQ(edit.textMargins().right(), 30);

    // The height changes while the button is hidden, so showing it again must not bring back the
    // old 30-pixel square: the new one is 19 wide, at 100 - 19 = 81.
    edit.setShowButton(false);
    edit.resize(100, 19);
    edit.setShowButton(true);
    EXPECT_EQ(edit.button()->geometry(), QRect(81, 0, 19, 19));
    EXPECT_EQ(edit.textMargins().right(), 19);
}

TEST(ElipsisEdit, showsTheArrowCursorOverTheButtonOnly)
{
    TElipsisEdit edit;
    EXPECT_EQ(edit.cursor().shape(), Qt::IBeamCursor);
    // A child widget without a cursor of its own takes its parent's, which would be the I-beam.
    EXPECT_EQ(edit.button()->cursor().shape(), Qt::ArrowCursor);
}

TEST(ElipsisEdit, aClickOnTheButtonRaisesTheEllipsisClickAndKeepsTheTextAndFocus)
{
    TElipsisEdit edit;
    edit.setText(QStringLiteral("Font"));
    edit.show();
    QSignalSpy clicks(&edit, &TElipsisEdit::elipsisClicked);

    QTest::mouseClick(edit.button(), Qt::LeftButton);

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(edit.text(), QStringLiteral("Font"));
    // With this policy a click cannot take the focus from the text being edited.
    EXPECT_EQ(edit.button()->focusPolicy(), Qt::NoFocus);
}

TEST(ElipsisEdit, theButtonFollowsTheEditsEnabledState)
{
    TElipsisEdit edit;
    edit.show();
    // One spy counts through both halves, so the final count of 1 belongs to the click after the
    // edit is enabled again.
    QSignalSpy clicks(&edit, &TElipsisEdit::elipsisClicked);

    edit.setEnabled(false);
    EXPECT_FALSE(edit.button()->isEnabled());
    QTest::mouseClick(edit.button(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);

    edit.setEnabled(true);
    EXPECT_TRUE(edit.button()->isEnabled());
    QTest::mouseClick(edit.button(), Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
