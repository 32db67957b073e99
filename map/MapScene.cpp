// A map's labels and picture without a window.
#include "map/MapScene.h"

#include "map/RecordViews.h"
#include "map/Render.h"
#include "model/Classes.h"

#include <QCoreApplication>
#include <QLabel>

MapScene::MapScene(const MapData &map, QSize size)
    : m_size(size), m_image(size, QImage::Format_RGB32)
{
    m_holder.setFont(FormFont());
    // Shown but never on a screen: the labels and memos lay themselves out as on a map window.
    m_holder.setAttribute(Qt::WA_DontShowOnScreen);
    // Pictures are drawn on request: nothing is painted for a screen that is not there, and
    // no label asks to be.
    m_holder.setUpdatesEnabled(false);
    m_holder.resize(size);
    m_holder.show();
    // Nothing is drawn into the image: the layout reads only its size.
    m_measure = new QLabel(&m_holder);
    m_measure->hide();
    m_measure->setEnabled(false);
    {
        MapView geometry = View();
        InitGeometry(geometry, map.Plasmid.Length);
    }
    m_map.Linear = map.Plasmid.Linear;
    m_map.ArrangedLabels = map.Plasmid.ArrangeLabels;
    // Each label is placed as it comes, against the bare geometry, and then all are laid out
    // together: the order a map window takes when it opens a map, so the places are the same.
    const MapView bare = View();
    for (const GeneRecord &gene : map.Genes) {
        m_objects.Genes.push_back(&NewLabel(m_holder, gene, *m_measure));
        PlaceGene(bare, *m_objects.Genes.back());
        m_objects.Genes.back()->show();
    }
    for (const SiteRecord &site : map.Sites) {
        m_objects.Sites.push_back(&NewLabel(m_holder, site, *m_measure));
        PlaceSite(bare, *m_objects.Sites.back());
        m_objects.Sites.back()->show();
    }
    for (const McsRecord &mcs : map.Mcs) {
        m_objects.Mcs.push_back(&NewLabel(m_holder, mcs));
        PlaceMcs(bare, *m_objects.Mcs.back());
    }
    m_title = PlasmidTitle(map.Plasmid.Name, map.Plasmid.Length);
    MapView view = View();
    LayoutMap(view);
    // Every new label has asked to be polished, laid out and painted. Answered now, at once:
    // left waiting, each label would search all the others' requests for its own when the scene
    // is taken down. Only these kinds are sent, so no other posted work runs from here.
    for (const QEvent::Type request : {QEvent::PolishRequest, QEvent::LayoutRequest, QEvent::UpdateLater})
        QCoreApplication::sendPostedEvents(nullptr, request);
}

MapView MapScene::View()
{
    return MapView{m_map, m_curPos, m_oldPos, m_locked, m_proportional, m_image, *m_measure, nullptr, m_objects, m_title};
}

void MapScene::Draw(Canvas &canvas, bool labels)
{
    DrawMap(View(), canvas, labels);
}

QImage MapScene::Picture(qreal scale, bool transparent)
{
    // The labels draw themselves only while their holder takes updates.
    m_holder.setUpdatesEnabled(true);
    QImage picture = MapPicture(View(), scale, transparent, m_holder);
    m_holder.setUpdatesEnabled(false);
    return picture;
}
