// The map objects: defaults, copies, and the cloning site's setters.
#include "model/Classes.h"

#include "model/LabelText.h"

#include "TestSupport.h"
#include "model/LineMeasure.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(MapObjects, newObjectsCarryTheirDefaults)
{
    // The counterpart of the copy test below: there the source differs from these defaults in
    // name, ends, level, pattern, thickness, sharpness, direction and ShowPos, so a field its copy
    // missed would show one of these values.
    const PGene gene;
    EXPECT_EQ(gene.Name, "Unnamed");
    EXPECT_EQ(gene.Start, 0);
    EXPECT_EQ(gene.End, 0);
    EXPECT_EQ(gene.Level, 1);
    EXPECT_EQ(gene.Pattern, 0);
    EXPECT_EQ(gene.Thick, 3);
    EXPECT_EQ(gene.Sharp, 1);
    EXPECT_EQ(gene.Clockwise, 1);
    EXPECT_EQ(gene.ShowPos, 1);

    const PRst site;
    EXPECT_EQ(site.Name, "Unnamed");
    EXPECT_EQ(site.Pos, 0);
    EXPECT_EQ(site.ShowPos, 1);
    for (const QPoint &point : site.Leader)
        EXPECT_EQ(point, QPoint(0, 0));

    const PPlasmid plasmid;
    EXPECT_EQ(plasmid.Name, "Unnamed");
    EXPECT_EQ(plasmid.CursorUpdate, 0);
    EXPECT_EQ(plasmid.Length, 0);
}

TEST(MapObjects, aNewCloningSiteIsAFramedBoxTenPixelsWiderThanItsCaption)
{
    // Border and Outlook are the values chosen on the site, while Look() is what the panel draws
    // from them. They are checked apart because they can differ, as
    // flatOutlookDropsThePanelBorderButTheMemoKeepsIts shows.
    const PMcs mcs;
    EXPECT_EQ(mcs.ShowPos, 0);
    EXPECT_EQ(mcs.Border, 1);
    EXPECT_EQ(mcs.Outlook, 1);
    EXPECT_EQ(mcs.WordWrap, 0);
    EXPECT_EQ(mcs.Type, 0);
    EXPECT_EQ(mcs.height(), 100);
    // The width is measured with FormFont() rather than written as a number, since text metrics
    // depend on the fonts of the machine that runs the test. Ten pixels are added to the measured
    // caption.
    EXPECT_EQ(mcs.width(), CaptionSize(FormFont(), "Unnamed").width() + 10);
    EXPECT_EQ(mcs.Caption(), "Unnamed");
    EXPECT_TRUE(mcs.Look().Border);
    EXPECT_EQ(mcs.Look().BevelOuter, Bevel::Raised);
    EXPECT_EQ(mcs.FillColor(), QColor(Qt::white)) << "filled white, as in a figure";
}

TEST(MapObjects, aCopiedGeneEqualsItsSourceButHasNoOwnerOrTag)
{
    // The owner is declared before its child, so the child is destroyed first and leaves its
    // parent. In the reverse order the owner's destructor would delete an object that lives on the
    // stack.
    QObject map;
    PGene source(&map);
    source.Name = "lacZ";
    source.Start = 120;
    source.End = 3200;
    source.Level = 2;
    source.Pattern = 2;
    source.Sharp = 0;
    source.Clockwise = 0;
    source.Thick = 1;
    source.ShowPos = 0;
    source.Tag = 103;
    QFont font("DejaVu Sans");
    font.setPixelSize(17);
    source.SetOwnFont(font);
    source.setGeometry(QRect(33, 44, 55, 16));
    source.SetBorder(true);

    // The source's text is not set here, just its Name, yet the copy must show "lacZ": the copy's
    // text is made from Name. Owner and Tag belong to the one object and start afresh, although
    // the source has both.
    PGene copy(nullptr, source);
    EXPECT_EQ(copy.Name, "lacZ");
    EXPECT_EQ(copy.text(), "lacZ");
    EXPECT_EQ(copy.Start, 120);
    EXPECT_EQ(copy.End, 3200);
    EXPECT_EQ(copy.Level, 2);
    EXPECT_EQ(copy.Pattern, 2);
    EXPECT_EQ(copy.Sharp, 0);
    EXPECT_EQ(copy.Clockwise, 0);
    EXPECT_EQ(copy.Thick, 1);
    EXPECT_EQ(copy.ShowPos, 0);
    EXPECT_EQ(copy.font(), font);
    EXPECT_EQ(copy.geometry(), QRect(33, 44, 55, 16));
    EXPECT_TRUE(copy.HasBorder());
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.Tag, 0);
}

