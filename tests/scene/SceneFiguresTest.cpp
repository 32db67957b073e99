// Maps laid out and drawn by the scene: every figure format shows the same labels and boxes, and
// none of it needs a widget (this test links no widget library).
#include "model/LineMeasure.h"
#include "scene/MapExport.h"
#include "platform/MetafileCanvas.h"
#include "scene/MapScene.h"
#include "scene/PrintedFigure.h"

#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/LabelText.h"
#include "scene/LabelArrangement.h"
#include "scene/GeneShape.h"
#include "scene/LabelLayout.h"
#include "scene/MapTitle.h"
#include "scene/Scale.h"

#include "TestSupport.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

MapData ExamplePlasmid()
{
    const GenBankRead read = LoadGenBankFile(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    return MapFromGenBank(read.Records.at(0));
}

bool HasInk(const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}

// The example and the dense real plasmids kept with the tests.
constexpr const char *RealPlasmids[] = {"pUC19", "pTA11", "pTA3", "pYPKpw", "pYPK0"};
QString RealPlasmidFile(const char *name)
{
    return QLatin1String(name) == QLatin1String("pUC19") ? QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb")
                                                         : QStringLiteral(VECTRIX_PLASMIDS "/%1.gb").arg(QLatin1String(name));
}

// Runs the check on the map of every real plasmid, on a ring and on a line.
template <typename Check>
void ForEveryRealMap(Check check)
{
    for (const char *name : RealPlasmids) {
        const GenBankRead read = LoadGenBankFile(RealPlasmidFile(name));
        ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
        for (const bool linear : {false, true}) {
            SCOPED_TRACE(std::string(name) + (linear ? " on a line" : " on a ring"));
            MapData map = MapFromGenBank(read.Records.at(0));
            check(name, map, linear);
        }
    }
}

QString SvgText(const QString &text)
{
    return QLatin1Char('>') + text.toHtmlEscaped() + QStringLiteral("</text>");
}

// Every caption the scene lays out is in the SVG as text, on the ring and on the line.
TEST(SceneFigures, theSvgHoldsEveryCaptionOfARealPlasmid)
{
    for (const bool linear : {false, true}) {
        MapData map = ExamplePlasmid();
        map.Plasmid.Linear = linear;
        MapScene scene(map, QSize(800, 600));
        const QString svg = QString::fromUtf8(ExportBytes(scene, ExportFormat::Svg));
        ASSERT_FALSE(scene.Labels().Genes.empty());
        ASSERT_FALSE(scene.Labels().Sites.empty());
        for (const GeneLabel &gene : scene.Labels().Genes)
            EXPECT_TRUE(svg.contains(SvgText(gene.Text))) << gene.Text.toStdString() << (linear ? " on the line" : "");
        for (const SiteLabel &site : scene.Labels().Sites)
            EXPECT_TRUE(svg.contains(SvgText(site.Text))) << site.Text.toStdString() << (linear ? " on the line" : "");
        // The cloning site's box shows every enzyme of the polylinker, in two columns.
        ASSERT_EQ(scene.Labels().Mcs.size(), 1u);
        const QStringList listed = MemoLines(scene.Labels().Mcs[0].Memo);
        EXPECT_GT(listed.size(), MemoRowsPerColumn);
        for (const QString &line : listed)
            EXPECT_TRUE(svg.contains(SvgText(line))) << line.toStdString() << (linear ? " on the line" : "");
    }
}

// The box shows the same lines in the PNG as in the SVG: its caption, then every memo line that
// fits, each on a row of its own (the PNG once drew the box as a widget, with fewer lines).
TEST(SceneFigures, theBoxShowsTheSameLinesInThePngAsInTheSvg)
{
    MapData map;
    map.Plasmid.Length = 3000;
    McsRecord box;
    box.Name = QStringLiteral("MCS");
    box.Start = 100;
    box.End = 200;
    box.BoxSize = QSize(90, 12 * 14);
    const QStringList enzymes{"EcoRI", "SacI", "KpnI", "SmaI", "BamHI", "XbaI", "SalI", "PstI", "SphI", "HindIII"};
    box.Memo = enzymes.join(QLatin1Char('\n'));
    map.Mcs.push_back(box);
    MapScene scene(map, QSize(600, 600));
    const QRect placed = scene.Labels().Mcs.at(0).Rect;
    ASSERT_TRUE(QRect(0, 0, 600, 600).contains(placed));

    const QString svg = QString::fromUtf8(ExportBytes(scene, ExportFormat::Svg));
    EXPECT_TRUE(svg.contains(SvgText(QStringLiteral("MCS"))));
    for (const QString &enzyme : enzymes)
        EXPECT_TRUE(svg.contains(SvgText(enzyme))) << enzyme.toStdString();

    const QImage png = QImage::fromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{1, false}));
    const QRect figure = scene.Figure();
    ASSERT_EQ(png.size(), figure.size());
    const int line = BoxLineHeight(FormFont());
    const QRect inPng = placed.translated(-figure.topLeft());
    // The caption's row and one row for each enzyme, each with text in it, inside the border.
    for (int row = 0; row <= enzymes.size(); ++row) {
        const QRect band(inPng.left() + 2, inPng.top() + row * line + 1, inPng.width() - 4, line - 2);
        EXPECT_TRUE(HasInk(png, band)) << "row " << row;
    }
    const QRect below(inPng.left() + 2, inPng.top() + (enzymes.size() + 1) * line + 1, inPng.width() - 4,
                      inPng.height() - (enzymes.size() + 1) * line - 3);
    EXPECT_FALSE(HasInk(png, below)) << "nothing but the lines of the box";
}

