// A map laid out for a figure of a printed width.
#include "scene/PrintedFigure.h"

#include "scene/MapTitle.h"
#include "model/LabelText.h"
#include "scene/Scale.h"


#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double MillimetresPerPoint = 25.4 / 72;
// A layout whose text comes out larger than asked by no more than this is kept.
constexpr double TextSlack = 1.05;
constexpr int MostLayouts = 6;

// The height of a journal page's text: no figure stands taller.
constexpr double PageHeightMm = 225;

FigureText TextFor(const PrintSize &print, int figurePixels)
{
    const auto pixels = [&](double points) {
        return static_cast<std::int32_t>(std::ceil(PixelsForPoints(points, print.WidthMm, figurePixels) - 1e-6));
    };
    FigureText text{std::max(1, pixels(print.TextPoints)), std::max(1, pixels(print.TitlePoints))};
    text.TallestForWidth = std::max(1.0, PageHeightMm / std::max(1.0, print.WidthMm));
    return text;
}

// What MapScene::Figure finds by drawing the whole map, found from the scene's shapes alone: the
// ring (or line) with the farthest reach of its genes, every label, box, leader and the title, with
// the figure's margin within the picture, and the labels beyond it. A drawing of thousands of
// genes is then laid out a few times but recorded once.
QRect EstimatedFigure(const MapScene &scene)
{
    const MapGeometry &g = scene.Geometry();
    const SceneLabels &labels = scene.Labels();
    std::int64_t reach = std::int64_t{g.McsOffset};
    for (const GeneLabel &gene : labels.Genes)
        reach = std::max(reach, std::int64_t{LevelOffset(gene.Level)} + 2 * std::int64_t{GeneThickness(g, gene.Thick)});
    const std::int64_t radius = std::int64_t{g.Radius} + reach;
    QRect drawn = g.Linear ? QRect(QPoint(g.LineLeft, Saturate32(g.LineY - reach)), QPoint(g.LineRight, Saturate32(g.LineY + reach + RulerDepth(g))))
                           : QRect(QPoint(Saturate32(g.CenterX - radius), Saturate32(g.CenterY - radius)),
                                   QPoint(Saturate32(g.CenterX + radius), Saturate32(g.CenterY + radius)));
    // A title well inside the ring takes the figure no further: its fonts, loaded for each text
    // size tried, need not be.
    const QRect titleBound = TitleBound(g, scene.Title());
    if (titleBound.isEmpty() || !drawn.contains(titleBound))
        drawn |= TitleArea(g, scene.Title(), labels);
    ForEachLabel(labels, [&drawn](const LabelBox &label) {
        if (!label.Hidden)
            drawn |= label.Rect;
    });
    // The title is within what is drawn, as the figure holds it within the picture.
    return FigureAround(drawn, scene.Size(), labels, QRect());
}

// The size of the map's own text, the form font's.
int FormPixels()
{
    return PixelSizeOf(FormFont());
}

bool HoldsEveryLabel(const MapScene &scene, const QRect &figure)
{
    bool held = true;
    ForEachLabel(scene.Labels(), [&](const LabelBox &label) { held = held && (label.Hidden || figure.contains(label.Rect)); });
    return held;
}

} // namespace

double PixelsForPoints(double points, double widthMm, int figurePixels)
{
    return points * MillimetresPerPoint * figurePixels / widthMm;
}

double PrintedTextPoints(const MapScene &scene, double widthMm)
{
    const int figurePixels = std::max(1, scene.Figure().width());
    return scene.Geometry().TextPixels * widthMm / (MillimetresPerPoint * figurePixels);
}

