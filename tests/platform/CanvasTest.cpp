// The two canvases: pixels painted into an image, and records written into a metafile.
#include "platform/MetafileCanvas.h"
#include "platform/PixelRuns.h"
#include "platform/RasterCanvas.h"
#include "platform/SvgCanvas.h"

#include "TestSupport.h"
#include "platform/EmfReader.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <map>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace {

// Neither constant carries an alpha byte, so they match only values that went through rgbAt. A raw
// pixel of an RGB32 image reads 0xFFFFFFFF for white and would compare unequal.
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Black = 0x000000;

// Coordinates are the image's own pixels, whatever its device pixel ratio, and must lie inside the
// image.
QRgb rgbAt(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Whether any pixel within one pixel of (x, y) is black.
bool blackNear(const QImage &image, int x, int y)
{
    // Nine pixels are read, so (x, y) must be at least one pixel in from the image's border. The
    // slack lets a curve round either way: for (94, 66) a black pixel anywhere in columns 93 to 95
    // and rows 65 to 67 will do.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (rgbAt(image, x + dx, y + dy) == Black)
                return true;
    return false;
}

QFont sansSerif11()
{
    // The size is set in pixels, not points, so it does not depend on the screen's resolution. The
    // metafile check expects this same 11 as the recorded font height, and measures the text's
    // rows with this font.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// The back ends, each with what it takes to open a canvas and to look at the result.
struct RasterBackEnd {
    // Declared before the canvas that paints into it: members are destroyed in reverse order, so
    // the image outlives the canvas.
    QImage image;
    std::unique_ptr<RasterCanvas> canvas;

    RasterBackEnd()
        : image(200, 160, QImage::Format_RGB32)
    {
        // On white ground a black pixel can only be ink, which the checks count on.
        image.fill(Qt::white);
        canvas = std::make_unique<RasterCanvas>(image);
    }
    // Destroying the canvas ends the painting before the pixels are read. The pointer is null from
    // here on, so nothing may be drawn afterwards.
    void finish() { canvas.reset(); }
};

struct MetafileBackEnd {
    // The same 200 by 160 as the raster image, so one drawing function serves both back ends with
    // the same coordinates.
    std::unique_ptr<MetafileCanvas> canvas = std::make_unique<MetafileCanvas>(200, 160);
    QByteArray bytes;

    // The canvas stays alive here, unlike the raster one, so a test can go on calling it after the
    // end of the recording.
    void finish() { bytes = canvas->finish(); }
};

// A few shapes of every kind, at places the checks below know.
void drawScene(Canvas &canvas)
{
    // Both expectScene overloads repeat these coordinates and rely on the order of the brushes, so
    // a change here must be made there too.
    canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
    canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Solid});
    const QPoint triangle[] = {{60, 10}, {90, 10}, {60, 40}};
    canvas.polygon(triangle);
    canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Cross});
    canvas.rectangle(100, 10, 140, 50);
    canvas.moveTo(QPoint(10, 80));
    canvas.lineTo(QPoint(50, 80));
    const QPoint corner[] = {{10, 90}, {30, 90}, {30, 100}};
    canvas.polyline(corner);
    // The solid brush gives the text an opaque cell. It cannot be seen on the white image, but in
    // the metafile it is the second Rectangle record.
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Solid});
    canvas.setFont(sansSerif11());
    canvas.textOut(10, 120, QStringLiteral("pUC19 lacZ"));
}

// The upper-right quarter of the circle in (60, 60)-(101, 101): from three o'clock
// counter-clockwise to twelve o'clock.
void drawQuarterArc(Canvas &canvas, bool reversed)
{
    // The box leaves out its right and bottom edges, so the circle covers pixels 60 to 100 each
    // way: centre 80, radius 20.
    canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
    // The end points only give directions from the centre. (101, 80) lies one pixel outside the
    // circle and still means three o'clock.
    const QPoint threeOClock(101, 80);
    const QPoint twelveOClock(80, 60);
    if (reversed)
        canvas.arc(60, 60, 101, 101, twelveOClock, threeOClock);
    else
        canvas.arc(60, 60, 101, 101, threeOClock, twelveOClock);
}

// A back end must offer a canvas pointer and finish(), and needs its own overloads of expectScene
// and expectQuarterArc, which are picked by its type.
template <typename BackEnd>
class CanvasTest : public testing::Test {
protected:
    BackEnd backEnd;
    Canvas &canvas() { return *backEnd.canvas; }
};

using BackEnds = testing::Types<RasterBackEnd, MetafileBackEnd>;
class BackEndNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        // Every type but the raster one is called Metafile, so a further back end needs a case of
        // its own here.
        return std::is_same_v<T, RasterBackEnd> ? "Raster" : "Metafile";
    }
};
TYPED_TEST_SUITE(CanvasTest, BackEnds, BackEndNames);

// --- what each back end shows of the scene ------------------------------------------

void expectScene(RasterBackEnd &b)
{
    const QImage &image = b.image;
    // Filled triangle, outline included.
    EXPECT_EQ(rgbAt(image, 65, 15), Black);
    EXPECT_EQ(rgbAt(image, 60, 40), Black);
    EXPECT_EQ(rgbAt(image, 85, 35), White);
    // Rectangle: outline from left/top to one short of right/bottom, hatched inside.
    EXPECT_EQ(rgbAt(image, 100, 10), Black);
    EXPECT_EQ(rgbAt(image, 139, 49), Black);
    EXPECT_EQ(rgbAt(image, 140, 30), White);
    EXPECT_EQ(rgbAt(image, 120, 50), White);
    // Row 30 has to be one that only the upright hatch lines cross. On a level hatch line all 36
    // pixels looked at would be black, and the upper bound would fail.
    int inkInside = 0;
    for (int x = 102; x < 138; ++x)
        inkInside += rgbAt(image, x, 30) == Black;
    EXPECT_GT(inkInside, 2) << "the hatch draws lines across the rectangle";
    EXPECT_LT(inkInside, 30) << "the hatch leaves gaps";
    // Lines leave out their last pixel.
    EXPECT_EQ(rgbAt(image, 10, 80), Black);
    EXPECT_EQ(rgbAt(image, 49, 80), Black);
    EXPECT_EQ(rgbAt(image, 50, 80), White);
    // The joint is the left-out last pixel of the first segment but the first pixel of the second,
    // so it is black. Only the end of the whole polyline stays white.
    EXPECT_EQ(rgbAt(image, 30, 90), Black);
    EXPECT_EQ(rgbAt(image, 30, 99), Black);
    EXPECT_EQ(rgbAt(image, 30, 100), White);
    // Text: ink at the top-left corner's right and below it, nothing above.
    int ink = 0;
    // 15 rows of 70 pixels are searched. The bound is low because the glyphs depend on which font
    // the system supplies for the name.
    for (int y = 120; y < 135; ++y)
        for (int x = 10; x < 80; ++x)
            ink += rgbAt(image, x, y) == Black;
    EXPECT_GT(ink, 20);
    // No shape of the scene comes near this row: the lowest one above it ends at row 99, and the
    // text starts at row 120.
    for (int x = 0; x < 200; ++x)
        EXPECT_EQ(rgbAt(image, x, 118), White) << "x " << x;
}

