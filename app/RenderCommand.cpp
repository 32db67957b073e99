// The render command.
#include "app/RenderCommand.h"

#include "scene/MapExport.h"
#include "scene/MapScene.h"
#include "scene/PrintedFigure.h"
#include "model/FileBytes.h"
#include "model/GenBankImport.h"
#include "model/LocalNames.h"
#include "model/MapFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <set>

#include <sys/stat.h>

namespace {

// Draws maps into figure files from the command line. AsksToRender recognises the command, and
// RunRenderCommand parses the options, checks them, reads the inputs and then exports one figure
// per map through a MapScene. All inputs are read before the folder is made or a figure written,
// so a refused run leaves no output behind. The result is 0 on success, BadInput for arguments or
// inputs that are refused, and NotWritten when a folder or figure cannot be written.
constexpr int BadInput = 2;
constexpr int NotWritten = 1;

struct NamedMap {
    QByteArray Name; // the input's base name as it is on the disk, and the map's place in it when it holds several
    MapData Map;
};

// The name without its last suffix, bytes and all: a figure is named as its input is.
QByteArray BaseNameOf(const QString &path)
{
    QByteArray name = LocalNameOf(path);
    name = name.mid(name.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

// The maps of a file, or why there are none; notes says what of the file is not on them.
std::vector<NamedMap> ReadMaps(const QString &path, QString &error, QStringList &notes)
{
    std::vector<MapData> maps;
    if (IsGenBankFile(path)) {
        const GenBankRead read = LoadGenBankFile(path);
        error = read.Error;
        notes = read.Notes;
        for (const GenBankRecord &record : read.Records)
            maps.push_back(MapFromGenBank(record));
    } else {
        const MapFileRead read = LoadMapFile(path);
        error = read.Error;
        maps = read.Contents.Maps;
    }
    // The file is read: a descriptor it was reached by is not needed any more.
    const QByteArray base = BaseNameOf(path);
    ForgetLocalName(path);
    std::vector<NamedMap> named;
    for (std::size_t i = 0; i < maps.size(); ++i)
        named.push_back({maps.size() == 1 ? base : base + '-' + QByteArray::number(static_cast<qulonglong>(i + 1)), maps[i]});
    return named;
}

// Writes the figure under a name of bytes. A name that is not UTF-8 is written under one that is,
// in its folder (reached by its descriptor where its name is not text either), then renamed to its
// own.
QString ExportToLocalName(const MapScene &scene, const QByteArray &name, const ExportOptions &options)
{
    const QString decoded = QFile::decodeName(name);
    if (QFile::encodeName(decoded) == name)
        return ExportToFile(scene, decoded, options);
    const qsizetype slash = name.lastIndexOf('/');
    const QString folder = PathOfLocalName(slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash));
    const QString written = QDir(folder).filePath(QStringLiteral(".vectrix-%1.%2").arg(QCoreApplication::applicationPid()).arg(QFileInfo(decoded).suffix()));
    QString error = ExportToFile(scene, written, options);
    if (error.isEmpty() && std::rename(QFile::encodeName(written).constData(), name.constData()) != 0) {
        error = QStringLiteral("The figure cannot be written to %1: %2.").arg(ShownLocalName(name), QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(written);
    }
    ForgetLocalName(folder);
    return error;
}

// Makes the folder of a name of bytes with the folders it lies in; false when it cannot be made.
bool MakeFolders(const QByteArray &name)
{
    for (qsizetype at = name.indexOf('/', 1); ; at = name.indexOf('/', at + 1)) {
        const QByteArray folder = at < 0 ? name : name.left(at);
        if (!folder.isEmpty() && ::mkdir(folder.constData(), 0777) != 0 && errno != EEXIST)
            return false;
        struct stat made {};
        if (at < 0)
            return ::stat(name.constData(), &made) == 0 && S_ISDIR(made.st_mode);
    }
}

// The files the inputs name: a folder stands for its GenBank and map files, in name order.
QStringList InputFiles(const QStringList &inputs, QString &error)
{
    QStringList files;
    for (const QString &input : inputs) {
        if (!QFileInfo(input).isDir()) {
            files << input;
            continue;
        }
        // Names that are not UTF-8 are listed as bytes: Qt's listing decodes them past reaching.
        QStringList found;
        for (const QString &path : LocalNamesIn(input, [](const QString &name) {
                 return IsGenBankPath(name) || QFileInfo(name).suffix().compare(QLatin1String(MapFileSuffix), Qt::CaseInsensitive) == 0;
             })) {
            if (QFileInfo(path).isFile() && QFileInfo(path).isReadable())
                found << path;
            else
                ForgetLocalName(path);
        }
        if (found.isEmpty()) {
            error = QStringLiteral("vectrix render: the folder %1 holds no GenBank or map file.").arg(input);
            return {};
        }
        files << found;
    }
    return files;
}

// A printed width: millimetres, or with a unit of mm, cm or in; 10 mm to 2 m.
std::optional<double> WidthOf(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)?)\\s*(mm|cm|in)?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString unit = match.captured(2);
    const double millimetres = match.captured(1).toDouble() * (unit == QLatin1String("cm") ? 10 : unit == QLatin1String("in") ? 25.4 : 1);
    if (millimetres < 10 || millimetres > 2000)
        return std::nullopt;
    return millimetres;
}

// A text size in points, 4 to 72.
std::optional<double> PointsOf(const QString &text)
{
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    if (!ok || !(points >= 4 && points <= 72))
        return std::nullopt;
    return points;
}

// Both limits are inclusive. A missing side reads as an empty text and fails to convert, so 800
// alone is refused; 800x600x2 fails on the number of sides, and 800X600 because only a small x
// separates.
std::optional<QSize> SizeOf(const QString &text)
{
    const QStringList sides = text.split(u'x');
    bool widthOk = false;
    bool heightOk = false;
    const int width = sides.value(0).toInt(&widthOk);
    const int height = sides.value(1).toInt(&heightOk);
    if (sides.size() != 2 || !widthOk || !heightOk || width < 50 || height < 50 || width > 10000 || height > 10000)
        return std::nullopt;
    return QSize(width, height);
}

} // namespace

