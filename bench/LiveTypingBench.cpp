// One key typed into a gene's " Name" on a busy map, to the redrawn map: commit, relay, apply, layout, redraw.
#include "BusyMap.h"

#include "app/MainForm.h"
#include "app/SchemaTables.h"
#include "inspector/MInspector.h"
#include "inspector/MessageNumbers.h"
#include "inspector/PComponent.h"
#include "inspector/PEdit.h"
#include "inspector/PInspector.h"
#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "map/Unit2.h"
#include "model/Classes.h"
#include "widgets/Listboxcb.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <cstdint>

namespace {

using busymap::GeneCount;
using busymap::McsCount;
using busymap::PlasmidLength;
using busymap::SiteCount;

// A map window with genes of every look, some through the origin, sites and MCS, as many as the
// benchmark's arguments say (200, 200 and 50, or 1,000, 800 and 200).
void FillMap(TForm2 &window, const benchmark::State &state)
{
    for (int i = 0; i < state.range(0); ++i)
        window.Document->Add(GeneRecord{});
    for (int i = 0; i < state.range(1); ++i)
        window.Document->Add(SiteRecord{});
    for (int i = 0; i < state.range(2); ++i)
        window.Document->Add(McsRecord{});
    busymap::ShapeDocument(*window.Document);
    window.LayoutMap();
    window.RedrawMap();
}

void TypeKey(QWidget &edit, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &release);
}

void LiveTypedKeyToRedrawnMap(benchmark::State &state)
{
    TForm1 form;
    TForm2 *window = form.NewPlasmidWindow(PlasmidLength);
    // The map picture of the rendering benchmark: 1000 x 1000.
    window->resize(window->size() + (QSize(1000, 1000) - window->Image1->size()));
    QCoreApplication::sendPostedEvents();
    window->InitGeometry();
    FillMap(*window, state);
    auto *gene = qobject_cast<PGene *>(window->ListWindow->GenLstBox->GetObject(static_cast<int>(state.range(0) / 2)));
    platform::perform(*window, UM_SHOWGENE, 0, gene->Id);
    PComponent &name = *form.Inspector()->Current->page(KindGene)->Row(0);
    name.Select(true);
    name.Edit->end(false);
    platform::processPostedMessages();
    QCoreApplication::sendPostedEvents();

    bool grow = true;
    for (auto _ : state) {
        // Typing and rubbing out in turn keeps the name the same length run after run.
        if (grow)
            TypeKey(*name.Edit, Qt::Key_A, QStringLiteral("a"));
        else
            TypeKey(*name.Edit, Qt::Key_Backspace, QString());
        grow = !grow;
        platform::processPostedMessages();
        // The map image repaints the rectangle it was asked to.
        QCoreApplication::sendPostedEvents();
    }
    if (gene->Name != name.Edit->text())
        state.SkipWithError("the apply did not reach the gene");
    if (window->Image1->size() != QSize(1000, 1000))
        state.SkipWithError("the map picture is not 1000 x 1000");
}
BENCHMARK(LiveTypedKeyToRedrawnMap)
    ->Args({GeneCount, SiteCount, McsCount})
    ->Args({1000, 800, 200})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