void expectScene(MetafileBackEnd &b)
{
    const EmfReader reader(b.bytes);
    // A failed ASSERT, like a skip, leaves only this helper and not the calling test. That is
    // enough as long as the test calls it last.
    ASSERT_TRUE(reader.wellFormed());
    // Needed before front() and back(), which are undefined on an empty list.
    ASSERT_FALSE(reader.records().empty());
    EXPECT_EQ(reader.records().front().type, emr::Header);
    EXPECT_EQ(reader.records().back().type, emr::Eof);
    const EmfRecord &header = reader.records().front();
    // Offsets count from the start of the record, so its type and size take up the first eight
    // bytes. The header keeps the file's length at 48 and its number of records at 52, the header
    // itself included.
    EXPECT_EQ(header.uint32At(48), static_cast<std::uint32_t>(b.bytes.size()));
    EXPECT_EQ(header.uint32At(52), reader.records().size());
    // The bounds are what was drawn, both edges included: from the line's left end and the
    // shapes' tops to the rectangle's right side and the text's last row.
    const int textHeight = QFontMetrics(sansSerif11()).height();
    EXPECT_EQ(header.pointAt(8), QPoint(10, 10));
    // With a font height of 13, for example, the text would fill rows 120 to 132. The text must
    // also end left of column 139, or it would widen the bounds.
    EXPECT_EQ(header.pointAt(16), QPoint(139, 120 + textHeight - 1));

    const auto polygons = reader.ofType(emr::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points(), (std::vector<QPoint>{{60, 10}, {90, 10}, {60, 40}}));
    // The hatched rectangle, then the text's cell under the text.
    const auto rectangles = reader.ofType(emr::Rectangle);
    ASSERT_EQ(rectangles.size(), 2u);
    EXPECT_EQ(rectangles[0].pointAt(8), QPoint(100, 10));
    // Boxes are recorded with both edges included, so the right and bottom of 140 and 50 become
    // 139 and 49.
    EXPECT_EQ(rectangles[0].pointAt(16), QPoint(139, 49));
    EXPECT_EQ(rectangles[1].pointAt(8), QPoint(10, 120));
    // One past the text's last row, because GDI paints a box without an outline one pixel smaller
    // to the right and below. The right side goes unchecked, since it depends on the font's
    // widths.
    EXPECT_EQ(rectangles[1].pointAt(16).y(), 120 + textHeight);
    // The hatch is lines inside the rectangle, under an outline with no fill.
    const auto brushes = reader.ofType(emr::CreateBrushIndirect);
    ASSERT_GE(brushes.size(), 2u);
    // The brush at index 0 is the triangle's solid one; this one belongs to the rectangle.
    EXPECT_EQ(brushes[1].uint32At(12), 1u) << "no fill";
    const auto hatches = reader.ofType(emr::PolyPolyline);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_GT(hatches[0].lines().size(), 6u);
    for (const std::vector<QPoint> &line : hatches[0].lines())
        for (const QPoint &end : line)
            EXPECT_TRUE(QRect(100, 10, 40, 40).contains(end)) << end.x() << "," << end.y();
    // A single record also shows that the polyline and the hatch bring their own points and do not
    // move the current position.
    ASSERT_EQ(reader.ofType(emr::MoveToEx).size(), 1u);
    EXPECT_EQ(reader.ofType(emr::MoveToEx)[0].pointAt(8), QPoint(10, 80));
    ASSERT_EQ(reader.ofType(emr::LineTo).size(), 1u);
    // The end is recorded as given, not one pixel short: GDI leaves out the last pixel itself when
    // it plays the line. The polyline's points are kept whole for the same reason.
    EXPECT_EQ(reader.ofType(emr::LineTo)[0].pointAt(8), QPoint(50, 80));
    ASSERT_EQ(reader.ofType(emr::Polyline).size(), 1u);
    EXPECT_EQ(reader.ofType(emr::Polyline)[0].points(), (std::vector<QPoint>{{10, 90}, {30, 90}, {30, 100}}));
    const auto texts = reader.ofType(emr::ExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text(), QStringLiteral("pUC19 lacZ"));
    EXPECT_EQ(texts[0].pointAt(36), QPoint(10, 120));
    const auto fonts = reader.ofType(emr::ExtCreateFontIndirectW);
    ASSERT_EQ(fonts.size(), 1u);
    // A negative height in GDI means the height of the characters without internal leading, which
    // is what a pixel size of 11 asks for. A positive one would mean the whole cell.
    EXPECT_EQ(fonts[0].int32At(12), -11) << "font height";

    // An independent reader makes the same shapes and text of it.
    if (!EmfReader::toolAvailable())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    // The strings below depend on how the converter writes numbers, with four decimals, and on the
    // order in which it puts the points.
    const std::optional<QString> svg = reader.toSvg();
    ASSERT_TRUE(svg.has_value());
    EXPECT_TRUE(svg->contains(QStringLiteral("M 60.0000,10.0000 L 90.0000,10.0000 L 60.0000,40.0000 Z"))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral("<rect x=\"100.0000\" y=\"10.0000\""))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral("M 10.0000,80.0000 L 50.0000,80.0000"))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral("M 10.0000,90.0000 L 30.0000,90.0000 L 30.0000,100.0000"))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral("pUC19 lacZ"))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral("font-family=\"MS Sans Serif\""))) << svg->toStdString();
}

