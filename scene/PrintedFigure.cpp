// A map laid out for a figure of a printed width.
#include "scene/PrintedFigure.h"

#include "scene/MapExport.h"

#include <cmath>
#include <optional>

namespace {

constexpr double MillimetresPerPoint = 25.4 / 72;
// A layout whose text comes out larger than asked by no more than this is kept.
constexpr double TextSlack = 1.05;
constexpr int MostLayouts = 4;

FigureText TextFor(const PrintSize &print, int figurePixels)
{
    const auto pixels = [&](double points) {
        return static_cast<std::int32_t>(std::ceil(PixelsForPoints(points, print.WidthMm, figurePixels) - 1e-6));
    };
    return FigureText{std::max(1, pixels(print.TextPoints)), std::max(1, pixels(print.TitlePoints))};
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
    for (int layout = 0; layout < MostLayouts; ++layout) {
        const FigureText text = TextFor(print, figurePixels);
        MapScene scene(map, picture, text);
        const int width = FigureArea(scene).width();
        const double textPixels = PixelsForPoints(print.TextPoints, print.WidthMm, width);
        const bool largeEnough = text.LabelPixels >= textPixels - 1e-6;
        const bool done = largeEnough && text.LabelPixels <= std::ceil(textPixels * TextSlack);
        if (largeEnough || !kept)
            kept.emplace(std::move(scene));
        if (done || width == figurePixels)
            break;
        figurePixels = width;
    }
    return std::move(*kept);
}
