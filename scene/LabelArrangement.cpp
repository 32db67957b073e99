// Labels kept apart round a ring or along a line.
#include "scene/LabelArrangement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace {

// Between the ring and the labels, and between columns of labels.
constexpr int Gap = 4;
// Between labels stacked one above the other.
constexpr int Spacing = 1;

// Tops for labels stacked in order, each as near the top it wishes as the others allow: a run of
// labels that would overlap moves as one block to the mean of its members' wishes. Then the
// stack is held between low and high as far as its height lets it.
std::vector<int> Stack(const std::vector<double> &wishes, const std::vector<int> &heights, int low, int high)
{
    struct Block {
        std::size_t First;
        double Sum;   // the members' wished tops, less their offsets in the block
        int Count;
        int Height;
    };
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        Block block{i, wishes[i], 1, heights[i] + Spacing};
        while (!blocks.empty()) {
            const Block &last = blocks.back();
            if (last.Sum / last.Count + last.Height <= block.Sum / block.Count)
                break;
            block = Block{last.First, last.Sum + block.Sum - double(block.Count) * last.Height, last.Count + block.Count,
                          last.Height + block.Height};
            blocks.pop_back();
        }
        blocks.push_back(block);
    }
    std::vector<int> tops(wishes.size());
    for (const Block &block : blocks) {
        int top = static_cast<int>(std::lround(block.Sum / block.Count));
        for (std::size_t i = block.First; i < block.First + static_cast<std::size_t>(block.Count); ++i) {
            tops[i] = top;
            top += heights[i] + Spacing;
        }
    }
    // Inside [low, high]: pushed down from the top edge, then up from the bottom one.
    for (std::size_t i = 0; i < tops.size(); ++i)
        tops[i] = std::max(tops[i], i == 0 ? low : tops[i - 1] + heights[i - 1] + Spacing);
    for (std::size_t i = tops.size(); i-- > 0;) {
        const int limit = i + 1 == tops.size() ? high - heights[i] : tops[i + 1] - heights[i] - Spacing;
        tops[i] = std::min(tops[i], limit);
    }
    if (!tops.empty() && tops.front() < low) {
        // Taller than the room: kept in order from the top edge down, past the bottom.
        for (std::size_t i = 0; i < tops.size(); ++i)
            tops[i] = i == 0 ? low : tops[i - 1] + heights[i - 1] + Spacing;
    }
    return tops;
}

// QRect::intersects, inlined: the arrangement of a crowded side asks it millions of times.
bool Meet(const QRect &a, const QRect &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom() && !a.isNull() &&
           !b.isNull();
}

// How far right of the centre (or left, mirrored) a label's near side must stand to keep a box
// from top to bottom outside a circle of the radius, or an upright ellipse of the half-width and
// half-height.
double Hugging(double halfWidth, double halfHeight, int top, int height, int centreY)
{
    const int nearest = std::clamp(centreY, top, top + height);
    const double dy = nearest - centreY;
    return halfHeight > std::abs(dy) ? halfWidth * std::sqrt(1 - (dy / halfHeight) * (dy / halfHeight)) : 0.0;
}

double Hugging(double radius, int top, int height, int centreY)
{
    return Hugging(radius, radius, top, height, centreY);
}

// The labels placed on one side so far, filed by the bands of rows they cover: a label placed
// next meets only those at its height, however many there are.
class PlacedLabels {
public:
    void Add(const QRect &rect)
    {
        for (int band = BandOf(rect.top()); band <= BandOf(rect.bottom()); ++band)
            m_bands[band].push_back(m_rects.size());
        m_rects.push_back(rect);
    }

