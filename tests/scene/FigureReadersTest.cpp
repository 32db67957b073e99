// The figures as other programs read them: poppler for the PDF, librsvg for the SVG, emf2svg for
// the metafile. Each test skips when its reader is not installed.
#include "scene/MapExport.h"
#include "scene/MapScene.h"
#include "scene/PrintedFigure.h"

#include "model/GenBankImport.h"
#include "platform/Canvas.h"

#include "TestSupport.h"
#include "platform/EmfReader.h"
#include "scene/FigureReader.h"

#include <QFontInfo>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

MapData Plasmid(const QString &path)
{
    const GenBankRead read = LoadGenBankFile(path);
    EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
    return MapFromGenBank(read.Records.at(0));
}

// pTA3: a dense plasmid whose names hold "fl", "fi" and "ff" (AflII, SfiI, "conflict", "effector").
MapData DensePlasmid(bool linear = false)
{
    MapData map = Plasmid(QStringLiteral(VECTRIX_PLASMIDS "/pTA3.gb"));
    map.Plasmid.Linear = linear;
    return map;
}

std::optional<QByteArray> SvgAsPng(const QByteArray &svg)
{
    return Read(QStringLiteral("rsvg-convert"), svg, QStringLiteral("map.svg"), {QStringLiteral("IN")});
}

std::optional<QByteArray> EmfAsSvg(const QByteArray &emf)
{
    return Read(QStringLiteral("emf2svg-conv"), emf, QStringLiteral("map.emf"),
                {QStringLiteral("-i"), QStringLiteral("IN"), QStringLiteral("-o"), QStringLiteral("OUT")},
                QStringLiteral("map.svg"));
}

// The figure as a picture, drawn by a reader other than this program (the PNG as it is).
std::optional<QImage> AsPicture(ExportFormat format, const QByteArray &figure)
{
    std::optional<QByteArray> png;
    switch (format) {
    case ExportFormat::Png: png = figure; break;
    case ExportFormat::Svg: png = SvgAsPng(figure); break;
    case ExportFormat::Emf:
        if (const std::optional<QByteArray> svg = EmfAsSvg(figure))
            png = SvgAsPng(*svg);
        break;
    case ExportFormat::Pdf:
        // pdftocairo leaves the page clear where nothing is drawn, as pdftoppm does not.
        png = Read(QStringLiteral("pdftocairo"), figure, QStringLiteral("map.pdf"),
                   {QStringLiteral("-png"), QStringLiteral("-transp"), QStringLiteral("-singlefile"),
                    QStringLiteral("IN"), QStringLiteral("DIR/page")},
                   QStringLiteral("page.png"));
        break;
    }
    if (!png)
        return std::nullopt;
    QImage picture = QImage::fromData(*png, "PNG");
    if (picture.isNull())
        return std::nullopt;
    return picture.convertToFormat(QImage::Format_ARGB32);
}

QString FormatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Svg: return QStringLiteral("svg");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Png: return QStringLiteral("png");
    case ExportFormat::Emf: return QStringLiteral("emf");
    }
    return {};
}

constexpr ExportFormat EveryFormat[] = {ExportFormat::Svg, ExportFormat::Pdf, ExportFormat::Png, ExportFormat::Emf};

} // namespace

// Names with f before l, i or f are found in the PDF as they are spelt, not as ligature glyphs.
TEST(FigureReaders, thePdfsTextIsSearchableAsSpelt)
{
    const MapScene scene(DensePlasmid(), FigurePicture);
    const std::optional<QByteArray> text =
        Read(QStringLiteral("pdftotext"), ExportBytes(scene, ExportFormat::Pdf), QStringLiteral("map.pdf"),
             {QStringLiteral("IN"), QStringLiteral("-")});
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    const QString read = QString::fromUtf8(*text);
    for (const char *name : {"AflII 2655", "SfiI 3257", "H-strand Y effector site"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(name))) << name;
    for (const char16_t ligature : {u'\uFB00', u'\uFB01', u'\uFB02', u'\uFB03', u'\uFB04'})
        EXPECT_FALSE(read.contains(QChar(ligature))) << "a ligature glyph U+" << std::hex << int(ligature);
}

