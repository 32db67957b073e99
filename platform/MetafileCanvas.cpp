// The canvas that records the drawing as an enhanced metafile (EMF) instead of painting it.
#include "platform/MetafileCanvas.h"

#include "model/LineMeasure.h"
#include "platform/PixelRuns.h"
#include "platform/VectorShapes.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QTransform>

#include <uemf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// The records are built in the byte order of this machine, and an EMF file is little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

// The reference device: 1920 x 1440 pixels on 508 x 381 mm, exactly 96 pixels an inch.
constexpr int DevicePixelsX = 1920;
constexpr int DevicePixelsY = 1440;
constexpr int DeviceMillimetresX = 508;
constexpr int DeviceMillimetresY = 381;
// Hundredths of a millimetre in a pixel of that device.
constexpr float HundredthsPerPixel = 2540.0f / 96.0f;

// Curves are written in sixteenths of a pixel, through a mapping of the window onto the device,
// so that a ring drawn on chords stays round when a reader prints it at 600 dpi or zooms in;
// everything else stays on whole pixels, as on the screen.
constexpr int FineUnits = 16;
// How far a chord may stray from its curve, in pixels: a fifth of a dot at 600 dpi.
constexpr double ChordTolerance = 1.0 / 32;

constexpr std::uint32_t FirstPenSlot = 1;
constexpr std::uint32_t FirstBrushSlot = 3;
constexpr std::uint32_t FirstFontSlot = 5;
constexpr std::uint32_t BackgroundSlot = 7;
constexpr std::uint16_t HandleCount = 8; // slot 0 is the metafile itself

U_COLORREF colorOf(const QColor &color)
{
    return colorref3_set(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                         static_cast<uint8_t>(color.blue()));
}

U_POINTL pointOf(QPoint point) { return point32_set(point.x(), point.y()); }

std::vector<U_POINTL> pointsOf(std::span<const QPoint> points)
{
    std::vector<U_POINTL> result;
    result.reserve(points.size());
    for (const QPoint &point : points)
        result.push_back(pointOf(point));
    return result;
}

// Inclusive bounds of the points, as the poly records carry them.
U_RECTL boundsOf(std::span<const QPoint> points)
{
    U_RECTL bounds{points.front().x(), points.front().y(), points.front().x(), points.front().y()};
    for (const QPoint &point : points) {
        bounds.left = std::min(bounds.left, point.x());
        bounds.top = std::min(bounds.top, point.y());
        bounds.right = std::max(bounds.right, point.x());
        bounds.bottom = std::max(bounds.bottom, point.y());
    }
    return bounds;
}

QRect rectOf(const U_RECTL &bounds)
{
    return QRect(QPoint(bounds.left, bounds.top), QPoint(bounds.right, bounds.bottom));
}

U_RECTL rectOfPixels(const QRect &pixels)
{
    return U_RECTL{pixels.left(), pixels.top(), pixels.right(), pixels.bottom()};
}

int32_t clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Points in pixels as points in fine units, rounded to the nearest; consecutive equal points,
// which a chord shorter than a unit gives, are written once.
std::vector<QPoint> finePointsOf(const std::vector<QPointF> &points)
{
    const auto fine = [](double value) {
        return clamped(static_cast<int64_t>(std::clamp(std::round(value * FineUnits), double{INT32_MIN}, double{INT32_MAX})));
    };
    std::vector<QPoint> result;
    result.reserve(points.size());
    for (const QPointF &point : points) {
        const QPoint next(fine(point.x()), fine(point.y()));
        if (result.empty() || result.back() != next)
            result.push_back(next);
    }
    return result;
}

// The pixels that points in fine units reach, as drawn bounds.
QRect pixelBoundsOf(std::span<const QPoint> fine)
{
    const U_RECTL bounds = boundsOf(fine);
    const auto down = [](int32_t value) { return static_cast<int>(std::floor(value / double{FineUnits})); };
    const auto up = [](int32_t value) { return static_cast<int>(std::ceil(value / double{FineUnits})); };
    return QRect(QPoint(down(bounds.left), down(bounds.top)), QPoint(up(bounds.right), up(bounds.bottom)));
}

