// A map as a figure file: SVG, PDF, PNG or EMF, chosen by the file's suffix, each drawn as the
// screen draws the map, without its cursor, selection or handles.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class MapScene;

enum class ExportFormat { Svg, Pdf, Png, Emf };

std::optional<ExportFormat> ExportFormatOf(const QString &path);
QString ExportFileFilter();

// The picture a figure is drawn in unless asked otherwise, and a map read from another program's
// file is first shown in: room for the labels of a plasmid of dozens of features.
inline constexpr QSize FigurePicture(800, 600);

struct ExportOptions {
    int Scale = 4;            // PNG: pixels per map pixel, 1 to 8; 4 prints a default map sharp at 300 dpi
    bool Transparent = false; // every format: on nothing instead of white
    // The figure's width on paper, for SVG and PDF (their size) and PNG (its density); 0 for a
    // map pixel of a 96 dpi screen.
    double WidthMm = 0;
};

// The figure's bytes.
QByteArray ExportBytes(const MapScene &scene, ExportFormat format, const ExportOptions &options = {});
// Writes the figure through a temporary file; answers an error message, empty when written.
QString ExportToFile(const MapScene &scene, const QString &path, const ExportOptions &options = {});
