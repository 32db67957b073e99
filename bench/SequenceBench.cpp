// The sequence beside the map at the sizes of real sequences: showing the panel, a scroll step and
// a selection drag step on a bacterial genome of 5 megabases, finding a 20-base IUPAC pattern on
// both strands of it, copying a megabase, and typing 1,000 bases into a 200-kilobase plasmid of
// 2,000 features with the map and panel drawn again.
#include "app/MainForm.h"
#include "map/MapImage.h"
#include "map/SequencePanel.h"
#include "map/Unit2.h"
#include "model/GenBankImport.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "model/SequenceSearch.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QByteArray RandomBases(qsizetype length)
{
    QRandomGenerator random(32);
    QByteArray bases(length, Qt::Uninitialized);
    for (char &base : bases)
        base = "ACGT"[random.bounded(4)];
    return bases;
}

// A plasmid of the length with the features spread along it, every fifth a CDS, some overlapping.
MapData SequenceMap(std::int32_t length, std::int32_t features)
{
    MapData map;
    map.Plasmid.Name = QStringLiteral("genome");
    map.Plasmid.Length = length;
    map.Plasmid.ShowSequence = true;
    map.Sequence = RandomBases(length);
    const std::int32_t step = length / features;
    for (std::int32_t i = 0; i < features; ++i) {
        GeneRecord gene;
        gene.Name = QStringLiteral("f%1").arg(i);
        gene.Start = i * step + 1;
        gene.End = std::min(length, gene.Start + step + step / 3);
        gene.Clockwise = i % 2;
        gene.FeatureKey = i % 5 == 0 ? QStringLiteral("CDS") : QStringLiteral("misc_feature");
        map.Genes.push_back(gene);
    }
    return map;
}

double Seconds(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// A map window showing a map, shown and laid out, its events handled.
struct ShownMap {
    explicit ShownMap(const MapData &map) : window(form.NewPlasmidWindow(map.Plasmid.Length))
    {
        window->resize(1000, 900);
        window->show();
        window->ShowOpenedMap(map, QString(), false);
        QCoreApplication::processEvents();
        // The panel's rows are what is timed: a bench that drew none would time nothing.
        if (window->SequenceView->viewport()->height() < 100)
            qFatal("the sequence panel has no room: %d pixels", window->SequenceView->viewport()->height());
    }
    ~ShownMap()
    {
        window->close();
        platform::processPostedMessages();
    }
    // The panel's rows in view drawn as its paint event draws them.
    void DrawPanel()
    {
        SequencePanel &panel = *window->SequenceView;
        QImage image(panel.viewport()->size(), QImage::Format_RGB32);
        panel.viewport()->render(&image);

    }
    TForm1 form;
    TForm2 *window;
};

const MapData &Genome()
{
    static const MapData genome = SequenceMap(5'000'000, 5'000);
    return genome;
}

void ShowPanelOfGenome(benchmark::State &state)
{
    ShownMap shown(Genome());
    SequencePanel &panel = *shown.window->SequenceView;
    for (auto _ : state) {
        panel.SetDocument(nullptr);
        const auto begin = std::chrono::steady_clock::now();
        // What showing the panel does: the rows and lanes made from the document, then drawn.
        panel.SetDocument(shown.window->Document);
        shown.DrawPanel();
        state.SetIterationTime(Seconds(begin));
    }
}
BENCHMARK(ShowPanelOfGenome)->UseManualTime()->Unit(benchmark::kMillisecond);

void ScrollStepOfGenome(benchmark::State &state)
{
    ShownMap shown(Genome());
    SequencePanel &panel = *shown.window->SequenceView;
    QScrollBar &bar = *panel.verticalScrollBar();
    bar.setValue(bar.maximum() / 2);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        bar.setValue(bar.value() + bar.singleStep());
        shown.DrawPanel();
        state.SetIterationTime(Seconds(begin));
    }
}
BENCHMARK(ScrollStepOfGenome)->UseManualTime()->Unit(benchmark::kMillisecond);

void SelectionDragStepOfGenome(benchmark::State &state)
{
    ShownMap shown(Genome());
    SequencePanel &panel = *shown.window->SequenceView;
    panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum() / 2);
    const SequenceRows &rows = panel.Rows();
    const QPointF start(rows.XOfColumn(5), rows.LineHeight * 3 / 2);
    QMouseEvent press(QEvent::MouseButtonPress, start, panel.viewport()->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel.viewport(), &press);
    int column = 6;
    for (auto _ : state) {
        const QPointF at(rows.XOfColumn(column), rows.LineHeight * 3 / 2 + rows.RowHeight(rows.RowAt(panel.verticalScrollBar()->value())));
        column = column % 50 + 6;
        const auto begin = std::chrono::steady_clock::now();
        // The drag moves the selection on panel and map, the readout counts its bases.
        QMouseEvent move(QEvent::MouseMove, at, panel.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(panel.viewport(), &move);
        shown.DrawPanel();
        shown.window->Image1->repaint();
        state.SetIterationTime(Seconds(begin));
    }
}
BENCHMARK(SelectionDragStepOfGenome)->UseManualTime()->Unit(benchmark::kMillisecond);

void FindIupacPatternInGenome(benchmark::State &state)
{
    const QByteArray &genome = Genome().Sequence;
    // 20 bases with codes for two or four of them, written as a primer with wobbles is.
    const QByteArray pattern = "GGATCCRYNNACGTTGCAWS";
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = FindBases(genome, pattern, true).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(FindIupacPatternInGenome)->Unit(benchmark::kMillisecond);

void CopyMegabaseOfGenome(benchmark::State &state)
{
    ShownMap shown(Genome());
    shown.window->SetSelectionFromInspector(1'000'000, 2'000'000);
    for (auto _ : state)
        shown.window->CopyBases(false);
}
BENCHMARK(CopyMegabaseOfGenome)->Unit(benchmark::kMillisecond);

void TypeThousandBasesIntoPlasmid(benchmark::State &state)
{
    // With 1, the plasmid shows as sites the enzymes that cut it up to 40 times (a random
    // sequence has hardly a unique cutter), all found again after the edit.
    MapData plasmid = SequenceMap(200'000, 2'000);
    if (state.range(0) == 1)
        plasmid.Sites = SitesFor(plasmid, EnzymeChoice{40, {}}).Sites;
    ShownMap shown(plasmid);
    state.counters["sites"] = static_cast<double>(plasmid.Sites.size());
    // Other bases each time, so that the bases after each edit are new to the enzymes' search,
    // as they are when a person types (the bases before it were searched by the edit before).
    const QByteArray pool = RandomBases(1000 + 4096);
    int turn = 0;
    for (auto _ : state) {
        const QString bases = QString::fromLatin1(pool.mid(turn++ % 4096, 1000));
        shown.window->SetCursorFromInspector(100'000);
        shown.window->Cursor.OldPos = 100'000;
        const auto begin = std::chrono::steady_clock::now();
        // The document's edit, the map laid out and drawn again, and the panel's rows in view.
        shown.window->TypeBases(bases);
        shown.window->Image1->repaint();
        shown.DrawPanel();
        state.SetIterationTime(Seconds(begin));
        // Untimed: back to the plasmid as it was.
        shown.window->History->EndStep();
        shown.window->History->Stack().undo();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(TypeThousandBasesIntoPlasmid)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
