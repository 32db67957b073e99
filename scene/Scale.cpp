#include "scene/Scale.h"

#include "model/MapRecords.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

constexpr int NumberedTick = 6;
constexpr int SmallTick = 3;
// Between a tick's inner end and its number.
constexpr int NumberGap = 2;

} // namespace

QFont ScaleFont()
{
    QFont font = FormFont();
    font.setPixelSize(9);
    return font;
}

ScaleSteps ScaleStepsFor(std::int32_t length)
{
    // The round step whose count of numbered ticks round the ring comes nearest to twelve, and at
    // least eight of them.
    ScaleSteps best;
    double bestDistance = 1e300;
    for (std::int64_t power = 1; power <= 1'000'000'000; power *= 10) {
        for (const std::int64_t mantissa : {1, 2, 5}) {
            const std::int64_t step = mantissa * power;
            const double count = double(length) / double(step);
            if (count < 8)
                continue;
            const double distance = std::abs(std::log(count / 12));
            if (distance < bestDistance) {
                bestDistance = distance;
                // Fifths of a 1 or a 5, quarters of a 2 (that is halves of its tenth).
                const std::int64_t parts = mantissa == 2 ? 4 : 5;
                best = {static_cast<std::int32_t>(step), step % parts == 0 ? static_cast<std::int32_t>(step / parts) : 0};
            }
        }
    }
    return best;
}

std::int32_t ScaleRadius(const MapGeometry &g)
{
    // Inside the band of the genes within the ring and the heads of their arrows, which stand
    // out of the band by half its width again, with a gap.
    return g.Radius + LevelOffset(0) - GeneThickness(g, 4) - 4;
}

std::vector<ScaleTick> RingScale(const MapGeometry &g, const QRect &clearOf)
{
    std::vector<ScaleTick> ticks;
    const std::int32_t radius = ScaleRadius(g);
    // A ring smaller than this has no room for numbers inside it.
    if (g.Linear || radius < 40)
        return ticks;
    const ScaleSteps steps = ScaleStepsFor(g.Length);
    const std::int32_t every = steps.Small > 0 ? steps.Small : steps.Numbered;
    const QFontMetrics metrics(ScaleFont());
    const QPointF centre(g.CenterX, g.CenterY);
    QRect lastNumber;
    for (std::int64_t position = 0; position < g.Length; position += every) {
        const bool numbered = position % steps.Numbered == 0;
        const float angle = PositionToAngle(g, position);
        const std::int32_t offset = radius - g.Radius;
        ScaleTick tick;
        tick.Position = static_cast<std::int32_t>(position);
        tick.Outer = PointOnRing(g, offset, angle);
        tick.Inner = PointOnRing(g, offset - (numbered ? NumberedTick : SmallTick), angle);
        if (numbered && position > 0) {
            tick.Number = QString::number(position);
            // Its near edge a gap from the tick's end, along the ray.
            const QSize size(metrics.horizontalAdvance(tick.Number), metrics.height());
            const QPointF unit(std::cos(angle), std::sin(angle));
            const double reach = size.width() / 2.0 * std::abs(unit.x()) + size.height() / 2.0 * std::abs(unit.y());
            const QPointF middle = centre + unit * (radius - NumberedTick - NumberGap - reach);
            tick.NumberRect = QRect(QPoint(static_cast<int>(std::lround(middle.x() - size.width() / 2.0)),
                                           static_cast<int>(std::lround(middle.y() - size.height() / 2.0))),
                                    size);
            if (tick.NumberRect.intersects(clearOf) || tick.NumberRect.intersects(lastNumber)) {
                tick.Number.clear();
                tick.NumberRect = QRect();
            } else {
                lastNumber = tick.NumberRect;
            }
        }
        ticks.push_back(tick);
    }
    return ticks;
}

