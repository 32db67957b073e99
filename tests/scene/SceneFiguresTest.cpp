// Maps laid out and drawn by the scene: every figure format shows the same labels and boxes, and
// none of it needs a widget (this test links no widget library).
#include "scene/MapExport.h"
#include "scene/MapScene.h"

#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/LabelText.h"
#include "scene/LabelArrangement.h"
#include "scene/GeneShape.h"
#include "scene/LabelLayout.h"
#include "scene/Scale.h"

#include "TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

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
    const QRect figure = FigureArea(scene);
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
    for (const char *name : {"pUC19", "pTA11", "pTA3", "pYPKpw", "pYPK0"}) {
        const QString file = QLatin1String(name) == QLatin1String("pUC19") ? QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb")
                                                                          : QStringLiteral(VECTRIX_PLASMIDS "/%1.gb").arg(QLatin1String(name));
        const GenBankRead read = LoadGenBankFile(file);
        ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
        for (const bool linear : {false, true}) {
            SCOPED_TRACE(std::string(name) + (linear ? " on a line" : " on a ring"));
            MapData map = MapFromGenBank(read.Records.at(0));
            ASSERT_TRUE(map.Plasmid.ShowScale);
            map.Plasmid.Linear = linear;
            const MapScene scene(map, FigurePicture);
            const MapGeometry &g = scene.Geometry();
            const QRect title = TitleArea(g, scene.Title());
            std::vector<ScaleTick> numbered;
            for (const ScaleTick &tick : ScaleTicks(g, title))
                if (!tick.Number.isEmpty())
                    numbered.push_back(tick);
            ASSERT_GE(numbered.size(), 6u);
            const QString svg = QString::fromUtf8(ExportBytes(scene, ExportFormat::Svg));
            std::vector<GeneFields> genes;
            std::vector<QRect> labels;
            for (const GeneLabel &gene : scene.Labels().Genes) {
                // A gene kept off the map is neither drawn nor labelled.
                if (gene.OffMap)
                    continue;
                genes.push_back({gene.Start, gene.End, gene.Level, gene.Thick, gene.Sharp != 0, gene.Clockwise});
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
        }
    }

    MapData drawn;
    drawn.Plasmid.Length = 5000;
    EXPECT_FALSE(QString::fromUtf8(ExportBytes(MapScene(drawn, FigurePicture), ExportFormat::Svg)).contains(SvgText(QStringLiteral("500"))));
    drawn.Plasmid.ShowScale = true;
    EXPECT_TRUE(QString::fromUtf8(ExportBytes(MapScene(drawn, FigurePicture), ExportFormat::Svg)).contains(SvgText(QStringLiteral("500"))));
    EXPECT_TRUE(ScaleTicks(MapScene(drawn, QSize(90, 90)).Geometry()).empty()) << "a small ring has no room for a scale";
}

// PNG, SVG, PDF and EMF are all drawn, from the same part of the picture.
TEST(SceneFigures, everyFormatIsWrittenWithoutAWindow)
{
    MapScene scene(ExamplePlasmid(), QSize(640, 480));
    for (const ExportFormat format : {ExportFormat::Svg, ExportFormat::Pdf, ExportFormat::Png, ExportFormat::Emf})
        EXPECT_GT(ExportBytes(scene, format).size(), 1000) << int(format);
    const QImage png = QImage::fromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{2, false}));
    EXPECT_EQ(png.size(), FigureArea(scene).size() * 2);
}

} // namespace
