// PNG files as written, read back by Qt's own PNG reader.
#include "platform/PngEncoder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <set>

namespace {

// Colour type of the IHDR chunk, which follows the 8-byte signature, the chunk's length and type,
// and width, height and bit depth.
int ColourType(const QByteArray &png)
{
    return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1;
}

// A picture with flat areas, an antialiased stroke and noise, so every row filter has work.
QImage Sample(QSize size, QImage::Format format)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(255, 255, 255, 0));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 90, 200, 180), 3));
    painter.setBrush(QColor(230, 159, 0));
    painter.drawEllipse(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    painter.end();
    QRandomGenerator random(19);
    for (int y = 0; y < size.height(); y += 3)
        picture.setPixel(random.bounded(size.width()), y, random.generate() | 0x40000000u);
    return picture.convertToFormat(format);
}

// The number of colours of an opaque picture's pixels.
std::size_t ColoursOf(const QImage &picture)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            colours.insert(pixels.pixel(x, y));
    return colours.size();
}

// Every pixel a colour of its own, past a palette's 256.
QImage ManyColours(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256));
    return picture;
}

struct PngCase {
    const char *name;
    QSize size;
    QImage::Format format;
    bool alpha; // written as RGBA
};

class PngRoundTrip : public testing::TestWithParam<PngCase> {};

TEST_P(PngRoundTrip, readsBackEveryPixelAndTheResolution)
{
    const PngCase &c = GetParam();
    QImage picture = std::string(c.name) == "manyColours" ? ManyColours(c.size) : Sample(c.size, c.format);
    picture.setDotsPerMeterX(15118); // 384 dpi
    picture.setDotsPerMeterY(7559);
    const QByteArray png = EncodePng(picture);
    ASSERT_FALSE(png.isEmpty());
    // With alpha, RGBA; opaque, a palette where the picture's colours fit one (a map's do), else RGB.
    EXPECT_EQ(ColourType(png), c.alpha ? 6 : ColoursOf(picture) <= 256 ? 3 : 2) << ColoursOf(picture) << " colours";

    const QImage read = QImage::fromData(png, "PNG");
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), c.size);
    EXPECT_EQ(read.dotsPerMeterX(), 15118);
    EXPECT_EQ(read.dotsPerMeterY(), 7559);
    const QImage::Format compared = c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    EXPECT_EQ(read.convertToFormat(compared), picture.convertToFormat(compared));
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRoundTrip,
                         testing::Values(PngCase{"opaque", {120, 80}, QImage::Format_RGB32, false},
                                         PngCase{"straightAlpha", {120, 80}, QImage::Format_ARGB32, true},
                                         PngCase{"premultipliedAlpha", {64, 33}, QImage::Format_ARGB32_Premultiplied, true},
                                         PngCase{"threeBytesAPixel", {31, 17}, QImage::Format_RGB888, false},
                                         PngCase{"grey", {30, 30}, QImage::Format_Grayscale8, false},
                                         PngCase{"onePixel", {1, 1}, QImage::Format_RGB32, false},
                                         PngCase{"manyColours", {40, 40}, QImage::Format_RGB32, false},
                                         PngCase{"oneColumn", {1, 200}, QImage::Format_ARGB32, true}),
                         [](const testing::TestParamInfo<PngCase> &info) { return std::string(info.param.name); });

TEST(PngEncoder, writesTheRowsOfAPictureThatIsAViewIntoALargerOne)
{
    // An export writes the figure's part of a picture in place, rows wider than the view.
    const QImage whole = Sample({200, 100}, QImage::Format_RGB32);
    const QRect part(37, 21, 101, 55);
    const QImage view(whole.constScanLine(part.top()) + part.left() * 4, part.width(), part.height(),
                      whole.bytesPerLine(), whole.format());
    const QImage read = QImage::fromData(EncodePng(view), "PNG");
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), whole.copy(part));
}

TEST(PngEncoder, writesNothingForANullPicture)
{
    EXPECT_TRUE(EncodePng(QImage()).isEmpty());
}

TEST(PngEncoder, packsAFlatPictureSmall)
{
    // A white page with a ring on it, as a map mostly is.
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawEllipse(100, 100, 400, 400);
    painter.end();
    const QByteArray png = EncodePng(picture);
    EXPECT_LT(png.size(), 20000);
    EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32), picture);
}

} // namespace
