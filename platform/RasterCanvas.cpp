// The canvas that paints into an image, pixel for pixel and without antialiasing.
#include "platform/RasterCanvas.h"

#include "model/LineMeasure.h"
#include "platform/PictureMemory.h"

#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Qt's angle, in degrees counter-clockwise from three o'clock with y pointing up, of the
// ray from the ellipse's centre through the point, measured on the ellipse's own circle.
qreal rayAngle(const QRectF &box, QPoint through)
{
    const qreal rx = box.width() / 2;
    const qreal ry = box.height() / 2;
    const qreal dx = (through.x() - box.center().x()) / (rx > 0 ? rx : 1);
    const qreal dy = (through.y() - box.center().y()) / (ry > 0 ? ry : 1);
    return std::atan2(-dy, dx) * 180 / std::numbers::pi;
}

QRectF Bounds(std::span<const QPoint> points)
{
    QRectF bounds;
    for (const QPoint &point : points)
        bounds |= QRectF(point, QSizeF(1, 1));
    return bounds;
}

// The cross hatch at its pitch in map pixels on an image of the ratio's pixels to a map pixel:
// Qt's own cross pattern repeats every 8 of the image's pixels, which on a picture of 4 pixels a
// map pixel would be a hatch 4 times finer than the map's. Its lines are a map pixel wide, on the
// map's hatch row and column.
QBrush HatchBrush(const QColor &color, qreal ratio)
{
    if (ratio == 1.0)
        return QBrush(color, Qt::CrossPattern);
    const auto device = [ratio](int mapPixels) { return qRound(mapPixels * ratio); };
    QImage tile(device(HatchPitch), device(HatchPitch), QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter painter(&tile);
        painter.fillRect(QRect(device(HatchColumn), 0, device(HatchColumn + 1) - device(HatchColumn), tile.height()), color);
        painter.fillRect(QRect(0, device(HatchRow), tile.width(), device(HatchRow + 1) - device(HatchRow)), color);
    }
    QBrush brush(tile);
    // The tile is in the image's own pixels, which the painter's map pixels are ratio times.
    brush.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    return brush;
}

} // namespace

namespace {

// A caption laid out in its font: laying a text out is the dearest part of drawing it, and a
// map draws the same captions redraw after redraw.
QStaticText LaidOut(const QFont &font, const QString &text)
{
    static KeptTexts<QStaticText> laidOut(16384);
    return laidOut.Of(font, text, [&] {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        prepared.prepare(QTransform(), font);
        return prepared;
    });
}

} // namespace

RasterCanvas::RasterCanvas(QImage &image, bool onPaper, PixelRunCache *runCache)
    : m_image(image)
    , m_painter(&image)
    , m_onPaper(onPaper)
    , m_runCache(runCache)
    , m_clipRegion(image.rect())
    , m_clip(image.rect())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    usePenAndBrush(true);
}

RasterCanvas::~RasterCanvas() = default;

void RasterCanvas::setPen(const CanvasPen &pen) { m_pen = pen; }

void RasterCanvas::setClip(const QRegion &clip)
{
    m_clipRegion = clip & m_image.rect();
    m_clip = m_clipRegion.boundingRect();
    m_clipSpans.clear();
    if (m_clip == m_image.rect() && m_clipRegion.rectCount() == 1) {
        m_painter.setClipping(false);
        return;
    }
    m_painter.setClipRegion(m_clipRegion);
    if (m_clipRegion.rectCount() <= 1)
        return;
    // Each row's stretches of the region, left to right, for the runs to be cut to.
    m_clipSpans.resize(static_cast<std::size_t>(m_clip.height()));
    for (const QRect &rect : m_clipRegion)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            m_clipSpans[static_cast<std::size_t>(y - m_clip.top())].push_back({rect.left(), rect.right() + 1});
}

void RasterCanvas::setBrush(const CanvasBrush &brush) { m_brush = brush; }

void RasterCanvas::setFont(const QFont &font)
{
    if (m_metrics && font == m_font)
        return;
    m_font = font;
    m_crispFont = font;
    m_crispFont.setStyleStrategy(QFont::NoAntialias);
    // Measured on the image itself, whose resolution decides how point sizes come out.
    m_metrics.emplace(m_font, &m_image);
}

