// The map window's image control.
#include "map/MapImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

TMapImage::TMapImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_picture = QImage(1, 1, QImage::Format_RGB32);
    m_picture.fill(Qt::white);
}

void TMapImage::FitPictureToSize()
{
    if (m_picture.size() == size() || width() <= 0 || height() <= 0)
        return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(Qt::white);
    m_picture = resized;
}

void TMapImage::paintEvent(QPaintEvent *event)
{
    // Only the rectangle asked for is copied from the off-screen picture.
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, Qt::white);
    painter.drawImage(dirty, m_picture, dirty);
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

void TMapImage::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event);
}

void TMapImage::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event);
}
