// The toolbar pictures, drawn pixel by pixel in the 16 standard colours.
#include "app/Glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr QRgb Olive = qRgb(128, 128, 0); // the transparent colour, in the lower-left corner
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Grey = qRgb(128, 128, 128);
constexpr QRgb Silver = qRgb(192, 192, 192);

QImage BlankPicture()
{
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Olive);
    return picture;
}

// Pixels of the lower-left corner's colour become transparent.
QPixmap Transparent(const QImage &picture)
{
    QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < withAlpha.height(); ++y)
        for (int x = 0; x < withAlpha.width(); ++x)
            if (picture.pixel(x, y) == key)
                withAlpha.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(withAlpha);
}

} // namespace

QImage NewPlasmidPicture()
{
    // A black ring with a red and a green stretch on it.
    QImage picture = BlankPicture();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(Black), 1));
    painter.drawEllipse(2, 2, 11, 11);
    painter.setPen(QPen(QColor(Red), 2));
    painter.drawArc(2, 2, 11, 11, 30 * 16, 100 * 16);
    painter.setPen(QPen(QColor(Green), 2));
    painter.drawArc(2, 2, 11, 11, 200 * 16, 80 * 16);
    return picture;
}

QImage NewGenePicture()
{
    // The arrow's outline: a shaft from x 1 to 8, rows 5 to 10, and a head to the tip at x 14.
    QImage picture = BlankPicture();
    auto inside = [](int x, int y) {
        if (x >= 1 && x <= 8)
            return y >= 5 && y <= 10;
        if (x >= 9 && x <= 14)
            return y >= 2 + (x - 9) && y <= 13 - (x - 9);
        return false;
    };
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (!inside(x, y))
                continue;
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            picture.setPixel(x, y, edge ? Black : Blue);
        }
    }
    return picture;
}

QIcon GlyphIcon(const QImage &picture)
{
    QImage greyed = picture;
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < greyed.height(); ++y)
        for (int x = 0; x < greyed.width(); ++x)
            if (greyed.pixel(x, y) != key)
                greyed.setPixel(x, y, greyed.pixel(x, y) == Black ? Grey : Silver);
    QIcon icon;
    icon.addPixmap(Transparent(picture), QIcon::Normal);
    icon.addPixmap(Transparent(greyed), QIcon::Disabled);
    return icon;
}
