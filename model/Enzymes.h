// Type II restriction enzymes sold by the common suppliers, and where they cut a sequence.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

struct Enzyme {
    static constexpr int Mirrored = -1000;
    const char *Name;
    const char *Site;   // recognition sequence, 5' to 3', IUPAC code
    int Cut;            // bases of the top strand before the cut, counted from the site's first
    // The same for the other strand, in the top strand's count; Mirrored for the enzymes whose
    // cuts lie symmetric in the site (all but those that cut outside it, as BsaI GGTCTC(1/5)).
    int BottomCut = Mirrored;
};

class WorkProgress;

std::span<const Enzyme> CommonEnzymes();

// One cut: the enzyme and the last base before the cut on the top strand (1-based; a cut
// before the first base is at the sequence's last base on a circle, 0 on a line).
struct Cut {
    Enzyme Which;                 // by value: its texts are the program's own, the table may be a caller's
    std::int32_t Position = 0;
};

// Every site of every enzyme on both strands, in position order; a circular sequence is searched
// across its origin. Bases other than A, C, G and T match only N in a site. A search given a
// progress reports it enzyme by enzyme, and finds nothing when asked to stop.
std::vector<Cut> FindCuts(const QByteArray &sequence, bool circular, std::span<const Enzyme> enzymes,
                          WorkProgress *progress = nullptr);

// The cuts of a sequence after an edit that put inserted bases in place of removed ones at
// index at (0-based), from the cuts before it (of the same enzymes): those whose sites lie away
// from the edit move with their bases, those near it are searched again. The same list as
// FindCuts on the new sequence gives; an edit near the origin of a circle searches it whole.
std::vector<Cut> CutsAfterEdit(const std::vector<Cut> &before, const QByteArray &after, bool circular,
                               std::span<const Enzyme> enzymes, qsizetype at, qsizetype removed, qsizetype inserted);
