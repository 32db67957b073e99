// Colour on the map: a colour typed or chosen in a row reaches the record and the map's pixels,
// a text that is no colour is refused, copies keep their colours, the cursor shows on any fill,
// and every figure holds the colours the screen shows.
#include "map/Unit2.h"

#include "app/MainForm.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "inspector/PComboBox.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "lists/Unit3.h"
#include "scene/MapExport.h"
#include "map/MapImage.h"
#include "scene/MapScene.h"
#include "model/Classes.h"
#include "model/KindRows.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "platform/EmfReader.h"
#include "widgets/Eliedit.h"
#include "widgets/Listboxcb.h"

#include "map/DialogStub.h"
#include "map/InspectorMapFixture.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Follows colours from a row, a dialog or a ready-made map into the records, and from there to the
// pixels on the screen and into the exported figures. The ColorTest helpers show an object, type
// into a row, press Enter and run the posted messages, after which record, row and picture can be
// compared. The ColouredFigures tests need no window and draw a scene straight from map data.
// Pixels are matched exactly, so blended edges do not count and the limits are mostly lower
// bounds. Checks that need an outside program are left out where it is not installed.
const QColor Orange(0xE6, 0x9F, 0x00);
const QColor Blue(0x00, 0x72, 0xB2);
const QColor Vermillion(0xD5, 0x5E, 0x00);
const QColor Purple(0xCC, 0x79, 0xA7);
const QColor Yellow(0xF0, 0xE4, 0x42);
const QColor Green(0x00, 0x9E, 0x73);

// Counts the pixels of exactly this colour. The mask drops the alpha byte, so pictures with and
// without an alpha channel compare alike.
int CountOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (color.rgb() & 0xFFFFFF) ? 1 : 0;
    return count;
}

class ColorTest : public InspectorMapFixture {
protected:
    // The user types into a row and presses Enter.
    void typeAndEnter(std::int32_t kind, std::int32_t index, const QString &keys)
    {
        PComponent &target = row(kind, index);
        target.Select(true);
        // Marking the text and deleting it clears the row even when no keys follow; that is how
        // the empty text is entered in the test of refused colours.
        target.Edit->selectAll();
        QTest::keyClick(target.Edit, Qt::Key_Delete);
        QTest::keyClicks(target.Edit, keys);
        QTest::keyClick(target.Edit, Qt::Key_Return);
        // Enter just posts the apply, so the record and the picture are up to date after this line
        // and not before it.
        platform::processPostedMessages();
    }
    // The window's own picture, which changes with each redraw; a test that compares two moments
    // has to take a copy.
    const QImage &screen() { return window->Image1->Picture(); }

    // One object of each kind, shown in the inspector with a stretch or place of the ring to draw.
    PGene &shownBand()
    {
        PGene &gene = shownGene();
        // Start and end are just put into their rows here. They reach the gene with the next apply
        // of the page, for instance the one that brings the first colour.
        setText(KindGene, GeneRow::Start, QStringLiteral("1000"));
        setText(KindGene, GeneRow::End, QStringLiteral("3000"));
        return gene;
    }
    PRst &shownSiteAt6000()
    {
        PRst &site = shownSite();
        // As with the gene, the position waits in its row until an apply takes the page.
        setText(KindSite, SiteRow::Pos, QStringLiteral("6000"));
        return site;
    }
    PMcs &shownBox()
    {
        PMcs &mcs = shownMcs();
        // These two also wait for the next apply of the MCS page.
        setText(KindMcs, McsRow::Start, QStringLiteral("4000"));
        setText(KindMcs, McsRow::End, QStringLiteral("4500"));
        return mcs;
    }
};

} // namespace

