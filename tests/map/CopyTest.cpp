// "Copy": the map on the clipboard as an enhanced metafile under both names, with a PNG beside it.
#include "app/MainForm.h"
#include "inspector/MessageNumbers.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "widgets/Listboxcb.h"
#include "widgets/StretchHandle.h"

#include "TestSupport.h"
#include "platform/EmfReader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>

namespace {

// Not among the reader's names.
constexpr std::uint32_t SetTextColor = 24;

bool isWhite(QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; }

int nonWhitePixels(const QImage &image, const QRect &area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += !isWhite(image.pixel(x, y));
    return count;
}

bool blackNear(const QImage &image, QPoint p)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((image.pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == 0)
                return true;
    return false;
}

// A map with one gene, one site and one MCS, as the toolbar makes them, then named.
class CopyTest : public testing::Test {
protected:
    CopyTest()
        : window(form.NewPlasmidWindow(10000))
    {
        window->InitGeometry();
        platform::send(window->handle(), UM_NEWGENE);
        platform::send(window->handle(), UM_NEWSITE);
        platform::send(window->handle(), UM_NEWMCS);
        gene = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(0));
        site = qobject_cast<PRst *>(window->ListWindow->SitLstBox->GetObject(0));
        mcs = qobject_cast<PMcs *>(window->ListWindow->McsLstBox->GetObject(0));
        MapDocument &document = *window->Document;
        GeneRecord lacZ = document.Genes()[0];
        lacZ.Name = QStringLiteral("lacZ");
        lacZ.Pattern = 1;
        document.Set(0, lacZ);
        SiteRecord ecoRI = document.Sites()[0];
        ecoRI.Name = QStringLiteral("EcoRI");
        ecoRI.Pos = 2500;
        document.Set(0, ecoRI);
        McsRecord box = document.Mcs()[0];
        box.Name = QStringLiteral("pMCS");
        box.Memo = QStringLiteral("SmaI\nKpnI");
        document.Set(0, box);
        window->LayoutMap();
        window->RedrawMap();
    }
    void TearDown() override { platform::processPostedMessages(); }

    QByteArray copied(const QString &format)
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data ? data->data(format) : QByteArray();
    }

    TForm1 form;
    TForm2 *window;
    PGene *gene = nullptr;
    PRst *site = nullptr;
    PMcs *mcs = nullptr;
};

TEST_F(CopyTest, putsOneMetafileUnderBothNamesFramedLikeTheImage)
{
    QGuiApplication::clipboard()->clear();
    window->CopyToClipboard();

    const QByteArray emf = copied(QStringLiteral("image/emf"));
    ASSERT_FALSE(emf.isEmpty());
    EXPECT_EQ(copied(QStringLiteral("image/x-emf")), emf);
    EXPECT_EQ(copied(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\"")), emf);

    const EmfReader reader(emf);
    ASSERT_TRUE(reader.wellFormed());
    const EmfRecord &header = reader.records().front();
    ASSERT_EQ(header.type, emr::Header);
    EXPECT_EQ(header.uint32At(48), static_cast<std::uint32_t>(emf.size())) << "nBytes";
    EXPECT_EQ(header.uint32At(52), reader.records().size()) << "nRecords";
    EXPECT_EQ(reader.records().back().type, emr::Eof);

    // The frame is in hundredths of a millimetre; the reference device says how many
    // millimetres a pixel takes.
    const QSize image = window->Image1->size();
    const double millimetresPerPixelX = double(header.int32At(80)) / header.int32At(72);
    const double millimetresPerPixelY = double(header.int32At(84)) / header.int32At(76);
    EXPECT_EQ(header.pointAt(24), QPoint(0, 0));
    EXPECT_NEAR(header.int32At(32) / 100.0 / millimetresPerPixelX, image.width(), 1.0);
    EXPECT_NEAR(header.int32At(36) / 100.0 / millimetresPerPixelY, image.height(), 1.0);
    // The bounds are what was drawn: every label and the box inside, the empty margin outside.
    const QRect bounds(header.pointAt(8), header.pointAt(16));
    EXPECT_TRUE(QRect(QPoint(0, 0), image).contains(bounds));
    EXPECT_LT(bounds.width() * bounds.height(), image.width() * image.height() * 9 / 10);
    for (const MapLabel *drawn : {static_cast<MapLabel *>(gene), static_cast<MapLabel *>(site), static_cast<MapLabel *>(mcs)})
        EXPECT_TRUE(bounds.contains(drawn->geometry())) << drawn->metaObject()->className();

    // An SVG beside it, of the image's size, with the labels as text.
    const QByteArray svg = copied(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1\" height=\"%2\"").arg(image.width()).arg(image.height()).toUtf8()));
    EXPECT_TRUE(svg.contains(">" + gene->text().toUtf8() + "</text>")) << svg.toStdString();
}