void expectQuarterArc(RasterBackEnd &b, bool reversed)
{
    // Centre (80, 80), radius 20: 45 degrees up-right is about (94, 66).
    const bool upperRight = blackNear(b.image, 94, 66);
    const bool lowerRight = blackNear(b.image, 94, 94);
    const bool lowerLeft = blackNear(b.image, 66, 94);
    const bool upperLeft = blackNear(b.image, 66, 66);
    EXPECT_EQ(upperRight, !reversed);
    EXPECT_EQ(lowerRight, reversed);
    EXPECT_EQ(lowerLeft, reversed);
    EXPECT_EQ(upperLeft, reversed);
    // Both ends belong to the quarter and to the other three quarters alike, so they are black in
    // either direction.
    EXPECT_TRUE(blackNear(b.image, 100, 80));
    EXPECT_TRUE(blackNear(b.image, 80, 60));
}

void expectQuarterArc(MetafileBackEnd &b, bool reversed)
{
    // Chords finer than a pixel along the circle of centre (80, 80) and radius 20, from where the
    // start's ray meets it to where the end's does, counter-clockwise: a quarter or three.
    const EmfReader reader(b.bytes);
    EXPECT_TRUE(reader.ofType(emr::Arc).empty());
    const auto lines = reader.shapes(emr::Polyline, true);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<QPointF> &points = lines[0].points;
    ASSERT_GT(points.size(), 10u);
    EXPECT_EQ(points.front(), reversed ? QPointF(80, 60) : QPointF(100, 80));
    EXPECT_EQ(points.back(), reversed ? QPointF(100, 80) : QPointF(80, 60));
    const CircleFollowed circle = FollowCircle(points, QPointF(80, 80), 20);
    EXPECT_LE(circle.offCircle, 1.0 / 16);
    EXPECT_LE(circle.chordSag, 0.05);
    EXPECT_NEAR(circle.turn, (reversed ? 3 : 1) * M_PI / 2, 1e-2);
    if (!EmfReader::toolAvailable())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    // The reader puts the chords at their places in pixels, one pixel wide.
    const std::optional<QString> svg = reader.toSvg();
    ASSERT_TRUE(svg.has_value());
    const QString from = reversed ? QStringLiteral("M 80.0000,60.0000 L ") : QStringLiteral("M 100.0000,80.0000 L ");
    const QString to = reversed ? QStringLiteral(" L 100.0000,80.0000 \"") : QStringLiteral(" L 80.0000,60.0000 \"");
    const QRegularExpression path(QRegularExpression::escape(from) + QStringLiteral("[^\"]*") + QRegularExpression::escape(to)
                                  + QStringLiteral(" stroke=\"#000000\" stroke-width=\"1.0000\""));
    EXPECT_TRUE(svg->contains(path)) << svg->toStdString();
}

// --- the tests ------------------------------------------------------------------------

TYPED_TEST(CanvasTest, drawsEachShapeWhereItIsAsked)
{
    drawScene(this->canvas());
    // Must come between drawing and checking: until then the metafile back end has no bytes, and
    // the raster canvas is still at work on its image.
    this->backEnd.finish();
    expectScene(this->backEnd);
}

TYPED_TEST(CanvasTest, arcRunsCounterClockwiseFromStartToEnd)
{
    drawQuarterArc(this->canvas(), false);
    this->backEnd.finish();
    expectQuarterArc(this->backEnd, false);
}

TYPED_TEST(CanvasTest, swappedArcEndsDrawTheOtherThreeQuarters)
{
    drawQuarterArc(this->canvas(), true);
    this->backEnd.finish();
    expectQuarterArc(this->backEnd, true);
}

TYPED_TEST(CanvasTest, saysWhetherItRecordsAMetafile)
{
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(this->canvas().isMetafile(), (std::is_same_v<TypeParam, MetafileBackEnd>));
}

TEST(RasterCanvas, equalArcEndsDrawTheWholeCircle)
{
    RasterBackEnd b;
    // No pen is set here, so this also relies on a new canvas drawing in black. The shared end is
    // a corner of the box, which stands for the direction up and to the left.
    b.canvas->arc(60, 60, 101, 101, QPoint(60, 60), QPoint(60, 60));
    b.finish();
    // Centre (80, 80), radius 20: the four compass points and the four diagonals.
    for (const QPoint p : {QPoint(100, 80), QPoint(80, 60), QPoint(60, 80), QPoint(80, 100), QPoint(94, 66),
                           QPoint(66, 66), QPoint(66, 94), QPoint(94, 94)})
        EXPECT_TRUE(blackNear(b.image, p.x(), p.y())) << p.x() << ", " << p.y();
    EXPECT_EQ(rgbAt(b.image, 80, 80), White) << "an arc is not filled";
    EXPECT_EQ(rgbAt(b.image, 101, 80), White) << "the box leaves out its right edge";
}

TEST(MetafileCanvas, equalArcEndsAreRecordedAsTheWholeCircle)
{
    // GDI draws the whole ellipse for equal ends, SVG-making readers nothing for an arc that ends
    // where it starts: chords all round, back to the start, read the same everywhere.
    MetafileBackEnd b;
    b.canvas->arc(60, 60, 101, 101, QPoint(60, 60), QPoint(60, 60));
    b.finish();
    const EmfReader reader(b.bytes);
    const auto lines = reader.shapes(emr::Polyline, true);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<QPointF> &points = lines[0].points;
    EXPECT_EQ(points.front(), points.back());
    EXPECT_NEAR(points.front().x(), 80 - 20 / std::sqrt(2.0), 1.0 / 16) << "on the start's ray";
    const CircleFollowed circle = FollowCircle(points, QPointF(80, 80), 20);
    EXPECT_LE(circle.offCircle, 1.0 / 16);
    EXPECT_LE(circle.chordSag, 0.05);
    EXPECT_NEAR(circle.turn, 2 * M_PI, 1e-2);
}

