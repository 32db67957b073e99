// The default exception handler: an exception escaping a handler is shown, and the program goes on.
#pragma once

#include <QApplication>

#include <exception>

namespace platform {

// Shows an exception's message in the error box.
void reportException(const std::exception_ptr &exception);

// Runs a handler; an exception that escapes it is reported instead of ending the program.
template <typename Handler>
void guardHandler(Handler &&handler)
{
    try {
        handler();
    } catch (...) {
        reportException(std::current_exception());
    }
}

// The application object: every event handler runs under the default exception handler.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace platform
