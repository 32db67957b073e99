// One registered category of the inspector: its description, kind pages, menu and objects.
#pragma once

#include "inspector/InspectorRecords.h"

#include <QList>

#include <array>
#include <cstdint>
#include <memory>

class PInspector;
class QAction;
class TMainInspector;

class PInspectorList {
public:
    PInspectorList(const PObject &description, TMainInspector *inspector);
    ~PInspectorList();
    PInspectorList(const PInspectorList &) = delete;
    PInspectorList &operator=(const PInspectorList &) = delete;

    PObject Description;                            // copied from the registering window
    std::array<std::unique_ptr<PInspector>, MaxKinds> Pages; // kind pages by kind index, empty until created
    std::int32_t ActiveKind = -1;                   // the kind whose page is on display; -1 = none
    std::array<QAction *, MaxMenuCommands> MenuItems{}; // one per menu command, owned by the inspector window
    TMainInspector *Inspector = nullptr;
    QList<PPlugin> Items;                           // the registered objects, in order of registration

    PInspector *page(std::int32_t kind) const
    {
        return kind >= 0 && kind < MaxKinds ? Pages[static_cast<std::size_t>(kind)].get() : nullptr;
    }
};
