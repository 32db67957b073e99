// The map window's image control.
#include "map/MapImage.h"

#include "map/Layout.h"
#include "platform/PictureMemory.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWindow>

TMapImage::TMapImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_picture = QImage(1, 1, QImage::Format_RGB32);
    m_picture.fill(Qt::white);
}

void TMapImage::FitPictureToSize()
{
    // On a dense screen the picture holds that many more pixels, so the map is as sharp as the
    // text beside it; its coordinates stay the control's.
    const qreal ratio = devicePixelRatioF();
    if (PictureSize(m_picture) == size() && m_picture.devicePixelRatio() == ratio)
        return;
    if (width() <= 0 || height() <= 0)
        return;
    QImage resized = NewPicture(size() * ratio, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(Qt::white);
    m_picture = resized;
}

void TMapImage::paintEvent(QPaintEvent *event)
{
    // Only the rectangle asked for is copied from the off-screen picture.
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    const qreal ratio = m_picture.devicePixelRatio();
    painter.drawImage(QRectF(dirty), m_picture,
                      QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio, dirty.height() * ratio));
    // The marks stand over the picture, never in it: the inverted selection is drawn into the
    // picture and must find its pixels as it left them.
    painter.setPen(QColor(0x80, 0x50, 0x00));
    painter.setBrush(QColor(0xff, 0xb0, 0x20));
    for (const QPoint &mark : m_marks) {
        const QRect box(mark - QPoint(4, 4), QSize(9, 9));
        if (box.intersects(dirty))
            painter.drawPolygon(QPolygon({mark + QPoint(0, -4), mark + QPoint(4, 0), mark + QPoint(0, 4), mark + QPoint(-4, 0)}));
    }
}

void TMapImage::SetMarks(std::vector<QPoint> marks)
{
    m_marks = std::move(marks);
    update();
}

void TMapImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Moved to a screen of another density, the picture is made again at that screen's ratio.
    if (QWindow *handle = window()->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &TMapImage::resized, Qt::UniqueConnection);
}

void TMapImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

void TMapImage::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event);
}

void TMapImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit mousePressed(event);
    emit mouseDoubleClicked(event);
}

void TMapImage::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event);
}

void TMapImage::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}
