// A map's labels and picture without a window.
#include "scene/MapScene.h"

#include "model/LineMeasure.h"
#include "scene/LabelLayout.h"
#include "scene/MapDrawing.h"
#include "scene/MapTitle.h"
#include "model/LabelText.h"
#include "platform/Canvas.h"
#include "platform/MetafileCanvas.h"


#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A figure grows (MapScene::Growth) until its labels stand in one column a side round the ring,
// or in one row (or a staircase of rows) a side along a line, only for maps a reader can take in
// at all. Meanwhile its ring shrinks for the labels to no less than this share of its radius; in
// the largest picture, as far as a window's ring.
// A ring's side whose column is taller than that picture may make it taller still, to at most
// this many times its size.
constexpr double MostGrowthForColumns = 8.0;
constexpr std::size_t MostLabelsToGrowFor = 2000;
constexpr double SmallestGrowingRing = 0.7;

// The map with every label's font at the size, the form's font standing in for labels without one;
// with tall boxes, every box sized to its memo in columns sized again to hold it in one.
MapData WithTextSize(const MapData &map, std::int32_t pixels, bool tallBoxes)
{
    MapData sized = map;
    const auto resize = [pixels](std::optional<QFont> &font) {
        QFont resized = font.value_or(FormFont());
        resized.setPixelSize(pixels);
        font = resized;
    };
    for (GeneRecord &gene : sized.Genes)
        resize(gene.Font);
    for (SiteRecord &site : sized.Sites)
        resize(site.Font);
    for (McsRecord &mcs : sized.Mcs) {
        const QString caption = McsCaption(mcs.Name, mcs.Start, mcs.End, mcs.ShowPos);
        // Sized to its memo: as the box is sized now, or as it was before its texts stood in from
        // its border (a map file keeps the size).
        const QSize fitted = BoxSizeFor(mcs.Font.value_or(FormFont()), caption, mcs.Memo);
        if (tallBoxes && (mcs.BoxSize == fitted || mcs.BoxSize == fitted - QSize(BoxTextInset, 0))) {
            resize(mcs.Font);
            mcs.BoxSize = BoxSizeFor(*mcs.Font, caption, mcs.Memo, std::numeric_limits<int>::max());
            continue;
        }
        // A box grows with its text, so that it shows as many lines of its memo as before.
        const int before = std::max(1, PixelSizeOf(mcs.Font.value_or(FormFont())));
        // Held to the sides a box can have, whatever the text asked for.
        const auto grown = [&](int side) {
            return static_cast<int>(std::min(std::ceil(double(side) * pixels / before), double((1 << 24) - 1)));
        };
        if (mcs.BoxSize.isValid())
            mcs.BoxSize = QSize(grown(mcs.BoxSize.width()), grown(mcs.BoxSize.height()));
        resize(mcs.Font);
    }
    return sized;
}

// The height of the taller side's column of labels round the ring, as the layout measured them:
// no picture less tall holds them in one column a side.
int TallerColumn(const SceneLabels &labels, const MapGeometry &map)
{
    std::int64_t heights[2] = {0, 0};
    const auto add = [&](const LabelBox &label) {
        if (!label.Hidden)
            heights[label.Rect.center().x() >= map.CenterX] += label.Rect.height() + 1;
    };
    for (const GeneLabel &gene : labels.Genes)
        if (!gene.Inside && !gene.OffMap)
            add(gene);
    std::for_each(labels.Sites.begin(), labels.Sites.end(), add);
    std::for_each(labels.Mcs.begin(), labels.Mcs.end(), add);
    return static_cast<int>(std::min<std::int64_t>(std::max(heights[0], heights[1]), std::numeric_limits<int>::max()));
}

} // namespace

