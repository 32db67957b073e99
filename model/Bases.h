// The letters of a sequence: which are bases (the IUPAC codes), their complements, and what a
// stretch of them holds.
#pragma once

#include "model/Operations.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The letters typed or pasted as bases, upper case, with blanks, digits and line breaks (as a
// copied GenBank or FASTA body has them) left out; none when any other letter is there, whose
// place (0-based, in text) is given in badAt.
std::optional<QByteArray> BasesOfText(const QString &text, qsizetype *badAt = nullptr);

// The complement of an IUPAC code (A-T, C-G, R-Y, K-M, B-V, D-H; N, S, W stay); other bytes stay.
char ComplementBase(char base);
// The other strand read 5' to 3'.
QByteArray ReverseComplement(const QByteArray &bases);

// The bases of a run, read on through the origin when it passes the last base; none for a run
// off the sequence.
QByteArray BasesOfRun(const QByteArray &sequence, BaseRun run);

// Bases as FASTA: the header line after ">", then lines of 60 bases.
QByteArray FastaText(const QString &header, const QByteArray &bases);

// The share of G and C among the bases that are A, C, G or T (0 when there are none), in percent.
double GcPercent(const QByteArray &bases);
