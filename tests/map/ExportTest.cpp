// Figures out: the map of pUC19 as SVG, PDF, PNG and EMF, each read back as a reader would: text
// as text in an installed family, the hatch as a hatch, the picture as the screen's.
#include "scene/MapExport.h"

#include "scene/MapScene.h"
#include "model/GenBankImport.h"

#include "TestSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Reads the example plasmid afresh on each call, so a test can change the returned map without
// touching another's. A failed open is recorded with EXPECT, since the ASSERT macros return
// nothing and cannot stand in a function that returns a value.
MapData PUC19()
{
    QFile file(QStringLiteral(VECTRIX_EXAMPLES "/pUC19.gb"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return MapFromGenBank(ReadGenBank(file.readAll(), QStringLiteral("pUC19.gb")).Records.at(0));
}

// pUC19 on a picture that holds all its labels.
class ExportTest : public testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so each one starts from its own freshly
    // laid out scene.
    ExportTest() : scene(PUC19(), QSize(800, 800)) {}
    MapScene scene;
};

} // namespace

TEST_F(ExportTest, svgKeepsTextAsTextInAnInstalledFamilyAndTheHatchAsAPattern)
{
    MapData hatched = PUC19();
    for (GeneRecord &gene : hatched.Genes)
        if (gene.Name == QLatin1String("ori"))
            gene.Pattern = 2;
    MapScene withHatch(hatched, QSize(600, 600));
    const QByteArray svg = ExportBytes(withHatch, ExportFormat::Svg);
    QXmlStreamReader xml(svg);
    QStringList texts;
    QStringList families;
    QStringList fills;
    QStringList patterns;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("pattern"))
            patterns << xml.attributes().value(QStringLiteral("id")).toString();
        if (xml.attributes().hasAttribute(QStringLiteral("fill")))
            fills << xml.attributes().value(QStringLiteral("fill")).toString();
        if (xml.name() == QLatin1String("text")) {
            families << xml.attributes().value(QStringLiteral("font-family")).toString();
            texts << xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (const char *label : {"AmpR", "ori", "lacZ-alpha", "pUC19", "2686 bp", "MCS", "EcoRI 396", "Acc65I, KpnI 408"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(label))) << label;
    ASSERT_FALSE(families.isEmpty());
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        ASSERT_TRUE(family.endsWith(QStringLiteral(", sans-serif"))) << family.toStdString();
        EXPECT_TRUE(installed.contains(family.section(u',', 0, 0))) << family.toStdString() << " is not installed";
    }
    // The origin is hatched: its fill is a pattern, which is defined.
    ASSERT_EQ(patterns.size(), 1);
    EXPECT_TRUE(fills.contains(QStringLiteral("url(#%1)").arg(patterns[0])));
    // No cursor: nothing red.
    EXPECT_FALSE(svg.contains("#ff0000"));
}

