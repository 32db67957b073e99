// The map for screen readers: the map's picture offers each label drawn on it as a child, named by
// its text, with its place on the screen and a press that selects its object.
#pragma once

#include <functional>

class MapLabel;

// Makes the map's picture and its labels known to assistive technology; select is what a reader's
// press on a label does. Called by every map window; the first call installs it.
void InstallMapAccessibility(std::function<void(MapLabel &)> select);

// Tells assistive technology that a label was added, changed or is about to go.
void AnnounceLabelAdded(MapLabel &label);
void AnnounceLabelChanged(MapLabel &label);
void AnnounceLabelRemoved(MapLabel &label);
