// The sequence written in rows, as the sequence panel shows it: where a base stands, which row
// a point is on, and which lane each feature's bar takes so that overlapping ones stay apart.
#pragma once

#include "model/MapRecords.h"

#include <cstdint>
#include <vector>

struct SequenceRows {
    static constexpr std::int32_t BasesPerRow = 60; // six groups of ten
    static constexpr std::int32_t GroupSize = 10;
    std::int32_t Length = 0;        // bases of the sequence
    std::int32_t CharWidth = 8;     // pixels of one letter of the fixed font
    std::int32_t LineHeight = 14;   // pixels of one line of text
    bool Complement = false;        // the other strand under the top one
    std::int32_t NumberChars = 8;   // room for the first position of a row
    // The lines of feature lanes under the rows above each row, and under all of them last
    // (RowLaneLinesBefore); none: no row has any.
    std::vector<std::int64_t> LaneLinesAbove;

    // A row's lines: the sites' names, the bases and the other strand, with half a line before
    // the next row; under them per lane of its own a line of bars, and a line of amino acids
    // where a CDS of the lane lies in the row. A row holds only the lanes its features take.
    std::int32_t BareRowHeight() const { return (2 + (Complement ? 1 : 0)) * LineHeight + LineHeight / 2; }
    std::int32_t LaneLinesOf(std::int32_t row) const;
    std::int32_t RowHeight(std::int32_t row) const { return BareRowHeight() + LaneLinesOf(row) * LineHeight; }
    // The top of a row (RowCount() for the bottom of the last), and the row at a height.
    std::int64_t RowTop(std::int32_t row) const;
    std::int32_t RowAt(std::int64_t y) const;
    std::int32_t RowCount() const { return Length <= 0 ? 0 : (Length - 1) / BasesPerRow + 1; }
    // The first base (1-based) of a row, and the row of a base.
    std::int32_t FirstBaseOf(std::int32_t row) const { return row * BasesPerRow + 1; }
    std::int32_t RowOf(std::int32_t base) const { return (base - 1) / BasesPerRow; }
    // The left edge of a column (0 to BasesPerRow) of a row: a letter's width between groups.
    std::int32_t XOfColumn(std::int32_t column) const;
    // The pixels a whole row takes across.
    std::int32_t Width() const { return XOfColumn(BasesPerRow) + CharWidth; }
    // The place between bases nearest to a point of the rows: the number of the base before it
    // (0 before the first), held to the sequence.
    std::int32_t GapAt(std::int32_t x, std::int64_t y) const;
};

// A lane for each gene (0 the top one), so that no two whose bases overlap share one; genes
// are taken in order of their first base. Genes with ends off the sequence get lane 0.
std::vector<std::int32_t> FeatureLanes(const std::vector<GeneRecord> &genes, std::int32_t length);

// A CDS: its amino acids stand on a line under its bar.
bool Translated(const GeneRecord &gene);

// Each row's lanes are those its features take, in the order of their lanes over the whole
// sequence, each a line, and a line more where a CDS of it lies in the row: the rows'
// LaneLinesAbove for the genes' lanes.
std::vector<std::int64_t> RowLaneLinesBefore(const std::vector<GeneRecord> &genes, const std::vector<std::int32_t> &lanes,
                                             std::int32_t length);
// The line under the strands on which each gene's bar stands within the row of the bases
// from..to, its lane's lines as the row holds them; -1 for a gene not in the row.
std::vector<std::int32_t> LaneLinesInRow(const std::vector<GeneRecord> &genes, const std::vector<std::int32_t> &lanes,
                                         std::int32_t from, std::int32_t to, std::int32_t length);

// Where the names over marks in a row start, the marks left to right: just right of its mark,
// or a space after the name before it where it would run into that one.
std::vector<std::int32_t> NamesAlongRow(const std::vector<std::int32_t> &marks, const std::vector<std::int32_t> &widths,
                                        std::int32_t space);

// The stretches of bases first..last (End below Start: through the origin) that lie in the
// bases from..to, in order; none when they do not meet.
struct BaseSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};
std::vector<BaseSpan> SpansWithin(std::int32_t Start, std::int32_t End, std::int32_t from, std::int32_t to, std::int32_t length);