// The title and every label of the metafile are in the labels' own font, as the other formats are.
TEST(FigureReaders, theMetafileWritesEveryTextInTheLabelsFont)
{
    const MapData map = Plasmid(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    const MapScene scene(map, FigurePicture);
    const std::optional<QByteArray> svg = EmfAsSvg(ExportBytes(scene, ExportFormat::Emf));
    if (!svg)
        GTEST_SKIP() << "emf2svg-conv is missing";
    const QString family = QFontInfo(scene.Labels().Genes.at(0).Font).family();
    QXmlStreamReader xml(*svg);
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const QString font = xml.attributes().value(QStringLiteral("font-family")).toString();
        const QString text = xml.readElementText();
        EXPECT_EQ(font, family) << text.toStdString();
        texts << text;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("pUC19")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2686 bp")));
}

// Every format stands on white unless asked for none, and on nothing then: a corner of the
// figure, in its margin, read by each format's reader.
TEST(FigureReaders, everyFormatIsOnWhiteOrOnNothing)
{
    const MapScene scene(Plasmid(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb")), FigurePicture);
    for (const ExportFormat format : EveryFormat)
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(FormatName(format).toStdString() + (transparent ? " on nothing" : " on white"));
            ExportOptions options;
            options.Scale = 1;
            options.Transparent = transparent;
            const std::optional<QImage> picture = AsPicture(format, ExportBytes(scene, format, options));
            if (!picture) {
                ADD_FAILURE() << "no reader drew the figure (poppler-utils, librsvg2-bin and emf2svg are needed)";
                continue;
            }
            for (const QPoint corner : {QPoint(2, 2), QPoint(picture->width() - 3, picture->height() - 3)}) {
                const QRgb pixel = picture->pixel(corner);
                if (transparent)
                    EXPECT_EQ(qAlpha(pixel), 0) << Qt::hex << pixel;
                else
                    EXPECT_EQ(pixel, qRgba(255, 255, 255, 255)) << Qt::hex << pixel;
            }
        }
}

// A linear map's short bands are one pixel wide or none: no vector file holds a rectangle of
// no or negative size for them (readers drop those while the screen draws a line).
TEST(FigureReaders, noVectorFormatHoldsARectangleOfNoSize)
{
    const MapScene scene(DensePlasmid(true), FigurePicture);
    const auto checkRectangles = [](const QByteArray &svg, const char *reader) {
        QXmlStreamReader xml(svg);
        int rectangles = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect"))
                continue;
            ++rectangles;
            const double width = xml.attributes().value(QStringLiteral("width")).toDouble();
            const double height = xml.attributes().value(QStringLiteral("height")).toDouble();
            EXPECT_TRUE(width > 0 && height > 0) << reader << ": a rectangle of " << width << " x " << height;
        }
        EXPECT_GT(rectangles, 50) << reader << ": the bands of the line are rectangles";
    };
    checkRectangles(ExportBytes(scene, ExportFormat::Svg), "the SVG");
    if (const std::optional<QByteArray> svg = EmfAsSvg(ExportBytes(scene, ExportFormat::Emf)))
        checkRectangles(*svg, "emf2svg's reading of the metafile");
}

// The hatch repeats every 8 map pixels in a PNG of any scale, as it does in the vector files: at
// scale 4 its columns stand 32 pixels apart.
TEST(FigureReaders, theHatchHasOnePitchInMapPixelsAtEveryScale)
{
    MapData map = Plasmid(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    map.Plasmid.Linear = true;
    map.Sites.clear();
    map.Mcs.clear();
    map.Genes.resize(1);
    GeneRecord &band = map.Genes[0];
    band.Start = 100;
    band.End = 2500;
    band.Sharp = 0;
    band.Pattern = 2;
    band.Thick = 3;
    band.Name.clear();
    const MapScene scene(map, FigurePicture);
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        ExportOptions options;
        options.Scale = scale;
        const QImage picture = QImage::fromData(ExportBytes(scene, ExportFormat::Png, options), "PNG");
        ASSERT_FALSE(picture.isNull());
        // Down the middle of the band (the line's row), the hatch's columns are dark runs.
        const QRect figure = scene.Figure();
        int row = scene.Geometry().LineY + 1;
        while (IsHatchRow(row))
            ++row;
        const int y = (row - figure.top()) * scale + scale / 2;
        std::vector<int> columns;
        bool inColumn = false;
        for (int x = 0; x < picture.width(); ++x) {
            const bool dark = qGray(picture.pixel(x, y)) < 128;
            if (dark && !inColumn)
                columns.push_back(x);
            inColumn = dark;
        }
        ASSERT_GT(columns.size(), 10u);
        for (std::size_t i = 2; i + 2 < columns.size(); ++i)
            EXPECT_EQ(columns[i + 1] - columns[i], HatchPitch * scale) << "at x " << columns[i];
    }
}

// The genes of a ring are true curves in the SVG and the PDF: arcs in the SVG, Bézier curves in
// the PDF as poppler gives it back, with no long polygon of whole pixels. The SVG's arcs run at
// the ring's exact radii.
TEST(FigureReaders, genesOnARingAreCurvesInTheSvgAndThePdf)
{
    const MapData map = Plasmid(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    const MapScene scene(map, FigurePicture);
    const MapGeometry &g = scene.Geometry();
    // The longest path a reader may write without curves: a band's corners, an arrow's seven.
    const auto countCurvesAndLongestPolygon = [](const QByteArray &svg, QChar curve) {
        QXmlStreamReader xml(svg);
        int curves = 0;
        qsizetype longestPolygon = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString d = xml.attributes().value(QStringLiteral("d")).toString();
            const QString points = xml.attributes().value(QStringLiteral("points")).toString();
            if (d.contains(curve))
                ++curves;
            else if (xml.name() == QLatin1String("polygon"))
                longestPolygon = std::max(longestPolygon, points.split(u' ', Qt::SkipEmptyParts).size());
            else if (!d.isEmpty())
                longestPolygon = std::max(longestPolygon, d.count(u'L'));
        }
        return std::pair{curves, longestPolygon};
    };
    const QByteArray svg = ExportBytes(scene, ExportFormat::Svg);
    const auto [arcs, svgPolygon] = countCurvesAndLongestPolygon(svg, u'A');
    EXPECT_GE(arcs, int(map.Genes.size()));
    EXPECT_LE(svgPolygon, 10);
    // Every arc of a gene's outline (a closed path) ends on its circle round the ring's centre,
    // unrounded.
    QString outlines;
    for (QXmlStreamReader xml(svg); !xml.atEnd();)
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("path")
            && xml.attributes().value(QStringLiteral("d")).endsWith(u'Z'))
            outlines += xml.attributes().value(QStringLiteral("d")).toString() + u'\n';
    const QRegularExpression arc(QStringLiteral("A([0-9.]+),[0-9.]+ 0 0 [01] ([0-9.]+),([0-9.]+)"));
    int fractional = 0;
    for (const QRegularExpressionMatch &match : arc.globalMatch(outlines)) {
        const double radius = match.captured(1).toDouble();
        const double x = match.captured(2).toDouble();
        const double y = match.captured(3).toDouble();
        EXPECT_NEAR(std::hypot(x - g.CenterX, y - g.CenterY), radius, 1e-3) << match.captured(0).toStdString();
        fractional += x != std::floor(x);
    }
    EXPECT_GT(fractional, 0) << "the arcs' ends are not rounded to pixels";

    if (const std::optional<QByteArray> pdf = Read(QStringLiteral("pdftocairo"), ExportBytes(scene, ExportFormat::Pdf),
                                                   QStringLiteral("map.pdf"),
                                                   {QStringLiteral("-svg"), QStringLiteral("IN"), QStringLiteral("OUT")},
                                                   QStringLiteral("page.svg"))) {
        const auto [curves, longest] = countCurvesAndLongestPolygon(*pdf, u'C');
        EXPECT_GE(curves, int(map.Genes.size())) << "poppler's reading of the PDF";
        EXPECT_LE(longest, 40) << "poppler's reading of the PDF";
    } else {
        ADD_FAILURE() << "pdftocairo (poppler-utils) is missing";
    }
}

