// The map window's layout, drawing and clipboard copy, handed to the renderer with the window's state.
#include "map/Unit2.h"

#include "lists/Unit3.h"
#include "map/Layout.h"
#include "map/MapImage.h"
#include "map/Render.h"
#include "model/Classes.h"
#include "model/MapDocument.h"
#include "platform/Clipboard.h"
#include "scene/MapScene.h"
#include "platform/SvgCanvas.h"

#include <QScopedValueRollback>
#include "widgets/Listboxcb.h"


#include <algorithm>
#include <cmath>

namespace {

template <typename Object>
std::vector<Object *> ObjectsOf(const TListBoxCB &list)
{
    std::vector<Object *> objects;
    objects.reserve(static_cast<std::size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
        if (auto *object = qobject_cast<Object *>(list.GetObject(i)))
            objects.push_back(object);
    return objects;
}

template <typename Label>
MapLabel *LabelOfId(const std::vector<Label *> &labels, ObjectId id)
{
    const auto found = std::find_if(labels.begin(), labels.end(), [id](const Label *label) { return label->Id == id; });
    return found == labels.end() ? nullptr : *found;
}

// The label of the object the inspector shows, if the map draws it.
MapLabel *ShownLabel(const MapObjects &objects, ObjectKind kind, ObjectId id)
{
    switch (kind) {
    case ObjectKind::Gene: return LabelOfId(objects.Genes, id);
    case ObjectKind::Site: return LabelOfId(objects.Sites, id);
    case ObjectKind::Mcs: return LabelOfId(objects.Mcs, id);
    case ObjectKind::Plasmid: break;
    }
    return nullptr;
}

} // namespace

MapView TForm2::GeometryView()
{
    return MapView{Map,       Cursor.CurPos, Cursor.OldPos, Locked, Proportional, Image1->Picture(), MeasuredFont,
                   CurPanel, {},           {},           DrawingCache.get()};
}

MapView TForm2::View()
{
    MapView view = GeometryView();
    view.Objects.Genes = ObjectsOf<PGene>(*ListWindow->GenLstBox);
    view.Objects.Sites = ObjectsOf<PRst>(*ListWindow->SitLstBox);
    view.Objects.Mcs = ObjectsOf<PMcs>(*ListWindow->McsLstBox);
    view.Title = PlasmidTitle(Plasmid->Name, Map.Length);
    view.Selected = ShownLabel(view.Objects, m_shownKind, m_shownId);
    return view;
}

void TForm2::InitGeometry()
{
    Image1->FitPictureToSize();
    MapView view = View();
    ::InitGeometry(view, Plasmid->Length);
    Cursor.StopTracking();
}

bool TForm2::LayoutMap()
{
    MapView view = View();
    const bool crowded = ::LayoutMap(view);
    KeepHandPlaces(view.Objects);
    return crowded;
}

void TForm2::LayOutLabelsInPlace()
{
    MapView view = View();
    view.KeepPlaces = true;
    ::LayoutMap(view);
    KeepHandPlaces(view.Objects);
}

void TForm2::KeepHandPlaces(const MapObjects &objects)
{
    // The layout scales a label a person placed with the ring and keeps it in the picture: the
    // document learns where it lies now, so the label stays there when its record changes.
    const MapDocument::FollowUps followUps(*Document);
    const QScopedValueRollback keeping(m_keepingHandPlaces, true);
    const auto keep = [this](ObjectKind kind, const auto &labels, const auto &records) {
        for (std::size_t i = 0; i < labels.size() && i < records.size(); ++i)
            if (labels[i]->MovedByHand && records[i].Label.Pos != labels[i]->pos())
                Document->MoveLabel(kind, static_cast<int>(i), labels[i]->pos(), true);
    };
    keep(ObjectKind::Gene, objects.Genes, Document->Genes());
    keep(ObjectKind::Site, objects.Sites, Document->Sites());
    keep(ObjectKind::Mcs, objects.Mcs, Document->Mcs());
}

void TForm2::RedrawMap()
{
    m_redrawScheduled = false;
    // On a map that holds its bases the selection is the sequence panel's too: it stays through
    // a redraw, drawn again on the new picture.
    const bool keepSelection = Cursor.SelectionShown && !Cursor.Selecting && !Document->Sequence().isEmpty();
    MapView view = View();
    ::RedrawMap(view);
    PlaceMemoEditor();
    Cursor.ForgetDrawnSelection();
    if (keepSelection)
        DrawSelection();
    Image1->update();
    // The ring or line may have moved under the find's marks.
    ShowHitsOnMap();
}

void TForm2::PlaceGene(PGene &gene)
{
    // Placing one label needs the geometry, not the list of every object.
    ::PlaceGene(GeometryView(), gene);
}

void TForm2::PlaceSite(PRst &site)
{
    ::PlaceSite(GeometryView(), site);
}

void TForm2::PlaceMcs(PMcs &mcs)
{
    ::PlaceMcs(GeometryView(), mcs);
}

void TForm2::CopyToClipboard()
{
    // The document as it is; what the window's size is means nothing to the picture.
    const MapScene scene(Document->Data(), Image1->size());
    SvgCanvas svg(QRect(QPoint(0, 0), scene.Size()));
    scene.Draw(svg, true);
    // The PNG is the exported one at 4x, so that a pasted figure prints sharp at 300 dpi; a
    // figure grown for its labels takes fewer pixels a map pixel, within a budget of memory.
    constexpr double MostPixels = 64e6;
    const double area = std::max(1.0, double(scene.Size().width()) * scene.Size().height());
    const qreal scale = std::clamp(std::sqrt(MostPixels / area), 1.0, 4.0);
    platform::CopyPictureToClipboard(scene.Metafile(), svg.finish(), scene.Picture(scale));
}

QImage TForm2::LabelledPicture(qreal scale)
{
    return MapScene(Document->Data(), Image1->size()).Picture(scale);
}