TEST_F(ColorTest, aGenesFillAndLineTypedIntoTheirRowsColourItsShape)
{
    PGene &gene = shownBand();
    typeAndEnter(KindGene, GeneRow::FillColor, QStringLiteral("#E69F00"));
    // The document's record and the object on the map are both checked, since a colour could reach
    // one without the other.
    EXPECT_EQ(window->Document->Genes()[0].FillColor, Orange);
    EXPECT_EQ(gene.FillColor, Orange);
    EXPECT_GT(CountOf(screen(), Orange), 500) << "the band is filled orange";
    EXPECT_GT(CountOf(screen(), Qt::black), 100) << "in a black outline";

    typeAndEnter(KindGene, GeneRow::LineColor, QStringLiteral("steelblue"));
    EXPECT_EQ(window->Document->Genes()[0].LineColor, QColor(0x46, 0x82, 0xB4));
    // A colour may be typed by name, but it is kept as a value, so the row comes back with six
    // small hexadecimal digits.
    EXPECT_EQ(row(KindGene, GeneRow::LineColor).Edit->text(), QStringLiteral("#4682b4")) << "shown as it is kept";
    EXPECT_GT(CountOf(screen(), QColor(0x46, 0x82, 0xB4)), 100) << "the outline";

    // Pattern 1 is solid in the line colour; pattern 2 hatches in it over the fill.
    row(KindGene, GeneRow::Pattern).Combo->setCurrentIndex(2);
    // The item was set from code, so the test posts the apply itself, with the row first and then
    // the kind.
    platform::post(inspector().handle(), UM_APPLY, GeneRow::Pattern, KindGene);
    platform::processPostedMessages();
    // Kept for the solid pattern below, which has to cover at least the gaps counted here.
    const int ground = CountOf(screen(), Orange);
    const int hatch = CountOf(screen(), QColor(0x46, 0x82, 0xB4));
    EXPECT_GT(ground, hatch) << "the gaps show the fill";
    EXPECT_GT(hatch, 100);
    row(KindGene, GeneRow::Pattern).Combo->setCurrentIndex(1);
    platform::post(inspector().handle(), UM_APPLY, GeneRow::Pattern, KindGene);
    platform::processPostedMessages();
    // A solid pattern hides the fill completely, so not one pixel of it may remain.
    EXPECT_EQ(CountOf(screen(), Orange), 0);
    // The gaps have now taken the line colour too, so there is more of it than there was fill
    // between the lines.
    EXPECT_GT(CountOf(screen(), QColor(0x46, 0x82, 0xB4)), ground);

    // A fill of none lets the ring show through an open band.
    row(KindGene, GeneRow::Pattern).Combo->setCurrentIndex(0);
    typeAndEnter(KindGene, GeneRow::FillColor, QStringLiteral("none"));
    // A fill of none is kept as a valid colour with alpha 0, which is different from an invalid
    // QColor.
    EXPECT_EQ(window->Document->Genes()[0].FillColor.alpha(), 0);
    EXPECT_EQ(row(KindGene, GeneRow::FillColor).Edit->text(), QStringLiteral("none"));
}

TEST_F(ColorTest, aSitesColourWritesItsLabelAndItsLeader)
{
    PRst &site = shownSiteAt6000();
    typeAndEnter(KindSite, SiteRow::Color, QStringLiteral("#d55e00"));
    EXPECT_EQ(window->Document->Sites()[0].Ink, Vermillion);
    EXPECT_EQ(site.Ink(), Vermillion);
    EXPECT_GT(CountOf(screen(), Vermillion), 20) << "the leader, which on white shows its colour";
    // The label's geometry is in the picture's coordinates, so it cuts out the text. Any exact
    // pixel will do, because smoothed letters have few of them.
    EXPECT_GT(CountOf(screen().copy(site.geometry()), Vermillion), 0) << "the label's text";
}

// The object the inspector shows stands out on the screen, a halo round its band and a pale
// ground under its caption; a figure of the same map shows none of it.
TEST_F(ColorTest, thePickedObjectStandsOutOnTheScreenButNotInAFigure)
{
    const QColor halo(0x1f, 0x6f, 0xd1);
    const QColor paleGround(0xcf, 0xe3, 0xff);
    shownBand();
    window->RedrawMap();
    EXPECT_GT(CountOf(screen(), halo), 100) << "the picked band's halo";
    const MapScene scene(window->Document->Data(), window->Image1->size());
    EXPECT_EQ(CountOf(scene.Picture(1, false), halo), 0) << "no halo in a figure";

    PRst &site = shownSiteAt6000();
    window->RedrawMap();
    EXPECT_EQ(CountOf(screen(), halo), 0) << "the band no longer picked";
    EXPECT_GT(CountOf(screen().copy(site.geometry()), paleGround), 20) << "the picked site's caption";
}