    // Calls visit with every placed rectangle that shares a band with the rectangle, in the order
    // they were placed: the only ones it can meet.
    template <typename Visit>
    void ForEachNear(const QRect &rect, Visit visit) const
    {
        // Each band lists its rectangles in the order they were placed: a label within one band
        // reads it as it is, a taller one the bands merged.
        const std::vector<std::size_t> *near = nullptr;
        for (int band = BandOf(rect.top()); band <= BandOf(rect.bottom()); ++band) {
            const auto found = m_bands.find(band);
            if (found == m_bands.end())
                continue;
            if (!near) {
                near = &found->second;
                continue;
            }
            m_merged.clear();
            std::set_union(near->begin(), near->end(), found->second.begin(), found->second.end(),
                           std::back_inserter(m_merged));
            m_near.swap(m_merged);
            near = &m_near;
        }
        if (near)
            for (const std::size_t index : *near)
                visit(m_rects[index]);
    }

    // The first placed rectangle that the rectangle meets, if any.
    const QRect *FirstMet(const QRect &rect) const
    {
        const QRect *first = nullptr;
        ForEachNear(rect, [&](const QRect &other) {
            if (!first && Meet(rect, other))
                first = &other;
        });
        return first;
    }

private:
    static constexpr int BandHeight = 32;
    static int BandOf(int y) { return y >= 0 ? y / BandHeight : -((-(y + 1)) / BandHeight) - 1; }

    std::vector<QRect> m_rects;
    std::unordered_map<int, std::vector<std::size_t>> m_bands;
    // Scratch for merging bands.
    mutable std::vector<std::size_t> m_near;
    mutable std::vector<std::size_t> m_merged;
};

// A label's place at the wished top on one side, hugging the circle of the radius: clear of the
// column inside this one by moving outwards, clear of an obstacle the same way while the picture
// has room there, else by moving below it (and below an inner label it would then meet).
QRect Settle(QSize size, int top, bool right, double radius, const RingRoom &room, const PlacedLabels &inner)
{
    const QPoint centre = room.Centre;
    // Where the label stands beside another rectangle, further out.
    const auto beyond = [&](const QRect &other) { return right ? other.right() + 1 + Gap : other.left() - Gap - size.width(); };
    const int lowest = room.Picture.bottom() + 4 * room.Picture.height();
    for (;;) {
        // Half a gap from the middle at least, so the two sides never touch.
        const int reach = std::max(Gap / 2, static_cast<int>(std::ceil(Hugging(radius, top, size.height(), centre.y()))));
        QRect rect(right ? centre.x() + reach : centre.x() - reach - size.width(), top, size.width(), size.height());
        // Outwards past every label placed before it at this height, until it meets none.
        for (bool moved = true; moved;) {
            moved = false;
            inner.ForEachNear(rect, [&](const QRect &other) {
                if (Meet(rect, other)) {
                    rect.moveLeft(beyond(other));
                    moved = true;
                }
            });
        }
        int below = top;
        for (const QRect &obstacle : room.Obstacles) {
            if (!rect.intersects(obstacle))
                continue;
            QRect beside = rect;
            beside.moveLeft(beyond(obstacle));
            if (!room.Picture.contains(beside) && room.Picture.contains(rect)) {
                below = obstacle.bottom() + 1 + Spacing;
                break;
            }
            rect = beside;
        }
        if (below == top) {
            const QRect *met = inner.FirstMet(rect);
            if (!met)
                return rect;
            below = met->bottom() + 1 + Spacing;
        }
        // No room anywhere below: left where it is.
        if (below > lowest)
            return rect;
        top = below;
    }
}

// How far a label's near side stands beyond the anchors' circle at least: room for the leaders
// to lean towards labels a little above or below their objects.
constexpr double LeaderReach = 14;
// How far from the middle a label of one column stands at least: the two sides' labels at twelve
// and six o'clock stand twice as far apart and never read as one.
constexpr int MiddleGap = 5;
// Between labels side by side in a row off a line.
constexpr int RowGap = 6;
// How far a row of labels stands beyond the bends of their leaders, at the least and the most.
constexpr int MinLean = 10;
constexpr int MaxLean = 60;
// Rows along a line, at most; past them labels queue in the rows at their wished places' right.
constexpr std::size_t MaxRows = 24;

// The point of a rectangle nearest to a point: where a label's leader ends.
QPointF NearestPoint(const QRect &rect, QPointF to)
{
    return QPointF(std::clamp<double>(to.x(), rect.left(), rect.right() + 1),
                   std::clamp<double>(to.y(), rect.top(), rect.bottom() + 1));
}