// Round steps for the scale: about a dozen numbered ticks round any ring, small ticks between.
// Tall boxes: a box sized to its memo takes one tall column at the figure's text, whether its
// size came from this program now or from a map file saved before the box's texts stood in from
// its border (3 pixels narrower); a box a person sized keeps its shape, grown with its text.
TEST(SceneFigures, aBoxSizedToItsMemoStandsInOneTallColumnHoweverOldItsSize)
{
    const MapData example = ExamplePlasmid();
    ASSERT_FALSE(example.Mcs.empty());
    const McsRecord &box = example.Mcs.front();
    ASSERT_GT(MemoLines(box.Memo).size(), std::size_t{MemoRowsPerColumn}) << "a memo of more than one column";
    const QFont font = box.Font.value_or(FormFont());
    const QString caption = McsCaption(box.Name, box.Start, box.End, box.ShowPos);
    const QSize fitted = BoxSizeFor(font, caption, box.Memo);
    FigureText text{14, 20};
    text.TallBoxes = true;
    QFont printed = font;
    printed.setPixelSize(14);
    const QSize oneColumn = BoxSizeFor(printed, caption, box.Memo, std::numeric_limits<int>::max());
    struct Case {
        const char *what;
        QSize size;
        bool tall;
    };
    for (const Case &c : {Case{"sized now", fitted, true}, Case{"sized before the texts stood in", fitted - QSize(BoxTextInset, 0), true},
                          Case{"sized by hand", fitted + QSize(40, 0), false}}) {
        MapData map = example;
        map.Mcs.front().BoxSize = c.size;
        const MapScene scene(map, QSize(800, 600), text);
        const QSize shown = scene.Labels().Mcs.front().Rect.size();
        if (c.tall)
            EXPECT_EQ(shown, oneColumn) << c.what;
        else
            EXPECT_NE(shown, oneColumn) << c.what;
    }
}