TEST(RasterCanvas, invertingShapesDrawnTwiceLeaveTheImageAsItWas)
{
    // The colours change from pixel to pixel, so one that is restored to a neighbour's value shows
    // up. At 120 pixels the doubled coordinates reach 238 and stay within a byte.
    QImage image(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    const QImage before = image.copy();
    // Crossing, doubling back and diagonal segments, plus an arc and a line.
    const QPoint leader[] = {{10, 10}, {100, 40}, {20, 90}, {20, 5}, {110, 110}, {30, 60}};
    // Pen and brush are set inside because each pass opens a new canvas, which knows nothing of
    // the one before.
    const auto drawInverted = [&](Canvas &canvas) {
        canvas.setPen(CanvasPen{Qt::black, PenMode::Not, 1});
        canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Clear});
        canvas.polyline(leader);
        canvas.arc(15, 15, 96, 96, QPoint(96, 50), QPoint(50, 15));
        canvas.moveTo(QPoint(5, 115));
        canvas.lineTo(QPoint(115, 70));
    };

    {
        // The braces close the canvas before the image is read.
        RasterCanvas canvas(image);
        drawInverted(canvas);
    }
    // Worked out from the untouched copy, so it gives the value after exactly one turn.
    const auto turned = [&](int x, int y) { return Contrasted(rgbAt(before, x, y)) & 0xFFFFFF; };
    EXPECT_EQ(rgbAt(image, 10, 10), turned(10, 10)) << "each pixel is turned";
    // Where one segment ends and the next starts, the pixel is turned once, not twice.
    EXPECT_EQ(rgbAt(image, 100, 40), turned(100, 40)) << "a joint";
    EXPECT_EQ(rgbAt(image, 20, 90), turned(20, 90)) << "a joint";
    // Without this, a canvas that draws nothing would pass the comparison at the end.
    EXPECT_NE(image, before);
    {
        RasterCanvas canvas(image);
        drawInverted(canvas);
    }
    // ASSERT stops at the first differing pixel instead of reporting up to 14400 of them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(rgbAt(image, x, y), rgbAt(before, x, y)) << x << ", " << y;
}

TEST(RasterCanvas, aBlackInvertingPenMovesEveryChannelFarAndBackAgain)
{
    // Every value of one channel (the others follow the same rule), and black and white whole.
    for (QRgb value = 0; value < 256; ++value) {
        for (const int shift : {0, 8, 16}) {
            // The alpha byte is full, as in an RGB32 image, so the check below can tell whether it
            // is kept.
            const QRgb pixel = 0xFF000000u | (value << shift);
            const QRgb once = Contrasted(pixel);
            // Both values become int before the subtraction, since the difference may be negative.
            const int moved = std::abs(int((once >> shift) & 0xFF) - int(value));
            ASSERT_GE(moved, 64) << value << " in channel " << shift / 8;
            ASSERT_EQ(Contrasted(once), pixel) << "turned twice";
            ASSERT_EQ(once >> 24, 0xFFu) << "alpha is kept";
        }
    }
    EXPECT_EQ(Contrasted(qRgb(255, 255, 255)), qRgb(0, 0, 0));
    EXPECT_EQ(Contrasted(qRgb(0, 0, 0)), qRgb(255, 255, 255));
    // 128 moves by exactly 64, the least the loop allows. Plain inverting would give 127, which
    // nobody could tell from the grey around it.
    EXPECT_EQ(Contrasted(qRgb(128, 128, 128)), qRgb(64, 64, 64)) << "grey, which inverting would keep";
}

TEST(RasterCanvas, aColouredInvertingPenShowsItsColourOnWhiteAndComesOffAgain)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    // Rows 0 to 59 become white and the rest stays grey, so each drawing crosses both grounds.
    // Writing whole QRgb values is possible because RGB32 keeps 32 bits for each pixel.
    for (int y = 0; y < 60; ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), image.width(), qRgb(255, 255, 255));
    const QImage before = image.copy();
    const QColor orange(0xE6, 0x9F, 0x00);
    const auto draw = [&](bool wide) {
        RasterCanvas canvas(image);
        // The width chooses the way of drawing, as the traces name them, and both ways must give
        // the same colour and come off again.
        canvas.setPen(CanvasPen{orange, PenMode::Not, wide ? 3 : 1});
        canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Clear});
        canvas.moveTo(QPoint(10, 30));
        canvas.lineTo(QPoint(110, 30));
        canvas.arc(20, 20, 100, 100, QPoint(100, 60), QPoint(100, 60));
    };
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "by QPainter" : "as runs");
        draw(wide);
        // Only the line passes here: in row 30 the circle lies near columns 33 and 86. The pixel
        // is therefore turned once.
        EXPECT_EQ(rgbAt(image, 50, 30), orange.rgb() & 0xFFFFFF) << "its colour where it crosses white";
        int shownOnGrey = 0;
        // The lower half of the circle lies in the grey rows and is well over 50 pixels long.
        for (int y = 60; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                shownOnGrey += rgbAt(image, x, y) != rgbAt(before, x, y) ? 1 : 0;
        EXPECT_GT(shownOnGrey, 50) << "and shows on grey";
        // The second drawing takes the first one off, so the wide round starts from the original
        // image again.
        draw(wide);
        EXPECT_EQ(image, before);
    }
}

