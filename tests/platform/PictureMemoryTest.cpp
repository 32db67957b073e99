// Pictures in huge pages behave as any other QImage.
#include "platform/PictureMemory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

namespace {

// The process's virtual memory, as the kernel counts it.
qint64 AddressSpaceBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toLongLong() * 4096;
}

struct PictureCase {
    const char *name;
    QSize size;
    QImage::Format format;
    std::int64_t hugeFrom = HugePageBytes;
};

class NewPictures : public testing::TestWithParam<PictureCase> {};

TEST_P(NewPictures, holdTheirSizeFormatAndRowsAndAreDrawnOnAsAQImage)
{
    const PictureCase &c = GetParam();
    QImage picture = NewPicture(c.size, c.format, c.hugeFrom);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), c.size);
    EXPECT_EQ(picture.format(), c.format);
    const QImage ordinary(c.size, c.format);
    EXPECT_EQ(picture.bytesPerLine(), ordinary.bytesPerLine());

    const auto draw = [&c](QImage &on) {
        on.fill(Qt::white);
        QPainter painter(&on);
        painter.fillRect(QRect(QPoint(0, 0), c.size / 2), Qt::black);
    };
    draw(picture);
    QImage expected = ordinary;
    draw(expected);
    EXPECT_EQ(picture, expected);
    // The last row and column are within the memory given.
    EXPECT_EQ(picture.pixelColor(c.size.width() - 1, c.size.height() - 1), expected.pixelColor(c.size.width() - 1, c.size.height() - 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewPictures,
                         testing::Values(PictureCase{"small", {40, 30}, QImage::Format_RGB32},
                                         PictureCase{"halfAHugePageForAFigure", {513, 512}, QImage::Format_RGB32, HugePageBytes / 2},
                                         PictureCase{"screen", {800, 600}, QImage::Format_RGB32},
                                         PictureCase{"transparent", {1001, 999}, QImage::Format_ARGB32},
                                         PictureCase{"mask", {1501, 1603}, QImage::Format_Alpha8},
                                         PictureCase{"oddRowsOfBytes", {3001, 700}, QImage::Format_Alpha8},
                                         PictureCase{"clipboard", {4000, 4000}, QImage::Format_RGB32}),
                         [](const testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.name); });

TEST(NewPicture, aCopyKeepsThePixelsAfterTheOriginalIsGone)
{
    QImage kept;
    {
        QImage picture = NewPicture({1200, 900}, QImage::Format_RGB32);
        picture.fill(QColor(1, 2, 3));
        kept = picture;
    }
    EXPECT_EQ(kept.pixel(1199, 899), qRgb(1, 2, 3));
    // Drawing on the kept one, now the only owner, changes it in place.
    kept.setPixel(0, 0, qRgb(9, 9, 9));
    EXPECT_EQ(kept.pixel(0, 0), qRgb(9, 9, 9));
}

TEST(NewPicture, aSizeQImageRefusesGivesANullPictureAndKeepsNoMemory)
{
    EXPECT_TRUE(NewPicture({0, 600}, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewPicture({800, -1}, QImage::Format_RGB32).isNull());
    // Rows of 280 MB: mapped lazily, then refused by QImage; kept, they would stay in the address space.
    const qint64 before = AddressSpaceBytes();
    EXPECT_TRUE(NewPicture({70'000'000, 1}, QImage::Format_RGB32).isNull());
    EXPECT_LT(AddressSpaceBytes() - before, 100'000'000);
}

} // namespace
