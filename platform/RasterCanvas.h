// The canvas that paints into an image, pixel for pixel and without antialiasing.
#pragma once

#include "platform/Canvas.h"
#include "platform/PixelRuns.h"

#include <QImage>
#include <QPainter>

#include <vector>

// Lines, outlines and fills go straight into a 32-bit image as runs of pixels. QPainter
// would send patterned fills and inverting pens through a generic path that it splits over
// worker threads, which on a machine with few cores costs more than the painting, and it
// sets a line's pixels one at a time. QPainter still draws arcs, text, wide pens and into
// images of other formats.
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
    bool paintsRuns() const;
    // A closed or open chain of lines, and the fill inside a closed one, as runs.
    void outlineAndFill(std::span<const QPoint> points, bool closed, bool fill);
    // Sets the runs' pixels to the colour, or inverts them, every one or only those on the
    // cross hatch.
    void paint(const std::vector<PixelRun> &runs, QRgb color, bool hatched);

    QImage &m_image;
    QPainter m_painter;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    QFont m_font;
    QPoint m_current;
    std::vector<PixelRun> m_runs;
};
