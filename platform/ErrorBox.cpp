// The program's error message box.
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

ErrorBoxHook &currentHook()
{
    // Built on first use, so a hook can be set at any point of static initialisation.
    static ErrorBoxHook hook;
    return hook;
}

} // namespace

void showErrorBox(const QString &text)
{
    if (currentHook()) {
        currentHook()(text);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), shown);
}

ErrorBoxHook setErrorBoxHook(ErrorBoxHook hook)
{
    // The old hook is moved out first; the assignment after it gives the moved-from function a
    // definite value again.
    ErrorBoxHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

} // namespace platform
