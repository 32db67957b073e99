// Stretch arithmetic: how a stretch of the circular sequence follows an insertion or a cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// How bases inserted into a gene's stretch treat the gene: cut in two at the place, or grown.
enum class InsertStyle : std::uint8_t { Split, Append };

// The working record of one stretch. A stretch whose End lies below its Start runs through
// the origin: it covers the positions after Start up to the plasmid length, then 0 to End.
struct PStretch {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint8_t Cut = 0;   // 1: cut in front of a position; 0: insert bases in front of it
    std::uint8_t Wraps = 0; // 1 when End < Start
};

struct PStretchResult {
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::int32_t Code = 0; // the classification of the position, as Classify gives it
};

// Where position P lies against the stretch on a plasmid of length N:
// 1 after the first position, up to and including the last (wrapping: Start < P <= N);
// 2 at or before the first position (wrapping: 0 <= P <= End);
// 3 past the last position (wrapping: End < P <= Start);
// 0 only for a wrapping stretch when none of these holds (P below 0 or above N).
std::int32_t Classify(const PStretch &stretch, std::int32_t P, std::int32_t N);

// Classifies P, then moves the stretch for L bases inserted in front of P, or (Cut = 1) keeps
// only its part before P. Ends that would pass the 32-bit range stop at its limits.
// Returns the classification.
std::int32_t ApplyToStretch(PStretch &stretch, std::int32_t P, std::int32_t L, std::int32_t N);

// ApplyToStretch on a fresh stretch Start..End; Wraps is taken from the ends.
PStretchResult UpdateStretch(std::int32_t Start, std::int32_t End, std::int32_t P, std::int32_t L,
                             std::int32_t N, bool cut);

// The ends of one entry of a list of stretches.
struct StretchEnds {
    std::int32_t Start = 0;
    std::int32_t End = 0;
};

// Cut-and-insert over a whole list, in the order the gene list is worked: a cut pass from the
// last entry down to the first, appending the piece from P on of every stretch the cut
// shortens, then an insert pass of L bases at P over all entries, pieces included.
// Returns, in order of appending, the index of the entry each piece was cut from, so that a
// list of objects can split the same entries in the same order.
std::vector<std::size_t> ShiftStretches(std::vector<StretchEnds> &stretches, std::int32_t P,
                                        std::int32_t L, std::int32_t N);

// A run of bases taken out of a sequence of N bases: Count bases from base First (1-based); on a
// circle the run may pass base N and go on from base 1.
struct BaseRun {
    std::int32_t First = 1;
    std::int32_t Count = 0;

    friend bool operator==(const BaseRun &, const BaseRun &) = default;
};

// Where base x stands once the run is taken out; none when x was in it. Positions outside 1..N
// (a user can type any) move down by the bases of the run below them.
std::optional<std::int32_t> BaseAfterDeletion(std::int32_t x, BaseRun run, std::int32_t N);

// The bases left of the stretch Start..End (End below Start: through the origin) once the run is
// taken out, as a stretch of the shorter sequence; none when the run held all of them. A stretch
// the run cuts in the middle closes up over it.
std::optional<StretchEnds> StretchAfterDeletion(StretchEnds stretch, BaseRun run, std::int32_t N);