TEST(SceneFigures, theScaleTakesRoundStepsForAnyLength)
{
    struct Row {
        std::int32_t length;
        std::int32_t numbered;
        std::int32_t small;
    };
    for (const Row &row : {Row{2686, 200, 50}, Row{5793, 500, 100}, Row{10000, 1000, 200}, Row{48502, 5000, 1000},
                           Row{100, 10, 2}, Row{12, 1, 0}, Row{3, 1, 0}, Row{30'000'000, 2'000'000, 500'000}}) {
        const ScaleSteps steps = ScaleStepsFor(row.length);
        EXPECT_EQ(steps.Numbered, row.numbered) << row.length;
        EXPECT_EQ(steps.Small, row.small) << row.length;
    }
}

// A plasmid from a file shows a scale, inside its ring or under its line: numbers at round
// positions, written as text in the figures, apart from each other, from the title, from every
// label and from every gene's shape; a map drawn by hand shows none until it is asked for.
TEST(SceneFigures, theScaleStandsClearOfTheMapAndIsWrittenAsText)
{
    ForEveryRealMap([&](const char *, MapData &map, bool linear) {
        ASSERT_TRUE(map.Plasmid.ShowScale);
        map.Plasmid.Linear = linear;
        const MapScene scene(map, FigurePicture);
        const MapGeometry &g = scene.Geometry();
        const QRect title = TitleArea(g, scene.Title(), scene.Labels());
        std::vector<ScaleTick> numbered;
        for (const ScaleTick &tick : ScaleTicks(g, title))
            if (!tick.Number.isEmpty())
                numbered.push_back(tick);
        // A small ring (pYPK0's, shrunk for its many labels) keeps five numbers beside its title.
        ASSERT_GE(numbered.size(), 5u);
        const QString svg = QString::fromUtf8(ExportBytes(scene, ExportFormat::Svg));
        std::vector<GeneFields> genes;
        std::vector<QRect> labels;
        for (const GeneLabel &gene : scene.Labels().Genes) {
            // A gene kept off the map is neither drawn nor labelled.
            if (gene.OffMap)
                continue;
            genes.push_back(FieldsOf(gene));
            labels.push_back(gene.Rect);
        }
        for (const SiteLabel &site : scene.Labels().Sites)
            labels.push_back(site.Rect);
        for (std::size_t i = 0; i < numbered.size(); ++i) {
            const ScaleTick &tick = numbered[i];
            EXPECT_EQ(tick.Number, QString::number(tick.Position));
            EXPECT_TRUE(svg.contains(SvgText(tick.Number))) << tick.Number.toStdString();
            const QRect rect = tick.NumberRect;
            for (const QPoint corner : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight(), rect.center()}) {
                if (!linear) {
                    EXPECT_LT(std::hypot(corner.x() - g.CenterX, corner.y() - g.CenterY), ScaleRadius(g)) << tick.Number.toStdString();
                }
                EXPECT_FALSE(TopmostGeneAt(g, genes, corner)) << tick.Number.toStdString() << " on a gene";
            }
            EXPECT_FALSE(rect.intersects(title)) << tick.Number.toStdString() << " on the title";
            for (const QRect &label : labels)
                EXPECT_FALSE(rect.intersects(label)) << tick.Number.toStdString() << " on a label";
            if (i > 0) {
                EXPECT_FALSE(rect.intersects(numbered[i - 1].NumberRect)) << tick.Number.toStdString();
            }
        }
    });

    MapData drawn;
    drawn.Plasmid.Length = 5000;
    EXPECT_FALSE(QString::fromUtf8(ExportBytes(MapScene(drawn, FigurePicture), ExportFormat::Svg)).contains(SvgText(QStringLiteral("500"))));
    drawn.Plasmid.ShowScale = true;
    EXPECT_TRUE(QString::fromUtf8(ExportBytes(MapScene(drawn, FigurePicture), ExportFormat::Svg)).contains(SvgText(QStringLiteral("500"))));
    EXPECT_TRUE(ScaleTicks(MapScene(drawn, QSize(90, 90)).Geometry()).empty()) << "a small ring has no room for a scale";
}

// Whether the segment passes through the rectangle, its points taken half a pixel apart.
bool RunsThrough(QPoint from, QPoint to, const QRect &rect)
{
    const QPointF step = QPointF(to - from) / std::max(1.0, 2 * std::hypot(to.x() - from.x(), to.y() - from.y()));
    const int steps = static_cast<int>(std::ceil(2 * std::hypot(to.x() - from.x(), to.y() - from.y())));
    for (int i = 0; i <= steps; ++i)
        if (QRectF(rect).contains(QPointF(from) + step * i))
            return true;
    return false;
}

// A one-column figure's ring is little larger than the plasmid's name in it: no tick of the scale
// runs through the name's letters, and the rest of the scale stays.
TEST(SceneFigures, theScaleLeavesOutTheTicksThatWouldRunThroughTheTitle)
{
    const MapScene scene = PrintedScene(ExamplePlasmid(), FigurePicture, PrintSize{85, 7, 10});
    const MapGeometry &g = scene.Geometry();
    const QRect title = TitleArea(g, scene.Title(), scene.Labels());
    const std::vector<ScaleTick> ticks = ScaleTicks(g, title);
    EXPECT_GT(ticks.size(), 20u);
    const std::vector<ScaleTick> all = ScaleTicks(g);
    EXPECT_LT(ticks.size(), all.size()) << "the ring is small enough for the name to reach its ticks";
    for (const ScaleTick &tick : ticks)
        EXPECT_FALSE(RunsThrough(tick.Outer, tick.Inner, title)) << "the tick at " << tick.Position;
}

// The plasmid's name stands out: bold and larger than the labels, its length under it, in the
// middle of a ring; over a line, above its left end and above every label and box, so that no
// label meets it and no leader runs through it.
TEST(SceneFigures, theTitleStandsOutInTheRingAndOverTheLine)
{
    ForEveryRealMap([&](const char *name, MapData &map, bool linear) {
        map.Plasmid.Linear = linear;
        const MapScene scene(map, FigurePicture);
        const MapGeometry &g = scene.Geometry();
        const SceneLabels &labels = scene.Labels();
        const std::vector<TitleLine> lines = TitleLines(g, scene.Title(), labels);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].Text, QLatin1String(name));
        EXPECT_EQ(lines[1].Text, QStringLiteral("%1 bp").arg(map.Plasmid.Length));
        EXPECT_TRUE(lines[0].Font.bold());
        EXPECT_GT(QFontInfo(lines[0].Font).pixelSize(), QFontInfo(labels.Genes.at(0).Font).pixelSize());
        EXPECT_LE(lines[0].Rect.bottom(), lines[1].Rect.top()) << "the length stands under the name";
        const QRect title = TitleArea(g, scene.Title(), labels);
        if (!linear) {
            EXPECT_LE(std::abs(title.center().x() - g.CenterX), 1);
            EXPECT_LE(std::abs(title.center().y() - g.CenterY), 1);
            return;
        }
        EXPECT_EQ(title.left(), g.LineLeft);
        EXPECT_LT(title.bottom(), g.LineY);
        std::vector<std::pair<QPoint, QPoint>> leaders;
        for (const GeneLabel &gene : labels.Genes) {
            EXPECT_FALSE(gene.Rect.intersects(title)) << gene.Text.toStdString();
            leaders.emplace_back(gene.Leader[0], gene.Leader[1]);
        }
        for (const SiteLabel &site : labels.Sites) {
            EXPECT_FALSE(site.Rect.intersects(title)) << site.Text.toStdString();
            leaders.emplace_back(site.Leader[0], site.Leader[1]);
            leaders.emplace_back(site.Leader[1], site.Leader[2]);
        }
        for (const McsLabel &mcs : labels.Mcs) {
            EXPECT_FALSE(mcs.Rect.intersects(title));
            leaders.emplace_back(mcs.Connector[0], mcs.Connector[1]);
        }
        for (const auto &[from, to] : leaders)
            EXPECT_FALSE(RunsThrough(from, to, title)) << "a leader from " << from.x() << "," << from.y();
        // A title standing above the picture is in the figure all the same.
        EXPECT_TRUE(scene.Figure().contains(title));
    });
}

