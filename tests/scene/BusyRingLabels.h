// Labels round a busy ring, for the arrangement's tests and benchmarks: objects at random
// positions of a 10,000-base ring, each anchored on the ring's outer edge, with labels of names a
// few letters long as the map's 11-pixel font sets them.
#pragma once

#include "scene/LabelArrangement.h"

#include <QRandomGenerator>

#include <cmath>
#include <optional>
#include <numbers>
#include <span>
#include <vector>

inline std::vector<LabelToArrange> BusyRingLabels(int count, quint32 seed, QPoint centre, int radius)
{
    QRandomGenerator random(seed);
    std::vector<LabelToArrange> labels;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * random.bounded(10000) / 10000.0;
        const QPointF exact(centre.x() + radius * std::sin(angle), centre.y() - radius * std::cos(angle));
        const QPoint anchor(static_cast<int>(std::lround(exact.x())), static_cast<int>(std::lround(exact.y())));
        labels.push_back(LabelToArrange{QSize(30 + random.bounded(60), 13), anchor, exact});
    }
    return labels;
}

// The labels round the ring as a map lays them out: in one column a side where they fit, else in
// columns.
inline std::vector<QPoint> ArrangeRoundRing(std::span<const LabelToArrange> labels, const RingRoom &room)
{
    if (std::optional<std::vector<QPoint>> stacked = StackRoundRing(labels, room))
        return std::move(*stacked);
    return ArrangeInColumns(labels, room);
}
