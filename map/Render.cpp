// Drawing a map window's picture: the scene's renderer run on the shapes of its label widgets.
#include "map/Render.h"

#include "model/Classes.h"
#include "platform/RasterCanvas.h"

namespace {

// Draws a map by turning the window's label widgets into plain shapes and giving them to the
// scene's drawing functions. Screen redraws and metafiles share this conversion, so both show the
// same objects.
DrawView DrawingOf(const MapView &view, const SceneLabels &labels)
{
    return DrawView{view.Map, view.Title, labels, view.Cache};
}

} // namespace

void DrawLeader(const PRst &site, Canvas &canvas, int mode)
{
    DrawLeader(ShapeOf(site), canvas, mode);
}

void DrawMap(const MapView &view, Canvas &canvas, bool labels)
{
    const SceneLabels shapes = ShapesOf(view.Objects);
    DrawMap(DrawingOf(view, shapes), canvas, labels);
}

void RedrawMap(MapView &view)
{
    view.Image.fill(Qt::white);
    {
        // The inner block destroys the canvas before EndRedraw is called, so nothing still holds
        // Runs while the cache closes the round.
        RasterCanvas canvas(view.Image, false, view.Cache ? &view.Cache->Runs : nullptr);
        DrawMap(view, canvas, true);
    }
    if (view.Cache) {
        view.Cache->Shapes.EndRedraw();
        view.Cache->Runs.EndRedraw();
    }
}

QByteArray MapMetafile(const MapView &view)
{
    const SceneLabels shapes = ShapesOf(view.Objects);
    return MapMetafile(DrawingOf(view, shapes), PictureSize(view.Image));
}