TEST_F(ExportTest, pdfIsOnePageOfVectorsWithItsTextSelectable)
{
    const QByteArray pdf = ExportBytes(scene, ExportFormat::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing; the text cannot be read back";
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("map.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    QProcess reader;
    reader.start(pdftotext, {file.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const char *label : {"AmpR", "ori", "pUC19", "EcoRI"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label << " in " << text.toStdString();
    QProcess info;
    info.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {file.fileName()});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString said = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << said.toStdString();
    // The figure at 0.75 points a pixel.
    const QRect figure = scene.Figure();
    const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(said);
    ASSERT_TRUE(page.hasMatch()) << said.toStdString();
    EXPECT_NEAR(page.captured(1).toDouble(), figure.width() * 0.75, 1.0);
    EXPECT_NEAR(page.captured(2).toDouble(), figure.height() * 0.75, 1.0);
}

// What the figures hold: everything the screen shows of the map, with a margin, and no more.
TEST_F(ExportTest, everyFormatHoldsTheDrawingWithAMarginAndNothingElse)
{
    const QImage screen = scene.Picture();
    QRect inked;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if ((screen.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                inked |= QRect(x, y, 1, 1);
    const QRect figure = scene.Figure();
    EXPECT_TRUE(figure.contains(inked.adjusted(-24, -24, 24, 24))) << "the margin round ink at the picture's edge too";
    EXPECT_TRUE(screen.rect().adjusted(-24, -24, 24, 24).contains(figure)) << "no further than the margin beyond the picture";
    EXPECT_LT(figure.width(), screen.width()) << "the empty sides of the window are left out";

    const QByteArray svg = ExportBytes(scene, ExportFormat::Svg);
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"%1 %2 %3 %4\"").arg(figure.left()).arg(figure.top())
                                 .arg(figure.width()).arg(figure.height()).toUtf8()));
    // The metafile's frame, in hundredths of a millimetre at 96 pixels an inch.
    const QByteArray emf = ExportBytes(scene, ExportFormat::Emf);
    std::int32_t frame[4];
    std::memcpy(frame, emf.constData() + 24, sizeof frame);
    EXPECT_NEAR(frame[0] * 96 / 2540.0, figure.left(), 0.5);
    EXPECT_NEAR(frame[1] * 96 / 2540.0, figure.top(), 0.5);
    EXPECT_NEAR(frame[2] * 96 / 2540.0, figure.left() + figure.width(), 0.5);
    EXPECT_NEAR(frame[3] * 96 / 2540.0, figure.top() + figure.height(), 0.5);
}

TEST_F(ExportTest, pngIsTheScreensPictureAtItsScaleOnWhiteOrOnNothing)
{
    const QRect figure = scene.Figure();
    QImage one;
    ASSERT_TRUE(one.loadFromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{1, false}), "PNG"));
    EXPECT_EQ(one.convertToFormat(QImage::Format_RGB32), PartOfPicture(scene.Picture(), figure)) << "at 1x, the screen's picture";

    QImage four;
    ASSERT_TRUE(four.loadFromData(ExportBytes(scene, ExportFormat::Png), "PNG"));
    EXPECT_EQ(four.size(), figure.size() * 4) << "4x by default";
    EXPECT_EQ(four.pixelColor(0, 0), QColor(Qt::white));
    // 4 pixels for each pixel of a 96 dpi screen: 384 dpi, so the map prints at its size.
    EXPECT_NEAR(four.dotsPerMeterX() * 0.0254, 384, 0.5);
    EXPECT_NEAR(four.dotsPerMeterY() * 0.0254, 384, 0.5);

    QImage clear;
    ASSERT_TRUE(clear.loadFromData(ExportBytes(scene, ExportFormat::Png, ExportOptions{2, true}), "PNG"));
    EXPECT_EQ(clear.size(), figure.size() * 2);
    EXPECT_EQ(clear.pixelColor(0, 0).alpha(), 0);
}

// On a picture too small for them, labels arranged round the ring stand out of it: every figure
// still holds them all, nothing cut off, and the PNG draws them there.
TEST(ExportOutOfThePicture, everyLabelIsTheFiguresAndIsDrawnInThePng)
{
    const MapScene small(PUC19(), QSize(300, 300));
    const QRect picture(0, 0, 300, 300);
    const QRect figure = small.Figure();
    std::vector<QRect> outside;
    for (const SiteLabel &site : small.Labels().Sites) {
        EXPECT_TRUE(figure.contains(site.Rect)) << site.Text.toStdString();
        if (!picture.contains(site.Rect))
            outside.push_back(site.Rect);
    }
    for (const GeneLabel &gene : small.Labels().Genes)
        EXPECT_TRUE(figure.contains(gene.Rect)) << gene.Text.toStdString();
    ASSERT_FALSE(outside.empty()) << "the case needs a label out of the picture";

    QImage png;
    ASSERT_TRUE(png.loadFromData(ExportBytes(small, ExportFormat::Png, ExportOptions{1, false}), "PNG"));
    ASSERT_EQ(png.size(), figure.size());
    for (const QRect &label : outside) {
        const QRect inPng = label.translated(-figure.topLeft());
        bool inked = false;
        for (int y = inPng.top(); y <= inPng.bottom() && !inked; ++y)
            for (int x = inPng.left(); x <= inPng.right() && !inked; ++x)
                inked = qGray(png.pixel(x, y)) < 128;
        EXPECT_TRUE(inked) << "the label's text at " << label.x() << "," << label.y();
    }
    const QString svg = QString::fromUtf8(ExportBytes(small, ExportFormat::Svg));
    EXPECT_TRUE(svg.contains(QStringLiteral("viewBox=\"%1 %2 %3 %4\"").arg(figure.left()).arg(figure.top())
                                 .arg(figure.width()).arg(figure.height())));
}

TEST_F(ExportTest, emfIsAnEnhancedMetafileAndBadNamesAreSaid)
{
    const QByteArray emf = ExportBytes(scene, ExportFormat::Emf);
    // Makes sure the bytes at the offsets read below exist.
    ASSERT_GT(emf.size(), 88);
    // The record type is a little-endian 32-bit number, so its first byte holds the 1 of a header
    // record.
    EXPECT_EQ(emf[0], 1) << "the header record comes first";
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));

    QTemporaryDir dir;
    // ExportToFile returns the message for the user, and an empty string on success. The cases are
    // an unknown ending, a folder that does not exist, and a known ending in capitals, which is
    // accepted.
    EXPECT_TRUE(ExportToFile(scene, dir.filePath(QStringLiteral("map.txt"))).contains(QStringLiteral(".svg, .pdf, .png or .emf")));
    EXPECT_TRUE(ExportToFile(scene, dir.filePath(QStringLiteral("gone/map.svg"))).contains(QStringLiteral("cannot be written")));
    EXPECT_TRUE(ExportToFile(scene, dir.filePath(QStringLiteral("map.SVG"))).isEmpty());
}