namespace {

// A path of a reader's SVG: its points in order, whether it is closed and whether it is filled.
struct ReadPath {
    std::vector<QPointF> Points;
    bool Closed = false;
    bool Filled = false;
};

// The paths of straight segments that emf2svg writes ("M x,y L x,y ... Z").
std::vector<ReadPath> StraightPaths(const QByteArray &svg)
{
    std::vector<ReadPath> paths;
    const QRegularExpression point(QStringLiteral("[ML] (-?[0-9.]+),(-?[0-9.]+)"));
    for (QXmlStreamReader xml(svg); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("path"))
            continue;
        const QString d = xml.attributes().value(QStringLiteral("d")).toString();
        ReadPath path;
        path.Closed = d.trimmed().endsWith(u'Z');
        path.Filled = xml.attributes().value(QStringLiteral("fill")) != QLatin1String("none");
        for (const QRegularExpressionMatch &match : point.globalMatch(d))
            path.Points.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
        // emf2svg opens each path with a move to the origin.
        if (!path.Points.empty() && path.Points.front() == QPointF(0, 0) && d.startsWith(QLatin1String("M 0.0000,0.0000 M")))
            path.Points.erase(path.Points.begin());
        paths.push_back(std::move(path));
    }
    return paths;
}

struct ReadText {
    QString Text;
    QPointF At;     // the start of its baseline where the reader draws it, turned or not
    double Size = 0;
    double Turn = 0; // degrees clockwise
};

