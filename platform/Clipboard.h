// Putting a picture on the clipboard as an enhanced metafile, with a PNG beside it.
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The metafile goes under image/emf and image/x-emf; programs that take no metafile get the PNG.
void CopyPictureToClipboard(const QByteArray &metafile, const QImage &picture);

} // namespace platform