TEST_F(ColorTest, aCloningSitesBracketBoxAndTextTakeTheirColours)
{
    PMcs &mcs = shownBox();
    typeAndEnter(KindMcs, McsRow::LineColor, QStringLiteral("#CC79A7"));
    typeAndEnter(KindMcs, McsRow::FillColor, QStringLiteral("#f0e442"));
    typeAndEnter(KindMcs, McsRow::TextColor, QStringLiteral("#009e73"));
    // Read after the third apply, so it also shows that a later colour does not undo an earlier
    // one.
    const McsRecord &record = window->Document->Mcs()[0];
    EXPECT_EQ(record.LineColor, Purple);
    EXPECT_EQ(record.FillColor, Yellow);
    EXPECT_EQ(record.TextColor, Green);
    EXPECT_GT(CountOf(screen(), Purple), 20) << "the bracket and its connector";
    const QImage box = screen().copy(mcs.geometry());
    // More than half of the box must be plain fill; frame, caption and memo text take the rest.
    EXPECT_GT(CountOf(box, Yellow), box.width() * box.height() / 2) << "the box is filled";
    EXPECT_GT(CountOf(box, Green), 0) << "its caption";
}

TEST_F(ColorTest, aTextThatIsNoColourGetsTheInvalidValueBoxAndChangesNothing)
{
    shownBand();
    // Gives the gene a fill other than the default, so that a refusal which fell back to the
    // default would be noticed.
    typeAndEnter(KindGene, GeneRow::FillColor, QStringLiteral("#e69f00"));
    // A copy of the whole map, so that a change to any part of it counts, not just one to the
    // colour.
    const MapData before = window->Document->Data();
    const int steps = window->History->Stack().count();
    // A fill may be none but not empty, and a line may not be none. The eight digits are read by
    // Qt as alpha ff and black, the colour the line already has, and the form is refused all the
    // same.
    const struct {
        std::int32_t row;
        const char *text;
        const char *caption;
    } bad[] = {
        {GeneRow::FillColor, "bluish", " FillColor"}, {GeneRow::FillColor, "#12", " FillColor"},
        {GeneRow::FillColor, "", " FillColor"},       {GeneRow::LineColor, "none", " LineColor"},
        {GeneRow::LineColor, "#ff000000", " LineColor"},
    };
    for (const auto &typed : bad) {
        SCOPED_TRACE(typed.text);
        // A new recorder for each text, so each refusal must show one box of its own.
        ErrorBoxRecorder boxes;
        typeAndEnter(KindGene, typed.row, QString::fromUtf8(typed.text));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Invalid value:\r") + QString::fromUtf8(typed.caption) +
                                             QStringLiteral(": ") + QString::fromUtf8(typed.text)});
        EXPECT_TRUE(window->Document->Data() == before);
        EXPECT_EQ(window->History->Stack().count(), steps) << "no step of the history";
        // The refused text is replaced by the stored colour, so the next round starts from a valid
        // row.
        EXPECT_EQ(row(KindGene, typed.row).Edit->text(),
                  typed.row == GeneRow::FillColor ? QStringLiteral("#e69f00") : QStringLiteral("#000000"))
            << "the row shows the gene's colour again";
    }
}

