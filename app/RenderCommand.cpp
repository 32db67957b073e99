// The render command.
#include "app/RenderCommand.h"

#include "map/MapExport.h"
#include "map/MapScene.h"
#include "model/GenBankImport.h"
#include "model/MapFile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>

namespace {

// The maps of a file, or why there are none.
std::vector<MapData> ReadMaps(const QString &path, QString &error)
{
    std::vector<MapData> maps;
    if (IsGenBankPath(path)) {
        QFile file(path);
        if (QFileInfo(path).size() > MapFileSizeLimit || !file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("The file %1 cannot be read.").arg(path);
            return maps;
        }
        const GenBankRead read = ReadGenBank(file.read(MapFileSizeLimit), QFileInfo(path).fileName());
        error = read.Error;
        for (const GenBankRecord &record : read.Records)
            maps.push_back(MapFromGenBank(record));
        return maps;
    }
    const MapFileRead read = LoadMapFile(path);
    error = read.Error;
    return read.Contents.Maps;
}

// OUT for the first map, OUT-2, OUT-3... for the others.
QString OutputFor(const QString &output, std::size_t index)
{
    if (index == 0)
        return output;
    const QFileInfo info(output);
    return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(index + 1).arg(info.suffix()));
}

} // namespace

bool AsksToRender(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--render") == 0)
            return true;
    return false;
}

int RunRenderCommand(const QStringList &arguments)
{
    QTextStream errors(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws plasmid maps into SVG, PDF, PNG or EMF figures."));
    parser.addHelpOption();
    const QCommandLineOption render(QStringLiteral("render"), QStringLiteral("Draw IN into OUT."));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("PNG pixels per map pixel, 1 to 8 (4)."), QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption transparent(QStringLiteral("transparent"), QStringLiteral("A PNG on nothing instead of white."));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("The map's picture in pixels (600x600)."), QStringLiteral("WxH"), QStringLiteral("600x600"));
    parser.addOptions({render, scale, transparent, size});
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("A map file (.vectrix) or a GenBank file."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The figure: .svg, .pdf, .png or .emf."));
    if (!parser.parse(arguments)) {
        errors << parser.errorText() << "\n";
        return 2;
    }
    const QStringList files = parser.positionalArguments();
    bool scaleOk = false;
    const int scaleValue = parser.value(scale).toInt(&scaleOk);
    const QStringList sides = parser.value(size).split(u'x');
    bool widthOk = false;
    bool heightOk = false;
    const int width = sides.value(0).toInt(&widthOk);
    const int height = sides.value(1).toInt(&heightOk);
    if (files.size() != 2 || !scaleOk || scaleValue < 1 || scaleValue > 8 || sides.size() != 2 || !widthOk ||
        !heightOk || width < 50 || height < 50 || width > 10000 || height > 10000) {
        errors << "Usage: vectrix --render IN OUT [--scale 1..8] [--transparent] [--size WxH, 50 to 10000]\n";
        return 2;
    }
    if (!ExportFormatOf(files[1])) {
        errors << files[1] << " names no figure file: its name must end in .svg, .pdf, .png or .emf.\n";
        return 2;
    }
    QString error;
    const std::vector<MapData> maps = ReadMaps(files[0], error);
    if (maps.empty()) {
        errors << (error.isEmpty() ? QStringLiteral("%1 holds no map.").arg(files[0]) : error) << "\n";
        return 1;
    }
    const ExportOptions options{scaleValue, parser.isSet(transparent)};
    for (std::size_t i = 0; i < maps.size(); ++i) {
        MapScene scene(maps[i], QSize(width, height));
        const QString written = ExportToFile(scene, OutputFor(files[1], i), options);
        if (!written.isEmpty()) {
            errors << written << "\n";
            return 1;
        }
    }
    return 0;
}
