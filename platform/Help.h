// The help window: the program's help pages, opened at a topic.
#pragma once

#include <QString>

namespace platform {

// Opens the help file at the topic. Answers false, and shows nothing, when the file is unknown.
bool ShowHelp(const QString &helpFile, const QString &topic);

} // namespace platform
