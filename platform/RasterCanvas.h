// The canvas that paints into an image, pixel for pixel and without antialiasing.
#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QPainter>

class RasterCanvas : public Canvas {
public:
    // Paints into the image until the canvas is destroyed; the image must outlive it.
    explicit RasterCanvas(QImage &image);
    ~RasterCanvas() override;
    RasterCanvas(const RasterCanvas &) = delete;
    RasterCanvas &operator=(const RasterCanvas &) = delete;

    void setPen(const CanvasPen &pen) override;
    void setBrush(const CanvasBrush &brush) override;
    void setFont(const QFont &font) override;

    void arc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
    void polygon(std::span<const QPoint> points) override;
    void polyline(std::span<const QPoint> points) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, const QString &text) override;

    bool isMetafile() const override { return false; }

private:
    void usePenAndBrush(bool fill);

    QImage &m_image;
    QPainter m_painter;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    QFont m_font;
    QPoint m_current;
};
