// The enzyme table, written out from the published recognition sequences, and the site search.
#include "model/Enzymes.h"

#include "model/WorkProgress.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>

namespace {

// Cut positions follow the usual notation: G^AATTC cuts after 1 base; BsaI GGTCTC(1/5) cuts
// the top strand after 7 bases and the other after 11.
constexpr Enzyme Table[] = {
    {"AatII", "GACGTC", 5},    {"Acc65I", "GGTACC", 1},   {"AccI", "GTMKAC", 2},      {"AfeI", "AGCGCT", 3},
    {"AflII", "CTTAAG", 1},    {"AgeI", "ACCGGT", 1},     {"AhdI", "GACNNNNNGTC", 6}, {"AluI", "AGCT", 2},
    {"AlwNI", "CAGNNNCTG", 6}, {"ApaI", "GGGCCC", 5},     {"ApaLI", "GTGCAC", 1},     {"AscI", "GGCGCGCC", 2},
    {"AseI", "ATTAAT", 2},     {"AvaI", "CYCGRG", 1},     {"AvrII", "CCTAGG", 1},     {"BamHI", "GGATCC", 1},
    {"BanII", "GRGCYC", 5},    {"BbsI", "GAAGAC", 8, 12},     {"BclI", "TGATCA", 1},      {"BglI", "GCCNNNNNGGC", 7},
    {"BglII", "AGATCT", 1},    {"BmtI", "GCTAGC", 5},     {"BsaAI", "YACGTR", 3},     {"BsaI", "GGTCTC", 7, 11},
    {"BsiWI", "CGTACG", 1},    {"BsmBI", "CGTCTC", 7, 11},    {"BsmI", "GAATGC", 7, 5},      {"BspEI", "TCCGGA", 1},
    {"BspHI", "TCATGA", 1},    {"BsrGI", "TGTACA", 1},    {"BssHII", "GCGCGC", 1},    {"BstBI", "TTCGAA", 2},
    {"BstEII", "GGTNACC", 1},  {"BstXI", "CCANNNNNNTGG", 8}, {"ClaI", "ATCGAT", 2},   {"DraI", "TTTAAA", 3},
    {"DrdI", "GACNNNNNNGTC", 7}, {"EagI", "CGGCCG", 1},   {"EarI", "CTCTTC", 7, 10},      {"EcoO109I", "RGGNCCY", 2},
    {"EcoRI", "GAATTC", 1},    {"EcoRV", "GATATC", 3},    {"FseI", "GGCCGGCC", 6},    {"HaeIII", "GGCC", 2},
    {"HincII", "GTYRAC", 3},   {"HindIII", "AAGCTT", 1},  {"HpaI", "GTTAAC", 3},      {"KasI", "GGCGCC", 1},
    {"KpnI", "GGTACC", 5},     {"MfeI", "CAATTG", 1},     {"MluI", "ACGCGT", 1},      {"NaeI", "GCCGGC", 3},
    {"NarI", "GGCGCC", 2},     {"NcoI", "CCATGG", 1},     {"NdeI", "CATATG", 2},      {"NheI", "GCTAGC", 1},
    {"NotI", "GCGGCCGC", 2},   {"NruI", "TCGCGA", 3},     {"NsiI", "ATGCAT", 5},      {"NspI", "RCATGY", 5},
    {"PacI", "TTAATTAA", 5},   {"PciI", "ACATGT", 1},     {"PflMI", "CCANNNNNTGG", 7}, {"PmeI", "GTTTAAAC", 4},
    {"PmlI", "CACGTG", 3},     {"PsiI", "TTATAA", 3},     {"PspOMI", "GGGCCC", 1},    {"PstI", "CTGCAG", 5},
    {"PvuI", "CGATCG", 4},     {"PvuII", "CAGCTG", 3},    {"SacI", "GAGCTC", 5},      {"SacII", "CCGCGG", 4},
    {"SalI", "GTCGAC", 1},     {"SapI", "GCTCTTC", 8, 11},    {"Sau3AI", "GATC", 0},      {"SbfI", "CCTGCAGG", 6},
    {"ScaI", "AGTACT", 3},     {"SfiI", "GGCCNNNNNGGCC", 8}, {"SmaI", "CCCGGG", 3},   {"SnaBI", "TACGTA", 3},
    {"SpeI", "ACTAGT", 1},     {"SphI", "GCATGC", 5},     {"SspI", "AATATT", 3},      {"StuI", "AGGCCT", 3},
    {"SwaI", "ATTTAAAT", 4},   {"XbaI", "TCTAGA", 1},     {"XhoI", "CTCGAG", 1},      {"XmaI", "CCCGGG", 1},
    {"XmnI", "GAANNNNTTC", 5}, {"ZraI", "GACGTC", 3},
};

// Bases as bit sets: A 1, C 2, G 4, T 8; an IUPAC letter is the set of bases it stands for.
constexpr std::array<std::uint8_t, 256> BaseBits()
{
    std::array<std::uint8_t, 256> bits{};
    const auto set = [&bits](char letter, std::uint8_t value) {
        bits[static_cast<unsigned char>(letter)] = value;
        bits[static_cast<unsigned char>(letter - 'A' + 'a')] = value;
    };
    set('A', 1); set('C', 2); set('G', 4); set('T', 8); set('U', 8);
    set('R', 1 | 4); set('Y', 2 | 8); set('S', 2 | 4); set('W', 1 | 8); set('K', 4 | 8); set('M', 1 | 2);
    set('B', 2 | 4 | 8); set('D', 1 | 4 | 8); set('H', 1 | 2 | 8); set('V', 1 | 2 | 4); set('N', 15);
    return bits;
}
constexpr std::array<std::uint8_t, 256> Bits = BaseBits();

// The complement of a bit set: A<->T, C<->G.
std::uint8_t Complement(std::uint8_t bits)
{
    return static_cast<std::uint8_t>(((bits & 1) << 3) | ((bits & 8) >> 3) | ((bits & 2) << 1) | ((bits & 4) >> 1));
}

struct Pattern {
    std::vector<std::uint8_t> Bits;
    int CutAfter = 0; // bases of the top strand before the cut, from the pattern's first
};

// A base that is not A, C, G or T (N, a gap) in the sequence: it matches only N in a site.
constexpr std::uint8_t OtherBase = 16;
constexpr std::uint8_t AnyLetter = 15 | OtherBase;

// Where each run of four bases of A, C, G and T starts, by the run: a site is then looked for
// only where four of its letters already stand, instead of at every base.
class FourBaseIndex {
public:
    static constexpr int Runs = 256;