TEST_F(CopyTest, theMetafileHoldsTheMapAndNoBackground)
{
    window->CopyToClipboard();
    const EmfReader reader(copied(QStringLiteral("image/emf")));
    ASSERT_TRUE(reader.wellFormed());

    // The curves in units finer than a pixel, the straight lines on pixels.
    EXPECT_EQ(reader.shapes(emr::Polyline, true).size(), 3u) << "the ring and the MCS bracket, inverted and copied";
    EXPECT_EQ(reader.shapes(emr::Polygon, true).size(), 1u) << "the gene";
    EXPECT_EQ(reader.shapes(emr::Polyline, false).size(), 2u) << "the site's leader, inverted and copied";
    QStringList texts;
    for (const EmfRecord &record : reader.ofType(emr::ExtTextOutW))
        texts << record.text();
    EXPECT_EQ(texts, (QStringList{"Unnamed", "10000 bp", "lacZ", "EcoRI 2500", "pMCS", "SmaI", "KpnI"}));

    // The only rectangles are the cells of the labels' texts, the MCS box and its border drawn
    // again after the box's texts: the map is not cleared first.
    const auto rectangles = reader.ofType(emr::Rectangle);
    ASSERT_EQ(rectangles.size(), 7u);
    std::vector<bool> isTheBox;
    for (const EmfRecord &rectangle : rectangles)
        isTheBox.push_back(QRect(rectangle.pointAt(8), rectangle.pointAt(16)) == mcs->geometry());
    EXPECT_EQ(std::count(isTheBox.begin(), isTheBox.end(), true), 2);
    EXPECT_TRUE(isTheBox.back());
    // Nothing but outlines, fills and texts: no bit block, pattern blit or region fill that
    // would paint a background.
    const std::set<std::uint32_t> drawing{emr::Header, emr::Polygon, emr::Polyline, emr::PolyPolyline, emr::Eof, emr::SetBkMode,
                                          emr::SetRop2, emr::SetBkColor, emr::MoveToEx, emr::SelectObject,
                                          emr::CreatePen, emr::CreateBrushIndirect, emr::DeleteObject,
                                          emr::Rectangle, emr::Arc, emr::LineTo, emr::ExtCreateFontIndirectW,
                                          emr::ExtTextOutW, SetTextColor, emr::SetMapMode, emr::SetWindowExtEx,
                                          emr::SetViewportExtEx};
    for (const EmfRecord &record : reader.records())
        EXPECT_TRUE(drawing.contains(record.type)) << "record type " << record.type;
}

TEST_F(CopyTest, solidAndHatchedGenesLookDifferentToAnIndependentReader)
{
    // A second gene, hatched, beside the solid one.
    platform::send(window->handle(), UM_NEWGENE);
    GeneRecord hatched = window->Document->Genes()[1];
    hatched.Pattern = 2;
    window->Document->Set(1, hatched);
    window->LayoutMap();
    window->RedrawMap();
    window->CopyToClipboard();

    const EmfReader reader(copied(QStringLiteral("image/emf")));
    ASSERT_EQ(reader.ofType(emr::Polygon).size(), 3u) << "the solid gene, and the hatched one's ground and outline";
    ASSERT_EQ(reader.ofType(emr::PolyPolyline).size(), 1u) << "the hatched gene's lines";
    EXPECT_GT(reader.ofType(emr::PolyPolyline)[0].lines().size(), 4u);
    EXPECT_EQ(reader.ofType(emr::ExtTextOutW).size(), 8u) << "the two lines of the title and the labels are all written";
    if (!EmfReader::toolAvailable())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    const std::optional<QString> svg = reader.toSvg();
    ASSERT_TRUE(svg.has_value());
    // One gene filled black, the other its white ground and an outline over its hatch lines,
    // never a black fill.
    EXPECT_EQ(svg->count(QRegularExpression(QStringLiteral("<path d=\"[^\"]*Z\" [^>]*fill=\"#000000\""))), 1);
    EXPECT_EQ(svg->count(QRegularExpression(QStringLiteral("<path d=\"[^\"]*Z\" [^>]*fill=\"#[Ff]{6}\""))), 1) << svg->toStdString();
    EXPECT_EQ(svg->count(QRegularExpression(QStringLiteral("<path d=\"[^\"]*Z\" [^>]*fill=\"none\""))), 1) << svg->toStdString();
}

