// The canvas that records the drawing as an enhanced metafile (EMF) instead of painting it.
#include "platform/MetafileCanvas.h"

#include <QFontMetrics>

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

constexpr std::uint32_t FirstPenSlot = 1;
constexpr std::uint32_t FirstBrushSlot = 3;
constexpr std::uint32_t FirstFontSlot = 5;
constexpr std::uint16_t HandleCount = 7; // slot 0 is the metafile itself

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

int32_t clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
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

int fontHeightOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    return -static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
}

} // namespace

MetafileCanvas::MetafileCanvas(int width, int height)
    : m_width(width < 0 ? 0 : width)
    , m_height(height < 0 ? 0 : height)
{
    const U_RECTL bounds{0, 0, m_width - 1, m_height - 1};
    const U_RECTL frame{0, 0, static_cast<int32_t>(std::lround(m_width * HundredthsPerPixel)),
                        static_cast<int32_t>(std::lround(m_height * HundredthsPerPixel))};
    append(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(DevicePixelsX, DevicePixelsY),
                           sizel_set(DeviceMillimetresX, DeviceMillimetresY), 0));
}

MetafileCanvas::~MetafileCanvas() = default;

void MetafileCanvas::append(char *record)
{
    if (!record)
        throw std::bad_alloc();
    std::uint32_t size = 0;
    std::memcpy(&size, record + offsetof(U_EMR, nSize), sizeof size);
    m_bytes.append(record, static_cast<qsizetype>(size));
    ++m_recordCount;
    std::free(record);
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

void MetafileCanvas::selectPen()
{
    if (m_penChanged) {
        const std::uint32_t slot = m_penSlot == FirstPenSlot ? FirstPenSlot + 1 : FirstPenSlot;
        const U_LOGPEN pen = logpen_set(U_PS_SOLID, point32_set(m_pen.width, 0), colorOf(m_pen.color));
        append(U_EMRCREATEPEN_set(slot, pen));
        append(U_EMRSELECTOBJECT_set(slot));
        if (m_penSlot != 0)
            append(U_EMRDELETEOBJECT_set(m_penSlot));
        m_penSlot = slot;
        m_penChanged = false;
    }
    const int mode = m_pen.mode == PenMode::Not ? U_R2_NOT : U_R2_COPYPEN;
    if (mode != m_recordedMode) {
        append(U_EMRSETROP2_set(static_cast<std::uint32_t>(mode)));
        m_recordedMode = mode;
    }
}

void MetafileCanvas::selectBrush()
{
    if (!m_brushChanged)
        return;
    const std::uint32_t slot = m_brushSlot == FirstBrushSlot ? FirstBrushSlot + 1 : FirstBrushSlot;
    U_LOGBRUSH brush = logbrush_set(U_BS_SOLID, colorOf(m_brush.color), 0);
    if (m_brush.style == BrushStyle::Clear)
        brush = logbrush_set(U_BS_NULL, colorOf(m_brush.color), 0);
    else if (m_brush.style == BrushStyle::Cross)
        brush = logbrush_set(U_BS_HATCHED, colorOf(m_brush.color), U_HS_CROSS);
    append(U_EMRCREATEBRUSHINDIRECT_set(slot, brush));
    append(U_EMRSELECTOBJECT_set(slot));
    if (m_brushSlot != 0)
        append(U_EMRDELETEOBJECT_set(m_brushSlot));
    m_brushSlot = slot;
    m_brushChanged = false;
}

void MetafileCanvas::selectHatchBackground()
{
    // A player fills the gaps of a hatch with the background colour unless the background
    // mode is transparent; on the screen the gaps show what lies under the shape.
    if (m_brush.style != BrushStyle::Cross || m_recordedBackground == U_TRANSPARENT)
        return;
    append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    m_recordedBackground = U_TRANSPARENT;
}

void MetafileCanvas::selectFont()
{
    if (!m_fontChanged)
        return;
    const std::uint32_t slot = m_fontSlot == FirstFontSlot ? FirstFontSlot + 1 : FirstFontSlot;
    uint16_t face[U_LF_FACESIZE] = {};
    const QString family = m_font.family().left(U_LF_FACESIZE - 1);
    std::copy_n(family.utf16(), family.size(), face);
    U_LOGFONT font = logfont_set(fontHeightOf(m_font), 0, 0, 0, m_font.bold() ? U_FW_BOLD : U_FW_NORMAL,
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
    selectPen();
    const U_RECTL box = boxOf(left, top, right, bottom);
    // GDI draws the whole ellipse for equal ends, but readers that turn arcs into SVG paths
    // (emf2svg, Inkscape) draw nothing for an arc that ends where it starts. The whole
    // ellipse therefore goes down as two halves, split at the ray opposite the start.
    const QPoint opposite(clamped(int64_t{box.left} + box.right - start.x()),
                          clamped(int64_t{box.top} + box.bottom - start.y()));
    if (start == end && opposite != start) {
        append(U_EMRARC_set(box, pointOf(start), pointOf(opposite)));
        append(U_EMRARC_set(box, pointOf(opposite), pointOf(end)));
        return;
    }
    append(U_EMRARC_set(box, pointOf(start), pointOf(end)));
}

void MetafileCanvas::polygon(std::span<const QPoint> points)
{
    if (m_finished || points.empty())
        return;
    selectPen();
    selectBrush();
    selectHatchBackground();
    const std::vector<U_POINTL> vertices = pointsOf(points);
    append(U_EMRPOLYGON_set(boundsOf(points), static_cast<uint32_t>(vertices.size()), vertices.data()));
}

void MetafileCanvas::polyline(std::span<const QPoint> points)
{
    if (m_finished || points.size() < 2)
        return;
    selectPen();
    const std::vector<U_POINTL> vertices = pointsOf(points);
    append(U_EMRPOLYLINE_set(boundsOf(points), static_cast<uint32_t>(vertices.size()), vertices.data()));
}

void MetafileCanvas::moveTo(QPoint point)
{
    if (m_finished)
        return;
    append(U_EMRMOVETOEX_set(pointOf(point)));
}

void MetafileCanvas::lineTo(QPoint point)
{
    if (m_finished)
        return;
    selectPen();
    append(U_EMRLINETO_set(pointOf(point)));
}

void MetafileCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (m_finished)
        return;
    selectPen();
    selectBrush();
    selectHatchBackground();
    append(U_EMRRECTANGLE_set(boxOf(left, top, right, bottom)));
}

void MetafileCanvas::textOut(int x, int y, const QString &text)
{
    if (m_finished || text.isEmpty())
        return;
    selectFont();
    if (!m_textColorRecorded) {
        append(U_EMRSETTEXTCOLOR_set(colorref3_set(0, 0, 0)));
        m_textColorRecorded = true;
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

    const QFontMetrics metrics(m_font);
    std::vector<uint16_t> characters(text.utf16(), text.utf16() + text.size());
    std::vector<uint32_t> advances;
    advances.reserve(characters.size());
    for (const QChar character : text)
        advances.push_back(static_cast<uint32_t>(std::max(0, metrics.horizontalAdvance(character))));
    const U_RECTL noClip{0, 0, -1, -1};
    char *emrText = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(characters.size()), 2,
                                characters.data(), U_ETO_NONE, noClip, advances.data());
    if (!emrText)
        throw std::bad_alloc();
    const U_RECTL bounds{x, y, clamped(int64_t{x} + metrics.horizontalAdvance(text)),
                         clamped(int64_t{y} + metrics.height())};
    char *record = U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, HundredthsPerPixel, HundredthsPerPixel,
                                        reinterpret_cast<PU_EMRTEXT>(emrText));
    std::free(emrText);
    append(record);
}

QByteArray MetafileCanvas::finish()
{
    if (m_finished)
        return m_bytes;
    EMFTRACK track{};
    append(U_EMREOF_set(0, nullptr, &track));
    m_finished = true;

    // The header learns the size of the whole file only now.
    U_EMRHEADER header;
    Q_ASSERT(static_cast<size_t>(m_bytes.size()) >= sizeof header);
    std::memcpy(&header, m_bytes.constData(), sizeof header);
    header.nBytes = static_cast<uint32_t>(m_bytes.size());
    header.nRecords = m_recordCount;
    header.nHandles = HandleCount;
    header.nPalEntries = 0;
    std::memcpy(m_bytes.data(), &header, sizeof header);
    return m_bytes;
}