TEST_F(ColorTest, whileTypingTheSwatchShowsNoneOnlyWhereTheRowTakesIt)
{
    shownBand();
    shownSiteAt6000();
    shownBox();
    // Just the two fills take none; lines and texts have to be drawn in some colour.
    const struct {
        std::int32_t kind;
        std::int32_t row;
        bool takesNone;
    } rows[] = {
        {KindGene, GeneRow::FillColor, true}, {KindGene, GeneRow::LineColor, false}, {KindSite, SiteRow::Color, false},
        {KindMcs, McsRow::LineColor, false},  {KindMcs, McsRow::FillColor, true},   {KindMcs, McsRow::TextColor, false},
    };
    for (const auto &colour : rows) {
        SCOPED_TRACE(testing::Message() << colour.kind << "/" << colour.row);
        TElipsisEdit &edit = *row(colour.kind, colour.row).Edit;
        // The text is set without Enter, so the swatch has to follow the editor and not the
        // record.
        edit.setText(QStringLiteral("#e69f00"));
        EXPECT_EQ(edit.swatchColor(), Orange);
        // A line refuses "none" on Enter: its swatch shows nothing, as for any text it refuses.
        edit.setText(QStringLiteral("none"));
        // An invalid colour means there is no swatch to show; a valid one with alpha 0 means none
        // was understood.
        EXPECT_EQ(edit.swatchColor().isValid(), colour.takesNone);
        if (colour.takesNone) {
            EXPECT_EQ(edit.swatchColor().alpha(), 0) << "struck through";
        }
    }
}

TEST_F(ColorTest, theEllipsisOpensTheColourDialogAtTheRowsColourAndAppliesWhatIsChosen)
{
    ColorDialogStub dialog;
    PMcs &mcs = shownBox();
    PComponent &fill = row(KindMcs, McsRow::FillColor);
    // Qt reports a child as hidden while its parents are, so the button has to be visible just
    // when the editor itself is.
    ASSERT_TRUE(fill.Edit->button()->isVisible() || !fill.Edit->isVisible());

    // No answer makes the stub behave as a cancelled dialog, which still records the colour it was
    // opened with.
    dialog.answer = std::nullopt;
    fill.Edit->button()->click();
    platform::processPostedMessages();
    ASSERT_EQ(dialog.seeds.size(), 1u);
    EXPECT_EQ(dialog.seeds[0], QColor(Qt::white)) << "starts from the box's white";
    EXPECT_EQ(window->Document->Mcs()[0].FillColor, QColor(Qt::white)) << "a cancelled dialog changes nothing";

    // Closes the step that is open so far, so the undo text read further down belongs to the
    // colour chosen next.
    window->History->EndStep();
    dialog.answer = Yellow;
    fill.Edit->button()->click();
    platform::processPostedMessages();
    EXPECT_EQ(window->Document->Mcs()[0].FillColor, Yellow);
    EXPECT_EQ(mcs.FillColor(), Yellow);
    EXPECT_EQ(row(KindMcs, McsRow::FillColor).Edit->text(), QStringLiteral("#f0e442"));
    EXPECT_EQ(row(KindMcs, McsRow::FillColor).Edit->swatchColor(), Yellow) << "the swatch follows";
    // Ends the step of the chosen colour before the menu's text is read.
    window->History->EndStep();
    EXPECT_EQ(window->UndoItem->text(), QStringLiteral("Undo Apply MCS"));

    // A fill of none starts the dialog from white, since the dialog has no "none".
    typeAndEnter(KindMcs, McsRow::FillColor, QStringLiteral("none"));
    dialog.answer = std::nullopt;
    fill.Edit->button()->click();
    platform::processPostedMessages();
    // The stub keeps the seeds of all three clicks, so the last one belongs to the fill of none.
    EXPECT_EQ(dialog.seeds.back(), QColor(Qt::white));
}

