// The enzyme search on a 50,000-base sequence, and a GenBank file of that size read into a map.
#include "model/GenBankImport.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

QByteArray RandomBases(qsizetype count)
{
    QByteArray bases(count, 'A');
    QRandomGenerator random(50000);
    for (char &base : bases)
        base = "ACGT"[random.bounded(4)];
    return bases;
}

void SearchAllEnzymes(benchmark::State &state)
{
    const QByteArray sequence = RandomBases(50000);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCuts(sequence, true, CommonEnzymes()).size());
}
BENCHMARK(SearchAllEnzymes)->Unit(benchmark::kMillisecond);

// A 50 kb record with 100 features, written as GenBank, read and made a map.
void ReadGenBankToMap(benchmark::State &state)
{
    GenBankRecord record;
    record.Name = QStringLiteral("big");
    record.Length = 50000;
    record.Circular = true;
    record.Sequence = RandomBases(50000);
    for (int i = 0; i < 100; ++i) {
        GenBankFeature feature;
        feature.Key = i % 3 == 0 ? QStringLiteral("CDS") : QStringLiteral("misc_feature");
        feature.First = 1 + i * 490;
        feature.Last = feature.First + 900;
        feature.Complement = i % 2 == 1;
        feature.Qualifiers[QStringLiteral("label")] = QStringLiteral("feature %1").arg(i);
        record.Features.push_back(feature);
    }
    const QByteArray file = WriteGenBank(record, {});
    for (auto _ : state) {
        const GenBankRead read = ReadGenBank(file, QStringLiteral("big.gb"));
        benchmark::DoNotOptimize(MapFromGenBank(read.Records.at(0)).Genes.size());
    }
}
BENCHMARK(ReadGenBankToMap)->Unit(benchmark::kMillisecond);

} // namespace