    explicit FourBaseIndex(std::span<const std::uint8_t> bases)
    {
        // Counted first, then filed: each run's starts lie together, in sequence order.
        std::array<std::size_t, Runs + 1> next{};
        const auto runCount = static_cast<std::int64_t>(bases.size()) - 3;
        for (std::int64_t at = 0; at < runCount; ++at)
            if (const int run = RunAt(bases, at); run >= 0)
                ++next[static_cast<std::size_t>(run) + 1];
        for (std::size_t run = 0; run < Runs; ++run)
            next[run + 1] += next[run];
        m_first = next;
        m_starts.resize(next[Runs]);
        for (std::int64_t at = 0; at < runCount; ++at)
            if (const int run = RunAt(bases, at); run >= 0)
                m_starts[next[static_cast<std::size_t>(run)]++] = static_cast<std::uint32_t>(at);
    }

    // The starts of one run, in sequence order.
    std::span<const std::uint32_t> Starts(int run) const
    {
        const auto first = m_first[static_cast<std::size_t>(run)];
        return std::span(m_starts).subspan(first, m_first[static_cast<std::size_t>(run) + 1] - first);
    }

private:
    // Two bits a base, the first base highest; -1 where a base is not A, C, G or T.
    static int RunAt(std::span<const std::uint8_t> bases, std::int64_t at)
    {
        int run = 0;
        for (std::int64_t i = at; i < at + 4; ++i) {
            const std::uint8_t base = bases[static_cast<std::size_t>(i)];
            if (base == OtherBase)
                return -1;
            run = run << 2 | std::countr_zero(base);
        }
        return run;
    }

