// Redrawing a map window's picture where its parts changed.
#include "scene/MapRedraw.h"

#include "model/LabelText.h"
#include "model/LineMeasure.h"
#include "platform/RasterCanvas.h"
#include "scene/MapTitle.h"
#include "scene/Scale.h"

#include <QFontMetrics>
#include <QHash>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

// The picture as last drawn, and what it showed.
struct DrawnPicture {
    QImage Picture;
    MapGeometry Map;
    QStringList Title;
    std::vector<TitleLine> Lines;
    std::vector<ScaleTick> Ticks;
    SceneLabels Labels;
    // Of Labels' parts; measured when a redraw first needs them, not for a first drawing.
    PartBounds Bounds;
    bool Measured = false;
};

namespace {

// What each part is drawn from: two parts equal by these draw the same pixels.
bool SameBand(const GeneLabel &a, const GeneLabel &b)
{
    return a.OffMap == b.OffMap && a.Start == b.Start && a.End == b.End && a.Level == b.Level && a.Thick == b.Thick
           && a.Sharp == b.Sharp && a.Clockwise == b.Clockwise && a.Pattern == b.Pattern && a.Selected == b.Selected
           && a.FillColor == b.FillColor && a.LineColor == b.LineColor;
}

bool SameGeneLeader(const GeneLabel &a, const GeneLabel &b)
{
    return a.OffMap == b.OffMap && a.Leader == b.Leader && a.LineColor == b.LineColor;
}

bool SameSiteLeader(const SiteLabel &a, const SiteLabel &b) { return a.Leader == b.Leader && a.Ink == b.Ink; }

bool SameBracket(const McsLabel &a, const McsLabel &b)
{
    return a.Start == b.Start && a.End == b.End && a.Connector == b.Connector && a.LineColor == b.LineColor;
}

bool SameCaption(const LabelBox &a, const LabelBox &b)
{
    return a.Hidden == b.Hidden && a.Selected == b.Selected && a.Rect == b.Rect && a.Text == b.Text && a.Font == b.Font;
}

bool SameGeneCaption(const GeneLabel &a, const GeneLabel &b)
{
    // The ink of a name inside its band comes from the band's colours.
    return SameCaption(a, b) && a.Inside == b.Inside && a.Turn == b.Turn && a.Pattern == b.Pattern && a.FillColor == b.FillColor
           && a.LineColor == b.LineColor;
}

bool SameSiteCaption(const SiteLabel &a, const SiteLabel &b) { return SameCaption(a, b) && a.Ink == b.Ink; }

bool SameBox(const McsLabel &a, const McsLabel &b)
{
    return SameCaption(a, b) && a.Memo == b.Memo && a.FillColor == b.FillColor && a.LineColor == b.LineColor
           && a.TextColor == b.TextColor;
}

QRect PointsBounds(std::span<const QPoint> points, int margin)
{
    if (points.empty())
        return {};
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPoint &point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-margin, -margin, margin, margin);
}

// Where a line of text set at the origin may put ink or its background, with room to spare for
// the few pixels by which the canvas's crisp glyphs may differ from these measures. Measuring a
// text is dear and captions seldom change: the extents are kept.
QRect TextExtent(const QFont &font, const QString &text)
{
    static KeptTexts<QRect> known;
    return known.Of(font, text, [&] {
        const QFontMetrics metrics(font);
        const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
        const QRect ink = metrics.boundingRect(text).translated(0, metrics.ascent());
        const int margin = 2 + metrics.height() / 2;
        return (cell | ink).adjusted(-margin, -margin, margin, margin);
    });
}

QRect CaptionBounds(const LabelBox &label)
{
    if (label.Hidden)
        return {};
    QRect bounds;
    const int lineSpacing = label.Text.contains(QLatin1Char('\n')) ? QFontMetrics(label.Font).lineSpacing() : 0;
    int y = label.Rect.y();
    for (const QString &line : label.Text.split(QLatin1Char('\n'))) {
        bounds |= TextExtent(label.Font, line).translated(label.Rect.x(), y);
        y += lineSpacing;
    }
    return bounds;
}