// How high a point stands on a circle round the centre: -1 at twelve o'clock, 0 at three and nine,
// 1 at six.
double HeightOnRing(QPointF point, QPointF centre)
{
    const QPointF d = point - centre;
    const double distance = std::hypot(d.x(), d.y());
    return distance > 0 ? d.y() / distance : 0.0;
}

// Whether a straight leader from the anchor to the point moves away from the centre all along
// it, leaving the anchor's circle at a clear angle: then it never turns back over the ring nor
// grazes the bend of a neighbour, and such leaders of labels stacked in the order of their
// anchors never cross.
bool LeavesOutwards(QPointF anchor, QPointF end, QPointF centre)
{
    // The least cosine between the leader and the ray through its anchor: about 84 degrees, enough
    // to clear a neighbour's bend, whose close ones are shared, and lets crowds stand nearer.
    constexpr double Steepest = 0.1;
    const QPointF a = anchor - centre;
    const QPointF out = end - anchor;
    const double along = a.x() * out.x() + a.y() * out.y();
    return along >= Steepest * std::hypot(a.x(), a.y()) * std::hypot(out.x(), out.y());
}

// One side's labels from the top down, and what every column tried of them reads: each label's
// height, and how high its object stands on the ring.
struct RingSide {
    std::vector<std::size_t> Members;
    std::vector<int> Heights;
    std::vector<double> OnRing;
};

// One side's labels in one column hugging an upright ellipse round the centre, in the order of
// their anchors from the top down: a circle, or taller than wide where the side's labels stand
// taller than the circle (in a picture tall enough, they then keep near the ring rather than
// moving out with a circle as tall as they). Each label wishes to stand at its anchor's height on
// an ellipse of the wished half-height, which may be lower than the one they hug: a crowd near
// twelve o'clock then rises above the ring where it must, and only there. None when the column
// does not fit the ellipse's height within the picture, meets an obstacle, or a leader would turn
// back towards the ring.
std::optional<std::vector<QRect>> StackOneSide(std::span<const LabelToArrange> labels, const RingSide &side, const RingRoom &room,
                                               double radius, double wishedHalfHeight, double halfHeight, bool right,
                                               bool *tooWide = nullptr)
{
    if (side.Members.empty())
        return std::vector<QRect>{};
    const QPointF centre(room.Centre);
    const std::vector<int> &heights = side.Heights;
    std::vector<double> wishes(heights.size());
    for (std::size_t k = 0; k < heights.size(); ++k) {
        // The leader's end on the circle at the anchor's angle: under its label near twelve
        // o'clock, at its middle at three, over it at six.
        const double height = side.OnRing[k];
        wishes[k] = centre.y() + wishedHalfHeight * height - heights[k] * (1 - height) / 2;
    }
    // No label stands above the ellipse's top or below its bottom: its leader would run through
    // the labels stacked between it and the ring.
    const int low = std::max(room.Picture.top(), static_cast<int>(std::ceil(centre.y() - halfHeight)) - heights.front());
    const int high = std::min(room.Picture.bottom() + 1, static_cast<int>(std::floor(centre.y() + halfHeight)) + heights.back());
    const std::vector<int> tops = Stack(wishes, heights, low, high);
    if (tops.front() < low || tops.back() + heights.back() > high)
        return std::nullopt;
    std::vector<QRect> rects;
    rects.reserve(heights.size());
    for (std::size_t k = 0; k < heights.size(); ++k) {
        const LabelToArrange &label = labels[side.Members[k]];
        const int reach = std::max(MiddleGap, static_cast<int>(std::ceil(Hugging(radius, halfHeight, tops[k], heights[k], room.Centre.y()))));
        const QRect rect(right ? room.Centre.x() + reach : room.Centre.x() - reach - label.Size.width(), tops[k],
                         label.Size.width(), label.Size.height());
        if (!room.Picture.contains(rect) || !LeavesOutwards(QPointF(label.Anchor), NearestPoint(rect, centre), centre)) {
            if (tooWide)
                *tooWide = rect.left() < room.Picture.left() || rect.right() > room.Picture.right();
            return std::nullopt;
        }
        if (std::any_of(room.Obstacles.begin(), room.Obstacles.end(), [&](const QRect &o) { return Meet(rect, o); }))
            return std::nullopt;
        rects.push_back(rect);
    }
    return rects;
}

} // namespace