// The boxes of shape records include their right and bottom edges, while the drawing
// calls leave them out.
U_RECTL boxOf(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return U_RECTL{left, top, clamped(int64_t{right} - 1), clamped(int64_t{bottom} - 1)};
}

// Moves a record libUEMF made onto the end of the bytes; a record it could not make is memory
// that ran out.
void appendRecord(QByteArray &bytes, char *record)
{
    if (!record)
        throw std::bad_alloc();
    std::uint32_t size = 0;
    std::memcpy(&size, record + offsetof(U_EMR, nSize), sizeof size);
    bytes.append(record, static_cast<qsizetype>(size));
    std::free(record);
}

int fontHeightOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    return -static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
}

} // namespace

MetafileCanvas::MetafileCanvas(int width, int height, Keep keep)
    : m_width(width < 0 ? 0 : width)
    , m_height(height < 0 ? 0 : height)
    , m_boundsOnly(keep == Keep::BoundsOnly)
    , m_frame(0, 0, m_width, m_height)
{
    // The bounds and frame are written when the recording ends.
    append(U_EMRHEADER_set(U_RECTL{0, 0, -1, -1}, U_RECTL{0, 0, 0, 0}, nullptr, 0, nullptr,
                           sizel_set(DevicePixelsX, DevicePixelsY), sizel_set(DeviceMillimetresX, DeviceMillimetresY), 0));
}

QRect MetafileCanvas::drawnBounds() const
{
    return m_drawnBounds;
}

MetafileCanvas::~MetafileCanvas() = default;

void MetafileCanvas::append(char *record)
{
    // The header is kept even then, so that finish() has one to complete.
    if (m_boundsOnly && !m_bytes.isEmpty()) {
        std::free(record);
        return;
    }
    appendRecord(m_bytes, record);
    ++m_recordCount;
}

void MetafileCanvas::setPen(const CanvasPen &pen)
{
    m_pen = pen;
    m_penChanged = true;
}

void MetafileCanvas::setBrush(const CanvasBrush &brush)
{
    m_brush = brush;
    m_brushChanged = true;
}

void MetafileCanvas::setFont(const QFont &font)
{
    m_font = font;
    m_fontChanged = true;
}

void MetafileCanvas::drawn(const QRect &box)
{
    // Thick pens reach half their width beyond the points.
    const int reach = m_pen.width / 2;
    m_drawnBounds |= box.normalized().adjusted(-reach, -reach, reach, reach);
}

void MetafileCanvas::selectPen()
{
    // A pen's width is in the units of the coordinates: wider in fine units, the same on the page.
    const int scale = m_fine ? FineUnits : 1;
    if (scale != m_penScale)
        m_penChanged = true;
    if (!m_penChanged && !m_penSelected) {
        append(U_EMRSELECTOBJECT_set(m_penSlot));
        m_penSelected = true;
    }
    if (m_penChanged) {
        const std::uint32_t slot = m_penSlot == FirstPenSlot ? FirstPenSlot + 1 : FirstPenSlot;
        const U_LOGPEN pen = logpen_set(U_PS_SOLID, point32_set(clamped(int64_t{m_pen.width} * scale), 0), colorOf(m_pen.color));
        append(U_EMRCREATEPEN_set(slot, pen));
        append(U_EMRSELECTOBJECT_set(slot));
        if (m_penSlot != 0)
            append(U_EMRDELETEOBJECT_set(m_penSlot));
        m_penSlot = slot;
        m_penScale = scale;
        m_penChanged = false;
        m_penSelected = true;
    }
    selectMode(m_pen.mode);
}

void MetafileCanvas::selectMode(PenMode mode)
{
    // The mode applies to what a brush fills as much as to what a pen draws.
    const int recorded = mode == PenMode::Not ? U_R2_NOT : U_R2_COPYPEN;
    if (recorded != m_recordedMode) {
        append(U_EMRSETROP2_set(static_cast<std::uint32_t>(recorded)));
        m_recordedMode = recorded;
    }
}

