// Reads back metafile bytes for tests: the records one by one, and an SVG made by emf2svg-conv.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// Record types, as the EMF format numbers them.
namespace emr {
constexpr std::uint32_t Header = 1;
constexpr std::uint32_t Polygon = 3;
constexpr std::uint32_t Polyline = 4;
constexpr std::uint32_t SetWindowExtEx = 9;
constexpr std::uint32_t SetViewportExtEx = 11;
constexpr std::uint32_t PolyPolyline = 7;
constexpr std::uint32_t Eof = 14;
constexpr std::uint32_t SetMapMode = 17;
constexpr std::uint32_t SetBkMode = 18;
constexpr std::uint32_t SetRop2 = 20;
constexpr std::uint32_t SetBkColor = 25;
constexpr std::uint32_t MoveToEx = 27;
constexpr std::uint32_t SelectObject = 37;
constexpr std::uint32_t CreatePen = 38;
constexpr std::uint32_t CreateBrushIndirect = 39;
constexpr std::uint32_t DeleteObject = 40;
constexpr std::uint32_t Rectangle = 43;
constexpr std::uint32_t Arc = 45;
constexpr std::uint32_t LineTo = 54;
constexpr std::uint32_t ExtCreateFontIndirectW = 82;
constexpr std::uint32_t ExtTextOutW = 84;
} // namespace emr

struct EmfRecord {
    std::uint32_t type = 0;
    QByteArray bytes; // the whole record, type and size included

    std::int32_t int32At(int offset) const
    {
        std::int32_t value = 0;
        if (offset >= 0 && offset + 4 <= bytes.size())
            std::memcpy(&value, bytes.constData() + offset, 4);
        return value;
    }
    std::uint32_t uint32At(int offset) const { return static_cast<std::uint32_t>(int32At(offset)); }
    QPoint pointAt(int offset) const { return QPoint(int32At(offset), int32At(offset + 4)); }

    // The points of a polygon or polyline record.
    std::vector<QPoint> points() const
    {
        std::vector<QPoint> result;
        const int count = int32At(24);
        for (int i = 0; i < count; ++i)
            result.push_back(pointAt(28 + 8 * i));
        return result;
    }
    // The lines of a polypolyline record, each its own list of points.
    std::vector<std::vector<QPoint>> lines() const
    {
        std::vector<std::vector<QPoint>> result;
        const int count = int32At(24);
        int point = 32 + 4 * count;
        for (int i = 0; i < count; ++i) {
            std::vector<QPoint> line;
            for (int n = int32At(32 + 4 * i); n > 0 && point + 8 <= bytes.size(); --n, point += 8)
                line.push_back(pointAt(point));
            result.push_back(line);
        }
        return result;
    }
    // The string of an ExtTextOutW record.
    QString text() const
    {
        const int count = int32At(36 + 8);
        const int offset = int32At(36 + 12);
        if (count < 0 || offset < 0 || offset + 2 * count > bytes.size())
            return {};
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + offset), count);
    }
};

// A polygon or polyline as a reader draws it: its points in pixels, through the mapping in force
// at its record; whether they were written in units finer than a pixel; the ROP2 mode then.
struct EmfShape {
    std::vector<QPointF> points;
    bool fine = false;
    std::uint32_t mode = 13;
};

// How closely points follow a circle: the farthest any lies off it, the farthest a chord between
// neighbours strays from it inwards, and the angle they turn through round its centre (radians,
// counter-clockwise on the screen positive).
struct CircleFollowed {
    double offCircle = 0;
    double chordSag = 0;
    double turn = 0;
};
inline CircleFollowed FollowCircle(const std::vector<QPointF> &points, QPointF centre, double radius)
{
    CircleFollowed result;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF d = points[i] - centre;
        result.offCircle = std::max(result.offCircle, std::abs(std::hypot(d.x(), d.y()) - radius));
        if (i == 0)
            continue;
        const QPointF chord = points[i] - points[i - 1];
        const double half = std::min(radius, std::hypot(chord.x(), chord.y()) / 2);
        result.chordSag = std::max(result.chordSag, radius - std::sqrt(radius * radius - half * half));
        const QPointF e = points[i - 1] - centre;
        result.turn += std::atan2(-(e.x() * d.y() - e.y() * d.x()), e.x() * d.x() + e.y() * d.y());
    }
    return result;
}

