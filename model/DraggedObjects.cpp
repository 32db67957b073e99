// What a drag of a map's objects carries.
#include "model/DraggedObjects.h"

DraggedObjects DraggedFrom(const MapDocument &document, ObjectKind kind, const std::vector<int> &indexes)
{
    DraggedObjects dragged{&document, {}};
    for (const int index : indexes) {
        const ObjectId id = document.IdAt(kind, index);
        if (id == NoObject)
            continue;
        const auto at = static_cast<std::size_t>(index);
        MapEdit::Record record;
        switch (kind) {
        case ObjectKind::Gene: record = document.Genes()[at]; break;
        case ObjectKind::Site: record = document.Sites()[at]; break;
        case ObjectKind::Mcs: record = document.Mcs()[at]; break;
        case ObjectKind::Plasmid: continue;
        }
        dragged.Objects.push_back(DraggedObject{kind, id, std::move(record)});
    }
    return dragged;
}
