// What a list window needs of the map window whose objects it lists, so that it need not know
// the map window's class: the map's document and handles, showing an object in the inspector,
// and the copies and drops that the map takes.
#pragma once

#include "model/ObjectKind.h"
#include "platform/Messages.h"

#include <QPoint>

class MapDocument;
struct DraggedObject;
class QObject;
class QWidget;

class MapWindowLink {
public:
    virtual ~MapWindowLink() = default;

    virtual MapDocument &ListedDocument() = 0;
    virtual platform::Handle MapHandle() const = 0;
    virtual platform::Handle InspectorHandle() const = 0;
    // The map window in front of the others, just behind its list.
    virtual void RaiseMap() = 0;
    // The list window was closed; the map no longer brings it back.
    virtual void ListClosed() = 0;
    // Shows a gene, site or cloning site of this map, named by its id, in the inspector.
    virtual void ShowInInspector(ObjectKind kind, ObjectId id) = 0;
    // Copies a gene, site or cloning site of another map into this one: the record it carries,
    // placed as source (its label, where that is still drawn) stood on its map.
    virtual void CopyIn(const DraggedObject &object, const QObject &source) = 0;
    // Something was dropped on the list: the map takes it as dropped on itself.
    virtual void DropOnMap(QObject *sender, QObject *source, QPoint pos) = 0;
};
