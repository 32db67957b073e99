// Drawing a map window's picture: the scene's renderer run on the shapes of its label widgets.
#include "map/Render.h"

#include "model/Classes.h"
#include "platform/RasterCanvas.h"
#include "scene/MapRedraw.h"

namespace {

// Draws a map by turning the window's label widgets into plain shapes and giving them to the
// scene's drawing functions. Screen redraws and metafiles share this conversion, so both show the
// same objects.
DrawView DrawingOf(const MapView &view, const SceneLabels &labels)
{
    return DrawView{view.Map, view.Title, labels, view.Cache};
}

void MarkSelected(const MapView &view, SceneLabels &shapes)
{
    if (!view.Selected)
        return;
    const auto mark = [&view](const auto &objects, auto &labels) {
        for (std::size_t i = 0; i < objects.size(); ++i)
            labels[i].Selected = objects[i] == view.Selected;
    };
    mark(view.Objects.Genes, shapes.Genes);
    mark(view.Objects.Sites, shapes.Sites);
    mark(view.Objects.Mcs, shapes.Mcs);
}

} // namespace

void DrawLeader(const PRst &site, Canvas &canvas, int mode)
{
    DrawLeader(ShapeOf(site), canvas, mode);
}

void DrawMap(const MapView &view, Canvas &canvas, bool labels)
{
    SceneLabels shapes = ShapesOf(view.Objects);
    MarkSelected(view, shapes);
    DrawMap(DrawingOf(view, shapes), canvas, labels);
}

void RedrawMap(MapView &view)
{
    if (!view.Cache) {
        view.Image.fill(Qt::white);
        RasterCanvas canvas(view.Image, false, nullptr);
        DrawMap(view, canvas, true);
        return;
    }
    SceneLabels shapes = ShapesOf(view.Objects);
    MarkSelected(view, shapes);
    RedrawPicture(DrawingOf(view, shapes), *view.Cache, view.Image);
}

QByteArray MapMetafile(const MapView &view)
{
    const SceneLabels shapes = ShapesOf(view.Objects);
    return MapMetafile(DrawingOf(view, shapes), PictureSize(view.Image));
}