std::optional<std::vector<QPoint>> StackRoundRing(std::span<const LabelToArrange> labels, const RingRoom &room)
{
    std::vector<QPoint> places(labels.size());
    const QPointF centre(room.Centre);
    // The picture's diagonal: no circle further out can hold a label inside it.
    const double farthest = std::hypot(room.Picture.width(), room.Picture.height());
    for (const bool right : {true, false}) {
        // In the order of the anchors' pixels, where the leaders bend, and of the objects where
        // they share a pixel (their leaders then meet there and cross nowhere).
        std::vector<std::size_t> members;
        std::vector<std::pair<double, double>> order(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if ((labels[i].Anchor.x() >= room.Centre.x()) != right)
                continue;
            members.push_back(i);
            order[i] = {HeightOnRing(QPointF(labels[i].Anchor), centre), HeightOnRing(labels[i].Exact, centre)};
        }
        std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) { return order[a] < order[b]; });
        RingSide side{std::move(members), {}, {}};
        // A column is no taller than the circle it hugs, nor than the picture.
        long long stacked = 0;
        for (const std::size_t i : side.Members) {
            side.Heights.push_back(labels[i].Size.height());
            side.OnRing.push_back(order[i].second);
            stacked += labels[i].Size.height() + Spacing;
        }
        if (stacked > room.Picture.height())
            return std::nullopt;
        std::optional<std::vector<QRect>> rects;
        // Further out while a leader would turn back; taller than the circle while the column is.
        // Where no such ellipse holds them, taller ones, up to the tallest the picture holds: a
        // crowd near twelve or six o'clock then has room above or below the ring, where its
        // leaders need not turn (taller by a sixth at a time: the leaders of the crowd's far end
        // stay short).
        const double tallest = std::min(centre.y() - room.Picture.top(), room.Picture.bottom() + 1 - centre.y());
        const auto halfHeightAt = [stacked](double radius) { return std::max(radius, stacked / 2.0); };
        const auto wider = [](double radius) { return radius * 1.06 + 2; };
        const double nearest = room.Radius + LeaderReach;
        for (double radius = nearest; !rects && radius < farthest; radius = wider(radius))
            rects = StackOneSide(labels, side, room, radius, halfHeightAt(radius), halfHeightAt(radius), right);
        // A label beyond the picture's side stands further out still round a taller ellipse: none
        // is tried; beyond it round the least tall, round a wider one too.
        bool beyondTheSide = false;
        for (double radius = nearest; !rects && !beyondTheSide && radius < farthest; radius = wider(radius)) {
            const double halfHeight = halfHeightAt(radius);
            const double leastTall = halfHeight * 7 / 6;
            bool tooWide = false;
            for (double taller = leastTall; !rects && !tooWide && halfHeight < tallest; taller *= 7.0 / 6) {
                rects = StackOneSide(labels, side, room, radius, halfHeight, std::min(taller, tallest), right, &tooWide);
                beyondTheSide = tooWide && taller == leastTall;
                if (taller >= tallest)
                    break;
            }
        }
        if (!rects)
            return std::nullopt;
        for (std::size_t k = 0; k < side.Members.size(); ++k)
            places[side.Members[k]] = (*rects)[k].topLeft();
    }
    return places;
}

