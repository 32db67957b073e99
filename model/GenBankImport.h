// A GenBank record as a map, and a map as a GenBank record.
#pragma once

#include "model/Enzymes.h"
#include "model/GenBank.h"
#include "model/MapRecords.h"

#include <functional>
#include <optional>

// Which enzymes a map shows as sites: those that cut at most MaxCuts times (1: the unique
// cutters), or only those named.
struct EnzymeChoice {
    int MaxCuts = 1;
    QStringList Names; // empty: every enzyme of the table
};

// What a person types to choose enzymes: a number N (the enzymes that cut at most N times; 1 the
// unique cutters) or enzyme names (separated by commas or spaces). Names not in the table are
// given back in unknown, and nothing is chosen.
struct EnzymeChoiceText {
    std::optional<EnzymeChoice> Choice;
    QStringList Unknown;
};
EnzymeChoiceText ParseEnzymeChoice(const QString &text);

// The cloning site found on a sequence: its stretch and the enzymes that cut once inside it,
// in position order.
struct CloningSite {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    std::vector<Cut> Cuts;
};

// The tightest stretch of at most 120 bases holding at least 4 of the unique cutters; none when
// no stretch does. On a circle the stretch may run through the origin.
std::optional<CloningSite> FindCloningSite(const std::vector<Cut> &uniqueCuts, std::int32_t length, bool circular);

// Puts each gene, in order, on its own level unless an earlier gene overlapping it is there;
// then on the first of the other levels that is free; when all three are taken, on the one with
// the fewest overlaps. A gene whose end lies before its start runs through the origin.
void SpreadLevels(std::vector<GeneRecord> &genes);

// The fill of a feature of a kind (CDS, rep_origin, promoter, terminator, primer_bind, any other)
// from a palette that reads in print and for colour-blind readers.
QColor FeatureColor(const QString &key);

// The genes of the features (a gene feature of the same span and name as a CDS once), on levels
// that keep overlapping features apart, and looks by kind, filled with the colour the feature
// names (/ApEinfo_fwdcolor, /color) or its kind's; the chosen enzymes' cuts as sites;
// the cloning site (a feature named MCS, "multiple cloning site" or polylinker, else the one
// found) as a boxed MCS listing its enzymes, with its sites left off the ring. One-base
// misc_features are sites (this program writes its sites so) and stand for the search's. What
// this program wrote in /vectrix_kind and /vectrix_location holds over those guesses. Given a
// progress, the enzyme search reports to it and finds nothing once it is asked to stop.
MapData MapFromGenBank(const GenBankRecord &record, const EnzymeChoice &choice = {}, WorkProgress *progress = nullptr);

// The sites of a map redone from its sequence for another choice of enzymes; the genes, the
// boxes and the sites the person made (any not named for an enzyme cutting where it stands)
// stay. Enzymes named are drawn inside boxes too; a count of cuts leaves the boxed ones to their
// box's list. A map without a sequence keeps its sites. More sites than a map holds are none,
// with the reason.
struct ChosenSites {
    std::vector<SiteRecord> Sites;
    QString Error; // "The enzymes chosen give 74,861 sites; ..."; empty when the sites are given
};
ChosenSites SitesFor(const MapData &map, const EnzymeChoice &choice);

// What a map's enzymes show once its bases changed: its sites, the enzymes it showed found again
// on the new bases (the unique cutters, or the enzymes it showed by name) and the person's sites
// kept; and each box's memo, its list of enzymes made again where the map had made it. after
// holds the map with its objects moved with their bases; boxWas gives for each of its boxes the
// index of the box of before it was.
struct EnzymesFoundAgain {
    std::vector<SiteRecord> Sites;
    std::vector<QString> Memos;
};
// cutsOf finds the cuts of every enzyme of the table on a sequence, as FindCuts does; a caller
// that edits the same bases again and again hands one that keeps what it found.
using CutsOfSequence = std::function<std::vector<Cut>(const QByteArray &sequence, bool circular)>;
EnzymesFoundAgain FindEnzymesAgain(const MapData &before, const MapData &after, const std::vector<std::size_t> &boxWas,
                                   const CutsOfSequence &cutsOf);

// A map as a record: genes with their feature keys (misc_feature when drawn by hand), sites as
// one-base misc_features, cloning sites as misc_features over their stretch, each named in
// /label. Position p is base p; the origin (0), positions past the length and a line's backward
// stretches are written at the nearest bases with their own positions in /vectrix_location, so
// that reading the record gives every position back. A map without a sequence gets n for every
// base (none past ten million bases), which comments says.
GenBankRecord GenBankFromMap(const MapData &map, QStringList *comments);
