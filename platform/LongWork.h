// Work a person waits for, done away from the windows so that they stay drawn, with a progress
// bar and a way to stop it.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class WorkProgress;

namespace platform {

// Runs work on a thread of its own and returns when it has returned. The program's windows take
// no input meanwhile; past half a second a progress dialog over parent shows what is done and how
// far it is, with a Cancel button (Escape too) that asks the work to stop through progress.
// Returns false when the person cancelled: the work's result is then to be dropped.
bool runLongWork(QWidget *parent, const QString &what, WorkProgress &progress, const std::function<void()> &work);

} // namespace platform