std::vector<QPoint> ArrangeInColumns(std::span<const LabelToArrange> labels, const RingRoom &room)
{
    std::vector<QPoint> places(labels.size());
    const QPoint centre = room.Centre;
    for (const bool right : {true, false}) {
        // This side's labels, ordered by the height they wish to stand at.
        std::vector<std::size_t> side;
        std::vector<double> wishedCentre(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const QPoint anchor = labels[i].Anchor;
            if ((anchor.x() >= centre.x()) != right)
                continue;
            const double dx = anchor.x() - centre.x();
            const double dy = anchor.y() - centre.y();
            const double distance = std::max(1.0, std::hypot(dx, dy));
            wishedCentre[i] = anchor.y() + dy / distance * (Gap + labels[i].Size.height() / 2.0);
            side.push_back(i);
        }
        // From the top down in the order of their objects, which on one side of a ring is the
        // order of their heights.
        std::stable_sort(side.begin(), side.end(),
                         [&](std::size_t a, std::size_t b) { return labels[a].Exact.y() < labels[b].Exact.y(); });
        // As many columns as the picture's height needs, each taking every so many labels in turn.
        const long long stacked = std::accumulate(side.begin(), side.end(), 0LL, [&](long long sum, std::size_t i) {
            return sum + labels[i].Size.height() + Spacing;
        });
        const int roomHeight = std::max(1, room.Picture.height());
        const std::size_t columns = std::max<std::size_t>(1, static_cast<std::size_t>((stacked + roomHeight - 1) / roomHeight));
        const double radius = room.Radius + Gap;
        // Every label placed on this side so far: a label of a later column stands just outside
        // those at its height, which near the top and bottom of the ring is close to it.
        PlacedLabels inner;
        for (std::size_t column = 0; column < columns; ++column) {
            std::vector<std::size_t> members;
            for (std::size_t k = column; k < side.size(); k += columns)
                members.push_back(side[k]);
            std::vector<double> wishes;
            std::vector<int> heights;
            for (const std::size_t i : members) {
                wishes.push_back(wishedCentre[i] - labels[i].Size.height() / 2.0);
                heights.push_back(labels[i].Size.height());
            }
            const std::vector<int> tops = Stack(wishes, heights, room.Picture.top(), room.Picture.bottom() + 1);
            // Below the label placed before in this column, should an obstacle have pushed it down.
            int floor = std::numeric_limits<int>::min();
            for (std::size_t k = 0; k < members.size(); ++k) {
                const QSize size = labels[members[k]].Size;
                const QRect rect = Settle(size, std::max(tops[k], floor), right, radius, room, inner);
                floor = rect.bottom() + 1 + Spacing;
                places[members[k]] = rect.topLeft();
                inner.Add(rect);
            }
        }
    }
    return places;
}


QPointF LeaderEnd(const QRect &label, QPoint centre)
{
    return NearestPoint(label, QPointF(centre));
}

int RoomyRadius(std::span<const LabelToArrange> labels, const RingRoom &room, int smallest)
{
    // Whether the labels fit the picture round a ring of the radius: in one column a side, or in
    // as many as they need.
    const auto fits = [&](int radius, bool oneColumn) {
        RingRoom smaller = room;
        smaller.Radius = radius;
        std::vector<LabelToArrange> moved(labels.begin(), labels.end());
        const double scale = room.Radius > 0 ? double(radius) / room.Radius : 1.0;
        for (LabelToArrange &label : moved) {
            label.Anchor = room.Centre + (label.Anchor - room.Centre) * scale;
            label.Exact = QPointF(room.Centre) + (label.Exact - QPointF(room.Centre)) * scale;
        }
        if (oneColumn)
            return StackRoundRing(moved, smaller).has_value();
        const std::vector<QPoint> places = ArrangeInColumns(moved, smaller);
        for (std::size_t i = 0; i < places.size(); ++i)
            if (!room.Picture.contains(QRect(places[i], moved[i].Size)))
                return false;
        return true;
    };
    // A smaller ring with one column a side is better than columns whose leaders cross.
    for (const bool oneColumn : {true, false}) {
        if (fits(room.Radius, oneColumn))
            return room.Radius;
        if (!fits(smallest, oneColumn))
            continue;
        // The largest radius that fits, found to a pixel.
        int low = smallest;
        int high = room.Radius;
        while (high - low > 1) {
            const int middle = low + (high - low) / 2;
            (fits(middle, oneColumn) ? low : high) = middle;
        }
        return low;
    }
    return room.Radius;
}