MapScene::MapScene(const MapData &original, QSize size, FigureText text)
    : m_size(size), m_title(PlasmidTitle(original.Plasmid.Name, original.Plasmid.Length))
{
    std::optional<MapData> sized;
    if (text.LabelPixels > 0)
        sized = WithTextSize(original, text.LabelPixels, text.TallBoxes);
    const MapData &map = sized ? *sized : original;
    // The labels as the records make them, before any layout: each layout starts from them.
    const SceneLabels fresh = LabelsOf(map);
    const std::size_t labels = map.Genes.size() + map.Sites.size() + map.Mcs.size();
    if (labels > MostLabelsToGrowFor || text.Compact) {
        LayOut(map, fresh, text, LayoutView::DefaultSmallestRing);
        return;
    }
    // A printed figure keeps its width, and with it the text's size on paper: it grows taller
    // only, a ring's columns and a line's staircase of rows taller with it; its ring may move in
    // further for its labels.
    const bool printed = text.LabelPixels > 0;
    QSize most = printed ? QSize(size.width(), std::max(size.height(), static_cast<int>(size.width() * text.TallestForWidth)))
                        : (QSizeF(size) * MostGrowth).toSize();
    // The first picture whose labels stood clear, where a printed line's staircase still stood
    // close: it is laid out there when no larger picture spaces its rows.
    std::optional<QSize> firstClear;
    while (!LayOut(map, fresh, text, printed ? LayoutView::DefaultSmallestRing : SmallestGrowingRing)) {
        if (!m_crowded && !firstClear)
            firstClear = m_size;
        double growth = Growth;
        if (!printed && !map.Plasmid.Linear) {
            // Straight to a picture as tall as the taller side's column, with some room: the
            // pictures between would not hold it.
            const double column = TallerColumn(m_labels, m_map) * 1.1;
            if (column > m_size.height() * MostGrowth)
                most = most.expandedTo((QSizeF(size) * MostGrowthForColumns).toSize());
            growth = std::max(growth, column / std::max(1, m_size.height()));
        }
        const QSize grown = (printed ? QSize(m_size.width(), static_cast<int>(std::lround(m_size.height() * growth)))
                                    : (QSizeF(m_size) * growth).toSize()).boundedTo(most);
        if (grown == m_size || grown.width() < m_size.width() || grown.height() < m_size.height()) {
            m_size = firstClear.value_or(m_size);
            LayOut(map, fresh, text, LayoutView::DefaultSmallestRing);
            return;
        }
        m_size = grown;
    }
}

QRect FigureAround(const QRect &drawn, QSize size, const SceneLabels &labels, const QRect &title)
{
    const QRect picture(QPoint(0, 0), size);
    const QRect reach = picture.adjusted(-picture.width(), -picture.height(), picture.width(), picture.height());
    const auto withMargin = [](const QRect &rect) { return rect.adjusted(-FigureMargin, -FigureMargin, FigureMargin, FigureMargin); };
    // What stands at the picture's edge keeps its margin beyond it: a name there would touch the
    // figure's edge, read as cut.
    QRect figure = drawn.isEmpty() ? picture : withMargin(drawn) & withMargin(picture);
    ForEachLabel(labels, [&](const LabelBox &label) {
        if (!label.Hidden && !picture.contains(label.Rect))
            figure |= withMargin(label.Rect) & reach;
    });
    if (!title.isEmpty() && !picture.contains(title))
        figure |= withMargin(title) & reach;
    return figure;
}

