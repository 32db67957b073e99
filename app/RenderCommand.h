// vectrix render: maps drawn into figure files by a script, without a window or a display.
#pragma once

#include <QStringList>

// Whether the arguments ask for the render command (its first argument is "render").
bool AsksToRender(int argc, char **argv);
// vectrix render INPUT... -o OUTPUT [--size WxH] [--scale K] [--linear|--circular]
//                [--enzymes unique|NAME,NAME...] [--transparent] [--format svg|pdf|png|emf]
// Each map of each INPUT (a map file or a GenBank file) drawn into OUTPUT, whose suffix names the
// format; with several inputs or maps OUTPUT is a folder (ending in /) that takes each under its
// own name. Prints nothing on success and answers 0; bad input is one line on the error output
// and 2; an output that cannot be written is 1.
int RunRenderCommand(const QStringList &arguments);
