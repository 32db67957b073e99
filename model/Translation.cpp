// The standard genetic code over the bases of a stretch.
#include "model/Translation.h"

#include "model/Bases.h"

namespace {

int BaseIndex(char base)
{
    switch (base) {
    case 'T': case 't': return 0;
    case 'C': case 'c': return 1;
    case 'A': case 'a': return 2;
    case 'G': case 'g': return 3;
    default: return -1;
    }
}

// Codons in the order TTT, TTC, TTA, TTG, TCT... (T, C, A, G at each place).
constexpr char StandardCode[] = "FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG";

// Base b (1-based) of a circle of n bases, counted on from any whole number.
char BaseAt(const QByteArray &sequence, std::int64_t b)
{
    const std::int64_t n = sequence.size();
    return sequence[static_cast<qsizetype>(((b - 1) % n + n) % n)];
}

bool Valid(const QByteArray &sequence, std::int32_t Start, std::int32_t End)
{
    return !sequence.isEmpty() && Start >= 1 && End >= 1 && Start <= sequence.size() && End <= sequence.size();
}

std::int64_t StretchLength(std::int64_t n, std::int32_t Start, std::int32_t End)
{
    return ((std::int64_t{End} - Start) % n + n) % n + 1;
}

// The codon whose first base is offset o of the stretch, read in its direction.
char CodonAt(const QByteArray &sequence, std::int32_t Start, std::int32_t End, bool complement, std::int64_t o)
{
    if (!complement)
        return AminoAcidOf(BaseAt(sequence, Start + o), BaseAt(sequence, Start + o + 1), BaseAt(sequence, Start + o + 2));
    return AminoAcidOf(ComplementBase(BaseAt(sequence, End - o)), ComplementBase(BaseAt(sequence, End - o - 1)),
                       ComplementBase(BaseAt(sequence, End - o - 2)));
}

} // namespace

char AminoAcidOf(char first, char second, char third)
{
    const int a = BaseIndex(first);
    const int b = BaseIndex(second);
    const int c = BaseIndex(third);
    if (a < 0 || b < 0 || c < 0)
        return 'X';
    return StandardCode[a * 16 + b * 4 + c];
}

QByteArray TranslateStretch(const QByteArray &sequence, std::int32_t Start, std::int32_t End, bool complement)
{
    if (!Valid(sequence, Start, End))
        return {};
    const std::int64_t length = StretchLength(sequence.size(), Start, End);
    QByteArray protein;
    protein.reserve(static_cast<qsizetype>(length / 3));
    for (std::int64_t o = 0; o + 3 <= length; o += 3)
        protein.append(CodonAt(sequence, Start, End, complement, o));
    return protein;
}

char AminoAcidCentredAt(const QByteArray &sequence, std::int32_t Start, std::int32_t End, bool complement, std::int32_t b)
{
    if (!Valid(sequence, Start, End) || b < 1 || b > sequence.size())
        return 0;
    const std::int64_t n = sequence.size();
    const std::int64_t length = StretchLength(n, Start, End);
    // The offset of b along the stretch in its reading direction.
    const std::int64_t offset = complement ? ((std::int64_t{End} - b) % n + n) % n : ((std::int64_t{b} - Start) % n + n) % n;
    if (offset >= length || offset % 3 != 1 || offset + 2 > length)
        return 0;
    return CodonAt(sequence, Start, End, complement, offset - 1);
}
