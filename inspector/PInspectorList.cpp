// One registered category of the inspector.
#include "inspector/PInspectorList.h"

#include "inspector/PInspector.h"

PInspectorList::PInspectorList(const PObject &description, TMainInspector *inspector)
    : Description(description), Inspector(inspector)
{
}

PInspectorList::~PInspectorList() = default;
