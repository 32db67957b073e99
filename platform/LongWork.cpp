#include "platform/LongWork.h"

#include "model/WorkProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <memory>

namespace platform {

namespace {

// Work shorter than this is waited for without a dialog flashing up.
constexpr int QuietMilliseconds = 500;

} // namespace

bool runLongWork(QWidget *parent, const QString &what, WorkProgress &progress, const std::function<void()> &work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    {
        // A click or key now would reach a window whose map the work may be about to change.
        QEventLoop quiet;
        QObject::connect(thread.get(), &QThread::finished, &quiet, &QEventLoop::quit);
        QTimer::singleShot(QuietMilliseconds, &quiet, &QEventLoop::quit);
        thread->start();
        quiet.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!thread->isFinished()) {
        QProgressDialog dialog(what, QCoreApplication::translate("LongWork", "Cancel"), 0, 1000, parent);
        dialog.setWindowTitle(QCoreApplication::applicationName());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        dialog.setValue(progress.Done());
        QEventLoop shown;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, [&] { dialog.setValue(progress.Done()); });
        tick.start(100);
        // The dialog hides itself; the work stops at its next look at progress, soon after.
        const auto stop = [&] {
            progress.Stop();
            tick.stop();
        };
        QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, stop);
        QObject::connect(&dialog, &QDialog::rejected, &dialog, stop);
        QObject::connect(thread.get(), &QThread::finished, &shown, &QEventLoop::quit);
        dialog.show();
        if (!thread->isFinished())
            shown.exec();
    }
    thread->wait();
    return !progress.Stopped();
}

} // namespace platform
