// The clipboard.
#include "platform/Clipboard.h"

#include "platform/PngEncoder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

void CopyPictureToClipboard(const QByteArray &metafile, const QByteArray &svg, const QImage &picture)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/emf"), metafile);
    data->setData(QStringLiteral("image/x-emf"), metafile);
    // The name LibreOffice looks for on Linux: under the usual names it pastes only the PNG.
    data->setData(QStringLiteral("application/x-openoffice-emf;windows_formatname=\"Image EMF\""), metafile);
    data->setData(QStringLiteral("image/svg+xml"), svg);
    data->setData(QStringLiteral("image/png"), EncodePng(picture));
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace platform
