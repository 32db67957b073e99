// Figures for print: their width on paper in every format that has one, and their labels laid
// out at the asked text size, read back from the PDF by poppler.
#include "scene/PrintedFigure.h"

#include "scene/LabelArrangement.h"
#include "scene/MapExport.h"
#include "scene/MapTitle.h"
#include "model/GenBankImport.h"

#include "TestSupport.h"
#include "scene/FigureReader.h"

#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <optional>

namespace {

MapData PUC19()
{
    const GenBankRead read = LoadGenBankFile(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    return MapFromGenBank(read.Records.at(0));
}

// What a poppler tool says of the PDF; nothing when it is missing.
std::optional<QString> Poppler(const QString &tool, const QByteArray &pdf, const QStringList &arguments)
{
    const std::optional<QByteArray> said = Read(tool, pdf, QStringLiteral("map.pdf"), arguments);
    return said ? std::optional<QString>(QString::fromUtf8(*said)) : std::nullopt;
}

// DejaVu Sans's box from its ascent to its descent, which poppler gives each word, in ems.
constexpr double WordBoxEms = 0.928 + 0.236;

} // namespace

// At one column's width (85 mm) every label is 7 points and the name 10 in the PDF as poppler
// measures its words; the labels, set that large, are laid out apart; the screen's map is not.
TEST(PrintedFigure, aOneColumnFigureHasLabelsOfSevenPointsLaidOutApart)
{
    const PrintSize column{85, 7, 10};
    const MapScene scene = PrintedScene(PUC19(), FigurePicture, column);
    std::vector<QRect> labels;
    QSet<QString> labelWords;
    const auto add = [&](const LabelBox &label) {
        labels.push_back(label.Rect);
        for (const QString &word : label.Text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts))
            labelWords << word;
    };
    for (const GeneLabel &gene : scene.Labels().Genes)
        add(gene);
    for (const SiteLabel &site : scene.Labels().Sites)
        add(site);
    EXPECT_EQ(OverlappingPairs(labels), 0);
    for (const McsLabel &box : scene.Labels().Mcs)
        for (const QRect &label : labels)
            EXPECT_FALSE(label.intersects(box.Rect));
    EXPECT_GT(QFontInfo(scene.Labels().Genes.at(0).Font).pixelSize(),
              QFontInfo(MapScene(PUC19(), FigurePicture).Labels().Genes.at(0).Font).pixelSize())
        << "a one-column figure's text is larger on its map than the screen's";

    ExportOptions options;
    options.WidthMm = column.WidthMm;
    const QByteArray pdf = ExportBytes(scene, ExportFormat::Pdf, options);
    const std::optional<QString> words = Poppler(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox"), QStringLiteral("IN"), QStringLiteral("-")});
    if (!words)
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([-0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    int measured = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(*words)) {
        const double points = (match.captured(2).toDouble() - match.captured(1).toDouble()) / WordBoxEms;
        const QString text = match.captured(3);
        if (text == QLatin1String("pUC19")) {
            EXPECT_GE(points, 10 - 0.05) << "the name";
        } else if (labelWords.contains(text)) {
            EXPECT_GE(points, 7 - 0.05) << text.toStdString();
            ++measured;
        }
    }
    EXPECT_GT(measured, int(labels.size())) << "the labels' words are read back";
}

// A figure carries its printed width: the SVG's and the PDF's size, the PNG's density.
TEST(PrintedFigure, everyFigureCarriesItsPrintedWidth)
{
    for (const double width : {170.0, 85.0}) {
        SCOPED_TRACE(width);
        const MapScene scene = PrintedScene(PUC19(), FigurePicture, PrintSize{width, 7, 10});
        ExportOptions options;
        options.Scale = 2;
        options.WidthMm = width;
        const QString svg = QString::fromUtf8(ExportBytes(scene, ExportFormat::Svg, options).left(400));
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("<svg [^>]*width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")).match(svg);
        ASSERT_TRUE(size.hasMatch()) << svg.toStdString();
        EXPECT_NEAR(size.captured(1).toDouble(), width, 1e-6);
        const QRect figure = scene.Figure();
        EXPECT_NEAR(size.captured(2).toDouble(), width * figure.height() / figure.width(), 1e-3);

        const QImage png = QImage::fromData(ExportBytes(scene, ExportFormat::Png, options), "PNG");
        ASSERT_FALSE(png.isNull());
        EXPECT_NEAR(png.width() / (png.dotsPerMeterX() / 1000.0), width, 0.1) << "the PNG prints at the width";

        const std::optional<QString> info = Poppler(QStringLiteral("pdfinfo"), ExportBytes(scene, ExportFormat::Pdf, options), {QStringLiteral("IN")});
        if (!info)
            continue;
        const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(*info);
        ASSERT_TRUE(page.hasMatch()) << info->toStdString();
        EXPECT_NEAR(page.captured(1).toDouble(), width / 25.4 * 72, 1.0);
    }
}

// A label too long for the width at the asked size (pTA3's of 90 letters, 13 cm at 7 points)
// never has the figure cut it: the text is set as large as keeps every label whole.
TEST(PrintedFigure, labelsTooLongForTheWidthAreSmallerButWhole)
{
    const GenBankRead read = LoadGenBankFile(QStringLiteral(VECTRIX_PLASMIDS "/pTA3.gb"));
    ASSERT_TRUE(read.Ok()) << read.Error.toStdString();
    const MapData map = MapFromGenBank(read.Records.at(0));
    for (const double width : {85.0, 170.0}) {
        SCOPED_TRACE(width);
        const MapScene scene = PrintedScene(map, FigurePicture, PrintSize{width, 7, 10});
        const QRect figure = scene.Figure();
        for (const SiteLabel &site : scene.Labels().Sites)
            EXPECT_TRUE(figure.contains(site.Rect)) << site.Text.toStdString();
        for (const GeneLabel &gene : scene.Labels().Genes)
            EXPECT_TRUE(gene.Hidden || figure.contains(gene.Rect)) << gene.Text.toStdString();
        for (const McsLabel &box : scene.Labels().Mcs)
            EXPECT_TRUE(figure.contains(box.Rect));
    }
}
