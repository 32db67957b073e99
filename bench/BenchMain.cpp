// main() of the benchmarks: the program's application object on Qt's offscreen platform.
#include "platform/ExceptionHandler.h"
#include "platform/FileDialogs.h"

#include <QStandardPaths>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    // The benchmarks' maps are thrown away unasked, and their autosaves stay out of the person's folders.
    QStandardPaths::setTestModeEnabled(true);
    platform::setDialogHooks({[](const QString &) { return platform::SaveChoice::Discard; }, {}, {}, {}, {}, {}, {}});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