void MetafileCanvas::selectBrush()
{
    if (!m_brushChanged)
        return;
    const std::uint32_t slot = m_brushSlot == FirstBrushSlot ? FirstBrushSlot + 1 : FirstBrushSlot;
    // A hatched shape is its hatch lines and an outline with no fill.
    const bool filled = m_brush.style == BrushStyle::Solid;
    const U_LOGBRUSH brush = logbrush_set(filled ? U_BS_SOLID : U_BS_NULL, colorOf(m_brush.color), 0);
    append(U_EMRCREATEBRUSHINDIRECT_set(slot, brush));
    append(U_EMRSELECTOBJECT_set(slot));
    if (m_brushSlot != 0)
        append(U_EMRDELETEOBJECT_set(m_brushSlot));
    m_brushSlot = slot;
    m_brushChanged = false;
}

void MetafileCanvas::setFine(bool fine)
{
    if (fine == m_fine)
        return;
    // A mapping of the window's units onto the device's, which every reader tried honours (emf2svg
    // ignores a world transform). The extents are put back before the mode, which they outlast in
    // some readers.
    if (fine) {
        append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        append(U_EMRSETWINDOWEXTEX_set(sizel_set(FineUnits, FineUnits)));
        append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(1, 1)));
    } else {
        append(U_EMRSETWINDOWEXTEX_set(sizel_set(1, 1)));
        append(U_EMRSETMAPMODE_set(U_MM_TEXT));
    }
    m_fine = fine;
}

void MetafileCanvas::finePolygon(std::span<const QPoint> points)
{
    setFine(true);
    const std::vector<U_POINTL> vertices = pointsOf(points);
    append(U_EMRPOLYGON_set(rectOfPixels(pixelBoundsOf(points)), static_cast<uint32_t>(vertices.size()), vertices.data()));
}

void MetafileCanvas::recordHatch(std::span<const QPoint> outline, std::span<const QPoint> fineGround)
{
    if (m_brush.style != BrushStyle::Cross)
        return;
    if (m_brush.ground.alpha() != 0) {
        // The ground is the shape filled with no outline; the hatch and the outline go over it.
        const CanvasBrush hatch = m_brush;
        m_brush = CanvasBrush{hatch.ground, BrushStyle::Solid};
        m_brushChanged = true;
        selectBrush();
        selectMode(PenMode::Copy);
        append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
        m_penSelected = false;
        if (fineGround.empty()) {
            setFine(false);
            const std::vector<U_POINTL> vertices = pointsOf(outline);
            append(U_EMRPOLYGON_set(boundsOf(outline), static_cast<uint32_t>(vertices.size()), vertices.data()));
        } else {
            finePolygon(fineGround);
        }
        m_brush = hatch;
        m_brushChanged = true;
    }
    std::vector<PixelRun> runs;
    PolygonRuns(outline, QRect(0, 0, m_width, m_height), runs);
    const std::vector<QLine> segments = HatchSegments(runs);
    if (segments.empty())
        return;
    std::vector<U_POINTL> ends;
    ends.reserve(2 * segments.size());
    QRect bounds;
    for (const QLine &segment : segments) {
        ends.push_back(pointOf(segment.p1()));
        ends.push_back(pointOf(segment.p2()));
        bounds |= QRect(segment.p1(), segment.p2()).normalized();
    }
    const std::vector<uint32_t> counts(segments.size(), 2);
    const CanvasPen outlinePen = m_pen;
    m_pen = CanvasPen{m_brush.color, PenMode::Copy, 1};
    m_penChanged = true;
    setFine(false);
    selectPen();
    append(U_EMRPOLYPOLYLINE_set(U_RECTL{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()},
                                 static_cast<uint32_t>(counts.size()), counts.data(),
                                 static_cast<uint32_t>(ends.size()), ends.data()));
    drawn(bounds);
    m_pen = outlinePen;
    m_penChanged = true;
}

