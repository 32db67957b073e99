// The program's error message box, with a seam for tests that must not block on a modal box.
#pragma once

#include <QString>

#include <functional>

namespace platform {

// Shows a critical message box with one OK button; "\r" in the text is shown as a line break.
void showErrorBox(const QString &text);

// The same for something a person should know that lost nothing they asked for: a warning box.
void showWarningBox(const QString &text);

enum class BoxLevel { Error, Warning };

// Replaces the boxes, for tests; an empty function restores them. Returns the previous hook.
using ErrorBoxHook = std::function<void(const QString &text, BoxLevel level)>;
ErrorBoxHook setErrorBoxHook(ErrorBoxHook hook);

} // namespace platform
