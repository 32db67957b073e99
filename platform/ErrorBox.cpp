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

void showBox(const QString &text, BoxLevel level)
{
    if (currentHook()) {
        currentHook()(text, level);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (level == BoxLevel::Warning)
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationName(), shown);
    else
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), shown);
}

} // namespace

void showErrorBox(const QString &text) { showBox(text, BoxLevel::Error); }

void showWarningBox(const QString &text) { showBox(text, BoxLevel::Warning); }

ErrorBoxHook setErrorBoxHook(ErrorBoxHook hook)
{
    // The old hook is moved out first; the assignment after it gives the moved-from function a
    // definite value again.
    ErrorBoxHook previous = std::move(currentHook());
    currentHook() = std::move(hook);
    return previous;
}

} // namespace platform
