// Putting a picture on the clipboard as an enhanced metafile, with SVG and PNG beside it.
#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// The metafile goes under image/emf, image/x-emf and LibreOffice's own name for it, the SVG under
// image/svg+xml; programs that take neither get the PNG.
void CopyPictureToClipboard(const QByteArray &metafile, const QByteArray &svg, const QImage &picture);

} // namespace platform