std::vector<QPoint> ArrangeInRows(std::span<const LabelToArrange> labels, int lineY, int gap, bool up, const QRect &picture,
                                  const std::vector<QRect> &obstacles)
{
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].Exact.x() < labels[b].Exact.x(); });
    int rowHeight = 1;
    for (const LabelToArrange &label : labels)
        rowHeight = std::max(rowHeight, label.Size.height() + Spacing);
    // The right edge of each row's last label, one past it.
    std::vector<int> rowEnds;
    const auto topOf = [&](std::size_t row) {
        const int rows = static_cast<int>(row);
        return up ? lineY - gap - (rows + 1) * rowHeight : lineY + gap + rows * rowHeight + Spacing;
    };
    std::vector<QPoint> places(labels.size());
    for (const std::size_t i : order) {
        const QSize size = labels[i].Size;
        const int wished = std::max(picture.left(), std::min(labels[i].Anchor.x() - size.width() / 2,
                                                             picture.right() + 1 - size.width()));
        for (std::size_t row = 0;; ++row) {
            if (row == rowEnds.size())
                rowEnds.push_back(std::numeric_limits<int>::min());
            QRect rect(wished, topOf(row), size.width(), size.height());
            const bool free = rowEnds[row] == std::numeric_limits<int>::min() || rowEnds[row] + Spacing <= wished;
            const bool takes = free && std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect &o) { return o.intersects(rect); });
            if (!takes && row + 1 < MaxRows)
                continue;
            if (!takes) {
                // Every row is taken at the wished place: the row that ends first takes the label
                // after its last one.
                row = static_cast<std::size_t>(std::min_element(rowEnds.begin(), rowEnds.end()) - rowEnds.begin());
                rect.moveTopLeft(QPoint(std::max(wished, rowEnds[row] + Spacing), topOf(row)));
            }
            places[i] = rect.topLeft();
            rowEnds[row] = rect.right() + 1;
            break;
        }
    }
    return places;
}

std::optional<LineArrangement> FanAlongLine(std::span<const LabelToArrange> labels, int lineY, int gap, bool up,
                                            const QRect &picture, const std::vector<QRect> &obstacles)
{
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::pair(labels[a].Anchor.x(), labels[a].Exact.x()) < std::pair(labels[b].Anchor.x(), labels[b].Exact.x());
    });
    std::vector<double> wishes;
    std::vector<int> widths;
    int height = 0;
    for (const std::size_t i : order) {
        wishes.push_back(labels[i].Anchor.x() - labels[i].Size.width() / 2.0);
        // Labels side by side stand a gap apart, so that two names never read as one.
        widths.push_back(labels[i].Size.width() + RowGap - Spacing);
        height = std::max(height, labels[i].Size.height());
    }
    LineArrangement arranged{std::vector<QPoint>(labels.size()), up ? lineY - gap : lineY + gap};
    if (order.empty())
        return arranged;
    // The last label's gap may stand past the picture's edge.
    const int pastGap = RowGap - Spacing;
    const std::vector<int> lefts = Stack(wishes, widths, picture.left(), picture.right() + 1 + pastGap);
    if (lefts.back() + widths.back() - pastGap > picture.right() + 1)
        return std::nullopt;
    // The leaders lean from their bends to the labels: the further a label stands from its anchor,
    // the higher the row, so that no leader lies flat.
    double farthest = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const LabelToArrange &label = labels[order[k]];
        const double centre = lefts[k] + label.Size.width() / 2.0;
        farthest = std::max(farthest, std::abs(centre - label.Anchor.x()) - label.Size.width() / 2.0);
    }
    const int lean = std::clamp(static_cast<int>(std::ceil(farthest * 0.4)), MinLean, MaxLean);
    const int top = up ? arranged.BendY - lean - height : arranged.BendY + lean;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const QRect rect(lefts[k], up ? top + height - labels[order[k]].Size.height() : top, labels[order[k]].Size.width(),
                         labels[order[k]].Size.height());
        if (!picture.contains(rect) || std::any_of(obstacles.begin(), obstacles.end(), [&](const QRect &o) { return o.intersects(rect); }))
            return std::nullopt;
        arranged.Places[order[k]] = rect.topLeft();
    }
    return arranged;
}

