// A map laid out for a figure of a printed width.
#include "scene/PrintedFigure.h"

#include "scene/MapExport.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double MillimetresPerPoint = 25.4 / 72;
// A layout whose text comes out larger than asked by no more than this is kept.
constexpr double TextSlack = 1.05;
constexpr int MostLayouts = 6;

FigureText TextFor(const PrintSize &print, int figurePixels)
{
    const auto pixels = [&](double points) {
        return static_cast<std::int32_t>(std::ceil(PixelsForPoints(points, print.WidthMm, figurePixels) - 1e-6));
    };
    return FigureText{std::max(1, pixels(print.TextPoints)), std::max(1, pixels(print.TitlePoints))};
}

bool HoldsEveryLabel(const MapScene &scene, const QRect &figure)
{
    const SceneLabels &labels = scene.Labels();
    const auto held = [&figure](const LabelBox &label) { return label.Hidden || figure.contains(label.Rect); };
    return std::all_of(labels.Genes.begin(), labels.Genes.end(), held) && std::all_of(labels.Sites.begin(), labels.Sites.end(), held)
           && std::all_of(labels.Mcs.begin(), labels.Mcs.end(), held);
}

} // namespace

double PixelsForPoints(double points, double widthMm, int figurePixels)
{
    return points * MillimetresPerPoint * figurePixels / widthMm;
}

MapScene PrintedScene(const MapData &map, QSize picture, const PrintSize &print)
{
    // The first guess: a figure as wide as the picture.
    int figurePixels = picture.width();
    std::optional<MapScene> kept;
    // How large the kept layout's text comes out on paper, as a share of the size asked.
    double keptShare = 0;
    for (int layout = 0; layout < MostLayouts; ++layout) {
        const FigureText text = TextFor(print, figurePixels);
        MapScene scene(map, picture, text);
        const QRect figure = FigureArea(scene);
        // Labels too long for the width at that size stand out of the picture, the figure grows
        // with the text and, at its furthest, cuts them: the text grows no further then, and the
        // whole layout of the largest text is kept (smaller than asked). A layout that cuts labels
        // is kept only while no whole one is found.
        if (!HoldsEveryLabel(scene, figure)) {
            if (kept)
                break;
            // Not even the first guess holds them: smaller text, until one does.
            kept.emplace(std::move(scene));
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
        if ((share >= 1 - 1e-6 && share <= TextSlack) || width == figurePixels)
            break;
        figurePixels = width;
    }
    return std::move(*kept);
}