TEST(MapObjects, aCopiedSiteTakesItsLookAndLeader)
{
    PRst source;
    source.Name = "EcoRI";
    source.Pos = 396;
    source.ShowPos = 0;
    source.setGeometry(QRect(5, 6, 40, 13));
    source.SetLook(PanelLook{false, Bevel::None, Bevel::None, false, false});
    // The leader has three points, and Leader[2] is the end at the label. All three differ, so a
    // copy that missed or swapped one would show.
    source.Leader = {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6)};

    const PRst copy(nullptr, source);
    EXPECT_EQ(copy.Name, "EcoRI");
    EXPECT_EQ(copy.text(), "EcoRI");
    EXPECT_EQ(copy.Pos, 396);
    EXPECT_EQ(copy.ShowPos, 0);
    EXPECT_EQ(copy.geometry(), QRect(5, 6, 40, 13));
    EXPECT_EQ(copy.Look().BevelOuter, Bevel::None);
    EXPECT_FALSE(copy.Look().Ctl3D);
    EXPECT_EQ(copy.Leader, source.Leader);
    EXPECT_EQ(copy.parent(), nullptr);
}

TEST(MapObjects, theLeaderEndsInTheMiddleOfTheLabelRoundedTowardZero)
{
    PRst site;
    // Half of 15 is 7.5 and half of 9 is 4.5. Whole-number division drops the halves, which gives
    // 10 + 7 = 17 across and 20 + 4 = 24 down.
    site.setGeometry(QRect(10, 20, 15, 9));
    site.CenterLeaderOnLabel();
    EXPECT_EQ(site.Leader[2], QPoint(17, 24));
    EXPECT_EQ(site.Leader[0], QPoint(0, 0)) << "only the last point moves";
}

TEST(CloningSiteSetters, showPosAddsASecondCaptionLineAndTakesItAway)
{
    PMcs mcs;
    mcs.SetShowPos(1);
    EXPECT_EQ(mcs.text(), "Unnamed\nS:0 E:0");
    mcs.Start = 7500;
    mcs.End = 7600;
    // The call is repeated with the same value because SetShowPos is what writes Start and End
    // into the caption. After the ends change, it has to run again for the second line to follow
    // them.
    mcs.SetShowPos(1);
    EXPECT_EQ(mcs.text(), "Unnamed\nS:7500 E:7600");
    mcs.SetShowPos(0);
    EXPECT_EQ(mcs.text(), "Unnamed");
    EXPECT_EQ(mcs.ShowPos, 0);
}

TEST(CloningSiteSetters, flatOutlookDropsThePanelBorderButTheMemoKeepsIts)
{
    // Order matters between these two setters. Border keeps the chosen value and decides the
    // memo's frame, while the outlook set last decides the panel's: flat takes it away with Border
    // still 1, and bevelled brings it back even though Border is 0 by then.
    PMcs mcs;
    mcs.SetBorder(1);
    mcs.SetOutlook(0);
    EXPECT_EQ(mcs.Border, 1);
    EXPECT_FALSE(mcs.Look().Border);
    EXPECT_TRUE(mcs.Look().ParentColor);
    EXPECT_EQ(mcs.Look().BevelOuter, Bevel::None);
    EXPECT_TRUE(mcs.MemoHasBorder());

    mcs.SetBorder(0);
    EXPECT_FALSE(mcs.MemoHasBorder());
    mcs.SetOutlook(1);
    EXPECT_TRUE(mcs.Look().Border) << "the bevelled look brings the border back";
}

