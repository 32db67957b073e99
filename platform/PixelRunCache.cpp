// Scan conversions kept from one redraw to the next.
#include "platform/PixelRunCache.h"

#include <QHashFunctions>

#include <algorithm>

// A polygon is looked up by a hash of its corners and clip, converted on a miss, and stamped with
// the current redraw number; EndRedraw drops entries with an older stamp. The returned reference
// survives later insertions, but not the EndRedraw that drops its entry.
const PixelRunCache::Runs &PixelRunCache::RunsOf(std::span<const QPoint> points, const QRect &clip)
{
    const std::size_t key = qHashMulti(qHashBits(points.data(), points.size_bytes()), clip.left(), clip.top(),
                                       clip.right(), clip.bottom());
    auto [first, last] = m_kept.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Kept &kept = it->second;
        // Different polygons can share a hash, so corners and clip are compared in full.
        if (kept.Clip == clip && std::ranges::equal(kept.Points, points)) {
            kept.LastUsed = m_redraw;
            return kept.Converted;
        }
    }
    Kept kept{std::vector<QPoint>(points.begin(), points.end()), clip, {}, m_redraw};
    PolygonRuns(points, clip, kept.Converted.Fill);
    AppendChainRuns(points, true, clip, kept.Converted.Outline);
    // Kept for as long as the polygon is drawn: no room to grow.
    kept.Converted.Fill.shrink_to_fit();
    kept.Converted.Outline.shrink_to_fit();
    return m_kept.emplace(key, std::move(kept))->second.Converted;
}

void PixelRunCache::EndRedraw()
{
    std::erase_if(m_kept, [this](const auto &entry) { return entry.second.LastUsed != m_redraw; });
    ++m_redraw;
}