    std::array<std::size_t, Runs + 1> m_first{};
    std::vector<std::uint32_t> m_starts; // a circle is read twice round: up to twice the longest position
};

// The runs of four bases that four letters of a site stand for.
std::vector<int> RunsOfLetters(std::span<const std::uint8_t> letters)
{
    std::vector<int> runs{0};
    for (const std::uint8_t letter : letters) {
        std::vector<int> longer;
        for (const int run : runs)
            for (int base = 0; base < 4; ++base)
                if (letter & (1 << base))
                    longer.push_back(run << 2 | base);
        runs = std::move(longer);
    }
    return runs;
}

// Where the pattern stands in the bases, for starts below startCount.
void MatchStarts(std::span<const std::uint8_t> bases, const FourBaseIndex &index, const Pattern &pattern,
                 std::int64_t startCount, std::vector<std::int64_t> &starts)
{
    starts.clear();
    const auto size = static_cast<std::int64_t>(pattern.Bits.size());
    const std::uint8_t *letters = pattern.Bits.data();
    const auto matchesAt = [&](std::int64_t start) {
        const std::uint8_t *at = bases.data() + start;
        for (std::int64_t i = 0; i < size; ++i)
            if ((at[i] & letters[i]) == 0)
                return false;
        return true;
    };
    // The four letters that stand for the fewest runs, if any stand for few enough. N stands for
    // too many: it also matches bases that are not A, C, G or T, which the index leaves out.
    constexpr int MostRuns = 16;
    std::int64_t window = -1;
    int fewest = MostRuns + 1;
    for (std::int64_t offset = 0; offset + 4 <= size; ++offset) {
        int runs = 1;
        for (std::int64_t i = offset; i < offset + 4; ++i)
            runs = letters[i] == AnyLetter ? MostRuns + 1 : runs * std::popcount(letters[i]);
        if (runs < fewest) {
            fewest = runs;
            window = offset;
        }
    }
    if (window < 0) {
        // A short or mostly unspecific site is read at every start.
        for (std::int64_t start = 0; start < startCount; ++start)
            if (matchesAt(start))
                starts.push_back(start);
        return;
    }
    for (const int run : RunsOfLetters(std::span(letters + window, 4)))
        for (const std::uint32_t at : index.Starts(run)) {
            const std::int64_t start = at - window;
            if (start >= 0 && start < startCount && matchesAt(start))
                starts.push_back(start);
        }
}

} // namespace

std::span<const Enzyme> CommonEnzymes() { return Table; }