void MetafileCanvas::selectFont(int escapement)
{
    if (escapement != m_fontEscapement)
        m_fontChanged = true;
    if (!m_fontChanged)
        return;
    m_fontEscapement = escapement;
    const std::uint32_t slot = m_fontSlot == FirstFontSlot ? FirstFontSlot + 1 : FirstFontSlot;
    uint16_t face[U_LF_FACESIZE] = {};
    const QString family = m_font.family().left(U_LF_FACESIZE - 1);
    std::copy_n(family.utf16(), family.size(), face);
    U_LOGFONT font = logfont_set(fontHeightOf(m_font), 0, escapement, escapement, m_font.bold() ? U_FW_BOLD : U_FW_NORMAL,
                                 m_font.italic() ? 1 : 0, m_font.underline() ? 1 : 0,
                                 m_font.strikeOut() ? 1 : 0, U_DEFAULT_CHARSET, 0, 0, 0, 0, face);
    append(U_EMREXTCREATEFONTINDIRECTW_set(slot, reinterpret_cast<const char *>(&font), nullptr));
    append(U_EMRSELECTOBJECT_set(slot));
    if (m_fontSlot != 0)
        append(U_EMRDELETEOBJECT_set(m_fontSlot));
    m_fontSlot = slot;
    m_fontChanged = false;
}

void MetafileCanvas::arc(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    if (m_finished)
        return;
    // Chords in fine units, where an arc record would be flattened by each reader at a density of
    // its own (LibreOffice's ring showed its kinks) or dropped when its ends meet (emf2svg).
    const std::vector<QPoint> points = finePointsOf(ArcPoints(ArcOnEllipse(left, top, right, bottom, start, end), ChordTolerance));
    if (points.size() < 2)
        return;
    setFine(true);
    selectPen();
    const std::vector<U_POINTL> vertices = pointsOf(points);
    const QRect bounds = pixelBoundsOf(points);
    append(U_EMRPOLYLINE_set(rectOfPixels(bounds), static_cast<uint32_t>(vertices.size()), vertices.data()));
    drawn(bounds);
}

void MetafileCanvas::polygon(std::span<const QPoint> points)
{
    if (m_finished || points.empty())
        return;
    recordHatch(points);
    setFine(false);
    selectPen();
    selectBrush();
    const std::vector<U_POINTL> vertices = pointsOf(points);
    const U_RECTL bounds = boundsOf(points);
    append(U_EMRPOLYGON_set(bounds, static_cast<uint32_t>(vertices.size()), vertices.data()));
    drawn(rectOf(bounds));
}

void MetafileCanvas::outline(const ExactOutline &exact, std::span<const QPoint> pixels)
{
    if (m_finished || pixels.empty())
        return;
    const std::vector<QPoint> points = finePointsOf(OutlinePoints(exact, ChordTolerance));
    if (points.size() < 3)
        return polygon(pixels);
    if (m_brush.style == BrushStyle::Cross) {
        // The hatch fills the pixels of the exact outline, whose edge may run a pixel or two from
        // the screen's polygon: hatch lines end at the outline drawn, neither short nor through it.
        std::vector<QPoint> rounded;
        rounded.reserve(points.size());
        for (const QPoint &point : points) {
            const QPoint pixel(static_cast<int>(std::lround(point.x() / double{FineUnits})),
                               static_cast<int>(std::lround(point.y() / double{FineUnits})));
            if (rounded.empty() || rounded.back() != pixel)
                rounded.push_back(pixel);
        }
        recordHatch(rounded, points);
    }
    setFine(true);
    selectPen();
    selectBrush();
    finePolygon(points);
    drawn(pixelBoundsOf(points));
}

void MetafileCanvas::polyline(std::span<const QPoint> points)
{
    if (m_finished || points.size() < 2)
        return;
    setFine(false);
    selectPen();
    const std::vector<U_POINTL> vertices = pointsOf(points);
    const U_RECTL bounds = boundsOf(points);
    append(U_EMRPOLYLINE_set(bounds, static_cast<uint32_t>(vertices.size()), vertices.data()));
    drawn(rectOf(bounds));
}

void MetafileCanvas::moveTo(QPoint point)
{
    if (m_finished)
        return;
    setFine(false);
    append(U_EMRMOVETOEX_set(pointOf(point)));
    m_position = point;
}

void MetafileCanvas::lineTo(QPoint point)
{
    if (m_finished)
        return;
    setFine(false);
    selectPen();
    append(U_EMRLINETO_set(pointOf(point)));
    drawn(QRect(m_position, point));
    m_position = point;
}

void MetafileCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (m_finished)
        return;
    // A rectangle one pixel wide or high is all outline: recorded as a line, since readers drop
    // a rectangle of no width; one of no width or height draws nothing, as on the screen.
    const CanvasRectangle shape = RectangleOf(left, top, right, bottom);
    if (shape.Shape == CanvasRectangle::Kind::Nothing)
        return;
    if (shape.Shape == CanvasRectangle::Kind::Line) {
        // A line leaves out its last pixel: it ends one past the rectangle's last one.
        const QPoint last = shape.Line.p2().toPoint();
        const QPoint ends[] = {shape.Line.p1().toPoint(), shape.Line.dx() == 0 ? last + QPoint(0, 1) : last + QPoint(1, 0)};
        return polyline(ends);
    }
    const U_RECTL box = boxOf(left, top, right, bottom);
    const QPoint corners[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    recordHatch(corners);
    setFine(false);
    selectPen();
    selectBrush();
    append(U_EMRRECTANGLE_set(box));
    drawn(rectOf(box));
}

void MetafileCanvas::textOut(int x, int y, const QString &text)
{
    writeText(QPoint(x, y), 0, text);
}

void MetafileCanvas::turnedTextOut(QPointF middle, double degrees, const QString &text)
{
    // The font turns the text about its reference point, the top-left corner of its cell, by
    // tenths of a degree counter-clockwise.
    const LineMeasure line = MeasureLine(m_font, text);
    const QPointF corner = middle - QTransform().rotate(degrees).map(QPointF(line.Advance / 2.0, line.Height / 2.0));
    const int tenths = static_cast<int>(((std::lround(-degrees * 10) % 3600) + 3600) % 3600);
    writeText(QPoint(static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y()))), tenths, text);
}

void MetafileCanvas::writeText(QPoint at, int escapement, const QString &text)
{
    if (m_finished || text.isEmpty())
        return;
    setFine(false);
    selectFont(escapement);
    const std::uint32_t textColor = m_pen.color.rgb() & 0xFFFFFF;
    if (textColor != m_recordedTextColor) {
        append(U_EMRSETTEXTCOLOR_set(colorOf(m_pen.color)));
        m_recordedTextColor = textColor;
    }
    // A solid brush is the text's background, a clear one leaves the background alone.
    const int background = m_brush.style == BrushStyle::Solid ? U_OPAQUE : U_TRANSPARENT;
    if (background != m_recordedBackground) {
        append(U_EMRSETBKMODE_set(static_cast<std::uint32_t>(background)));
        m_recordedBackground = background;
    }
    const std::uint32_t backgroundColor = m_brush.color.rgb() & 0xFFFFFF;
    if (background == U_OPAQUE && backgroundColor != m_recordedBackgroundColor) {
        append(U_EMRSETBKCOLOR_set(colorOf(m_brush.color)));
        m_recordedBackgroundColor = backgroundColor;
    }

    const LineMeasure line = MeasureLine(m_font, text);
    const int advance = line.Advance;
    const int x = at.x();
    const int y = at.y();
    // The cell's corners, turned with the text about its reference point.
    const QTransform turning = QTransform().translate(x, y).rotate(-escapement / 10.0);
    const auto turned = [&turning](double dx, double dy) {
        const QPointF point = turning.map(QPointF(dx, dy));
        return QPoint(static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y())));
    };
    const QPoint cell[] = {at, turned(advance, 0), turned(advance, line.Height), turned(0, line.Height)};
    const QRect cellBounds = escapement == 0 ? QRect(x, y, advance, line.Height) : QPolygon(std::begin(cell), std::end(cell)).boundingRect();
    if (m_boundsOnly)
        return drawn(cellBounds);
    const U_RECTL bounds{cellBounds.left(), cellBounds.top(), clamped(int64_t{cellBounds.left()} + cellBounds.width()),
                         clamped(int64_t{cellBounds.top()} + cellBounds.height())};
    if (background == U_OPAQUE) {
        // Readers that ignore the opaque background (Inkscape, emf2svg) would let leader
        // lines show through the text; the cell's own rectangle, with no outline, stops them.
        selectBrush();
        selectMode(PenMode::Copy);
        append(U_EMRSELECTOBJECT_set(U_NULL_PEN));
        m_penSelected = false;
        if (escapement == 0) {
            // With no pen a rectangle leaves out its right and bottom edges: the cell exactly.
            append(U_EMRRECTANGLE_set(bounds));
        } else {
            const std::vector<U_POINTL> vertices = pointsOf(cell);
            append(U_EMRPOLYGON_set(bounds, static_cast<uint32_t>(vertices.size()), vertices.data()));
        }
    }
    std::vector<uint16_t> characters(text.utf16(), text.utf16() + text.size());
    std::vector<uint32_t> advances;
    advances.reserve(characters.size());
    const QFontMetrics metrics(m_font);
    for (const QChar character : text)
        advances.push_back(static_cast<uint32_t>(std::max(0, metrics.horizontalAdvance(character))));
    const U_RECTL noClip{0, 0, -1, -1};
    char *emrText = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(characters.size()), 2,
                                characters.data(), U_ETO_NONE, noClip, advances.data());
    if (!emrText)
        throw std::bad_alloc();
    char *record = U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, HundredthsPerPixel, HundredthsPerPixel,
                                        reinterpret_cast<PU_EMRTEXT>(emrText));
    std::free(emrText);
    append(record);
    drawn(cellBounds);
}