// A name too long for its band straight runs along it where the band holds it turned: in pUC19's
// printed figure AmpR on its arrow at nine o'clock reads upwards, its turned cell within the arrow; turned along
// the band at its middle, never upside down. Every real plasmid's names inside bands are turned
// only round a ring; one taken out of its band again (a leader would cross it) stands straight
// at its caption's size.
TEST(SceneFigures, aNameRunsAlongItsBandWhereStraightItWouldNotFit)
{
    int turned = 0;
    const auto check = [&turned](const MapScene &scene, bool linear) {
        const MapGeometry &g = scene.Geometry();
        for (const GeneLabel &gene : scene.Labels().Genes) {
            SCOPED_TRACE(gene.Name.toStdString());
            if (!gene.Inside) {
                EXPECT_EQ(gene.Turn, 0);
                if (!gene.Hidden) {
                    EXPECT_EQ(gene.Rect.size(), CaptionSize(gene.Font, gene.Text));
                }
                continue;
            }
            if (gene.Turn == 0)
                continue;
            ++turned;
            EXPECT_FALSE(linear);
            EXPECT_GT(gene.Turn, -90);
            EXPECT_LE(gene.Turn, 90);
            // Along the band where its name stands: square to the ray from the centre.
            const QPointF middle = QRectF(gene.Rect).center();
            const double ray = std::atan2(middle.y() - g.CenterY, middle.x() - g.CenterX);
            const double radians = gene.Turn * std::numbers::pi / 180;
            EXPECT_NEAR(std::abs(std::cos(ray) * std::cos(radians) + std::sin(ray) * std::sin(radians)), 0, 0.1);
            const QSize cell = CaptionSize(gene.Font, gene.Text);
            const GeneShape shape = MakeGeneShape(g, FieldsOf(gene));
            for (const double dx : {-0.5, 0.0, 0.5})
                for (const double dy : {-0.5, 0.0, 0.5}) {
                    const QPointF at = middle + QPointF(dx * cell.width() * std::cos(radians) - dy * cell.height() * std::sin(radians),
                                                        dx * cell.width() * std::sin(radians) + dy * cell.height() * std::cos(radians));
                    EXPECT_TRUE(ShapeHolds(shape, NearestPixel(at))) << "the cell at " << at.x() << "," << at.y() << " in its band";
                }
        }
    };
    const MapScene puc = PrintedScene(ExamplePlasmid(), FigurePicture, PrintSize{});
    const auto ampR = std::find_if(puc.Labels().Genes.begin(), puc.Labels().Genes.end(),
                                   [](const GeneLabel &gene) { return gene.Name == QLatin1String("AmpR"); });
    ASSERT_NE(ampR, puc.Labels().Genes.end());
    EXPECT_TRUE(ampR->Inside);
    EXPECT_LT(ampR->Turn, -45) << "reads upwards on the left";
    check(puc, false);
    // Laid out again with the labels locked, or no longer arranged, the turned name keeps its
    // middle on its band and its turn.
    for (const bool locked : {true, false}) {
        MapGeometry geometry = puc.Geometry();
        geometry.ArrangedLabels = locked;
        SceneLabels labels = puc.Labels();
        LayoutView view{geometry, puc.Size(), locked, true, labels, puc.Title()};
        view.KeepPlaces = true;
        LayoutMap(view);
        const GeneLabel &again = labels.Genes[static_cast<std::size_t>(ampR - puc.Labels().Genes.begin())];
        EXPECT_EQ(again.Turn, ampR->Turn) << (locked ? "locked" : "not arranged");
        EXPECT_LE((QRectF(again.Rect).center() - QRectF(ampR->Rect).center()).manhattanLength(), 1.0) << (locked ? "locked" : "not arranged");
    }
    ForEveryRealMap([&](const char *, MapData &map, bool linear) {
        map.Plasmid.Linear = linear;
        check(PrintedScene(map, FigurePicture, PrintSize{}), linear);
    });
    EXPECT_GT(turned, 1);
}

