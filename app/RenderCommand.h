// vectrix --render: maps drawn into figure files by a script, without a window or a display.
#pragma once

#include <QStringList>

// Whether the arguments ask for the render command.
bool AsksToRender(int argc, char **argv);
// vectrix --render IN OUT [--scale N] [--transparent] [--size WxH]: each map of IN (a map file or a
// GenBank file) drawn into OUT, whose suffix names the format (svg, pdf, png, emf); a file of
// several maps gives OUT-2, OUT-3... for the others. Answers the exit code; says what went wrong
// on the error output.
int RunRenderCommand(const QStringList &arguments);
