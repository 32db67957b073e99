// Labels round a busy ring, for the arrangement's tests and benchmarks: objects at random
// positions of a 10,000-base ring, each anchored on the ring's outer edge, with labels of names a
// few letters long as the map's 11-pixel font sets them.
#pragma once

#include "map/LabelArrangement.h"

#include <QRandomGenerator>

#include <cmath>
#include <numbers>
#include <vector>

inline std::vector<LabelToArrange> BusyRingLabels(int count, quint32 seed, QPoint centre, int radius)
{
    QRandomGenerator random(seed);
    std::vector<LabelToArrange> labels;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * random.bounded(10000) / 10000.0;
        const QPoint anchor(centre.x() + static_cast<int>(std::lround(radius * std::sin(angle))),
                            centre.y() - static_cast<int>(std::lround(radius * std::cos(angle))));
        labels.push_back(LabelToArrange{QSize(30 + random.bounded(60), 13), anchor});
    }
    return labels;
}
