// main() of the window tests: the program's application object on Qt's offscreen platform.
#include "platform/ExceptionHandler.h"
#include "platform/FileDialogs.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process has a home of its own: the settings one keeps (the recent files, the
    // folder last chosen) are never changed under it by another running at the same time.
    const QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    platform::Application app(argc, argv);
    // Recent files and autosaved maps of the tests stay out of the person's own folders.
    QStandardPaths::setTestModeEnabled(true);
    // A test that closes a changed map without asking about it has it discarded, never blocks
    // on the question; the file tests answer it themselves.
    platform::setDialogHooks({[](const QString &) { return platform::SaveChoice::Discard; }, {}, {}, {}, {}, {}, {}});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
