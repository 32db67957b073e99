// Figures in four formats from one drawing routine.
#include "scene/MapExport.h"

#include "scene/MapScene.h"
#include "scene/MapDrawing.h"
#include "model/FileBytes.h"
#include "platform/MetafileCanvas.h"
#include "platform/PainterCanvas.h"
#include "platform/PngEncoder.h"
#include "platform/SvgCanvas.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>

#include <algorithm>
#include <utility>

namespace {


// The colour under every figure: white paper, or nothing.
QColor BackgroundOf(const ExportOptions &options) { return options.Transparent ? QColor(0, 0, 0, 0) : QColor(Qt::white); }

QByteArray Metafile(const MapScene &scene, const QColor &background)
{
    MetafileCanvas canvas(scene.Size().width(), scene.Size().height());
    scene.Draw(canvas, true);
    canvas.setFrame(scene.Figure());
    canvas.setBackground(background);
    return canvas.finish();
}

// The figure's size on paper in millimetres: as wide as asked, or at 96 map pixels an inch.
QSizeF PaperSize(const QRect &figure, const ExportOptions &options)
{
    const double millimetresPerPixel = options.WidthMm > 0 && figure.width() > 0 ? options.WidthMm / figure.width() : 25.4 / 96;
    return QSizeF(figure.size()) * millimetresPerPixel;
}

QByteArray Pdf(const MapScene &scene, const QRect &figure, const QColor &background, const QSizeF &paper)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // The page is the figure's paper; the map's pixels are scaled onto it.
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(QStringLiteral("Plasmid map"));
        writer.setCreator(QStringLiteral("Vectrix"));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        if (figure.width() > 0)
            painter.scale(writer.width() / double(figure.width()), writer.height() / double(std::max(1, figure.height())));
        painter.translate(-figure.topLeft());
        if (background.alpha() != 0)
            painter.fillRect(figure, background);
        PainterCanvas canvas(painter);
        scene.Draw(canvas, true);
    }
    return bytes;
}

} // namespace

std::optional<ExportFormat> ExportFormatOf(const QString &path)
{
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
    return QStringLiteral("SVG pictures (*.svg);;PDF documents (*.pdf);;PNG pictures (*.png);;Enhanced metafiles (*.emf)");
}

QByteArray ExportBytes(const MapScene &scene, ExportFormat format, const ExportOptions &options)
{
    // Every format holds the same part of the picture: what is drawn and a margin.
    const QColor background = BackgroundOf(options);
    const QRect figure = scene.Figure();
    switch (format) {
    case ExportFormat::Svg: {
        SvgCanvas canvas(figure, background);
        if (options.WidthMm > 0)
            canvas.setPaperSize(PaperSize(figure, options));
        scene.Draw(canvas, true);
        return canvas.finish();
    }
    case ExportFormat::Pdf:
        return Pdf(scene, figure, background, PaperSize(figure, options));
    case ExportFormat::Png: {
        const int scale = std::clamp(options.Scale, 1, 8);
        // The density that prints the figure at its paper's width.
        const QSizeF paper = PaperSize(figure, options);
        // The figure's part of the map, drawn on a picture of its own.
        QImage picture = scene.Picture(scale, options.Transparent, figure);
        const int dotsPerMetre = qRound(picture.width() / (paper.width() / 1000));
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        return EncodePng(picture);
    }
    case ExportFormat::Emf:
        break;
    }
    return Metafile(scene, background);
}

QString ExportToFile(const MapScene &scene, const QString &path, const ExportOptions &options)
{
    const std::optional<ExportFormat> format = ExportFormatOf(path);
    if (!format)
        return QStringLiteral("%1 names no figure file: its name must end in .svg, .pdf, .png or .emf.").arg(path);
    const QString error = WriteFileBytes(path, ExportBytes(scene, *format, options));
    if (!error.isEmpty())
        return QStringLiteral("The figure cannot be written to %1: %2.").arg(path, error);
    return {};
}
