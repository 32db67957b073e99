// What a drag of a map's objects carries: their document, and each object by kind and id with its
// record as it was when the drag began.
#pragma once

#include "model/MapDocument.h"

#include <QPointer>

#include <vector>

struct DraggedObject {
    ObjectKind Kind = ObjectKind::Gene;
    ObjectId Id = NoObject;
    MapEdit::Record Record;  // the whole record, its feature key and unknown keys included
};

struct DraggedObjects {
    QPointer<const MapDocument> From;  // none once that map is closed
    std::vector<DraggedObject> Objects;
};

// The objects at the indexes of a kind in the document; indexes that name none are left out.
DraggedObjects DraggedFrom(const MapDocument &document, ObjectKind kind, const std::vector<int> &indexes);