QByteArray MetafileCanvas::finish()
{
    if (m_finished)
        return m_bytes;
    setFine(false);
    EMFTRACK track{};
    append(U_EMREOF_set(0, nullptr, &track));
    m_finished = true;

    // The background goes under everything, straight after the header, once the frame is known;
    // the stock pen and brush are selected again after it, as they were before it.
    if (m_background.alpha() != 0 && !m_frame.isEmpty()) {
        QByteArray background;
        const auto add = [&background, this](char *record) {
            appendRecord(background, record);
            ++m_recordCount;
        };
        add(U_EMRCREATEBRUSHINDIRECT_set(BackgroundSlot, logbrush_set(U_BS_SOLID, colorOf(m_background), 0)));
        add(U_EMRSELECTOBJECT_set(BackgroundSlot));
        add(U_EMRSELECTOBJECT_set(U_NULL_PEN));
        // With no pen a rectangle leaves out its right and bottom edges: the frame exactly.
        add(U_EMRRECTANGLE_set(U_RECTL{m_frame.left(), m_frame.top(), clamped(int64_t{m_frame.left()} + m_frame.width()),
                                       clamped(int64_t{m_frame.top()} + m_frame.height())}));
        add(U_EMRSELECTOBJECT_set(U_BLACK_PEN));
        add(U_EMRSELECTOBJECT_set(U_WHITE_BRUSH));
        add(U_EMRDELETEOBJECT_set(BackgroundSlot));
        std::uint32_t headerSize = 0;
        std::memcpy(&headerSize, m_bytes.constData() + offsetof(U_EMR, nSize), sizeof headerSize);
        m_bytes.insert(static_cast<qsizetype>(headerSize), background);
        m_drawnBounds |= m_frame;
    }

    // The header learns the size of the whole file only now.
    U_EMRHEADER header;
    Q_ASSERT(static_cast<size_t>(m_bytes.size()) >= sizeof header);
    std::memcpy(&header, m_bytes.constData(), sizeof header);
    header.nBytes = static_cast<uint32_t>(m_bytes.size());
    // The bounds are what was drawn, in pixels with both edges included; the frame is in
    // hundredths of a millimetre, its right and bottom edges left out.
    const QRect bounds = drawnBounds();
    if (!bounds.isEmpty())
        header.rclBounds = U_RECTL{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
    const auto hundredths = [](int pixels) { return clamped(std::llround(pixels * double{HundredthsPerPixel})); };
    header.rclFrame = U_RECTL{hundredths(m_frame.left()), hundredths(m_frame.top()),
                              hundredths(m_frame.left() + m_frame.width()), hundredths(m_frame.top() + m_frame.height())};
    header.nRecords = m_recordCount;
    header.nHandles = HandleCount;
    header.nPalEntries = 0;
    std::memcpy(m_bytes.data(), &header, sizeof header);
    return m_bytes;
}