bool MapScene::LayOut(const MapData &map, const SceneLabels &fresh, FigureText text, double smallestRing)
{
    m_labels = fresh;
    m_map = MapGeometry{};
    InitGeometry(m_map, m_size, map.Plasmid.Length);
    m_map.TextPixels = std::max(0, text.LabelPixels);
    m_map.TitlePixels = std::max(0, text.TitlePixels);
    m_map.Linear = map.Plasmid.Linear;
    m_map.ArrangedLabels = map.Plasmid.ArrangeLabels;
    m_map.ShowScale = map.Plasmid.ShowScale;
    LayoutView layout{m_map, m_size, false, true, m_labels, m_title};
    // Each label is placed as it comes, against the bare geometry, and then all are laid out
    // together: the order a map window takes when it opens a map, so the places are the same.
    // A window measures a new label in its own font when it has one, else in the font it measured
    // last; the layout then measures every label in its own font.
    SceneLabels none;
    const LayoutView bare{m_map, m_size, false, true, none, m_title};
    QFont lastMeasured = TitleTextFont(m_map);
    const auto measureAsNew = [&lastMeasured, &map](LabelBox &label, const std::optional<QFont> &own) {
        if (own)
            lastMeasured = *own;
        label.Rect.setSize(CaptionSize(lastMeasured, label.Text));
    };
    for (std::size_t i = 0; i < m_labels.Genes.size(); ++i) {
        measureAsNew(m_labels.Genes[i], map.Genes[i].Font);
        PlaceGene(bare, m_labels.Genes[i]);
    }
    for (std::size_t i = 0; i < m_labels.Sites.size(); ++i) {
        measureAsNew(m_labels.Sites[i], map.Sites[i].Font);
        PlaceSite(bare, m_labels.Sites[i]);
    }
    for (McsLabel &mcs : m_labels.Mcs)
        PlaceMcs(bare, mcs);
    layout.SmallestRing = smallestRing;
    LayoutMap(layout);
    // A printed line takes a staircase of rows as clear: it grows taller for one, its text keeping
    // its size on paper, where more width would make the text smaller; and taller while the
    // staircase's rows stand close, for as long as it may grow.
    const bool printedLine = text.LabelPixels > 0 && map.Plasmid.Linear;
    m_crowded = printedLine ? layout.Tangled : layout.Crowded;
    return !m_crowded && !(printedLine && layout.CloseStairs);
}

QRect MapScene::Figure() const
{
    if (m_figure)
        return *m_figure;
    MetafileCanvas canvas(m_size.width(), m_size.height(), MetafileCanvas::Keep::BoundsOnly);
    Draw(canvas, true);
    // The title over a crowded line may stand above the picture.
    m_figure = FigureAround(canvas.drawnBounds(), m_size, m_labels, TitleArea(m_map, m_title, m_labels));
    return *m_figure;
}

DrawView MapScene::View() const
{
    return DrawView{m_map, m_title, m_labels, nullptr};
}

void MapScene::Draw(Canvas &canvas, bool labels) const
{
    DrawMap(View(), canvas, labels);
}

QImage MapScene::Picture(qreal scale, bool transparent, const QRect &area) const
{
    if (!area.isValid() || area == QRect(QPoint(0, 0), m_size))
        return MapPicture(View(), m_size, scale, transparent);
    // The map moved so that the area's corner is the picture's, by whole pitches of the hatch: its
    // lines then keep their places on the map, as on the screen. The few pixels more at the top
    // and left are cut off again.
    const auto toPitch = [](int coordinate) { return coordinate - ((coordinate % HatchPitch) + HatchPitch) % HatchPitch; };
    const QPoint corner(toPitch(area.left()), toPitch(area.top()));
    const QPoint rest = area.topLeft() - corner;
    MapGeometry moved = m_map;
    SceneLabels labels = m_labels;
    ShiftMap(moved, labels, -corner);
    const QImage whole = MapPicture(DrawView{moved, m_title, labels, nullptr}, area.size() + QSize(rest.x(), rest.y()), scale, transparent);
    if (rest.isNull())
        return whole;
    const auto device = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    // The part past the rest, as the picture was rounded to its pixels, read in place: a copy
    // would be a second picture's memory, whose first touch costs more than its drawing. The
    // part keeps the picture it reads.
    const int left = device(rest.x());
    const int top = device(rest.y());
    auto *kept = new QImage(whole);
    QImage part(kept->constScanLine(top) + std::size_t(left) * std::size_t(kept->depth() / 8), kept->width() - left,
                kept->height() - top, kept->bytesPerLine(), kept->format(), [](void *image) { delete static_cast<QImage *>(image); },
                kept);
    part.setDevicePixelRatio(whole.devicePixelRatio());
    part.setDotsPerMeterX(whole.dotsPerMeterX());
    part.setDotsPerMeterY(whole.dotsPerMeterY());
    return part;
}

QByteArray MapScene::Metafile() const
{
    return MapMetafile(View(), m_size);
}