TEST_F(ColorTest, duplicatesAndCopiesKeepTheirColours)
{
    GeneRecord gene;
    gene.Start = 100;
    gene.End = 900;
    gene.FillColor = Orange;
    gene.LineColor = Blue;
    // Added straight to the document, without the inspector, so the colours in the copies can come
    // from the records alone.
    window->Document->Add(gene);
    SiteRecord site;
    site.Pos = 2000;
    site.Ink = Vermillion;
    window->Document->Add(site);
    McsRecord box;
    box.Start = 3000;
    box.End = 3300;
    box.LineColor = Purple;
    // Alpha 0 is the fill of none, and it must not turn into black or white on the way.
    box.FillColor = QColor(0, 0, 0, 0);
    box.TextColor = Green;
    window->Document->Add(box);

    TForm2 *duplicate = form.DuplicatePlasmidWindow(*window);
    platform::processPostedMessages();
    TForm2 *other = form.NewPlasmidWindow(10000);
    other->InitGeometry();
    // The second way to copy: objects put into a window that exists already, where the duplicate
    // above is a new window made from this one.
    window->ListWindow->CopyObjectsInto(*other);
    platform::processPostedMessages();

    for (TForm2 *copy : {duplicate, other}) {
        // The sizes are asserted, not just expected, because reading element 0 of an empty list
        // would be undefined.
        ASSERT_EQ(copy->Document->Genes().size(), 1u);
        EXPECT_EQ(copy->Document->Genes()[0].FillColor, Orange);
        EXPECT_EQ(copy->Document->Genes()[0].LineColor, Blue);
        ASSERT_EQ(copy->Document->Sites().size(), 1u);
        EXPECT_EQ(copy->Document->Sites()[0].Ink, Vermillion);
        ASSERT_EQ(copy->Document->Mcs().size(), 1u);
        EXPECT_EQ(copy->Document->Mcs()[0].LineColor, Purple);
        EXPECT_EQ(copy->Document->Mcs()[0].FillColor.alpha(), 0);
        EXPECT_EQ(copy->Document->Mcs()[0].TextColor, Green);
    }
}

TEST_F(ColorTest, theSelectionShowsOnAFillThatInvertingWouldLeaveAsItWas)
{
    GeneRecord grey;
    // The band goes round the whole ring, so the selection has to cross it wherever it is drawn.
    grey.Start = 0;
    grey.End = 9999;
    grey.Sharp = 0;
    // Inverting gives 255 - 128 = 127, one step away from the grey itself, so a plainly inverted
    // line could not be seen here.
    grey.FillColor = QColor(0x80, 0x80, 0x80);
    window->Document->Add(grey);
    // The gene went in past the inspector, so the map is laid out and drawn by hand before its
    // picture is taken.
    window->LayoutMap();
    window->RedrawMap();
    const QImage before = screen().copy();
    ASSERT_GT(CountOf(before, grey.FillColor), 1000);

    setText(KindPlasmid, PlasmidRow::OldPos, QStringLiteral("1000"));
    setText(KindPlasmid, PlasmidRow::CurPos, QStringLiteral("4000"));
    platform::post(inspector().handle(), UM_APPLY, PlasmidRow::OldPos, KindPlasmid);
    platform::processPostedMessages();

    int onGrey = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            const QRgb now = screen().pixel(x, y);
            // Looks at pixels that were grey and have changed, which are those of the selection on
            // the band.
            if (was == now || (was & 0xFFFFFF) != 0x808080)
                continue;
            ++onGrey;
            // Blue, green and red in turn. Each must end at least 64 away from 128, so at 64 or
            // less or at 192 or more; an inverted 127 would fail.
            for (const int shift : {0, 8, 16}) {
                ASSERT_GE(std::abs(int((now >> shift) & 0xFF) - 0x80), 64) << x << ", " << y;
            }
        }
    // Without this the loop would also pass if the selection had missed the band and no pixel had
    // been compared.
    EXPECT_GT(onGrey, 20) << "the selection crosses the grey band and shows on it";
}

// --- every output ------------------------------------------------------------------------------

namespace {

// A map with an open gene, a hatched gene, a site and a box. Line and fill colours differ from
// shape to shape, so a colour found in a figure tells which shape it came from. Vermillion is the
// exception: it is both the site's colour and the box's text, so finding it proves neither by
// itself.
MapData ColouredMap()
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("pColour");
    map.Plasmid.Length = 10000;
    GeneRecord open;
    open.Name = QStringLiteral("open");
    open.Start = 500;
    open.End = 2500;
    open.FillColor = Orange;
    open.LineColor = Blue;
    map.Genes.push_back(open);
    // Starts as a copy of the open gene, so whatever is not set again below is the same in both.
    GeneRecord hatched = open;
    hatched.Name = QStringLiteral("hatched");
    hatched.Start = 5500;
    hatched.End = 7500;
    hatched.Pattern = 2;
    hatched.FillColor = Yellow;
    hatched.LineColor = Purple;
    map.Genes.push_back(hatched);
    SiteRecord site;
    site.Name = QStringLiteral("EcoRI");
    site.Pos = 4000;
    site.Ink = Vermillion;
    map.Sites.push_back(site);
    McsRecord box;
    box.Name = QStringLiteral("MCS");
    box.Start = 8500;
    box.End = 9000;
    box.Memo = QStringLiteral("EcoRI");
    box.LineColor = Green;
    box.FillColor = QColor(0x56, 0xB4, 0xE9);
    box.TextColor = Vermillion;
    map.Mcs.push_back(box);
    return map;
}

} // namespace

