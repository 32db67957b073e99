// The canvas that paints into an image, pixel for pixel and without antialiasing.
#pragma once

#include "platform/Canvas.h"
#include "platform/PixelRunCache.h"
#include "platform/PixelRuns.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <optional>
#include <utility>
#include <vector>

// A black inverting pen's turn of one pixel: each colour channel moves at least 64 away and
// comes back when turned again. Black and white swap as under a plain inversion; the middle
// values, which an inversion would leave nearly as they were, move by a quarter instead.
constexpr QRgb Contrasted(QRgb pixel)
{
    // Bit 7 of each channel set where the channel's bits 7 and 6 differ: a middle value.
    const QRgb middle = (pixel ^ (pixel << 1)) & 0x00808080u;
    return pixel ^ (0x00FFFFFFu ^ ((middle >> 7) * 0x3Fu));
}

// Where the canvas's arc (as Canvas::arc takes it) may set pixels, drawn with a pen of one pixel.
QRect ArcBounds(int left, int top, int right, int bottom, QPoint start, QPoint end);

// Lines, outlines and fills go straight into a 32-bit image as runs of pixels. QPainter
// would send patterned fills and inverting pens through a generic path that it splits over
// worker threads, which on a machine with few cores costs more than the painting, and it
// sets a line's pixels one at a time. QPainter still draws arcs, text, wide pens and into
// images of other formats.
class RasterCanvas : public Canvas {
public:
    // Paints into the image until the canvas is destroyed; the image must outlive it. On paper
    // (a picture for a figure, where nothing is taken off again) an inverting pen draws in its
    // colour, as it does in a file. Given a cache, polygons are converted into runs of pixels
    // through it.
    explicit RasterCanvas(QImage &image, bool onPaper = false, PixelRunCache *runCache = nullptr);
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
    void turnedTextOut(QPointF middle, double degrees, const QString &text) override;

    bool isMetafile() const override { return false; }

    // Paints only within the region from now on, every pixel there as drawing the whole image
    // would set it; the image's rectangle paints everywhere again.
    void setClip(const QRegion &clip);

private:
    void usePenAndBrush(bool fill);
    bool inverts() const { return m_pen.mode == PenMode::Not && !m_onPaper; }
    // One pixel turned by the inverting pen.
    QRgb turned(QRgb pixel) const;
    // What QPainter draws within bounds (in map pixels), given the painter set for the pen and
    // brush; the hatch's ground first. QPainter has no inverting operation for a colour: the
    // shape is drawn into a mask of its bounds and the pixels it covers are turned one by one.
    template <typename Draw>
    void painted(bool fill, const QRectF &bounds, Draw draw);
    bool paintsRuns() const;
    // A closed or open chain of lines, and the fill inside a closed one, as runs.
    void outlineAndFill(std::span<const QPoint> points, bool closed, bool fill);
    // Sets the runs' pixels to the colour, or inverts them, every one or only those on the
    // cross hatch.
    void paint(const std::vector<PixelRun> &runs, QRgb color, bool hatched);
    // The runs filled with the brush, its hatch's ground first.
    void paintFill(const std::vector<PixelRun> &runs);

    QImage &m_image;
    QPainter m_painter;
    bool m_onPaper;
    PixelRunCache *m_runCache;
    // Where an inverted shape is drawn before its pixels are turned; made when first needed.
    QImage m_mask;
    std::optional<QPainter> m_masking;
    CanvasPen m_pen;
    CanvasBrush m_brush;
    QFont m_font;
    // The font as text is set in it (without smoothing) and its measures on the image, made when
    // the font changes: labels in one font follow each other.
    QFont m_crispFont;
    std::optional<QFontMetrics> m_metrics;
    QPoint m_current;
    QRegion m_clipRegion;
    QRect m_clip; // the region's bounds
    // Where the region is more than one rectangle, its stretches [left, right) on each row of
    // its bounds.
    std::vector<std::vector<std::pair<int, int>>> m_clipSpans;
    std::vector<PixelRun> m_runs;
    std::vector<PixelRun> m_outlineRuns;
};
