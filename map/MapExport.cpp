// Figures in four formats from one drawing routine.
#include "map/MapExport.h"

#include "map/MapScene.h"
#include "map/Render.h"
#include "model/FileBytes.h"
#include "platform/PainterCanvas.h"
#include "platform/SvgCanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>

#include <algorithm>

namespace {

// PDF pages hold the map with this margin round it, in map pixels.
constexpr int PdfMargin = 24;

// The inner block ends before the bytes are returned: leaving it destroys the painter and then the
// writer, which completes the document in the buffer.
QByteArray Pdf(MapScene &scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One map pixel is one pixel of a 96 dpi screen: 0.75 points.
        writer.setResolution(96);
        // A map of 600 x 400 pixels gets a page of 648 x 448 with its margins, which is 486 x 336
        // points.
        const QSizeF page = QSizeF(scene.Size() + QSize(2 * PdfMargin, 2 * PdfMargin)) * 0.75;
        // ExactMatch keeps this size instead of swapping in a standard paper size close to it.
        writer.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
        // The writer adds no margin of its own; the translate below makes the only one.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Plasmid map"));
        writer.setCreator(QStringLiteral("Vectrix"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(PdfMargin, PdfMargin);
        PainterCanvas canvas(painter);
        scene.Draw(canvas, true);
    }
    return bytes;
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const QString &path)
{
    // Only the part after the last dot counts, in either case: map.v2.SVG is an SVG file,
    // map.svg.gz is no figure.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return ExportFormat::Png;
    if (suffix == QLatin1String("emf"))
        return ExportFormat::Emf;
    return std::nullopt;
}

QString ExportFileFilter()
{
    // Keep these endings in step with ExportFormatOf, which decides the format from the name
    // alone.
    return QStringLiteral("SVG pictures (*.svg);;PDF documents (*.pdf);;PNG pictures (*.png);;Enhanced metafiles (*.emf)");
}

// SVG and PDF are drawn through the scene onto a canvas, while PNG and EMF are made from its view.
// Only PNG uses the options.
QByteArray ExportBytes(MapScene &scene, ExportFormat format, const ExportOptions &options)
{
    switch (format) {
    case ExportFormat::Svg: {
        SvgCanvas canvas(scene.Size());
        scene.Draw(canvas, true);
        return canvas.finish();
    }
    case ExportFormat::Pdf:
        return Pdf(scene);
    case ExportFormat::Png: {
        // A scale of 0 is taken as 1 and one of 20 as 8, which bounds the size of the picture.
        const QImage picture = MapPicture(scene.View(), std::clamp(options.Scale, 1, 8), options.Transparent);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }
    case ExportFormat::Emf:
        // Leaves the switch for the return below it, so every path returns a value.
        break;
    }
    return MapMetafile(scene.View());
}

QString ExportToFile(MapScene &scene, const QString &path, const ExportOptions &options)
{
    // The format is settled before anything is drawn or opened, so a name with another ending
    // touches no file. An empty result means the figure was written.
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format)
        return QStringLiteral("%1 names no figure file: its name must end in .svg, .pdf, .png or .emf.").arg(path);
    const QString error = WriteFileBytes(path, ExportBytes(scene, *format, options));
    if (!error.isEmpty())
        return QStringLiteral("The figure cannot be written to %1: %2.").arg(path, error);
    return {};
}