TEST(RasterCanvas, aHatchLiesOverItsGroundOrOverWhatWasThere)
{
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "by QPainter" : "as runs");
        QImage image(64 * (scaled ? 2 : 1), 64 * (scaled ? 2 : 1), QImage::Format_RGB32);
        // With a ratio of 2 the image has 128 pixels a side but is still 64 units wide to the
        // canvas, so the same rectangles fit.
        image.setDevicePixelRatio(scaled ? 2 : 1);
        image.fill(QColor(0x11, 0x22, 0x33));
        {
            RasterCanvas canvas(image);
            canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
            // The third value is the ground painted in the gaps. The second brush leaves it out,
            // so what was there before shows through.
            canvas.setBrush(CanvasBrush{QColor(0, 0, 0xFF), BrushStyle::Cross, QColor(0xF0, 0xE4, 0x42)});
            canvas.rectangle(0, 0, 30, 30);
            canvas.setBrush(CanvasBrush{QColor(0, 0, 0xFF), BrushStyle::Cross});
            canvas.rectangle(32, 32, 62, 62);
        }
        // What each square holds, counted in the picture's pixels inside its outline.
        const auto colours = [&](int from, int to) {
            std::map<QRgb, int> count;
            const int k = scaled ? 2 : 1;
            // The bounds are scaled because rgbAt reads real pixels. For the first square that is
            // 1 to 27, or 2 to 55 at double size, which keeps clear of the outline.
            for (int y = (from + 1) * k; y < (to - 1) * k; ++y)
                for (int x = (from + 1) * k; x < (to - 1) * k; ++x)
                    ++count[rgbAt(image, x, y)];
            return count;
        };
        const std::map<QRgb, int> grounded = colours(0, 29);
        const std::map<QRgb, int> clear = colours(32, 61);
        EXPECT_EQ(grounded.size(), 2u) << "the hatch and its ground";
        // at() throws when a colour is missing, so a hatch that was not drawn also ends the test
        // here.
        EXPECT_GT(grounded.at(0xF0E442u), grounded.at(0x0000FFu)) << "the gaps show the ground";
        EXPECT_EQ(clear.size(), 2u) << "the hatch and what was there";
        EXPECT_GT(clear.at(0x112233u), clear.at(0x0000FFu));
        if (!scaled) {
            EXPECT_EQ(rgbAt(image, 9, 9), 0xF0E442u) << "the screen's phase: a gap";
            EXPECT_EQ(rgbAt(image, 12, 11), 0x0000FFu) << "a hatch row";
        }
    }
}

TEST(RasterCanvas, textStandsOnASolidBrushAndOnNothingWithAClearOne)
{
    QImage image(200, 60, QImage::Format_RGB32);
    // On black, unlike the other images, the white cell behind the text can be seen.
    image.fill(Qt::black);
    {
        RasterCanvas canvas(image);
        canvas.setFont(sansSerif11());
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Solid});
        canvas.textOut(10, 5, QStringLiteral("EcoRI"));
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
        canvas.textOut(10, 35, QStringLiteral("EcoRI"));
    }
    EXPECT_EQ(rgbAt(image, 10, 5), White) << "top-left corner of the solid background";
    // One column left of the text's origin, so the cell must start exactly at the origin.
    EXPECT_EQ(rgbAt(image, 9, 5), Black);
    EXPECT_EQ(rgbAt(image, 10, 35), Black) << "a clear brush leaves the background";
}

TEST(MetafileCanvas, recordsPenModesAndTextBackgrounds)
{
    MetafileBackEnd b;
    Canvas &canvas = *b.canvas;
    const QPoint line[] = {{1, 1}, {5, 5}};
    canvas.setPen(CanvasPen{Qt::black, PenMode::Not, 1});
    canvas.polyline(line);
    canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
    canvas.polyline(line);
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
    canvas.textOut(0, 0, QStringLiteral("a"));
    canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Solid});
    canvas.textOut(0, 0, QStringLiteral("b"));
    canvas.polyline(line);
    b.finish();
    // The reference is still valid, since finish() on this back end keeps the canvas.
    canvas.polyline(line); // after finishing: ignored

    const EmfReader reader(b.bytes);
    ASSERT_TRUE(reader.wellFormed());
    // Two modes for three polylines: the last one is drawn with the copying pen still set, and the
    // text between them needs no mode of its own.
    const auto modes = reader.ofType(emr::SetRop2);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].uint32At(8), 6u) << "R2_NOT";
    EXPECT_EQ(modes[1].uint32At(8), 13u) << "R2_COPYPEN";
    const auto backgrounds = reader.ofType(emr::SetBkMode);
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds[0].uint32At(8), 1u) << "transparent";
    EXPECT_EQ(backgrounds[1].uint32At(8), 2u) << "opaque";
    // The fourth call came after the end of the recording and must leave no record.
    EXPECT_EQ(reader.ofType(emr::Polyline).size(), 3u);
    // Finishing again gives the same bytes, so the late call has not changed the result either.
    EXPECT_EQ(b.canvas->finish(), b.bytes);

    // The opaque text stands on its cell, filled with no outline (readers that ignore the
    // background mode still hide what lies under it); the next line selects its pen again.
    constexpr std::uint32_t NullPen = 0x80000008;
    // The records boiled down to what matters for the order: 0 stands for selecting the null pen,
    // and any other selection, be it pen, brush or font, counts as SelectObject.
    std::vector<std::uint32_t> order;
    for (const EmfRecord &record : reader.records()) {
        if (record.type == emr::SelectObject)
            order.push_back(record.uint32At(8) == NullPen ? 0 : emr::SelectObject);
        else if (record.type == emr::Rectangle || record.type == emr::ExtTextOutW || record.type == emr::Polyline)
            order.push_back(record.type);
    }
    // Brush and font must already be selected before the null pen, as another SelectObject between
    // these entries would break the match.
    const std::vector<std::uint32_t> tail{0, emr::Rectangle, emr::ExtTextOutW, emr::SelectObject, emr::Polyline};
    // Needed before stepping back from the end, which would leave the vector if it were shorter
    // than the tail.
    ASSERT_GE(order.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), order.end() - static_cast<std::ptrdiff_t>(tail.size())));
    // The first box of the file is the cell of "b", since the text with the clear brush gets none.
    EXPECT_EQ(reader.ofType(emr::Rectangle)[0].pointAt(8), QPoint(0, 0));

    // Every object but the last of each kind is deleted again, never while selected.
    const auto pens = reader.ofType(emr::CreatePen);
    EXPECT_EQ(pens.size(), 2u);
    // The count covers every kind of object, so the one deletion is the replaced pen's and no
    // brush or font was replaced.
    EXPECT_EQ(reader.ofType(emr::DeleteObject).size(), 1u);
}