// A text's transform ("rotate(a cx cy) translate(x y)", either separated by commas or spaces)
// applied to its point, as a reader applies it: the last first.
QPointF Transformed(const QString &transform, QPointF point, double &turn)
{
    static const QRegularExpression step(QStringLiteral("(rotate|translate)\\(([^)]*)\\)"));
    std::vector<std::pair<QString, std::vector<double>>> steps;
    for (auto match = step.globalMatch(transform); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        std::vector<double> values;
        for (const QString &value : found.captured(2).split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts))
            values.push_back(value.toDouble());
        steps.emplace_back(found.captured(1), values);
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const std::vector<double> &v = it->second;
        if (it->first == QLatin1String("translate") && v.size() == 2) {
            point += QPointF(v[0], v[1]);
        } else if (it->first == QLatin1String("rotate") && !v.empty()) {
            const QPointF about = v.size() == 3 ? QPointF(v[1], v[2]) : QPointF();
            const double radians = v[0] * std::numbers::pi / 180;
            const QPointF d = point - about;
            point = about + QPointF(d.x() * std::cos(radians) - d.y() * std::sin(radians), d.x() * std::sin(radians) + d.y() * std::cos(radians));
            turn += v[0];
        }
    }
    return point;
}

std::vector<ReadText> TextsOf(const QByteArray &svg)
{
    std::vector<ReadText> texts;
    for (QXmlStreamReader xml(svg); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("text"))
            continue;
        const auto number = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        ReadText text{{}, QPointF(number("x"), number("y")), number("font-size")};
        text.At = Transformed(xml.attributes().value(QLatin1String("transform")).toString(), text.At, text.Turn);
        text.Text = xml.readElementText();
        texts.push_back(text);
    }
    return texts;
}

} // namespace