void RasterCanvas::usePenAndBrush(bool fill)
{
    // A flat cap leaves out the last pixel of every line, as GDI does: the joints of a
    // polyline are then set once, and an inverting pen inverts each of its pixels once.
    QPen pen(m_pen.color, m_pen.width < 1 ? 1 : m_pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    m_painter.setPen(pen);
    if (!fill || m_brush.style == BrushStyle::Clear)
        m_painter.setBrush(Qt::NoBrush);
    else if (m_brush.style == BrushStyle::Cross)
        m_painter.setBrush(HatchBrush(m_brush.color, m_image.devicePixelRatio()));
    else
        m_painter.setBrush(QBrush(m_brush.color, Qt::SolidPattern));
    // The hatch leaves its gaps transparent, so copying is "source over", never "source".
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QRgb RasterCanvas::turned(QRgb pixel) const
{
    if (m_pen.color.rgb() == qRgb(0, 0, 0))
        return Contrasted(pixel);
    // On white this leaves exactly the pen's colour.
    return pixel ^ ((m_pen.color.rgb() ^ 0xFFFFFFFFu) & 0x00FFFFFFu);
}

template <typename Draw>
void RasterCanvas::painted(bool fill, const QRectF &bounds, Draw draw)
{
    if (fill && m_brush.style == BrushStyle::Cross && m_brush.ground.alpha() != 0) {
        m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(m_brush.ground);
        draw(m_painter);
    }
    usePenAndBrush(fill);
    if (!inverts()) {
        draw(m_painter);
        return;
    }
    const QImage::Format format = m_image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return;
    // The mask covers the shape's bounds and its pen, in the image's own pixels.
    const qreal ratio = m_image.devicePixelRatio();
    const qreal reach = m_painter.pen().widthF() + 2;
    const QRect area = QRectF(bounds.topLeft() * ratio, bounds.size() * ratio)
                           .adjusted(-reach * ratio, -reach * ratio, reach * ratio, reach * ratio)
                           .toAlignedRect()
                       & m_clip;
    if (area.isEmpty())
        return;
    // One mask the size of the image serves every inverted shape of this canvas: drawn into within
    // the shape's area, read, and cleared there again.
    if (m_mask.isNull()) {
        m_mask = NewPicture(m_image.size(), QImage::Format_Alpha8);
        m_mask.setDevicePixelRatio(ratio);
        m_mask.fill(0);
        m_masking.emplace(&m_mask);
        m_masking->setRenderHint(QPainter::Antialiasing, false);
    }
    m_masking->setPen(m_painter.pen());
    m_masking->setBrush(m_painter.brush());
    if (m_clipSpans.empty())
        m_masking->setClipRect(QRectF(QPointF(area.topLeft()) / ratio, QSizeF(area.size()) / ratio));
    else
        m_masking->setClipRegion(m_clipRegion & area);
    draw(*m_masking);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar *covered = m_mask.scanLine(y) + area.left();
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x)
            if (covered[x] != 0)
                row[x] = turned(row[x]);
        std::fill_n(covered, area.width(), uchar{0});
    }
}

bool RasterCanvas::paintsRuns() const
{
    // A picture for a dense screen holds more pixels than the map's coordinates name: QPainter
    // scales the shapes into it.
    const QImage::Format format = m_image.format();
    return m_pen.width <= 1 && m_image.devicePixelRatio() == 1.0
           && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
               || format == QImage::Format_ARGB32_Premultiplied);
}

void RasterCanvas::paint(const std::vector<PixelRun> &runs, QRgb color, bool hatched)
{
    const bool invert = inverts();
    // bits() and scanLine() check whether the image is shared every time they are called.
    uchar *const bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    const int clipLeft = m_clip.left();
    const int clipRight = m_clip.right() + 1;
    const int clipTop = m_clip.top();
    const int clipBottom = m_clip.bottom();
    const auto paintRow = [&](int y, int left, int right) {
        auto *row = reinterpret_cast<QRgb *>(bits + y * bytesPerLine);
        const bool wholeRun = !hatched || IsHatchRow(y);
        const int first = wholeRun ? left : FirstHatchColumn(left);
        const int stride = wholeRun ? 1 : HatchPitch;
        if (invert) {
            for (int x = first; x < right; x += stride)
                row[x] = turned(row[x]);
        } else if (wholeRun) {
            std::fill(row + left, row + right, color);
        } else {
            for (int x = first; x < right; x += stride)
                row[x] = color;
        }
    };
    for (const PixelRun &run : runs) {
        if (run.y < clipTop || run.y > clipBottom)
            continue;
        if (m_clipSpans.empty()) {
            const int left = std::max(run.left, clipLeft);
            const int right = std::min(run.right, clipRight);
            if (left < right)
                paintRow(run.y, left, right);
            continue;
        }
        for (const auto &[spanLeft, spanRight] : m_clipSpans[static_cast<std::size_t>(run.y - clipTop)]) {
            const int left = std::max(run.left, spanLeft);
            const int right = std::min(run.right, spanRight);
            if (left < right)
                paintRow(run.y, left, right);
        }
    }
}