// Distance from the centre of pixel (x, y) to the nearest side of the closed polygon.
double centreDistanceToSides(std::span<const QPoint> points, int x, int y)
{
    // The middle of a pixel lies half a unit beyond its whole-number coordinates.
    const QPointF c(x + 0.5, y + 0.5);
    double nearest = 1e9;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The remainder joins the last corner back to the first, which closes the polygon.
        const QPointF a = points[i], b = points[(i + 1) % points.size()];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        // The nearest point is held within the side. For the side (0, 0)-(10, 0) and pixel (12,
        // 3), t would be 1.25 and is held at 1, giving a distance of about 4.3. Two equal corners
        // have length 0; t = 0 then measures to that corner and avoids dividing by zero.
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(c - a, ab) / length2, 0.0, 1.0) : 0.0;
        const QPointF d = c - (a + t * ab);
        nearest = std::min(nearest, std::hypot(d.x(), d.y()));
    }
    return nearest;
}

// Shapes outlined with the copying pen and filled with each brush: away from the outline
// every pixel is as QPainter paints it with the same pen and brush, hatch phase included,
// and the outline runs through the pixel of every corner.
TEST(RasterCanvas, fillsAsQPainterDoesAndOutlinesThroughEveryCorner)
{
    // Each entry pairs the canvas's brush with the Qt brush that should paint the same pixels.
    struct Brush {
        const char *name;
        CanvasBrush canvas;
        QBrush painter;
    };
    const Brush brushes[] = {
        {"black", {Qt::black, BrushStyle::Solid}, QBrush(Qt::black)},
        {"white", {Qt::white, BrushStyle::Solid}, QBrush(Qt::white)},
        {"cross hatch", {Qt::black, BrushStyle::Cross}, QBrush(Qt::black, Qt::CrossPattern)},
    };
    // A fixed seed gives the same polygons in every run, so the round named in a failure can be
    // found again.
    QRandomGenerator random(1212);
    const QSize size(40, 36);
    for (int round = 0; round < 300; ++round) {
        // 3 to 10 corners. The sides often cross, so the test also covers how overlapping parts
        // are filled: QPainter is told to use the odd-even rule.
        std::vector<QPoint> points(3 + random.bounded(8));
        for (QPoint &point : points)
            point = QPoint(random.bounded(-6, 46), random.bounded(-6, 42));
        for (const Brush &brush : brushes) {
            QImage expected(size, QImage::Format_RGB32);
            expected.fill(0x808080);
            // The two share their pixels only until one is painted on; QImage then makes its own
            // copy.
            QImage actual = expected;
            {
                QPainter painter(&expected);
                painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                painter.setBrush(brush.painter);
                painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
            }
            {
                RasterCanvas canvas(actual);
                canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
                canvas.setBrush(brush.canvas);
                canvas.polygon(points);
            }
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x) {
                    // QPainter's outline strays up to about 1.6 pixels from a side.
                    if (centreDistanceToSides(points, x, y) > 2.0) {
                        ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y))
                            << brush.name << " fill, round " << round << ", pixel " << x << "," << y;
                    }
                }
            }
            for (const QPoint &corner : points) {
                // Corners reach up to six pixels past the image, where there is nothing to read.
                // Those inside must be black even with the white brush, so the fill may not cover
                // the outline.
                if (actual.rect().contains(corner)) {
                    ASSERT_EQ(rgbAt(actual, corner.x(), corner.y()), Black) << "round " << round;
                }
            }
        }
    }
}

// Hatched shapes go into the metafile as one-pixel lines in the brush's colour and an outline
// with no fill, never as a hatched brush (readers show those solid or at a pitch of their own):
// drawn as GDI draws lines, they set the very pixels the screen's hatch sets.
TEST(MetafileCanvas, recordsTheHatchAsLinesOnTheScreensHatchPixels)
{
    QRandomGenerator random(1613);
    const QSize size(40, 36);
    for (int round = 0; round < 300; ++round) {
        std::vector<QPoint> points(3 + random.bounded(8));
        for (QPoint &point : points)
            point = QPoint(random.bounded(-6, 46), random.bounded(-6, 42));
        QImage screen(size, QImage::Format_RGB32);
        screen.fill(Qt::white);
        // As large as the screen image, so both canvases see the same part of the polygon.
        MetafileCanvas metafile(size.width(), size.height());
        {
            RasterCanvas raster(screen);
            // The casts give the list one element type; both canvases then get exactly the same
            // calls.
            for (Canvas *canvas : {static_cast<Canvas *>(&raster), static_cast<Canvas *>(&metafile)}) {
                canvas->setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
                canvas->setBrush(CanvasBrush{Qt::red, BrushStyle::Cross});
                canvas->polygon(points);
            }
        }
        const EmfReader reader(metafile.finish());
        ASSERT_TRUE(reader.wellFormed());
        for (const EmfRecord &brush : reader.ofType(emr::CreateBrushIndirect))
            ASSERT_NE(brush.uint32At(12), 2u) << "a hatched brush, round " << round;
        std::vector<PixelRun> runs;
        std::uint32_t penColour = 0;
        for (const EmfRecord &record : reader.records()) {
            // Follows the pen created last and takes it for the selected one, which holds as long
            // as the hatch's pen is created just before its lines.
            if (record.type == emr::CreatePen)
                penColour = record.uint32At(24) & 0xFFFFFF;
            if (record.type != emr::PolyPolyline)
                continue;
            // GDI colours keep red in the lowest byte, so red is 0x0000FF here but 0xFF0000 in the
            // QRgb values compared further down.
            ASSERT_EQ(penColour, 0x0000FFu) << "the hatch is drawn in the brush's red, round " << round;
            for (const std::vector<QPoint> &line : record.lines()) {
                ASSERT_EQ(line.size(), 2u);
                // The lines become pixels by the run code and not by QPainter, whose lines need
                // not cover the same pixels as GDI's. Clipping to the image keeps setPixel within
                // bounds.
                AppendLineRuns(line[0], line[1], QRect(QPoint(0, 0), size), runs);
            }
        }
        QImage lines(size, QImage::Format_RGB32);
        lines.fill(Qt::white);
        // A run leaves out its right end, so one from 3 to 5 sets columns 3 and 4.
        for (const PixelRun &run : runs)
            for (int x = run.left; x < run.right; ++x)
                lines.setPixel(x, run.y, qRgb(255, 0, 0));
        // The screen's outline, drawn through the pixels' corners, covers the hatch up to
        // about 1.2 pixels from a side.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // A polygon too small for any hatch has no lines record, so the image stays white
                // and the screen must be white there too.
                if (centreDistanceToSides(points, x, y) > 1.5) {
                    ASSERT_EQ(rgbAt(lines, x, y), rgbAt(screen, x, y)) << "round " << round << ", pixel " << x << "," << y;
                }
            }
        }
    }
}