// LibreOffice, which once showed cross-hatched genes solid black, reads the metafile: the same
// map hatched and filled comes out as two different pictures, the hatched one far lighter.
TEST(LibreOfficeReadsTheMetafile, hatchedGenesStayHatched)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; the metafile is not read by it";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto inkOf = [&](std::int32_t pattern) -> long {
        MapData map = PUC19();
        for (GeneRecord &gene : map.Genes)
            gene.Pattern = pattern;
        // The genes are measured: the box's list of enzymes and the scale, the same ink in both,
        // are left out.
        for (McsRecord &box : map.Mcs)
            box.Memo.clear();
        map.Plasmid.ShowScale = false;
        MapScene scene(map, QSize(600, 600));
        const QString name = QStringLiteral("pattern%1").arg(pattern);
        QFile emf(dir.filePath(name + QStringLiteral(".emf")));
        if (!emf.open(QIODevice::WriteOnly) || emf.write(ExportBytes(scene, ExportFormat::Emf)) <= 0)
            return -1;
        emf.close();
        QProcess office;
        office.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                               QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("png"),
                               QStringLiteral("--outdir"), dir.path(), emf.fileName()});
        if (!office.waitForFinished(120000) || office.exitCode() != 0)
            return -1;
        const QImage picture(dir.filePath(name + QStringLiteral(".png")));
        long ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += qGray(picture.pixel(x, y)) < 128;
        return picture.isNull() ? -1 : ink;
    };
    const long filled = inkOf(1);
    const long hatched = inkOf(2);
    ASSERT_GT(filled, 0) << "LibreOffice converted nothing";
    ASSERT_GT(hatched, 0) << "LibreOffice converted nothing";
    EXPECT_LT(hatched * 2, filled) << "hatched genes look filled";
}
