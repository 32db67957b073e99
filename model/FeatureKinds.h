// The kinds of feature a map's genes were read as (CDS, promoter, conflict...) and whether each
// is drawn: the choice of which features a map shows.
#pragma once

#include "model/MapRecords.h"

#include <QString>

#include <vector>

struct FeatureKind {
    QString Key;    // the GenBank feature key; empty for genes drawn by hand
    int Count = 0;  // genes of the kind
    bool Shown = false; // any of them drawn on the map
};

// The kinds in the order their first genes stand in.
std::vector<FeatureKind> FeatureKindsOf(const std::vector<GeneRecord> &genes);

// The indices of the genes whose ShowOnMap must change for the kinds chosen otherwise than they
// were (shown[i] for kinds[i]) to be drawn as chosen.
std::vector<int> GenesToSwitch(const std::vector<GeneRecord> &genes, const std::vector<FeatureKind> &kinds,
                               const std::vector<bool> &shown);