TEST(ColouredFigures, everyFormatHoldsTheColoursTheScreenShows)
{
    MapScene scene(ColouredMap(), QSize(600, 600));

    QImage png;
    ASSERT_TRUE(png.loadFromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{1, false}), "PNG"));
    for (const QColor &color : {Orange, Blue, Yellow, Purple, Vermillion, Green, QColor(0x56, 0xB4, 0xE9)}) {
        EXPECT_GT(CountOf(png, color), 10) << "PNG: " << color.name().toStdString();
    }

    const QString svg = QString::fromUtf8(ExportBytes(scene, ExportFormat::Svg));
    EXPECT_TRUE(svg.contains(QStringLiteral("fill=\"#e69f00\" stroke=\"#0072b2\""))) << "the open gene";
    EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("<path [^>]*fill=\"#f0e442\" stroke=\"none\"/>\\s*<path [^>]*fill=\"url\\(#hatch-cc79a7\\)\""))))
        << "the hatch's ground under the hatch";
    EXPECT_TRUE(svg.contains(QStringLiteral("stroke=\"#cc79a7\" stroke-width=\"1\"/></pattern>"))) << "and its lines";
    EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("<polyline [^>]*stroke=\"#d55e00\"")))) << "the leader";
    EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("fill=\"#d55e00\"[^>]*>EcoRI 4000<")))) << "the label";
    EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("<line [^>]*stroke=\"#009e73\"")))) << "the bracket";
    EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("fill=\"#56b4e9\" stroke=\"#009e73\"")))) << "the box";

    // The metafile as an independent reader draws it.
    const EmfReader emf(ExportBytes(scene, ExportFormat::Emf));
    std::vector<std::uint32_t> brushes;
    for (const EmfRecord &record : emf.ofType(emr::CreateBrushIndirect))
        brushes.push_back(record.uint32At(16) & 0xFFFFFF);
    const auto colorRef = [](const QColor &c) { return std::uint32_t(c.red() | c.green() << 8 | c.blue() << 16); };
    EXPECT_NE(std::find(brushes.begin(), brushes.end(), colorRef(Orange)), brushes.end());
    EXPECT_NE(std::find(brushes.begin(), brushes.end(), colorRef(Yellow)), brushes.end()) << "the hatch's ground";
    if (EmfReader::toolAvailable()) {
        const std::optional<QString> drawn = emf.toSvg();
        ASSERT_TRUE(drawn.has_value());
        for (const char *color : {"#e69f00", "#0072b2", "#f0e442", "#cc79a7", "#d55e00", "#009e73", "#56b4e9"}) {
            EXPECT_TRUE(drawn->contains(QLatin1String(color), Qt::CaseInsensitive)) << "emf2svg: " << color;
        }
    }

    // The PDF, drawn by poppler where it is installed.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing; the PDF is not drawn back";
    QTemporaryDir dir;
    QFile pdf(dir.filePath(QStringLiteral("map.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write(ExportBytes(scene, ExportFormat::Pdf));
    pdf.close();
    QProcess poppler;
    poppler.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-aa"),
                             QStringLiteral("no"), QStringLiteral("-singlefile"), pdf.fileName(), dir.filePath(QStringLiteral("drawn"))});
    ASSERT_TRUE(poppler.waitForFinished(30000));
    QImage drawn(dir.filePath(QStringLiteral("drawn.png")));
    ASSERT_FALSE(drawn.isNull());
    for (const QColor &color : {Orange, Yellow, QColor(0x56, 0xB4, 0xE9)}) {
        EXPECT_GT(CountOf(drawn, color), 50) << "PDF: " << color.name().toStdString();
    }
}

