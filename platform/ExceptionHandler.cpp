// The default exception handler.
#include "platform/ExceptionHandler.h"

#include "platform/ErrorBox.h"

#include <stdexcept>

namespace platform {

void reportException(const std::exception_ptr &exception)
{
    // An exception_ptr cannot be inspected directly, so it is thrown again to sort it by type. It
    // must not be null.
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Unknown error"));
    }
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Stays false when a handler throws, because the assignment inside the lambda is then skipped.
    bool handled = false;
    guardHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace platform