class EmfReader {
public:
    // Splits the bytes into records; stops at a record whose size does not fit.
    explicit EmfReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        int offset = 0;
        while (offset + 8 <= bytes.size()) {
            std::uint32_t type = 0;
            std::uint32_t size = 0;
            std::memcpy(&type, bytes.constData() + offset, 4);
            std::memcpy(&size, bytes.constData() + offset + 4, 4);
            if (size < 8 || size % 4 != 0 || size > static_cast<std::uint32_t>(bytes.size() - offset))
                break;
            m_records.push_back(EmfRecord{type, bytes.mid(offset, static_cast<int>(size))});
            offset += static_cast<int>(size);
        }
        m_consumed = offset;
    }

    const std::vector<EmfRecord> &records() const { return m_records; }
    // Whether every byte belongs to a record.
    bool wellFormed() const { return m_consumed == m_bytes.size(); }

    std::vector<EmfRecord> ofType(std::uint32_t type) const
    {
        std::vector<EmfRecord> result;
        for (const EmfRecord &record : m_records)
            if (record.type == type)
                result.push_back(record);
        return result;
    }

    // The polygons or polylines, as the mapping of their records puts them on the page.
    std::vector<EmfShape> shapes(std::uint32_t type) const
    {
        std::vector<EmfShape> result;
        std::uint32_t mapMode = 1;
        QPoint window(1, 1);
        QPoint viewport(1, 1);
        std::uint32_t mode = 13;
        for (const EmfRecord &record : m_records) {
            if (record.type == emr::SetMapMode)
                mapMode = record.uint32At(8);
            else if (record.type == emr::SetWindowExtEx)
                window = record.pointAt(8);
            else if (record.type == emr::SetViewportExtEx)
                viewport = record.pointAt(8);
            else if (record.type == emr::SetRop2)
                mode = record.uint32At(8);
            if (record.type != type)
                continue;
            // Only the isotropic and anisotropic modes (7, 8) map by the extents.
            const bool mapped = (mapMode == 7 || mapMode == 8) && window.x() != 0 && window.y() != 0;
            const double sx = mapped ? double(viewport.x()) / window.x() : 1;
            const double sy = mapped ? double(viewport.y()) / window.y() : 1;
            EmfShape shape{{}, sx < 1 || sy < 1, mode};
            for (const QPoint &point : record.points())
                shape.points.emplace_back(point.x() * sx, point.y() * sy);
            result.push_back(std::move(shape));
        }
        return result;
    }
    // Those written in units finer than a pixel (curves), or in pixels.
    std::vector<EmfShape> shapes(std::uint32_t type, bool fine) const
    {
        std::vector<EmfShape> result;
        for (EmfShape &shape : shapes(type))
            if (shape.fine == fine)
                result.push_back(std::move(shape));
        return result;
    }

    // The SVG that emf2svg-conv makes of the bytes, or nothing when the tool is missing
    // or fails.
    std::optional<QString> toSvg() const
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
        QTemporaryDir dir;
        if (tool.isEmpty() || !dir.isValid())
            return std::nullopt;
        const QString in = dir.filePath(QStringLiteral("map.emf"));
        const QString out = dir.filePath(QStringLiteral("map.svg"));
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size())
            return std::nullopt;
        file.close();
        QProcess process;
        process.start(tool, {QStringLiteral("-i"), in, QStringLiteral("-o"), out});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return std::nullopt;
        QFile svg(out);
        if (!svg.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(svg.readAll());
    }

    static bool toolAvailable()
    {
        return !QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv")).isEmpty();
    }

private:
    QByteArray m_bytes;
    std::vector<EmfRecord> m_records;
    int m_consumed = 0;
};