// A name turned along its band puts its ink within the circle round its middle that holds its
// extent unturned.
QRect GeneCaptionBounds(const GeneLabel &gene)
{
    if (gene.Hidden || gene.Turn == 0)
        return CaptionBounds(gene);
    const QRect extent = TextExtent(gene.Font, gene.Text);
    const LineMeasure line = MeasureLine(gene.Font, gene.Text);
    const QPointF middle(line.Advance / 2.0, line.Height / 2.0);
    double reach = 0;
    for (const QPoint &corner : {extent.topLeft(), extent.topRight(), extent.bottomLeft(), extent.bottomRight()})
        reach = std::max(reach, std::hypot(corner.x() - middle.x(), corner.y() - middle.y()));
    const QPointF centre = QRectF(gene.Rect).center();
    const int side = static_cast<int>(std::ceil(reach)) + 1;
    return QRect(QPoint(static_cast<int>(std::floor(centre.x())) - side, static_cast<int>(std::floor(centre.y())) - side),
                 QSize(2 * side + 1, 2 * side + 1));
}

QRect BoxBounds(const McsLabel &mcs)
{
    if (mcs.Hidden)
        return {};
    // The halo's rim, and the caption's lines, which may run past the box; the memo's lines stand
    // within its height.
    QRect bounds = mcs.Rect.adjusted(-6, -6, 6, 6);
    const int lineHeight = BoxLineHeight(mcs.Font);
    int y = mcs.Rect.y();
    for (const QString &line : mcs.Text.split(QLatin1Char('\n'))) {
        bounds |= TextExtent(mcs.Font, line).translated(mcs.Rect.x(), y);
        y += lineHeight;
    }
    int memoY = y;
    for (const QString &line : MemoLines(mcs.Memo)) {
        if (memoY > mcs.Rect.bottom() + lineHeight)
            break;
        bounds |= TextExtent(mcs.Font, line).translated(mcs.Rect.x(), memoY);
        memoY += lineHeight;
    }
    // Further columns stand inside the box.
    return bounds;
}

QRect BandBounds(const MapGeometry &g, GeneShapeCache &shapes, const GeneLabel &gene)
{
    if (gene.OffMap)
        return {};
    // A picked gene's halo is a pen 5 pixels wide, whose mitred joins reach twice its width out
    // from an arrow's point.
    const int margin = gene.Selected ? 12 : 2;
    QRect bounds;
    for (const GeneFields &piece : PiecesOf(g, FieldsOf(gene))) {
        const GeneShape &shape = shapes.ShapeOf(g, piece);
        bounds |= shape.IsRectangle ? QRect(QPoint(shape.Box.left, shape.Box.top), QPoint(shape.Box.right, shape.Box.bottom))
                                          .adjusted(-margin, -margin, margin, margin)
                                    : PointsBounds(shape.Points, margin);
    }
    return bounds;
}

