// Pictures as PNG files, written fast enough for the clipboard and for scripts.
#pragma once

#include <QByteArray>
#include <QImage>

// The picture as a PNG file: RGB for an opaque picture, RGBA for one with an alpha channel, and
// its resolution as the file's physical pixel size. Each row is stored as the difference to the
// row above at zlib's fastest level: a map is mostly flat colour, which that packs nearly as well
// as the slow levels in a third of the time. Empty for a null picture, or when memory runs out.
QByteArray EncodePng(const QImage &picture);
