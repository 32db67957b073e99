// A gene's outline on a ring as true curves, for the vector files: its edges are arcs round the
// ring's centre at the exact radii, where the screen's polygon has vertices on whole pixels.
#pragma once

#include "platform/Canvas.h"
#include "scene/GeneShape.h"

#include <optional>

// The exact outline of a gene on a ring: a band or an arrow with the same corners as its polygon,
// unrounded. None on a line, where the outline has no curve.
std::optional<ExactOutline> GeneOutline(const MapGeometry &g, const GeneFields &gene);
