// Pictures whose pixels cost one page fault per 2 MB instead of one per 4 KB.
#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>

// A new picture of the size and format, its pixels not yet set. A large picture's memory is
// given in huge pages where the system allows them: a fresh 800 x 600 picture otherwise takes
// longer to fault in, page by page, than its whole map takes to draw, and a 4x clipboard picture
// of a large window takes tens of milliseconds. A small one (under hugeFrom bytes) is an ordinary
// QImage, which a picture made again and again (a redraw's mask) finds in the heap already touched.
inline constexpr std::int64_t HugePageBytes = 2 * 1024 * 1024;
QImage NewPicture(QSize size, QImage::Format format, std::int64_t hugeFrom = HugePageBytes);
