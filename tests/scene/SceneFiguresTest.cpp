// Maps laid out and drawn by the scene: every figure format shows the same labels and boxes, and
// none of it needs a widget (this test links no widget library).
#include "scene/MapExport.h"
#include "scene/MapScene.h"

#include "model/GenBank.h"
#include "model/GenBankImport.h"
#include "model/LabelText.h"
#include "scene/LabelArrangement.h"
#include "scene/LabelLayout.h"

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
