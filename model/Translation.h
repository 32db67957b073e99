// Coding sequences read as proteins with the standard genetic code, on either strand and through
// the origin of a circle.
#pragma once

#include <QByteArray>

#include <cstdint>

// The amino acid (one-letter code, '*' for a stop) of a codon read 5' to 3'; 'X' when a base is
// not A, C, G or T.
char AminoAcidOf(char first, char second, char third);

// The protein of the bases Start..End (1-based; End below Start runs through the origin) read on
// the top strand, or on the other strand from End down (complement); a last codon of fewer than
// three bases is left off.
QByteArray TranslateStretch(const QByteArray &sequence, std::int32_t Start, std::int32_t End, bool complement);

// The amino acid whose codon's middle base is base b of the stretch read as TranslateStretch
// reads it; 0 when b is no codon's middle base, lies outside the stretch or in a last part codon.
char AminoAcidCentredAt(const QByteArray &sequence, std::int32_t Start, std::int32_t End, bool complement, std::int32_t b);