namespace {

// The layout of PrintedScene, with labels in columns or not, and how large its text comes out on
// paper as a share of the size asked (0 when its labels are cut).
std::pair<MapScene, double> LaidOutForPrint(const MapData &map, QSize picture, const PrintSize &print, bool compact,
                                            bool tallBoxes = false)
{
    // The first guess: a figure as wide as the picture.
    int figurePixels = picture.width();
    std::optional<MapScene> kept;
    // How large the kept layout's text comes out on paper, as a share of the size asked.
    double keptShare = 0;
    // The text sizes laid out so far: a figure whose width moves with its text may send the
    // next guess back to one tried, and round again.
    std::vector<std::int32_t> tried;
    for (int layout = 0; layout < MostLayouts; ++layout) {
        FigureText text = TextFor(print, figurePixels);
        text.Compact = compact;
        text.TallBoxes = tallBoxes;
        if (std::find(tried.begin(), tried.end(), text.LabelPixels) != tried.end())
            break;
        tried.push_back(text.LabelPixels);
        MapScene scene(map, picture, text);
        const QRect figure = EstimatedFigure(scene);
        // Labels too long for the width at that size stand out of the picture, the figure grows
        // with the text and, at its furthest, cuts them: the text grows no further then, and the
        // whole layout of the largest text is kept (smaller than asked). A layout that cuts labels
        // is kept only while no whole one is found.
        if (!HoldsEveryLabel(scene, figure)) {
            if (keptShare > 0)
                break;
            // Not even the first guess holds them: smaller text, until one does, but none smaller
            // than the map's own (a map of thousands of labels cuts some at any size).
            kept.emplace(std::move(scene));
            if (text.LabelPixels <= FormPixels())
                break;
            figurePixels = figurePixels * 3 / 4;
            continue;
        }
        const int width = figure.width();
        const double share = text.LabelPixels / PixelsForPoints(print.TextPoints, print.WidthMm, width);
        // Large enough is kept before larger still; of those too small, the largest.
        const bool better = !kept || keptShare == 0 || (share >= 1 - 1e-6 ? keptShare < 1 - 1e-6 || share < keptShare : share > keptShare);
        if (better) {
            kept.emplace(std::move(scene));
            keptShare = share;
        }
        // Done when the text is right, or the next layout's would be this one's again.
        if ((share >= 1 - 1e-6 && share <= TextSlack) || TextFor(print, width).LabelPixels == text.LabelPixels)
            break;
        figurePixels = width;
    }
    if (keptShare == 0)
        return {std::move(*kept), 0.0};
    // The drawing recorded once: should its figure come out wider than estimated, the text is set
    // again for the width it has.
    FigureText text = TextFor(print, kept->Figure().width());
    text.Compact = compact;
    text.TallBoxes = tallBoxes;
    if (text.LabelPixels > kept->Geometry().TextPixels || text.TitlePixels > kept->Geometry().TitlePixels) {
        MapScene again(map, picture, text);
        const QRect figure = again.Figure();
        if (HoldsEveryLabel(again, figure))
            return {std::move(again), text.LabelPixels / PixelsForPoints(print.TextPoints, print.WidthMm, figure.width())};
    }
    return {std::move(*kept), keptShare};
}

} // namespace

MapScene PrintedScene(const MapData &map, QSize picture, const PrintSize &print)
{
    // Labels in one column a side, on leaders that never cross, where the text keeps its size so;
    // else in columns, where that keeps more of it.
    auto [clean, cleanShare] = LaidOutForPrint(map, picture, print, false);
    // A map of thousands of labels is laid out in columns either way.
    constexpr std::size_t MostForOneColumn = 2000;
    if (map.Genes.size() + map.Sites.size() + map.Mcs.size() > MostForOneColumn)
        return std::move(clean);
    if (!clean.Crowded() && cleanShare >= SmallestTextShare - 1e-6)
        return std::move(clean);
    // A box of many enzymes in columns may be too wide beside the ring at the figure's text: in
    // one column, taller, it may stand there.
    if (!map.Mcs.empty()) {
        auto [tall, tallShare] = LaidOutForPrint(map, picture, print, false, true);
        if (!tall.Crowded() && tallShare >= SmallestTextShare - 1e-6)
            return std::move(tall);
    }
    auto [compact, compactShare] = LaidOutForPrint(map, picture, print, true);
    return compactShare > cleanShare || clean.Crowded() ? std::move(compact) : std::move(clean);
}