TEST_F(CopyTest, anIndependentReaderFindsShapesLeadersAndTexts)
{
    if (!EmfReader::toolAvailable())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    window->CopyToClipboard();
    const std::optional<QString> svg = EmfReader(copied(QStringLiteral("image/emf"))).toSvg();
    ASSERT_TRUE(svg.has_value());

    for (const char *text : {"lacZ", "EcoRI 2500", "pMCS", "SmaI", "KpnI"})
        EXPECT_TRUE(svg->contains(QLatin1String(text))) << text;
    // The ring and the bracket (inverted and copied) are open paths of chords off the whole pixels,
    // the ring's of many; the gene is a closed path filled black; the leader is an open path
    // through its three points.
    EXPECT_EQ(svg->count(QRegularExpression(QStringLiteral("<path d=\"M [^\"Z]*\\.(?!0000)[0-9]{4}[^\"Z]*\" stroke=\"#000000\""))), 3);
    EXPECT_EQ(svg->count(QRegularExpression(QStringLiteral("<path d=\"M [^\"Z]*( L [0-9.]+,[0-9.]+){100,} \" stroke=\"#000000\""))), 1)
        << "the ring";
    EXPECT_EQ(svg->count(QRegularExpression(QStringLiteral("<path d=\"[^\"]*Z\" [^>]*fill=\"#000000\""))), 1);
    const QPoint *leader = site->Leader.data();
    const QString leaderPath = QStringLiteral("M %1.0000,%2.0000 L %3.0000,%4.0000 L %5.0000,%6.0000 ")
                                   .arg(leader[0].x()).arg(leader[0].y())
                                   .arg(leader[1].x()).arg(leader[1].y())
                                   .arg(leader[2].x()).arg(leader[2].y());
    EXPECT_TRUE(svg->contains(leaderPath)) << leaderPath.toStdString();
    // Each label's text cell, and the MCS's box and its border drawn again over its texts: no
    // background behind the map.
    EXPECT_EQ(svg->count(QStringLiteral("<rect ")), 7);
}

TEST_F(CopyTest, thePngIsTheMapWithItsLabelsAndNothingOfTheWindow)
{
    // A selection drawn on the picture, and the red cursor over it, belong to the window.
    window->Cursor.OldPos = 1000;
    window->Cursor.CurPos = 3000;
    window->Cursor.SelDirection = 1;
    window->LayoutMap();
    window->DrawSelection();
    const QImage withSelection = window->Image1->Picture().copy();

    window->CopyToClipboard();
    const QImage png = QImage::fromData(copied(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(png.isNull());
    // The exported PNG at 4x: four pixels to a screen pixel, at 384 dpi so it prints at the
    // screen's size, sharp.
    ASSERT_EQ(png.size(), window->Image1->size() * 4);
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 384, 0.5);
    window->EraseSelection();
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), window->LabelledPicture(4).convertToFormat(QImage::Format_RGB32));

    int red = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            red += png.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_EQ(red, 0) << "no cursor";
    EXPECT_TRUE(blackNear(png, RingPoint(window->Map, 9000, 0) * 4)) << "the black gene";

    // The gene's label stands inside the ring, where the map itself is blank: its text is in the
    // picture, as it is on the screen.
    const QRect label = gene->geometry();
    EXPECT_GT(nonWhitePixels(window->Image1->Picture(), label), 0) << "the label's text on the screen";
    EXPECT_GT(nonWhitePixels(png, QRect(label.topLeft() * 4, label.size() * 4)), 0) << "the label's text";
}

// The picture is the map's alone: the window's cursor mark and the stretch handle's squares stay
// out of it, and stay in sight, the handle with the keyboard.
TEST_F(CopyTest, theWindowsMarksStayOutOfThePictureAndComeBackAfterIt)
{
    const QImage plain = window->LabelledPicture(1);
    window->McsCaptionPressed(*mcs);
    window->StretchHandle1->setFocus();
    window->CurPanel->show();
    window->CurPanel->move(RingPoint(window->Map, 5000, 0));
    ASSERT_TRUE(window->StretchHandle1->isVisible());

    EXPECT_EQ(window->LabelledPicture(1), plain);
    EXPECT_TRUE(window->StretchHandle1->isVisible());
    EXPECT_TRUE(window->CurPanel->isVisible());
    if (window->isActiveWindow()) {
        EXPECT_TRUE(window->StretchHandle1->hasFocus());
    }
}

TEST_F(CopyTest, followsTheImageAfterAResize)
{
    window->Image1->resize(300, 200);
    window->CopyToClipboard();
    const EmfReader reader(copied(QStringLiteral("image/emf")));
    ASSERT_TRUE(reader.wellFormed());
    // The frame is the new image, and the drawing's bounds lie inside it.
    const EmfRecord &header = reader.records().front();
    EXPECT_NEAR(header.int32At(32) * 96.0 / 2540.0, 300, 1.0);
    EXPECT_NEAR(header.int32At(36) * 96.0 / 2540.0, 200, 1.0);
    EXPECT_TRUE(QRect(0, 0, 300, 200).contains(QRect(header.pointAt(8), header.pointAt(16))));
    EXPECT_EQ(QImage::fromData(copied(QStringLiteral("image/png")), "PNG").size(), QSize(1200, 800));
}

} // namespace
