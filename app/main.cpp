// The program's entry point: creates the forms in their start-up order and runs the message loop.
#include "app/MainForm.h"
#include "app/RenderCommand.h"
#include "inspector/MInspector.h"
#include "lists/Unit3.h"
#include "map/Unit2.h"
#include "model/LocalNames.h"
#include "platform/ExceptionHandler.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // vectrix render needs no display: without one it draws on Qt's offscreen platform.
    const bool rendering = AsksToRender(argc, argv);
    if (rendering) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // The error output is the command's own: one line when something is wrong, else nothing.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg)
                fprintf(stderr, "%s\n", qPrintable(message));
        });
    }
    if (rendering) {
        // Figures are drawn by the map scene, which makes no widget: fonts and pictures are all it
        // needs of Qt.
        QGuiApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("Vectrix"));
        // Qt has taken its own options out of argv; the file names left are read as bytes.
        const int code = RunRenderCommand(LocalArguments(argc, argv));
        // Every figure is written and closed: taking the maps down would only keep a script waiting.
        std::fflush(nullptr);
        std::_Exit(code);
    }
    platform::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Vectrix"));

    int exitCode = 0;
    platform::guardHandler([&] {
        TForm1 mainForm;
        // The start-up also makes one more inspector, map window and list window; they stay
        // hidden and are never registered with anything.
        TMainInspector spareInspector;
        TForm2 spareMapWindow;
        TForm3 spareListWindow;
        mainForm.show();
        mainForm.OfferRecovery();
        // Files named on the command line open each in its window; --example opens the
        // example plasmid.
        QStringList files = LocalArguments(argc, argv).mid(1);
        if (files.removeAll(QStringLiteral("--example")) > 0)
            mainForm.OpenExample();
        if (!files.isEmpty())
            mainForm.OpenFiles(files);
        exitCode = app.exec();
    });
    return exitCode;
}
