// The map for screen readers: the map's picture offers each label drawn on it as a child, named by
// its text, with its place on the screen and a press that selects its object.
#pragma once

class MapLabel;
class QObject;

// Makes the map's picture and its labels known to assistive technology; called once at start-up.
void InstallMapAccessibility();

// Tells assistive technology that a label was added, changed or is about to go.
void AnnounceLabelAdded(MapLabel &label);
void AnnounceLabelChanged(MapLabel &label);
void AnnounceLabelRemoved(MapLabel &label);