// An exact outline goes into the metafile in units finer than a pixel, its ground too, while its
// hatch stays on the screen's pixels; its pen is as wide on the page as a pixel's, and what is
// drawn next is on whole pixels again, with a pen of one unit.
TEST(MetafileCanvas, writesAnExactOutlineFinerThanAPixelAndTheRestOnPixels)
{
    // A quarter of a band round (100, 100) between the radii 30.5 and 50.25, and its polygon on pixels.
    ExactOutline band{QPointF(150.25, 100), {}};
    band.Pieces.push_back({QPointF(100, 150.25), true, QPointF(100, 100), 50.25, M_PI / 2});
    band.Pieces.push_back({QPointF(100, 130.5), false, {}, 0, 0});
    band.Pieces.push_back({QPointF(130.5, 100), true, QPointF(100, 100), 30.5, -M_PI / 2});
    const QPoint pixels[] = {{150, 100}, {135, 135}, {100, 150}, {100, 130}, {121, 121}, {130, 100}};
    MetafileBackEnd b;
    b.canvas->setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
    b.canvas->setBrush(CanvasBrush{Qt::red, BrushStyle::Cross, Qt::white});
    b.canvas->outline(band, pixels);
    const QPoint line[] = {{10, 10}, {20, 10}};
    b.canvas->polyline(line);
    b.finish();

    const EmfReader reader(b.bytes);
    ASSERT_TRUE(reader.wellFormed());
    const auto polygons = reader.shapes(emr::Polygon);
    ASSERT_EQ(polygons.size(), 2u) << "the ground and the outline over the hatch";
    for (const EmfShape &polygon : polygons) {
        EXPECT_TRUE(polygon.fine);
        const auto corner = [&polygon](QPointF at) {
            return std::any_of(polygon.points.begin(), polygon.points.end(), [&](QPointF p) { return (p - at).manhattanLength() <= 1.0 / 16; });
        };
        EXPECT_TRUE(corner(QPointF(150.25, 100)) && corner(QPointF(100, 150.25)) && corner(QPointF(100, 130.5)) && corner(QPointF(130.5, 100)));
        // Round the outer edge on chords close to it: the points from the first corner to the second.
        const auto second = std::find_if(polygon.points.begin(), polygon.points.end(), [](QPointF p) { return std::abs(p.y() - 150.25) < 0.1; });
        const std::vector<QPointF> outer(polygon.points.begin(), second + 1);
        EXPECT_GT(outer.size(), 20u);
        const CircleFollowed circle = FollowCircle(outer, QPointF(100, 100), 50.25);
        EXPECT_LE(circle.offCircle, 1.0 / 16);
        EXPECT_LE(circle.chordSag, 0.05);
    }
    const auto hatches = reader.shapes(emr::PolyPolyline);
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_FALSE(hatches[0].fine) << "the hatch on the screen's pixels";
    const auto lines = reader.shapes(emr::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].fine);
    EXPECT_EQ(lines[0].points, (std::vector<QPointF>{{10, 10}, {20, 10}}));
    // The pens' widths in order: the hatch's, the outline's in fine units, the line's.
    std::vector<std::int32_t> widths;
    for (const EmfRecord &pen : reader.ofType(emr::CreatePen))
        widths.push_back(pen.int32At(16));
    EXPECT_EQ(widths, (std::vector<std::int32_t>{1, 16, 1}));

    if (!EmfReader::toolAvailable())
        GTEST_SKIP() << "emf2svg-conv is not installed";
    // The reader puts the outline at its place in pixels, with a pen of one pixel, and the line on
    // its pixels.
    const std::optional<QString> svg = reader.toSvg();
    ASSERT_TRUE(svg.has_value());
    EXPECT_TRUE(svg->contains(QStringLiteral("<path d=\"M 150.2500,100.0000 L "))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral(" L 100.0000,150.2500 L 100.0000,130.5000 L "))) << svg->toStdString();
    EXPECT_FALSE(svg->contains(QStringLiteral("stroke-width=\"16"))) << svg->toStdString();
    EXPECT_TRUE(svg->contains(QStringLiteral("M 10.0000,10.0000 L 20.0000,10.0000"))) << svg->toStdString();
}

TEST(RasterCanvas, shapesReachingTheFarthestCoordinatesDrawWhatFallsOnTheImage)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        RasterCanvas canvas(image);
        canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Solid});
        // Its top side runs from row 14 far to the left to row 10 far to the right.
        const QPoint far[] = {{INT_MIN, INT_MAX}, {INT_MAX, INT_MAX}, {INT_MAX, 10}, {INT_MIN, 14}};
        canvas.polygon(far);
        // Its left and right sides are far off the image, so only rows 2 and 5 show its outline,
        // with white between them.
        canvas.rectangle(INT_MIN, 2, INT_MAX, 6);
        canvas.rectangle(4, INT_MIN, 5, INT_MAX);
    }
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(rgbAt(image, x, 2), Black) << "the box's top side, column " << x;
        EXPECT_EQ(rgbAt(image, x, 5), Black) << "its bottom side, column " << x;
        // The narrow box is drawn last and covers column 4 from top to bottom.
        if (x != 4) {
            EXPECT_EQ(rgbAt(image, x, 3), White) << "its inside, column " << x;
        }
    }
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(rgbAt(image, 4, y), Black) << "the one-pixel-wide box, row " << y;
    // Row 0 is above both the wide box and the polygon, so it keeps the image's first colour.
    EXPECT_EQ(rgbAt(image, 10, 0), QColor(Qt::gray).rgb() & 0xFFFFFF) << "above the far polygon";
    EXPECT_EQ(rgbAt(image, 10, 19), White) << "inside the far polygon";
}

