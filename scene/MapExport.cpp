// Figures in four formats from one drawing routine.
#include "scene/MapExport.h"

#include "scene/MapScene.h"
#include "scene/MapDrawing.h"
#include "scene/MapTitle.h"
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


// The metafile of the scene, which learns while recording what was drawn.
struct Recording {
    QByteArray Metafile;
    QRect Figure;
};

// The colour under every figure: white paper, or nothing.
QColor BackgroundOf(const ExportOptions &options) { return options.Transparent ? QColor(0, 0, 0, 0) : QColor(Qt::white); }

// A figure of another format needs only the bounds of the drawing, not its records.
Recording Record(const MapScene &scene, const QColor &background, MetafileCanvas::Keep keep)
{
    MetafileCanvas canvas(scene.Size().width(), scene.Size().height(), keep);
    scene.Draw(canvas, true);
    const QRect picture(QPoint(0, 0), scene.Size());
    const QRect drawn = canvas.drawnBounds();
    // What is drawn with a margin, within the picture; and every label and box, also one that
    // stands out of the picture, so that no name is cut off. A label far off (of a position far
    // beyond the plasmid) takes the figure no further than the picture's size again on each side.
    const QRect reach = picture.adjusted(-picture.width(), -picture.height(), picture.width(), picture.height());
    QRect figure = drawn.isEmpty() ? picture : drawn.adjusted(-FigureMargin, -FigureMargin, FigureMargin, FigureMargin) & picture;
    const auto include = [&](const LabelBox &label) {
        if (!label.Hidden && !picture.contains(label.Rect))
            figure |= label.Rect & reach;
    };
    const SceneLabels &labels = scene.Labels();
    std::for_each(labels.Genes.begin(), labels.Genes.end(), include);
    std::for_each(labels.Sites.begin(), labels.Sites.end(), include);
    std::for_each(labels.Mcs.begin(), labels.Mcs.end(), include);
    // And the title, which over a crowded line may stand above the picture.
    const QRect title = TitleArea(scene.Geometry(), scene.Title(), labels);
    if (!title.isEmpty() && !picture.contains(title))
        figure |= title.adjusted(-FigureMargin, -FigureMargin, FigureMargin, FigureMargin) & reach;
    canvas.setFrame(figure);
    canvas.setBackground(background);
    return Recording{canvas.finish(), figure};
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

QRect FigureArea(const MapScene &scene)
{
    return Record(scene, QColor(0, 0, 0, 0), MetafileCanvas::Keep::BoundsOnly).Figure;
}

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
    const auto keep = format == ExportFormat::Emf ? MetafileCanvas::Keep::Records : MetafileCanvas::Keep::BoundsOnly;
    Recording recording = Record(scene, background, keep);
    const QRect &figure = recording.Figure;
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
        // A figure reaching out of the picture is drawn on a picture of its own.
        // The density that prints the figure at its paper's width.
        const QSizeF paper = PaperSize(figure, options);
        const auto density = [&](QImage &picture) {
            const int dotsPerMetre = qRound(picture.width() / (paper.width() / 1000));
            picture.setDotsPerMeterX(dotsPerMetre);
            picture.setDotsPerMeterY(dotsPerMetre);
        };
        if (!QRect(QPoint(0, 0), scene.Size()).contains(figure)) {
            QImage picture = scene.Picture(scale, options.Transparent, figure);
            density(picture);
            return EncodePng(picture);
        }
        const QImage whole = scene.Picture(scale, options.Transparent);
        // The figure's part of the picture, read in place.
        const QRect part(figure.topLeft() * scale, figure.size() * scale);
        QImage picture(whole.constScanLine(part.top()) + part.left() * 4, part.width(), part.height(),
                       whole.bytesPerLine(), whole.format());
        density(picture);
        return EncodePng(picture);
    }
    case ExportFormat::Emf:
        break;
    }
    return std::move(recording.Metafile);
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