// What the map draws of a label changes, and the label says so once for each change; setting a
// value it already has says nothing.
TEST(MapLabels, sayWhenWhatTheMapDrawsOfThemChanges)
{
    PMcs mcs;
    QSignalSpy changes(&mcs, &MapLabel::changed);
    mcs.setText(QStringLiteral("MCS"));
    mcs.move(QPoint(5, 5));
    mcs.resize(QSize(80, 60));
    mcs.SetMemo(QStringLiteral("EcoRI"));
    mcs.SetOwnFont(QFont(QStringLiteral("DejaVu Sans")));
    mcs.SetColors(Qt::red, Qt::white, Qt::black);
    mcs.hide();
    // Seven calls, seven signals. SetColors counts once although it takes three colours, and hide
    // counts because a new label is not hidden.
    EXPECT_EQ(changes.count(), 7);
    mcs.setText(QStringLiteral("MCS"));
    mcs.move(QPoint(5, 5));
    mcs.SetMemo(QStringLiteral("EcoRI"));
    mcs.hide();
    EXPECT_EQ(changes.count(), 7) << "nothing changed";
    EXPECT_EQ(mcs.geometry(), QRect(5, 5, 80, 60));
    EXPECT_TRUE(mcs.isHidden());
}

TEST(MapLabels, aLabelWithoutAFontOfItsOwnTakesTheMapsFont)
{
    PGene gene;
    EXPECT_FALSE(gene.OwnFont());
    EXPECT_EQ(gene.font(), FormFont());
    const QFont serif(QStringLiteral("DejaVu Serif"), 12);
    gene.SetOwnFont(serif);
    EXPECT_EQ(gene.font(), serif);
    // An empty optional takes the label's own font away again, and font() falls back to
    // FormFont(). Setting FormFont() itself would instead leave the label with a font of its own.
    gene.SetOwnFont(std::nullopt);
    EXPECT_EQ(gene.font(), FormFont());
}

TEST(CloningSiteSetters, wordWrapFollowsTheValue)
{
    PMcs mcs;
    mcs.SetWordWrap(1);
    EXPECT_EQ(mcs.WordWrap, 1);
    mcs.SetWordWrap(0);
    EXPECT_EQ(mcs.WordWrap, 0);
}

TEST(CloningSiteCopy, copiesFieldsTextAndPlaceAndSetsBorderBeforeOutlook)
{
    QObject map;
    PMcs source;
    source.Name = "MCS1";
    source.Start = 100;
    source.End = 180;
    source.resize(90, 70);
    source.move(30, 40);
    source.Type = 1;
    // Name, Start and End are set before this call, since the caption is built from them at the
    // moment of the call. The copy's text is expected to hold the same second line.
    source.SetShowPos(1);
    source.SetBorder(1);
    source.SetOutlook(0);
    source.SetWordWrap(1);
    source.SetMemo("EcoRI\nBamHI\nHindIII");
    source.Connector = {QPoint(1, 1), QPoint(2, 2)};

    const PMcs copy(&map, source);
    EXPECT_EQ(copy.parent(), &map);
    EXPECT_EQ(copy.Name, "MCS1");
    EXPECT_EQ(copy.text(), "MCS1\nS:100 E:180");
    EXPECT_EQ(copy.Start, 100);
    EXPECT_EQ(copy.End, 180);
    EXPECT_EQ(copy.size(), QSize(90, 70));
    EXPECT_EQ(copy.pos(), QPoint(30, 40));
    EXPECT_EQ(copy.Type, 1);
    EXPECT_EQ(copy.Outlook, 0);
    EXPECT_FALSE(copy.Look().Border) << "the flat outlook set last removes the panel border";
    EXPECT_TRUE(copy.MemoHasBorder());
    EXPECT_EQ(copy.WordWrap, 1);
    EXPECT_EQ(copy.Memo(), "EcoRI\nBamHI\nHindIII");
    EXPECT_EQ(copy.Rows, 0) << "rows are counted before the text is copied";
    EXPECT_EQ(copy.Connector, source.Connector);
}

TEST(CloningSiteRows, countRowsCountsTheMemoLines)
{
    PMcs mcs;
    mcs.CountRows();
    EXPECT_EQ(mcs.Rows, 0);
    mcs.SetMemo("EcoRI\nBamHI");
    mcs.CountRows();
    EXPECT_EQ(mcs.Rows, 2);
    // A line break ends a line and does not open a new one, so "a\n" is one line and two bare
    // breaks are two. Text after the last break counts as one more: "EcoRI\nBamHI" has one break
    // and two lines. An empty memo has none.
    EXPECT_EQ(LineCount("a\n"), 1);
    EXPECT_EQ(LineCount("\n\n"), 2);
}

} // namespace