std::vector<Cut> FindCuts(const QByteArray &sequence, bool circular, std::span<const Enzyme> enzymes, WorkProgress *progress)
{
    const auto length = static_cast<std::int64_t>(sequence.size());
    // A base matches a site letter when they share a bit. The sequence is followed by its own
    // start on a circle, so a site across the origin reads straight on.
    std::vector<std::uint8_t> bases;
    bases.reserve(static_cast<std::size_t>(length) * (circular ? 2 : 1));
    for (const char base : sequence) {
        const std::uint8_t bits = Bits[static_cast<unsigned char>(base)];
        bases.push_back(std::has_single_bit(bits) ? bits : OtherBase);
    }
    if (circular)
        bases.insert(bases.end(), bases.begin(), bases.end());
    const FourBaseIndex index(bases);

    std::vector<Cut> cuts;
    std::vector<std::int64_t> starts;
    for (std::size_t which = 0; which < enzymes.size(); ++which) {
        if (progress) {
            if (progress->Stopped())
                return {};
            progress->Report(static_cast<std::int64_t>(which), static_cast<std::int64_t>(enzymes.size()));
        }
        const Enzyme &enzyme = enzymes[which];
        const auto size = static_cast<std::int64_t>(std::strlen(enzyme.Site));
        if (size == 0 || size > length)
            continue;
        Pattern top;
        for (std::int64_t i = 0; i < size; ++i) {
            const std::uint8_t bits = Bits[static_cast<unsigned char>(enzyme.Site[i])];
            top.Bits.push_back(bits == 15 ? AnyLetter : bits);
        }
        top.CutAfter = enzyme.Cut;
        // The site read on the bottom strand, as top-strand letters. Our top strand is then the
        // enzyme's other strand, cut where its other cut lies, counted from the site's far end.
        Pattern bottom;
        for (std::int64_t i = size; i-- > 0;)
            bottom.Bits.push_back(top.Bits[static_cast<std::size_t>(i)] == AnyLetter
                                      ? AnyLetter
                                      : Complement(top.Bits[static_cast<std::size_t>(i)]));
        const int otherCut = enzyme.BottomCut == Enzyme::Mirrored ? static_cast<int>(size) - enzyme.Cut : enzyme.BottomCut;
        bottom.CutAfter = static_cast<int>(size) - otherCut;
        const bool palindrome = bottom.Bits == top.Bits;

        const std::int64_t startCount = circular ? length : length - size + 1;
        for (const Pattern *pattern : {&top, &bottom}) {
            if (pattern == &bottom && palindrome)
                break;
            MatchStarts(bases, index, *pattern, startCount, starts);
            for (const std::int64_t start : starts) {
                // The last base before the cut, 1-based; on a circle it wraps round the origin.
                std::int64_t position = start + pattern->CutAfter;
                if (circular) {
                    position %= length;
                    if (position <= 0)
                        position += length;
                } else if (position < 0 || position > length) {
                    continue;
                }
                cuts.push_back({enzyme, static_cast<std::int32_t>(position)});
            }
        }
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.Position < b.Position; });
    return cuts;
}

std::vector<Cut> CutsAfterEdit(const std::vector<Cut> &before, const QByteArray &after, bool circular,
                               std::span<const Enzyme> enzymes, qsizetype at, qsizetype removed, qsizetype inserted)
{
    // The farthest a cut lies from any base of its site, and some more: a cut this far from the
    // edit has its whole site on bases the edit left alone.
    qsizetype reach = 2;
    std::map<const char *, std::size_t> order;
    for (std::size_t i = 0; i < enzymes.size(); ++i) {
        const Enzyme &enzyme = enzymes[i];
        const auto size = static_cast<qsizetype>(std::strlen(enzyme.Site));
        const int bottom = enzyme.BottomCut == Enzyme::Mirrored ? 0 : std::abs(enzyme.BottomCut);
        reach = std::max<qsizetype>(reach, size + std::abs(enzyme.Cut) + bottom + 2);
        order.emplace(enzyme.Name, i);
    }
    const qsizetype n = after.size();
    const qsizetype from = at - 2 * reach;
    const qsizetype to = at + inserted + 2 * reach;
    // On a circle the bases round the origin are read as one: an edit near it is searched whole.
    if (circular && (from < 0 || to > n))
        return FindCuts(after, circular, enzymes);
    const qsizetype lo = std::max<qsizetype>(0, from);
    const qsizetype hi = std::min(n, to);
    const qsizetype shift = inserted - removed;
    std::vector<Cut> cuts;
    cuts.reserve(before.size() + 16);
    for (const Cut &cut : before) {
        if (cut.Position <= at - reach)
            cuts.push_back(cut);
        else if (cut.Position >= at + removed + reach)
            cuts.push_back({cut.Which, static_cast<std::int32_t>(cut.Position + shift)});
    }
    for (const Cut &cut : FindCuts(after.mid(lo, hi - lo), false, enzymes)) {
        const qsizetype position = cut.Position + lo;
        // A line's own ends are the searched stretch's ends there.
        const bool nearEdit = position > at - reach && position < at + inserted + reach;
        if (nearEdit)
            cuts.push_back({cut.Which, static_cast<std::int32_t>(position)});
    }
    const auto rank = [&](const Cut &cut) {
        const auto found = order.find(cut.Which.Name);
        return found == order.end() ? enzymes.size() : found->second;
    };
    std::stable_sort(cuts.begin(), cuts.end(), [&](const Cut &a, const Cut &b) {
        return a.Position != b.Position ? a.Position < b.Position : rank(a) < rank(b);
    });
    return cuts;
}
