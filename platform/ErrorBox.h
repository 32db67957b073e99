// The program's error message box, with a seam for tests that must not block on a modal box.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Shows a critical message box with one OK button; "\r" in the text is shown as a line break.
void showErrorBox(const QString &text);

// Replaces the box, for tests; an empty function restores it. Returns the previous hook.
using ErrorBoxHook = std::function<void(const QString &text)>;
ErrorBoxHook setErrorBoxHook(ErrorBoxHook hook);

} // namespace platform