// A ring's title is bounded without its fonts: the bound holds the title as measured, at every
// text size, for the widest letters of Latin-1; a title with letters past it, or over a line, has
// none.
TEST(SceneFigures, theTitlesBoundHoldsItWhateverItsLettersAndSize)
{
    MapGeometry g;
    InitGeometry(g, QSize(800, 600), 5000);
    const QStringList titles[] = {{QStringLiteral("pUC19"), QStringLiteral("2,686 bp")},
                                  {QStringLiteral("WWWWWWWWWWWWWWWW"), QStringLiteral("MMMM bp")},
                                  {QStringLiteral("\u00c6\u00c6\u00c6\u00bc\u00be%%@@ ___")},
                                  {QStringLiteral("  "), QString()}};
    for (const QStringList &title : titles) {
        for (const int pixels : {0, 4, 11, 17, 40}) {
            g.TextPixels = pixels;
            g.TitlePixels = pixels * 10 / 7;
            const QRect bound = TitleBound(g, title);
            EXPECT_TRUE(bound.contains(TitleArea(g, title, SceneLabels{})))
                << title.join(QLatin1Char('/')).toStdString() << " at " << pixels;
        }
    }
    EXPECT_TRUE(TitleBound(g, {QStringLiteral("\u0bb8\u0bcd\u0bb0\u0bc0"), QStringLiteral("1 bp")}).isEmpty());
    EXPECT_TRUE(TitleBound(g, {}).isEmpty());
    g.Linear = true;
    EXPECT_TRUE(TitleBound(g, titles[0]).isEmpty());
}

// PNG, SVG, PDF and EMF are all drawn, from the same part of the picture.
TEST(SceneFigures, everyFormatIsWrittenWithoutAWindow)
{
    MapScene scene(ExamplePlasmid(), QSize(640, 480));
    for (const ExportFormat format : {ExportFormat::Svg, ExportFormat::Pdf, ExportFormat::Png, ExportFormat::Emf})
        EXPECT_GT(ExportBytes(scene, format).size(), 1000) << int(format);
    const QImage png = QImage::fromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{2, false}));
    EXPECT_EQ(png.size(), scene.Figure().size() * 2);
}

} // namespace

namespace {

// A figure of another format takes its part of the picture from a canvas that keeps only the
// bounds: they are the bounds the recorded metafile finds, on every real map, ring and line.
TEST(SceneFigures, aCanvasKeepingOnlyTheBoundsFindsTheBoundsOfTheRecording)
{
    ForEveryRealMap([&](const char *, MapData &map, bool linear) {
        map.Plasmid.Linear = linear;
        map.Plasmid.ShowScale = true;
        const MapScene scene(map, FigurePicture);
        MetafileCanvas recording(scene.Size().width(), scene.Size().height());
        MetafileCanvas bounds(scene.Size().width(), scene.Size().height(), MetafileCanvas::Keep::BoundsOnly);
        scene.Draw(recording, true);
        scene.Draw(bounds, true);
        EXPECT_FALSE(recording.drawnBounds().isEmpty());
        EXPECT_EQ(bounds.drawnBounds(), recording.drawnBounds());
        EXPECT_LT(bounds.finish().size(), recording.finish().size() / 10) << "no records were kept";
    });
}

} // namespace
