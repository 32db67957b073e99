// The search for bases.
#include "model/SequenceSearch.h"

#include "model/Bases.h"

#include <algorithm>
#include <array>

namespace {

// The bases a letter stands for, one bit each for A, C, G and T; 0 for a letter that is no code.
constexpr std::array<std::uint8_t, 256> MaskTable()
{
    std::array<std::uint8_t, 256> masks{};
    constexpr std::uint8_t A = 1, C = 2, G = 4, T = 8;
    const auto set = [&](char letter, std::uint8_t mask) {
        masks[static_cast<unsigned char>(letter)] = mask;
        masks[static_cast<unsigned char>(letter + 32)] = mask;
    };
    set('A', A); set('C', C); set('G', G); set('T', T); set('U', T);
    set('R', A | G); set('Y', C | T); set('S', C | G); set('W', A | T); set('K', G | T); set('M', A | C);
    set('B', C | G | T); set('D', A | G | T); set('H', A | C | T); set('V', A | C | G); set('N', A | C | G | T);
    return masks;
}

constexpr std::array<std::uint8_t, 256> Masks = MaskTable();

std::vector<std::uint8_t> MasksOf(const QByteArray &bases)
{
    std::vector<std::uint8_t> masks(static_cast<std::size_t>(bases.size()));
    for (qsizetype i = 0; i < bases.size(); ++i)
        masks[static_cast<std::size_t>(i)] = Masks[static_cast<unsigned char>(bases[i])];
    return masks;
}

// The first bases of every place the pattern's masks read in the text's masks, up to starts.
void Scan(const std::vector<std::uint8_t> &text, const std::vector<std::uint8_t> &pattern, std::size_t starts,
          bool otherStrand, std::vector<SequenceHit> &hits)
{
    const std::size_t m = pattern.size();
    const std::uint8_t firstMask = pattern[0];
    for (std::size_t at = 0; at < starts; ++at) {
        // A base matches a code that holds all it may be: A matches R, N matches only N.
        const std::uint8_t first = text[at];
        if (first == 0 || (first & firstMask) != first)
            continue;
        std::size_t k = 1;
        while (k < m) {
            const std::uint8_t base = text[at + k];
            if (base == 0 || (base & pattern[k]) != base)
                break;
            ++k;
        }
        if (k == m)
            hits.push_back({BaseRun{static_cast<std::int32_t>(at + 1), static_cast<std::int32_t>(m)}, otherStrand});
    }
}

} // namespace

std::vector<SequenceHit> FindBases(const QByteArray &sequence, const QByteArray &pattern, bool circular)
{
    std::vector<SequenceHit> hits;
    const qsizetype n = sequence.size();
    const qsizetype m = pattern.size();
    if (m == 0 || n == 0 || m > n)
        return hits;
    // A circle's text runs on past its end by all but one of the pattern's bases.
    std::vector<std::uint8_t> text = MasksOf(circular ? sequence + sequence.left(m - 1) : sequence);
    const auto starts = static_cast<std::size_t>(circular ? n : n - m + 1);
    const std::vector<std::uint8_t> top = MasksOf(pattern);
    const QByteArray otherPattern = ReverseComplement(pattern);
    Scan(text, top, starts, false, hits);
    if (otherPattern != pattern) {
        Scan(text, MasksOf(otherPattern), starts, true, hits);
        std::stable_sort(hits.begin(), hits.end(),
                         [](const SequenceHit &a, const SequenceHit &b) { return a.Bases.First < b.Bases.First; });
    }
    return hits;
}