void RasterCanvas::outlineAndFill(std::span<const QPoint> points, bool closed, bool fill)
{
    const QRect clip = m_image.rect();
    const bool filled = fill && m_brush.style != BrushStyle::Clear;
    const std::vector<PixelRun> *inside = &m_runs;
    const std::vector<PixelRun> *outline = &m_outlineRuns;
    if (closed && fill && m_runCache) {
        const PixelRunCache::Runs &kept = m_runCache->RunsOf(points, clip);
        inside = &kept.Fill;
        outline = &kept.Outline;
    } else {
        m_runs.clear();
        if (filled)
            PolygonRuns(points, clip, m_runs);
        m_outlineRuns.clear();
        AppendChainRuns(points, closed, clip, m_outlineRuns);
    }
    // GDI fills first and draws the outline over the fill.
    if (filled)
        paintFill(*inside);
    paint(*outline, m_pen.color.rgb(), false);
}

void RasterCanvas::paintFill(const std::vector<PixelRun> &runs)
{
    const bool hatched = m_brush.style == BrushStyle::Cross;
    if (hatched && m_brush.ground.alpha() != 0)
        paint(runs, m_brush.ground.rgb(), false);
    paint(runs, m_brush.color.rgb(), hatched);
}

namespace {

// The arc as the canvas draws it.
QPainterPath ArcPath(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // An aliased one-pixel outline of a box of width w covers w + 1 pixels.
    const QRectF box(left, top, qreal(right) - left - 1, qreal(bottom) - top - 1);
    const qreal from = rayAngle(box, start);
    qreal sweep = std::fmod(rayAngle(box, end) - from + 720.0, 360.0);
    if (sweep == 0.0)
        sweep = 360.0;
    QPainterPath path;
    path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    return path;
}

} // namespace

QRect ArcBounds(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    // The curve's control points hold it; a pen of one pixel reaches a pixel past them.
    return ArcPath(left, top, right, bottom, start, end).boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
}

void RasterCanvas::arc(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    const QPainterPath path = ArcPath(left, top, right, bottom, start, end);
    painted(false, path.boundingRect(), [&path](QPainter &painter) { painter.drawPath(path); });
}

void RasterCanvas::polygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    if (paintsRuns())
        return outlineAndFill(points, true, true);
    painted(true, Bounds(points), [points](QPainter &painter) {
        painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
    });
}

void RasterCanvas::polyline(std::span<const QPoint> points)
{
    if (points.size() < 2)
        return;
    if (paintsRuns())
        return outlineAndFill(points, false, false);
    painted(false, Bounds(points),
            [points](QPainter &painter) { painter.drawPolyline(points.data(), static_cast<int>(points.size())); });
}

void RasterCanvas::moveTo(QPoint point) { m_current = point; }

void RasterCanvas::lineTo(QPoint point)
{
    const QPoint line[] = {m_current, point};
    m_current = point;
    polyline(line);
}

void RasterCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left == right || top == bottom)
        return;
    if (paintsRuns()) {
        // The outline takes the outermost pixels, right - 1 and bottom - 1 included; a
        // rectangle one pixel wide or high is all outline, a line set once.
        // right - left may not fit 32 bits; left + 1 always does.
        if (right == left + 1 || bottom == top + 1) {
            m_runs.clear();
            const QPoint end = right == left + 1 ? QPoint(left, bottom) : QPoint(right, top);
            AppendLineRuns(QPoint(left, top), end, m_image.rect(), m_runs);
            return paint(m_runs, m_pen.color.rgb(), false);
        }
        const QPoint corners[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
        return outlineAndFill(corners, true, true);
    }
    const QRectF box(left, top, qreal(right) - left - 1, qreal(bottom) - top - 1);
    painted(true, box, [&box](QPainter &painter) { painter.drawRect(box); });
}

void RasterCanvas::textOut(int x, int y, const QString &text)
{
    if (!m_metrics)
        setFont(m_font);
    const QStaticText laidOut = LaidOut(m_crispFont, text);
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (m_brush.style == BrushStyle::Solid)
        m_painter.fillRect(QRectF(x, y, laidOut.size().width(), m_metrics->height()), m_brush.color);
    if (m_painter.font() != m_crispFont)
        m_painter.setFont(m_crispFont);
    m_painter.setPen(m_pen.color);
    // The text's top-left corner; its baseline stands the font's ascent below it.
    m_painter.drawStaticText(QPointF(x, y), laidOut);
}

void RasterCanvas::turnedTextOut(QPointF middle, double degrees, const QString &text)
{
    if (!m_metrics)
        setFont(m_font);
    // Turned, the crisp font's letters break into steps: a turned name is smoothed.
    const QStaticText laidOut = LaidOut(m_font, text);
    const QSizeF size(laidOut.size().width(), m_metrics->height());
    m_painter.save();
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.translate(middle);
    m_painter.rotate(degrees);
    const QPointF corner(-size.width() / 2, -size.height() / 2);
    if (m_brush.style == BrushStyle::Solid)
        m_painter.fillRect(QRectF(corner, size), m_brush.color);
    m_painter.setFont(m_font);
    m_painter.setPen(m_pen.color);
    m_painter.drawStaticText(corner, laidOut);
    m_painter.restore();
}