TEST_F(ColorTest, theClipboardHoldsTheColoursInEveryFormat)
{
    ASSERT_TRUE(window->Document->Load(ColouredMap()));
    window->LayoutMap();
    window->RedrawMap();
    // Empties the clipboard first, so that nothing left by an earlier test can satisfy the checks.
    QGuiApplication::clipboard()->clear();
    window->CopyToClipboard();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);

    QImage png;
    ASSERT_TRUE(png.loadFromData(data->data(QStringLiteral("image/png")), "PNG"));
    EXPECT_GT(CountOf(png, Orange), 100) << "the open gene, at 4x";
    EXPECT_GT(CountOf(png, Yellow), 100) << "the hatch's ground";
    const QString svg = QString::fromUtf8(data->data(QStringLiteral("image/svg+xml")));
    for (const char *color : {"#e69f00", "#0072b2", "#f0e442", "#cc79a7", "#d55e00", "#009e73", "#56b4e9"}) {
        EXPECT_TRUE(svg.contains(QLatin1String(color))) << "SVG: " << color;
    }
    const EmfReader emf(data->data(QStringLiteral("image/emf")));
    std::vector<std::uint32_t> textColors;
    for (const EmfRecord &record : emf.records())
        if (record.type == 24) // EMR_SETTEXTCOLOR
            textColors.push_back(record.uint32At(8));
    // This is D5 5E 00 with red in the lowest byte.
    EXPECT_NE(std::find(textColors.begin(), textColors.end(), 0x005ED5u), textColors.end()) << "the site's label";
}

TEST(ColouredFigures, aBoxWithoutFillShowsTheMapThroughAndAFilledOneCoversIt)
{
    // A thick orange band all round the ring, and a box standing on it where the person put it.
    MapData map;
    map.Plasmid.Length = 10000;
    GeneRecord band;
    band.Start = 1;
    band.End = 9999;
    band.Sharp = 0;
    band.FillColor = Orange;
    map.Genes.push_back(band);
    const QSize size(600, 600);
    // The map without a box serves to find a place on the band, whatever its exact radius is.
    const QImage bare = MapScene(map, size).Picture(1, false);
    // The middle of the band where it crosses the picture's middle row on the left.
    const int row = size.height() / 2;
    int first = 0;
    // Walks in from the left edge to the first orange pixel, then on to the first one that is not,
    // so last ends one past the run.
    while (first < size.width() && bare.pixelColor(first, row) != Orange)
        ++first;
    int last = first;
    while (last < size.width() && bare.pixelColor(last, row) == Orange)
        ++last;
    // If no orange was found, both ends stand at the picture's width and the test stops here. A
    // run of nine or more also leaves room for the patch, which reaches three pixels to the left
    // of the middle.
    ASSERT_GT(last - first, 8) << "the band is thick";
    const QPoint onBand((first + last) / 2, row);
    McsRecord box;
    box.Start = 100;
    box.End = 200;
    // Measured from the point on the band, the box reaches from 10 left to 50 right and from 60
    // above to 20 below. The patch tested, 8 to 15 below, is then clear of the lower edge.
    box.Label = LabelPlace{onBand - QPoint(10, 60), true};
    box.BoxSize = QSize(60, 80);
    // Inside the box, clear of its frame, caption and memo text: a patch of its lower part.
    const QRect inside(onBand + QPoint(-3, 8), QSize(6, 8));
    // All 48 pixels are orange without a box, so the counts below tell what the box alone has
    // changed.
    ASSERT_EQ(CountOf(bare.copy(inside), Orange), inside.width() * inside.height());

    for (const auto &[fill, orangeLeft] : {std::pair{QColor(0, 0, 0, 0), true}, std::pair{QColor(0x56, 0xB4, 0xE9), false}}) {
        box.FillColor = fill;
        // Replaces the list, so the filled box of the second round does not stand on top of the
        // first.
        map.Mcs = {box};
        const QImage picture = MapScene(map, size).Picture(1, false).copy(inside);
        EXPECT_EQ(CountOf(picture, Orange), orangeLeft ? inside.width() * inside.height() : 0) << fill.name().toStdString();
    }
}
