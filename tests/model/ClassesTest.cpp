// The map objects: defaults, copies, and the cloning site's setters.
#include "model/Classes.h"

#include "TestSupport.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(MapObjects, newObjectsCarryTheirDefaults)
{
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
    const PMcs mcs;
    EXPECT_EQ(mcs.ShowPos, 0);
    EXPECT_EQ(mcs.Border, 1);
    EXPECT_EQ(mcs.Outlook, 1);
    EXPECT_EQ(mcs.WordWrap, 0);
    EXPECT_EQ(mcs.Type, 0);
    EXPECT_EQ(mcs.height(), 100);
    EXPECT_EQ(mcs.width(), mcs.CaptionLabel->sizeHint().width() + 10);
    EXPECT_EQ(mcs.CaptionLabel->text(), "Unnamed");
    EXPECT_EQ(mcs.Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(mcs.Look().Border);
    EXPECT_EQ(mcs.Look().BevelOuter, Bevel::Raised);
    EXPECT_EQ(mcs.Color(), QColor(Qt::white)) << "filled white, as in a figure";
}

TEST(MapObjects, aCopiedGeneEqualsItsSourceButHasNoParentTagOrPressHandler)
{
    QWidget map;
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
    source.setFont(font);
    source.setGeometry(33, 44, 55, 16);
    source.SetColor(QColor(1, 2, 3));
    source.SetBorder(true);
    bool pressed = false;
    QObject::connect(&source, &PGene::pressed, [&] { pressed = true; });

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
    EXPECT_EQ(copy.Color(), QColor(1, 2, 3));
    EXPECT_TRUE(copy.HasBorder());
    EXPECT_EQ(copy.parentWidget(), nullptr);
    EXPECT_EQ(copy.Tag, 0);
    QTest::mousePress(&copy, Qt::LeftButton);
    EXPECT_FALSE(pressed) << "the source's press handler is not copied";
}

TEST(MapObjects, aCopiedSiteTakesItsLookAndLeader)
{
    PRst source;
    source.Name = "EcoRI";
    source.Pos = 396;
    source.ShowPos = 0;
    source.setGeometry(5, 6, 40, 13);
    source.SetLook(PanelLook{false, Bevel::None, Bevel::None, false, false});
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
    EXPECT_EQ(copy.parentWidget(), nullptr);
}

TEST(MapObjects, theLeaderEndsInTheMiddleOfTheLabelRoundedTowardZero)
{
    PRst site;
    site.setGeometry(10, 20, 15, 9);
    site.CenterLeaderOnLabel();
    EXPECT_EQ(site.Leader[2], QPoint(17, 24));
    EXPECT_EQ(site.Leader[0], QPoint(0, 0)) << "only the last point moves";
}

TEST(CloningSiteSetters, showPosAddsASecondCaptionLineAndTakesItAway)
{
    PMcs mcs;
    mcs.SetShowPos(1);
    EXPECT_EQ(mcs.CaptionLabel->text(), "Unnamed\nS:0 E:0");
    mcs.Start = 7500;
    mcs.End = 7600;
    mcs.SetShowPos(1);
    EXPECT_EQ(mcs.CaptionLabel->text(), "Unnamed\nS:7500 E:7600");
    mcs.SetShowPos(0);
    EXPECT_EQ(mcs.CaptionLabel->text(), "Unnamed");
    EXPECT_EQ(mcs.ShowPos, 0);
}

TEST(CloningSiteSetters, flatOutlookDropsThePanelBorderButTheMemoKeepsIts)
{
    PMcs mcs;
    mcs.SetBorder(1);
    mcs.SetOutlook(0);
    EXPECT_EQ(mcs.Border, 1);
    EXPECT_FALSE(mcs.Look().Border);
    EXPECT_TRUE(mcs.Look().ParentColor);
    EXPECT_EQ(mcs.frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(mcs.MemoHasBorder());

    mcs.SetBorder(0);
    EXPECT_FALSE(mcs.MemoHasBorder());
    mcs.SetOutlook(1);
    EXPECT_TRUE(mcs.Look().Border) << "the bevelled look brings the border back";
}

TEST(CloningSiteSetters, theMemoShowsTheBoxColourBehindItsText)
{
    const QColor skyBlue(0x56, 0xB4, 0xE9);
    for (const std::uint8_t outlook : {std::uint8_t{0}, std::uint8_t{1}}) {
        for (const QColor &fill : {skyBlue, QColor(0, 0, 0, 0)}) {
            SCOPED_TRACE(std::string("outlook ") + char('0' + outlook) + (fill.alpha() ? ", filled" : ", no fill"));
            QWidget map;
            QPalette yellow = map.palette();
            yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
            map.setPalette(yellow);
            map.resize(300, 300);
            PMcs mcs(&map);
            mcs.SetOutlook(outlook);
            mcs.SetColors(Qt::black, fill, QColor(0xD5, 0x5E, 0x00));
            mcs.resize(120, 100);
            const QImage box = map.grab(mcs.geometry()).toImage();
            const QPoint inside = mcs.Memo->mapTo(&mcs, mcs.Memo->rect().center());
            EXPECT_EQ(QColor(box.pixel(inside)), fill.alpha() ? fill : QColor(0xFF, 0xFF, 0xC0))
                << "the box's fill, or with none the map under it";
        }
    }
}

TEST(CloningSiteSetters, theCaptionAndMemoAreWrittenInTheTextColour)
{
    QWidget map;
    map.resize(300, 300);
    PMcs mcs(&map);
    mcs.resize(200, 100);
    mcs.Memo->setPlainText(QStringLiteral("EcoRI\nHindIII"));
    const QColor vermillion(0xD5, 0x5E, 0x00);
    mcs.SetColors(QColor(0, 0x72, 0xB2), Qt::white, vermillion);
    const QImage box = map.grab(mcs.geometry()).toImage();
    const auto holds = [&](const QWidget &part, const QColor &colour) {
        const QRect area(part.mapTo(&mcs, QPoint(0, 0)), part.size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(box.pixel(x, y)) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(holds(*mcs.CaptionLabel, vermillion));
    EXPECT_TRUE(holds(*mcs.Memo->viewport(), vermillion));
    EXPECT_FALSE(holds(*mcs.CaptionLabel, Qt::black)) << "no text left in black";
}

TEST(CloningSiteSetters, wordWrapFollowsTheValue)
{
    PMcs mcs;
    mcs.SetWordWrap(1);
    EXPECT_EQ(mcs.Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    mcs.SetWordWrap(0);
    EXPECT_EQ(mcs.Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST(CloningSiteCopy, copiesFieldsTextAndPlaceAndSetsBorderBeforeOutlook)
{
    QWidget map;
    PMcs source;
    source.Name = "MCS1";
    source.Start = 100;
    source.End = 180;
    source.resize(90, 70);
    source.move(30, 40);
    source.Type = 1;
    source.SetShowPos(1);
    source.SetBorder(1);
    source.SetOutlook(0);
    source.SetWordWrap(1);
    source.Memo->setPlainText("EcoRI\nBamHI\nHindIII");
    source.Connector = {QPoint(1, 1), QPoint(2, 2)};

    const PMcs copy(nullptr, source, &map);
    EXPECT_EQ(copy.parentWidget(), &map);
    EXPECT_EQ(copy.Name, "MCS1");
    EXPECT_EQ(copy.CaptionLabel->text(), "MCS1\nS:100 E:180");
    EXPECT_EQ(copy.Start, 100);
    EXPECT_EQ(copy.End, 180);
    EXPECT_EQ(copy.size(), QSize(90, 70));
    EXPECT_EQ(copy.pos(), QPoint(30, 40));
    EXPECT_EQ(copy.Type, 1);
    EXPECT_EQ(copy.Outlook, 0);
    EXPECT_FALSE(copy.Look().Border) << "the flat outlook set last removes the panel border";
    EXPECT_TRUE(copy.MemoHasBorder());
    EXPECT_EQ(copy.WordWrap, 1);
    EXPECT_EQ(copy.Memo->toPlainText(), "EcoRI\nBamHI\nHindIII");
    EXPECT_EQ(copy.Rows, 0) << "rows are counted before the text is copied";
    EXPECT_EQ(copy.Connector, source.Connector);
}

TEST(CloningSiteRows, countRowsCountsTheMemoLines)
{
    PMcs mcs;
    mcs.CountRows();
    EXPECT_EQ(mcs.Rows, 0);
    mcs.Memo->setPlainText("EcoRI\nBamHI");
    mcs.CountRows();
    EXPECT_EQ(mcs.Rows, 2);
    EXPECT_EQ(LineCount("a\n"), 1);
    EXPECT_EQ(LineCount("\n\n"), 2);
}

} // namespace
