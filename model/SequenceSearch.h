// Finding a stretch of bases in a sequence: IUPAC codes in the pattern, both strands, and
// through the origin of a circle.
#pragma once

#include "model/Operations.h"

#include <QByteArray>

#include <vector>

// A place the pattern is found: its bases on the top strand, and whether it reads there on the
// other strand.
struct SequenceHit {
    BaseRun Bases;
    bool OtherStrand = false;

    friend bool operator==(const SequenceHit &, const SequenceHit &) = default;
};

// Every place the pattern (upper-case IUPAC codes) reads on the sequence, on the top strand or
// the other, in order of position; a circle is searched across its origin. A code of the pattern
// matches the bases it stands for; a base of the sequence other than A, C, G or T matches only
// a code that stands for all it may be (N matches only N). A palindrome is found once.
std::vector<SequenceHit> FindBases(const QByteArray &sequence, const QByteArray &pattern, bool circular);
