// The letters of a sequence.
#include "model/Bases.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<char, 256> ComplementTable()
{
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<char>(c);
    constexpr const char *pairs[] = {"AT", "CG", "RY", "KM", "BV", "DH"};
    for (const char *pair : pairs) {
        table[static_cast<unsigned char>(pair[0])] = pair[1];
        table[static_cast<unsigned char>(pair[1])] = pair[0];
        table[static_cast<unsigned char>(pair[0] + 32)] = static_cast<char>(pair[1] + 32);
        table[static_cast<unsigned char>(pair[1] + 32)] = static_cast<char>(pair[0] + 32);
    }
    return table;
}

constexpr std::array<char, 256> Complements = ComplementTable();

bool IsBaseLetter(char upper)
{
    return QByteArrayView("ACGTURYKMSWBDHVN").contains(upper);
}

} // namespace

std::optional<QByteArray> BasesOfText(const QString &text, qsizetype *badAt)
{
    QByteArray bases;
    bases.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() || c.isDigit())
            continue;
        const char upper = c.toUpper().toLatin1();
        if (!IsBaseLetter(upper)) {
            if (badAt)
                *badAt = i;
            return std::nullopt;
        }
        // RNA's U is the same base as T in a plasmid.
        bases.append(upper == 'U' ? 'T' : upper);
    }
    return bases;
}

char ComplementBase(char base)
{
    return Complements[static_cast<unsigned char>(base)];
}

QByteArray ReverseComplement(const QByteArray &bases)
{
    QByteArray other(bases.size(), Qt::Uninitialized);
    const char *from = bases.constData();
    char *to = other.data();
    const qsizetype n = bases.size();
    for (qsizetype i = 0; i < n; ++i)
        to[n - 1 - i] = Complements[static_cast<unsigned char>(from[i])];
    return other;
}

double GcPercent(const QByteArray &bases)
{
    std::int64_t gc = 0;
    std::int64_t known = 0;
    for (const char base : bases) {
        switch (base) {
        case 'G': case 'C': case 'g': case 'c': ++gc; ++known; break;
        case 'A': case 'T': case 'a': case 't': ++known; break;
        default: break;
        }
    }
    return known == 0 ? 0.0 : 100.0 * static_cast<double>(gc) / static_cast<double>(known);
}

QByteArray BasesOfRun(const QByteArray &sequence, BaseRun run)
{
    const qsizetype n = sequence.size();
    if (run.First < 1 || run.First > n || run.Count < 0 || run.Count > n)
        return {};
    const qsizetype first = run.First - 1;
    const qsizetype tail = std::min<qsizetype>(run.Count, n - first);
    return sequence.mid(first, tail) + sequence.left(run.Count - tail);
}

QByteArray FastaText(const QString &header, const QByteArray &bases)
{
    QByteArray text = '>' + header.toUtf8() + '\n';
    text.reserve(text.size() + bases.size() + bases.size() / 60 + 1);
    for (qsizetype at = 0; at < bases.size(); at += 60)
        text += bases.mid(at, 60) + '\n';
    return text;
}
