// Scan conversions kept from one redraw to the next.
#pragma once

#include "platform/PixelRuns.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

// A map redrawn after a small change draws nearly all of its polygons again as they were, and
// converting them into runs is most of a redraw's work: the runs of each polygon drawn are kept
// until a redraw passes without it. Polygons are known by their corners, so a shape that moved
// is converted afresh.
class PixelRunCache {
public:
    struct Runs {
        std::vector<PixelRun> Fill;    // the inside, as PolygonRuns gives it
        std::vector<PixelRun> Outline; // the closed chain of one-pixel lines round it
    };

    // The runs of the closed polygon within the clip, converted now when not kept.
    const Runs &RunsOf(std::span<const QPoint> points, const QRect &clip);

    // Forgets every polygon not asked for since the last call.
    void EndRedraw();

    std::size_t Size() const { return m_kept.size(); }

private:
    struct Kept {
        std::vector<QPoint> Points;
        QRect Clip;
        Runs Converted;
        std::uint64_t LastUsed = 0;
    };

    std::unordered_multimap<std::size_t, Kept> m_kept;
    std::uint64_t m_redraw = 0;
};