// Needs only the raw arguments, so it can run before any Qt application object exists. The match
// is exact and only for the first argument after the program name.
bool AsksToRender(int argc, char **argv)
{
    return argc > 1 && std::strcmp(argv[1], "render") == 0;
}

namespace {

volatile std::sig_atomic_t StopSignal = 0;

void AskedToStop(int signal)
{
    StopSignal = signal;
    StopWriting();
}

} // namespace

int RunRenderCommand(const QStringList &arguments)
{
    // Ctrl+C or a batch system's SIGTERM stops the run between figures, and a figure being
    // written when it came is dropped: no half-written file is left behind.
    struct sigaction stop {};
    stop.sa_handler = AskedToStop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    QTextStream errors(stderr);
    const auto refuse = [&errors](const QString &line) {
        errors << line << "\n";
        return BadInput;
    };
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws plasmid maps into figures without a display. INPUT is a map file (.vectrix) or a GenBank\n"
        "file (.gb, .gbk, .genbank, .ape), or a folder of them; OUTPUT's suffix picks the format: .svg, .pdf,\n"
        ".png or .emf. With several inputs or a folder, OUTPUT is a folder and each map takes its input's name."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("The figure, or a folder ending in /."), QStringLiteral("OUTPUT"));
    const QString defaultSize = QStringLiteral("%1x%2").arg(FigurePicture.width()).arg(FigurePicture.height());
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("The map's picture in pixels, 50 to 10000 a side (%1).").arg(defaultSize),
                                  QStringLiteral("WxH"), defaultSize);
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("PNG pixels per map pixel, 1 to 8 (4)."), QStringLiteral("K"), QStringLiteral("4"));
    const QCommandLineOption linear(QStringLiteral("linear"), QStringLiteral("Draw the plasmid on a line."));
    const QCommandLineOption circular(QStringLiteral("circular"), QStringLiteral("Draw the plasmid on a ring."));
    const QCommandLineOption enzymes(QStringLiteral("enzymes"), QStringLiteral("The sites shown: unique (cutters), a number N of cuts at most, or enzyme names separated by commas."), QStringLiteral("CHOICE"));
    const QCommandLineOption transparent(QStringLiteral("transparent"), QStringLiteral("Figures on nothing instead of white, in every format."));
    const QCommandLineOption width(QStringLiteral("width"), QStringLiteral("The figure's printed width, in mm, cm or in (170mm, two columns; 85mm is one)."),
                                   QStringLiteral("WIDTH"), QStringLiteral("170mm"));
    const QCommandLineOption fontSize(QStringLiteral("font-size"), QStringLiteral("The labels' text at that width, in points (7)."), QStringLiteral("PT"), QStringLiteral("7"));
    const QCommandLineOption titleSize(QStringLiteral("title-size"), QStringLiteral("The plasmid's name at that width, in points, bold (10)."), QStringLiteral("PT"), QStringLiteral("10"));
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("The format of figures written into a folder: svg, pdf, png or emf (svg)."), QStringLiteral("FORMAT"), QStringLiteral("svg"));
    parser.addOptions({output, size, scale, linear, circular, enzymes, transparent, format, width, fontSize, titleSize});
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("Map or GenBank files, or folders of them."), QStringLiteral("INPUT..."));

    QStringList rest = arguments;
    rest.removeAt(1); // the word "render"
    if (!parser.parse(rest))
        return refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("[options] INPUT..."), QStringLiteral("render [options] INPUT... -o OUTPUT"));
        return 0;
    }
    const QStringList inputs = parser.positionalArguments();
    if (inputs.isEmpty())
        return refuse(QStringLiteral("vectrix render: no INPUT; see vectrix render --help."));
    if (!parser.isSet(output))
        return refuse(QStringLiteral("vectrix render: no -o OUTPUT; see vectrix render --help."));
    const std::optional<QSize> picture = SizeOf(parser.value(size));
    if (!picture)
        return refuse(QStringLiteral("vectrix render: --size takes WxH, each 50 to 10000, not %1.").arg(parser.value(size)));
    bool scaleOk = false;
    const int scaleValue = parser.value(scale).toInt(&scaleOk);
    if (!scaleOk || scaleValue < 1 || scaleValue > 8)
        return refuse(QStringLiteral("vectrix render: --scale takes 1 to 8, not %1.").arg(parser.value(scale)));
    const std::optional<double> widthMm = WidthOf(parser.value(width));
    if (!widthMm)
        return refuse(QStringLiteral("vectrix render: --width takes a width of 10mm to 2000mm (in mm, cm or in), not %1.").arg(parser.value(width)));
    const std::optional<double> textPoints = PointsOf(parser.value(fontSize));
    if (!textPoints)
        return refuse(QStringLiteral("vectrix render: --font-size takes 4 to 72 points, not %1.").arg(parser.value(fontSize)));
    const std::optional<double> titlePoints = PointsOf(parser.value(titleSize));
    if (!titlePoints)
        return refuse(QStringLiteral("vectrix render: --title-size takes 4 to 72 points, not %1.").arg(parser.value(titleSize)));
    if (parser.isSet(linear) && parser.isSet(circular))
        return refuse(QStringLiteral("vectrix render: --linear and --circular exclude each other."));
    std::optional<EnzymeChoice> choice;
    if (parser.isSet(enzymes)) {
        const QString text = parser.value(enzymes);
        const EnzymeChoiceText parsed = ParseEnzymeChoice(text.compare(QLatin1String("unique"), Qt::CaseInsensitive) == 0 ? QStringLiteral("1") : text);
        if (!parsed.Choice)
            return refuse(QStringLiteral("vectrix render: --enzymes names no enzyme of the table: %1.").arg(parsed.Unknown.isEmpty() ? text : parsed.Unknown.join(QStringLiteral(", "))));
        choice = parsed.Choice;
    }
    QString inputError;
    const QStringList files = InputFiles(inputs, inputError);
    if (files.isEmpty())
        return refuse(inputError);
    const QString target = parser.value(output);
    // The figures of a folder go into a folder. A name with a figure's suffix is a file, even
    // where a folder of that name stands (which then cannot be written).
    const bool folderIn = std::any_of(inputs.begin(), inputs.end(), [](const QString &input) { return QFileInfo(input).isDir(); });
    const bool namesFigure = ExportFormatOf(target).has_value();
    const bool intoFolder = folderIn || target.endsWith(u'/') || (QFileInfo(target).isDir() && !namesFigure);
    const QString suffix = intoFolder ? parser.value(format).toLower() : QFileInfo(target).suffix().toLower();
    if (!ExportFormatOf(QStringLiteral("x.") + suffix))
        return refuse(QStringLiteral("vectrix render: %1 names no figure format; use .svg, .pdf, .png or .emf.").arg(intoFolder ? parser.value(format) : target));

    std::vector<NamedMap> maps;
    for (const QString &input : files) {
        QString error;
        QStringList notes;
        std::vector<NamedMap> read = ReadMaps(input, error, notes);
        for (const QString &note : notes)
            errors << "vectrix render: " << ShownPath(input) << ": " << note << "\n";
        if (read.empty())
            return refuse(error.isEmpty() ? QStringLiteral("%1 holds no map.").arg(ShownPath(input)) : error);
        std::move(read.begin(), read.end(), std::back_inserter(maps));
    }
    if (maps.size() > 1 && !intoFolder)
        return refuse(QStringLiteral("vectrix render: %1 maps need a folder as OUTPUT (ending in /).").arg(maps.size()));
    // Two inputs of one name would write one figure over the other.
    std::set<QByteArray> names;
    for (const NamedMap &named : maps)
        if (intoFolder && !names.insert(named.Name).second)
            return refuse(QStringLiteral("vectrix render: two inputs would both be drawn as %1.%2.").arg(ShownLocalName(named.Name), suffix));
    int written = 0;
    const auto stopped = [&] {
        errors << "vectrix render: stopped; " << written << " of " << maps.size() << " figures written.\n";
        return 128 + StopSignal;
    };
    // Every map is drawable before any figure is written: a batch is refused whole or drawn whole.
    for (NamedMap &named : maps) {
        MapData &map = named.Map;
        if (parser.isSet(linear) || parser.isSet(circular))
            map.Plasmid.Linear = parser.isSet(linear);
        if (!choice)
            continue;
        if (StopSignal)
            return stopped();
        ChosenSites chosen = SitesFor(map, *choice);
        if (!chosen.Error.isEmpty())
            return refuse(QStringLiteral("vectrix render: %1: %2").arg(ShownLocalName(named.Name), chosen.Error));
        map.Sites = std::move(chosen.Sites);
    }
    if (intoFolder && !MakeFolders(LocalNameOf(target))) {
        errors << "vectrix render: the folder " << ShownPath(target) << " cannot be made.\n";
        return NotWritten;
    }

    ExportOptions options{scaleValue, parser.isSet(transparent)};
    options.WidthMm = *widthMm;
    const PrintSize print{*widthMm, *textPoints, *titlePoints};
    for (NamedMap &named : maps) {
        if (StopSignal)
            return stopped();
        const MapScene scene = PrintedScene(named.Map, *picture, print);
        // A figure too narrow for its labels at the size asked is drawn with smaller text: said,
        // with the width that would hold them.
        const double shown = PrintedTextPoints(scene, *widthMm);
        if (shown < *textPoints * SmallestTextShare - 1e-6)
            errors << "vectrix render: " << ShownLocalName(named.Name) << ": its labels stand at " << QString::number(shown, 'f', 1)
                   << " points, not " << QString::number(*textPoints) << ", to fit " << QString::number(*widthMm) << " mm; a wider figure (--width) holds them larger.\n";
        const QByteArray figure = intoFolder ? LocalNameOf(target) + '/' + named.Name + '.' + suffix.toUtf8() : LocalNameOf(target);
        const QString error = ExportToLocalName(scene, figure, options);
        if (StopSignal)
            return stopped();
        if (!error.isEmpty()) {
            errors << error << "\n";
            return NotWritten;
        }
        ++written;
    }
    return 0;
}
