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

// The top of a line's ruler: under the band below the line and the heads of its arrows, with a
// gap, as the ring's ticks stand inside it.
std::int32_t RulerTop(const MapGeometry &g) { return g.LineY - LevelOffset(0) + GeneThickness(g, 4) + 4; }

// The number of a tick, centred on the point its near edge is nearest to, the given way out.
QRect NumberBeyond(const QFontMetrics &metrics, const QString &number, QPointF from, QPointF unit)
{
    const QSize size(metrics.horizontalAdvance(number), metrics.height());
    const double reach = size.width() / 2.0 * std::abs(unit.x()) + size.height() / 2.0 * std::abs(unit.y());
    const QPointF middle = from + unit * (NumberGap + reach);
    return QRect(QPoint(static_cast<int>(std::lround(middle.x() - size.width() / 2.0)),
                        static_cast<int>(std::lround(middle.y() - size.height() / 2.0))),
                 size);
}

} // namespace

QFont ScaleFont(const MapGeometry &g)
{
    QFont font = FormFont();
    font.setPixelSize(g.TextPixels > 0 ? std::max(1, (g.TextPixels * 9 + 5) / 11) : 9);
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

std::int32_t RulerDepth(const MapGeometry &g)
{
    if (!g.ShowScale || !g.Linear)
        return 0;
    return RulerTop(g) - g.LineY + NumberedTick + NumberGap + QFontMetrics(ScaleFont(g)).height();
}

std::vector<ScaleTick> ScaleTicks(const MapGeometry &g, const QRect &clearOf)
{
    std::vector<ScaleTick> ticks;
    const std::int32_t radius = ScaleRadius(g);
    // A ring smaller than this has no room for numbers inside it.
    if (!g.Linear && radius < 40)
        return ticks;
    const ScaleSteps steps = ScaleStepsFor(g.Length);
    const std::int32_t every = steps.Small > 0 ? steps.Small : steps.Numbered;
    const QFontMetrics metrics(ScaleFont(g));
    const QPointF centre(g.CenterX, g.CenterY);
    const std::int32_t top = RulerTop(g);
    QRect lastNumber;
    for (std::int64_t position = 0; position < g.Length + (g.Linear ? 1 : 0); position += every) {
        const bool numbered = position % steps.Numbered == 0;
        const int length = numbered ? NumberedTick : SmallTick;
        ScaleTick tick;
        tick.Position = static_cast<std::int32_t>(position);
        QPointF unit;
        if (g.Linear) {
            const int x = LinePoint(g, position, 0).x();
            tick.Outer = QPoint(x, top);
            tick.Inner = QPoint(x, top + length);
            unit = QPointF(0, 1);
        } else {
            const float angle = PositionToAngle(g, position);
            tick.Outer = PointOnRing(g, radius - g.Radius, angle);
            tick.Inner = PointOnRing(g, radius - g.Radius - length, angle);
            unit = -QPointF(std::cos(angle), std::sin(angle));
        }
        // A tick would run through the title's letters in a ring little larger than the title.
        const QRect reach(QPoint(std::min(tick.Outer.x(), tick.Inner.x()), std::min(tick.Outer.y(), tick.Inner.y())),
                          QPoint(std::max(tick.Outer.x(), tick.Inner.x()), std::max(tick.Outer.y(), tick.Inner.y())));
        if (reach.intersects(clearOf.adjusted(-1, -1, 1, 1)))
            continue;
        if (numbered && position > 0) {
            tick.Number = QString::number(position);
            // Beyond the tick's end: towards the centre of a ring, down from a ruler.
            const QPointF end = g.Linear ? QPointF(tick.Inner) : centre - unit * (radius - NumberedTick);
            tick.NumberRect = NumberBeyond(metrics, tick.Number, end, unit);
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