TEST(RasterCanvas, rectanglesTakeTheirOutermostPixelsAndAThinOneIsALine)
{
    QImage image(12, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        RasterCanvas canvas(image);
        canvas.setPen(CanvasPen{Qt::black, PenMode::Copy, 1});
        canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Solid});
        // Covers columns 1 to 5 and rows 1 to 4, as right and bottom are left out.
        canvas.rectangle(1, 1, 6, 5);
        // The inverting pen shows whether a pixel is drawn twice. The left and right sides of this
        // box share column 8, and turning it for each of them would leave it white.
        canvas.setPen(CanvasPen{Qt::black, PenMode::Not, 1});
        canvas.rectangle(8, 1, 9, 9);
    }
    const char *const expected[] = {
        "............",
        ".#####..#...",
        ".#...#..#...",
        ".#...#..#...",
        ".#####..#...",
        "........#...",
        "........#...",
        "........#...",
        "........#...",
        "............",
    };
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        // Everything that is not black counts as a dot, so the picture checks the outline and not
        // the colour of the fill.
        for (int x = 0; x < image.width(); ++x)
            row += rgbAt(image, x, y) == Black ? '#' : '.';
        EXPECT_EQ(row, expected[y]) << "row " << y;
    }
}

} // namespace

// A name turned along its band, on every canvas: its middle where it is asked, its line along
// the turn; the metafile's font turned by as many tenths of a degree the other way round, its
// text from the turned cell's corner, and the next straight text straight again.
TEST(Canvases, turnTextAboutItsMiddle)
{
    const QString name = QStringLiteral("AmpR");
    const QFont font = sansSerif11();
    const QFontMetrics metrics(font);
    const QSizeF cell(metrics.horizontalAdvance(name), metrics.height());
    const QPointF middle(100, 80);
    for (const double degrees : {90.0, -60.0}) {
        SCOPED_TRACE(degrees);
        const double radians = degrees * std::numbers::pi / 180;
        const auto turned = [&](double dx, double dy) {
            return middle + QPointF(dx * std::cos(radians) - dy * std::sin(radians), dx * std::sin(radians) + dy * std::cos(radians));
        };
        // The raster: ink within the turned cell and near its middle, none far along the
        // unturned line.
        QImage image(200, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            RasterCanvas canvas(image);
            canvas.setFont(font);
            canvas.setPen(CanvasPen{Qt::black});
            canvas.setBrush(CanvasBrush{Qt::white, BrushStyle::Clear});
            canvas.turnedTextOut(middle, degrees, name);
        }
        QRect ink;
        std::vector<QPoint> inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    ink |= QRect(x, y, 1, 1);
                    inked.emplace_back(x, y);
                }
        ASSERT_FALSE(ink.isEmpty());
        // Turned clockwise on the screen: a line falling to the right has its ink's x and y
        // rising together.
        double covariance = 0;
        for (const QPoint &p : inked)
            covariance += (p.x() - QRectF(ink).center().x()) * (p.y() - QRectF(ink).center().y());
        if (std::abs(std::sin(2 * radians)) > 0.5) {
            EXPECT_EQ(covariance > 0, std::sin(2 * radians) > 0) << "turned the right way";
        }
        EXPECT_LE(std::abs(QRectF(ink).center().x() - middle.x()), 3);
        EXPECT_LE(std::abs(QRectF(ink).center().y() - middle.y()), 3);
        const QPointF along = turned(cell.width() / 2, 0) - middle;
        EXPECT_NEAR(double(ink.width()) / ink.height(), (std::abs(along.x()) + 4) / (std::abs(along.y()) + 4), 0.8)
            << "the line runs along the turn";

        // The metafile's records, and its bounds on a canvas that keeps only them.
        MetafileCanvas metafile(200, 160);
        metafile.setFont(font);
        metafile.turnedTextOut(middle, degrees, name);
        metafile.textOut(10, 10, name);
        const EmfReader reader(metafile.finish());
        const auto fonts = reader.ofType(emr::ExtCreateFontIndirectW);
        ASSERT_EQ(fonts.size(), 2u);
        const int tenths = static_cast<int>(std::lround(-degrees * 10 + 3600)) % 3600;
        EXPECT_EQ(fonts[0].int32At(20), tenths) << "escapement";
        EXPECT_EQ(fonts[0].int32At(24), tenths) << "orientation";
        EXPECT_EQ(fonts[1].int32At(20), 0) << "the straight text after it";
        const auto texts = reader.ofType(emr::ExtTextOutW);
        ASSERT_EQ(texts.size(), 2u);
        const QPointF corner = turned(-cell.width() / 2, -cell.height() / 2);
        EXPECT_LE((QPointF(texts[0].pointAt(36)) - corner).manhattanLength(), 1.0) << "from the turned cell's corner";
        MetafileCanvas bounds(200, 160, MetafileCanvas::Keep::BoundsOnly);
        bounds.setFont(font);
        bounds.turnedTextOut(middle, degrees, name);
        const QRect drawn = bounds.drawnBounds();
        EXPECT_LE(std::abs(QRectF(drawn).center().x() - middle.x()), 1);
        EXPECT_LE(std::abs(QRectF(drawn).center().y() - middle.y()), 1);
        EXPECT_TRUE(drawn.adjusted(-1, -1, 1, 1).contains(ink)) << "the bounds hold the ink";

        // The SVG: the text's unturned corner, turned about the middle.
        SvgCanvas svg(QRect(0, 0, 200, 160));
        svg.setFont(font);
        svg.turnedTextOut(middle, degrees, name);
        const QString written = QString::fromUtf8(svg.finish());
        const QRegularExpressionMatch text = QRegularExpression(QStringLiteral("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]* transform=\"rotate\\(([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\\)\"")).match(written);
        ASSERT_TRUE(text.hasMatch()) << written.toStdString();
        EXPECT_NEAR(text.captured(1).toDouble(), middle.x() - cell.width() / 2, 0.01);
        EXPECT_NEAR(text.captured(2).toDouble(), middle.y() - cell.height() / 2 + metrics.ascent(), 0.01);
        EXPECT_NEAR(text.captured(3).toDouble(), degrees, 1e-6);
        EXPECT_EQ(QPointF(text.captured(4).toDouble(), text.captured(5).toDouble()), middle);
    }
}
