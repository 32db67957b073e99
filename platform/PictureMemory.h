// Pictures whose pixels cost one page fault per 2 MB instead of one per 4 KB.
#pragma once

#include <QImage>
#include <QSize>

// A new picture of the size and format, its pixels not yet set. A large picture's memory is
// given in huge pages where the system allows them: a fresh 800 x 600 picture otherwise takes
// longer to fault in, page by page, than its whole map takes to draw, and a 4x clipboard picture
// of a large window takes tens of milliseconds. A small one (under 1 MB, as a new map window's
// picture) is an ordinary QImage.
QImage NewPicture(QSize size, QImage::Format format);