// A printed figure's metafile, as emf2svg reads it, has a round ring and genes whose edges follow
// their circles on chords a small fraction of a pixel from them (facets would show at 600 dpi), at
// the very circles of the SVG, and every text of the SVG at its place and size: nothing moved.
TEST(FigureReaders, theMetafilesRingAndGenesAreSmoothAndStandWhereTheSvgsDo)
{
    for (const char *file : {VECTRIX_EXAMPLES "/pUC19.gb", VECTRIX_PLASMIDS "/pTA11.gb"}) {
        SCOPED_TRACE(file);
        const MapScene scene = PrintedScene(Plasmid(QString::fromUtf8(file)), FigurePicture, PrintSize{});
        const MapGeometry &g = scene.Geometry();
        const QByteArray svg = ExportBytes(scene, ExportFormat::Svg);
        const std::optional<QByteArray> read = EmfAsSvg(ExportBytes(scene, ExportFormat::Emf));
        if (!read)
            GTEST_SKIP() << "emf2svg-conv is missing";
        const std::vector<ReadPath> paths = StraightPaths(*read);

        // The ring: the SVG's circle, all round.
        QPointF centre;
        double radius = 0;
        for (QXmlStreamReader xml(svg); !xml.atEnd();)
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("ellipse")) {
                const auto number = [&xml](const char *name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
                centre = QPointF(number("cx"), number("cy"));
                radius = number("rx");
            }
        ASSERT_GT(radius, 50);
        double ringTurn = 0;
        for (const ReadPath &path : paths) {
            if (path.Closed || path.Points.size() < 3)
                continue;
            const CircleFollowed circle = FollowCircle(path.Points, centre, radius);
            if (circle.offCircle > 1.0 / 16)
                continue;
            EXPECT_LE(circle.chordSag, 0.05) << "a facet of the ring";
            ringTurn += std::abs(circle.turn);
        }
        EXPECT_NEAR(ringTurn, 2 * M_PI, 1e-2) << "the ring, once round";

        // The genes: the radii of the arcs of the SVG's outlines (closed paths), and the corners of
        // the metafile's filled shapes.
        std::vector<double> radii;
        const QRegularExpression arc(QStringLiteral("A([0-9.]+),[0-9.]+ 0 0 [01] "));
        for (QXmlStreamReader xml(svg); !xml.atEnd();)
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("path")
                && xml.attributes().value(QStringLiteral("d")).endsWith(u'Z'))
                for (const QRegularExpressionMatch &match : arc.globalMatch(xml.attributes().value(QStringLiteral("d")).toString()))
                    radii.push_back(match.captured(1).toDouble());
        ASSERT_GT(radii.size(), 10u);
        std::sort(radii.begin(), radii.end());
        radii.erase(std::unique(radii.begin(), radii.end(), [](double a, double b) { return b - a < 1e-3; }), radii.end());
        const QPointF genesCentre(g.CenterX, g.CenterY);
        const auto radiusOf = [&genesCentre, &radii](QPointF point) -> std::optional<double> {
            const double r = std::hypot(point.x() - genesCentre.x(), point.y() - genesCentre.y());
            const auto nearest = std::min_element(radii.begin(), radii.end(), [r](double a, double b) { return std::abs(a - r) < std::abs(b - r); });
            if (std::abs(*nearest - r) > 1.0 / 16)
                return std::nullopt;
            return *nearest;
        };
        std::vector<double> met;
        int chords = 0;
        for (const ReadPath &path : paths) {
            if (!path.Closed || !path.Filled)
                continue;
            for (std::size_t i = 0; i < path.Points.size(); ++i) {
                const QPointF a = path.Points[i];
                const QPointF b = path.Points[(i + 1) % path.Points.size()];
                const std::optional<double> ra = radiusOf(a);
                if (ra)
                    met.push_back(*ra);
                // A segment between two points of one circle is a chord of a gene's edge.
                if (!ra || radiusOf(b) != ra)
                    continue;
                ++chords;
                const double half = std::hypot(b.x() - a.x(), b.y() - a.y()) / 2;
                EXPECT_LE(*ra - std::sqrt(*ra * *ra - half * half), 0.05) << "a facet at " << a.x() << "," << a.y();
            }
        }
        EXPECT_GT(chords, 100) << "the genes' edges are fine chords";
        for (const double r : radii)
            EXPECT_NE(std::find(met.begin(), met.end(), r), met.end()) << "no gene's edge on the SVG's circle of radius " << r;

        // The texts: each of the SVG's, at the same place, size and turn. emf2svg puts a text's
        // baseline by a rule of its own, up to a pixel from the font's; a turned one it turns about
        // that baseline's start rather than about the cell's corner, as GDI does, so that only its
        // turn and size are compared here (the canvas test reads its corner from the records).
        const std::vector<ReadText> expected = TextsOf(svg);
        const std::vector<ReadText> written = TextsOf(*read);
        EXPECT_EQ(written.size(), expected.size());
        int turned = 0;
        for (const ReadText &text : expected) {
            turned += text.Turn != 0;
            const bool found = std::any_of(written.begin(), written.end(), [&text](const ReadText &other) {
                const QPointF off = other.At - text.At;
                const bool placed = text.Turn != 0 || (std::abs(off.x()) <= 0.5 && std::abs(off.y()) <= 1.0);
                return other.Text == text.Text && placed && std::abs(other.Size - text.Size) < 0.01 && std::abs(other.Turn - text.Turn) <= 1;
            });
            EXPECT_TRUE(found) << text.Text.toStdString() << " at " << text.At.x() << "," << text.At.y() << " turned " << text.Turn;
        }
        if (QString::fromUtf8(file).endsWith(QLatin1String("pUC19.gb"))) {
            EXPECT_GT(turned, 0) << "AmpR's name runs along its arrow";
        }
    }
}