// Where a band's pixels lie, in strips a few rows high: a band along the ring covers little of
// its bounds, and what it changes is drawn again only there.
std::vector<QRect> BandStrips(const MapGeometry &g, RedrawCache &cache, const QRect &picture, const GeneLabel &gene,
                              const QRect &bounds)
{
    const GenePieces pieces = PiecesOf(g, FieldsOf(gene));
    // A gene in two pieces along the line is a low band: its bounds serve.
    if (bounds.isEmpty() || pieces.Count > 1)
        return {};
    const GeneShape &shape = cache.Shapes.ShapeOf(g, *pieces.begin());
    constexpr int StripRows = 8;
    if (shape.IsRectangle || shape.Points.empty() || bounds.height() <= 2 * StripRows)
        return {};
    const PixelRunCache::Runs &runs = cache.Runs.RunsOf(shape.Points, picture);
    const int top = bounds.top();
    const std::size_t strips = static_cast<std::size_t>(bounds.height() / StripRows + 1);
    std::vector<std::pair<int, int>> across(strips, {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
    const auto take = [&](const std::vector<PixelRun> &pixels) {
        for (const PixelRun &run : pixels) {
            if (run.y < top)
                continue;
            auto &[left, right] = across[std::min(strips - 1, static_cast<std::size_t>((run.y - top) / StripRows))];
            left = std::min(left, run.left);
            right = std::max(right, run.right);
        }
    };
    take(runs.Fill);
    take(runs.Outline);
    // The outline's pen, and a picked gene's halo with its mitred joins, reach past the pixels.
    const int margin = gene.Selected ? 12 : 2;
    std::vector<QRect> found;
    for (std::size_t i = 0; i < strips; ++i) {
        const auto [left, right] = across[i];
        if (left < right)
            found.push_back(QRect(left, top + static_cast<int>(i) * StripRows, right - left, StripRows)
                                .adjusted(-margin, -margin, margin, margin));
    }
    // A band wholly outside the picture sets none of its pixels.
    if (found.empty())
        found.push_back(QRect());
    return found;
}

QRect GeneLeaderBounds(const GeneLabel &gene)
{
    if (gene.OffMap || gene.Leader.front() == gene.Leader.back())
        return {};
    return PointsBounds(gene.Leader, 2);
}

QRect BracketBounds(const MapGeometry &g, const McsLabel &mcs)
{
    QRect bounds = PointsBounds(mcs.Connector, 2);
    if (g.Linear) {
        const LineBracket bracket = LineBracketOf(g, mcs.Start, mcs.End);
        for (std::size_t i = 0; i < bracket.Count; ++i)
            bounds |= PointsBounds(bracket.Piece(i), 2);
        return bounds;
    }
    // The bracket's lines from the ring and its arc, as DrawMcsBracket draws them.
    const QPoint q1 = RingPoint(g, mcs.Start, 0);
    const QPoint q2 = RingPoint(g, mcs.Start, g.McsOffset);
    const QPoint q3 = RingPoint(g, mcs.End, g.McsOffset);
    const QPoint q4 = RingPoint(g, mcs.End, 0);
    const std::int64_t reach = std::int64_t{g.Radius} + 10;
    const QPoint ends[] = {q1, q2, q3, q4};
    return bounds | PointsBounds(ends, 2)
           | ArcBounds(Saturate32(g.CenterX - reach + 1), Saturate32(g.CenterY - reach + 1),
                       Saturate32(g.CenterX + reach + 1), Saturate32(g.CenterY + reach + 1), q3, q2);
}

// Of the parts of one kind drawn last time and now, how many are the same at the front and at
// the back of the lists.
struct SameEnds {
    std::size_t Front = 0;
    std::size_t Back = 0;
};

template <typename Label, typename Same>
SameEnds SameEndsOf(const std::vector<Label> &was, const std::vector<Label> &now, Same same)
{
    const std::size_t common = std::min(was.size(), now.size());
    SameEnds ends;
    while (ends.Front < common && same(was[ends.Front], now[ends.Front]))
        ++ends.Front;
    while (ends.Back < common - ends.Front && same(was[was.size() - 1 - ends.Back], now[now.size() - 1 - ends.Back]))
        ++ends.Back;
    return ends;
}

// Pairs the parts of one kind drawn last time with those drawn now, in order: the same parts
// before and after those that changed, and between them those that stand where they stood and
// are unchanged. A part not paired is drawn afresh where it stood and where it stands; a paired
// part keeps its bounds.
PartArea AreaOf(const QRect &bounds) { return PartArea{bounds, {}}; }
PartArea AreaOf(PartArea area) { return area; }

void Damage(const PartArea &part, std::vector<QRect> &damage)
{
    if (part.Strips.empty())
        damage.push_back(part.Bounds);
    else
        damage.insert(damage.end(), part.Strips.begin(), part.Strips.end());
}

// Pairs the parts of one kind drawn last time with those drawn now, in order: the same parts
// before and after those that changed, and between them those that stand where they stood and
// are unchanged. A part not paired is drawn afresh where it stood and where it stands; a paired
// part keeps its area.
template <typename Label, typename Same, typename Measure>
void Compare(const std::vector<Label> &was, const std::vector<PartArea> &wasAreas, const std::vector<Label> &now,
             std::vector<PartArea> &nowAreas, Same same, Measure measure, std::vector<QRect> &changed)
{
    const auto [front, back] = SameEndsOf(was, now, same);
    nowAreas.resize(now.size());
    const auto keep = [&](std::size_t from, std::size_t to) { nowAreas[to] = wasAreas[from]; };
    for (std::size_t i = 0; i < front; ++i)
        keep(i, i);
    for (std::size_t i = 0; i < back; ++i)
        keep(was.size() - 1 - i, now.size() - 1 - i);
    const std::size_t wasEnd = was.size() - back;
    const std::size_t nowEnd = now.size() - back;
    const bool aligned = wasEnd - front == nowEnd - front;
    for (std::size_t i = front; i < wasEnd; ++i)
        if (!(aligned && same(was[i], now[i])))
            Damage(wasAreas[i], changed);
    for (std::size_t i = front; i < nowEnd; ++i) {
        if (aligned && same(was[i], now[i])) {
            keep(i, i);
        } else {
            nowAreas[i] = AreaOf(measure(now[i]));
            Damage(nowAreas[i], changed);
        }
    }
}

// How many parts of one kind the pairing leaves unpaired, found without measuring any.
template <typename Label, typename Same>
std::size_t Unpaired(const std::vector<Label> &was, const std::vector<Label> &now, Same same)
{
    const auto [front, back] = SameEndsOf(was, now, same);
    const std::size_t wasLeft = was.size() - back - front;
    const std::size_t nowLeft = now.size() - back - front;
    if (wasLeft != nowLeft)
        return wasLeft + nowLeft;
    std::size_t unpaired = 0;
    for (std::size_t i = front; i < front + wasLeft; ++i)
        if (!same(was[i], now[i]))
            unpaired += 2;
    return unpaired;
}

template <typename Label, typename Measure>
std::vector<PartArea> MeasureAll(const std::vector<Label> &labels, Measure measure)
{
    std::vector<PartArea> areas;
    areas.reserve(labels.size());
    for (const Label &label : labels)
        areas.push_back(AreaOf(measure(label)));
    return areas;
}

} // namespace

void RedrawPicture(const DrawView &view, RedrawCache &cache, QImage &image)
{
    if (!cache.Drawn)
        cache.Drawn = std::make_shared<DrawnPicture>();
    DrawnPicture &drawn = *cache.Drawn;
    const MapGeometry &g = view.Map;
    const SceneLabels &labels = view.Labels;
    std::vector<TitleLine> lines = TitleLines(g, view.Title, labels);
    std::vector<ScaleTick> ticks = g.ShowScale ? ScaleTicks(g, TitleArea(g, view.Title, labels)) : std::vector<ScaleTick>{};
    // The cross hatch and the runs of pixels are the map's own only at one image pixel a map pixel,
    // and only a picture of 32-bit pixels is painted again in part.
    bool afresh = drawn.Picture.isNull() || drawn.Picture.size() != image.size() || drawn.Picture.format() != image.format()
                  || image.devicePixelRatio() != 1.0 || image.depth() != 32 || !(drawn.Map == g) || drawn.Title != view.Title
                  || drawn.Lines != lines || drawn.Ticks != ticks;

    const QRect picture = image.rect();
    const auto band = [&g, &cache, &picture](const GeneLabel &gene) {
        const QRect bounds = BandBounds(g, cache.Shapes, gene);
        return PartArea{bounds, BandStrips(g, cache, picture, gene, bounds)};
    };
    const auto bracket = [&g](const McsLabel &mcs) { return BracketBounds(g, mcs); };
    PartBounds bounds;
    std::vector<QRect> changed;
    // So many changes go round the whole map: it is drawn whole, without measuring them first.
    constexpr std::size_t ManyChanges = 2048;
    if (!afresh) {
        const SceneLabels &before = drawn.Labels;
        const std::size_t unpaired = Unpaired(before.Genes, labels.Genes, SameBand)
                                     + Unpaired(before.Genes, labels.Genes, SameGeneCaption)
                                     + Unpaired(before.Sites, labels.Sites, SameSiteLeader)
                                     + Unpaired(before.Sites, labels.Sites, SameSiteCaption)
                                     + Unpaired(before.Mcs, labels.Mcs, SameBox);
        afresh = unpaired > ManyChanges;
    }
    if (!afresh) {
        PartBounds &was = drawn.Bounds;
        const SceneLabels &before = drawn.Labels;
        if (!drawn.Measured) {
            was.Bands = MeasureAll(before.Genes, band);
            was.GeneLeaders = MeasureAll(before.Genes, GeneLeaderBounds);
            was.SiteLeaders = MeasureAll(before.Sites, [](const SiteLabel &site) { return PointsBounds(site.Leader, 2); });
            was.Brackets = MeasureAll(before.Mcs, bracket);
            was.GeneCaptions = MeasureAll(before.Genes, GeneCaptionBounds);
            was.SiteCaptions = MeasureAll(before.Sites, CaptionBounds);
            was.Boxes = MeasureAll(before.Mcs, BoxBounds);
        }
        Compare(before.Genes, was.Bands, labels.Genes, bounds.Bands, SameBand, band, changed);
        Compare(before.Genes, was.GeneLeaders, labels.Genes, bounds.GeneLeaders, SameGeneLeader, GeneLeaderBounds, changed);
        Compare(before.Sites, was.SiteLeaders, labels.Sites, bounds.SiteLeaders, SameSiteLeader,
                [](const SiteLabel &site) { return PointsBounds(site.Leader, 2); }, changed);
        Compare(before.Mcs, was.Brackets, labels.Mcs, bounds.Brackets, SameBracket, bracket, changed);
        Compare(before.Genes, was.GeneCaptions, labels.Genes, bounds.GeneCaptions, SameGeneCaption, GeneCaptionBounds, changed);
        Compare(before.Sites, was.SiteCaptions, labels.Sites, bounds.SiteCaptions, SameSiteCaption, CaptionBounds, changed);
        Compare(before.Mcs, was.Boxes, labels.Mcs, bounds.Boxes, SameBox, BoxBounds, changed);
    }
    if (changed.size() > ManyChanges)
        afresh = true;
    QRegion area;
    if (!afresh)
        for (const QRect &part : changed)
            area += part & drawn.Picture.rect();
    // A redraw in part asks for the outlines and runs of the parts it draws only: the caches
    // forget nothing then, and are trimmed by a whole drawing once they hold far more than the
    // map draws.
    const std::size_t polygons = labels.Genes.size() + 2 * labels.Mcs.size();
    if (cache.Runs.Size() > 2 * polygons + 1024 || cache.Shapes.Size() > 2 * labels.Genes.size() + 1024)
        afresh = true;
    // Past a third of the picture, drawing it whole costs no more.
    qint64 pixels = 0;
    for (const QRect &rect : area)
        pixels += qint64{rect.width()} * rect.height();
    if (pixels * 3 > qint64{image.width()} * image.height())
        afresh = true;

    if (afresh) {
        if (drawn.Picture.size() != image.size() || drawn.Picture.format() != image.format())
            drawn.Picture = QImage(image.size(), image.format());
        drawn.Picture.setDevicePixelRatio(image.devicePixelRatio());
        drawn.Picture.fill(Qt::white);
        RasterCanvas canvas(drawn.Picture, false, &cache.Runs);
        DrawMap(view, canvas, true);
        cache.Shapes.EndRedraw();
        cache.Runs.EndRedraw();
    } else if (!area.isEmpty()) {
        RasterCanvas canvas(drawn.Picture, false, &cache.Runs);
        const QRgb white = QColor(Qt::white).rgb();
        for (const QRect &piece : area)
            for (int y = piece.top(); y <= piece.bottom(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(drawn.Picture.scanLine(y));
                std::fill(row + piece.left(), row + piece.right() + 1, white);
            }
        canvas.setClip(area);
        DrawMapWithin(view, canvas, bounds, area);
    }
    drawn.Map = g;
    drawn.Title = view.Title;
    drawn.Lines = std::move(lines);
    drawn.Ticks = std::move(ticks);
    drawn.Labels = labels;
    drawn.Measured = !afresh;
    if (!afresh)
        drawn.Bounds = std::move(bounds);
    if (image.size() == drawn.Picture.size() && image.format() == drawn.Picture.format()
        && image.bytesPerLine() == drawn.Picture.bytesPerLine())
        std::memcpy(image.bits(), drawn.Picture.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
    else
        image = drawn.Picture.copy();
}