namespace {

// The staircase with rows the spacing apart.
std::optional<std::vector<QPoint>> Staircase(std::span<const LabelToArrange> labels, int lineY, int gap, bool up,
                                             const QRect &picture, const std::vector<QRect> &obstacles, int spacing)
{
    // From the right end of the line to the left: each label starts at its anchor, so the
    // anchors of labels further left never lie under it.
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].Exact.x() > labels[b].Exact.x(); });
    // Rows as high as the lowest label; a taller one (a box) takes as many rows as it needs.
    int rowHeight = std::numeric_limits<int>::max();
    for (const LabelToArrange &label : labels)
        rowHeight = std::min(rowHeight, label.Size.height() + spacing);
    rowHeight = std::max(rowHeight, 1);
    const auto rowsOf = [rowHeight, spacing](QSize size) { return std::max(1, (size.height() + spacing + rowHeight - 1) / rowHeight); };
    // The top of a label whose rows start at the row, counted from the line.
    const auto topOf = [&](int row, QSize size) {
        return up ? lineY - gap - (row + rowsOf(size)) * rowHeight + spacing : lineY + gap + row * rowHeight + spacing;
    };
    struct Placed {
        int Left;
        int Right; // one past
        int First; // the rows it takes, from the line out
        int Last;
    };
    std::vector<Placed> placed;
    std::vector<QPoint> places(labels.size());
    for (const std::size_t i : order) {
        const QSize size = labels[i].Size;
        const int rows = rowsOf(size);
        const int left = labels[i].Anchor.x();
        const int right = left + size.width();
        // Beyond every label whose leader would run through it: those of anchors under it.
        int row = 0;
        for (const Placed &other : placed)
            if (other.Left >= left - Gap && other.Left <= right + Gap)
                row = std::max(row, other.Last + 1);
        // Then the first rows where it meets no label or obstacle, and its leader none.
        const auto free = [&](int first) {
            const int last = first + rows - 1;
            for (const Placed &other : placed)
                if (other.First <= last && first <= other.Last && other.Left < right + Gap && left < other.Right + Gap)
                    return false;
            const QRect rect(left, topOf(first, size), size.width(), size.height());
            const QRect leader = up ? QRect(QPoint(left, rect.bottom() + 1), QPoint(left, lineY))
                                    : QRect(QPoint(left, lineY), QPoint(left, rect.top() - 1));
            return std::none_of(obstacles.begin(), obstacles.end(), [&](const QRect &o) {
                return o.intersects(rect) || o.adjusted(1, 1, -1, -1).intersects(leader);
            });
        };
        // As far out as the picture reaches. A label may stand out past the right edge: the
        // layout shortens the line for it.
        const int most = picture.height() / rowHeight;
        while (!free(row) && row < most)
            ++row;
        const QRect rect(left, topOf(row, size), size.width(), size.height());
        if (rect.top() < picture.top() || rect.bottom() > picture.bottom())
            return std::nullopt;
        placed.push_back(Placed{left, right, row, row + rows - 1});
        places[i] = rect.topLeft();
    }
    return places;
}

} // namespace

std::optional<std::vector<QPoint>> StaircaseAlongLine(std::span<const LabelToArrange> labels, int lineY, int gap, bool up,
                                                      const QRect &picture, const std::vector<QRect> &obstacles, bool *close)
{
    constexpr int RoomySpacing = 3;
    std::optional<std::vector<QPoint>> stairs = Staircase(labels, lineY, gap, up, picture, obstacles, RoomySpacing);
    if (close)
        *close = !stairs;
    return stairs ? stairs : Staircase(labels, lineY, gap, up, picture, obstacles, Spacing);
}

int OverlappingPairs(std::span<const QRect> rects)
{
    int pairs = 0;
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            pairs += rects[i].intersects(rects[j]);
    return pairs;
}
