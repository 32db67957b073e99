// Map files as JSON: the keys of each record, their checks, and the atomic save.
#include "model/MapFile.h"

#include "model/ColorText.h"
#include "model/FileBytes.h"
#include "model/LocalNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Written under "format" and compared on reading before anything else is looked at; changing it
// would make existing files count as no map files.
constexpr char FormatName[] = "vectrix-map";
// The version written to new files and the highest one accepted. ReadContents takes 1 up to this
// number and refuses the rest.
constexpr int FormatVersion = 1;

// The fill of a gene whose record names none: a hatched gene, as files from before colours hold
// it, lets the map show through its gaps; every other pattern is filled white.
QColor DefaultGeneFill(std::int32_t pattern)
{
    // GeneJson and ReadGene both ask this function, one to decide whether the colour can be left
    // out and the other to fill it in. Changing it changes the colour of genes in files that were
    // saved without the key.
    return pattern == 2 ? QColor(0, 0, 0, 0) : GeneRecord{}.FillColor;
}

// A value a reader cannot take; caught where the file is read and said with the file's name.
struct BadValue {
    // The path of the value, such as "maps[0].genes[3].start". It is empty when the complaint is
    // about the file as a whole, and Said words its sentence accordingly.
    QString Where;
    // The rest of the sentence after the path, without a full stop, such as "is missing".
    QString What;
};

// A JSON object being read, with the path that names it in messages ("maps[0].genes[3]"). Each
// key taken is struck off, so what is left at the end is what the program does not know.
class Fields {
public:
    // Works on its own copy of the object, so striking keys off does not touch the document that
    // was parsed.
    Fields(const QJsonObject &object, QString path) : m_rest(object), m_path(std::move(path)) {}

    // The top object has an empty path, so its keys stand alone ("version"), while deeper ones are
    // joined by a dot ("maps[0].plasmid").
    QString Path(const char *key) const
    {
        return m_path.isEmpty() ? QString::fromLatin1(key) : m_path + u'.' + QLatin1String(key);
    }

    // The key's value, struck off; an undefined value when it is absent and not required.
    QJsonValue Take(const char *key, bool required)
    {
        const QLatin1String name(key);
        const QJsonValue value = m_rest.value(name);
        // A key can be taken only once; a second call would find it undefined and answer with the
        // fallback, or complain when it is required.
        m_rest.remove(name);
        // A JSON null is a value, not an absent key, so it passes here and is refused by the type
        // checks of the callers. Font is the exception and reads it as no font.
        if (value.isUndefined() && required)
            throw BadValue{Path(key), QStringLiteral("is missing")};
        return value;
    }

    // Reads a whole number that fits the asked type; for std::uint8_t, 255 passes while 256, -1
    // and 1.5 are refused. The range is tested before the cast, as casting a double that does not
    // fit is undefined. The limits are exact for types up to 32 bits; the largest 64-bit value
    // would round up to one that no longer fits.
    template <typename Integer>
    Integer Number(const char *key, bool required, Integer fallback)
    {
        const QJsonValue value = Take(key, required);
        if (value.isUndefined())
            return fallback;
        constexpr double low = static_cast<double>(std::numeric_limits<Integer>::min());
        constexpr double high = static_cast<double>(std::numeric_limits<Integer>::max());
        // Anything that is no number becomes NaN here and is then refused with the same message as
        // a fraction or a number out of range.
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number || number < low || number > high)
            throw BadValue{Path(key), QStringLiteral("must be a whole number from %1 to %2, not %3")
                                          .arg(static_cast<qint64>(low))
                                          .arg(static_cast<qint64>(high))
                                          .arg(Shown(value))};
        return static_cast<Integer>(number);
    }

    // Takes only JSON true or false, not 0 or 1. Settings such as showPos are stored as numbers
    // and go through Number instead.
    bool Flag(const char *key, bool fallback)
    {
        const QJsonValue value = Take(key, false);
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            throw BadValue{Path(key), QStringLiteral("must be true or false, not %1").arg(Shown(value))};
        return value.toBool();
    }

    // A required text may still be empty; only a missing key or a value of another type is
    // refused.
    QString Text(const char *key, bool required, const QString &fallback = QString())
    {
        const QJsonValue value = Take(key, required);
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            throw BadValue{Path(key), QStringLiteral("must be a text, not %1").arg(Shown(value))};
        return value.toString();
    }

    // An absent key and an empty object give the same answer. ReadLabel and ReadSize both take
    // that to mean no value was given.
    QJsonObject Object(const char *key, bool required)
    {
        const QJsonValue value = Take(key, required);
        if (value.isUndefined())
            return {};
        if (!value.isObject())
            throw BadValue{Path(key), QStringLiteral("must be an object, not %1").arg(Shown(value))};
        return value.toObject();
    }

    // As with Object, an absent list reads as an empty one unless it is required.
    QJsonArray List(const char *key, bool required)
    {
        const QJsonValue value = Take(key, required);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            throw BadValue{Path(key), QStringLiteral("must be a list, not %1").arg(Shown(value))};
        return value.toArray();
    }

    std::optional<QFont> Font(const char *key)
    {
        const QJsonValue value = Take(key, false);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        QFont font;
        // Expects the description QFont::toString writes, which is what FontJson stores.
        if (!value.isString() || !font.fromString(value.toString()))
            throw BadValue{Path(key), QStringLiteral("must describe a font, not %1").arg(Shown(value))};
        return font;
    }

    // A colour written as "#rrggbb" (or "none" for a fill); the fallback when the key is absent.
    QColor Color(const char *key, ColorUse use, const QColor &fallback)
    {
        const QJsonValue value = Take(key, false);
        if (value.isUndefined())
            return fallback;
        // Text that names no colour and a value that is no text both end as an empty optional, so
        // one complaint covers them. That complaint offers "none" only for a fill.
        const std::optional<QColor> color = value.isString() ? ColorFromText(value.toString(), use) : std::nullopt;
        if (!color)
            throw BadValue{Path(key), use == ColorUse::Fill ? QStringLiteral("must be a colour such as \"#e69f00\" or \"none\", not %1").arg(Shown(value))
                                                             : QStringLiteral("must be a colour such as \"#e69f00\", not %1").arg(Shown(value))};
        return *color;
    }

    // What remains after the keys taken so far. Readers must call it last: a known key not yet
    // taken would be kept among the unknown ones.
    const QJsonObject &Rest() const { return m_rest; }

    // A value as a message shows it, cut short when long.
    static QString Shown(const QJsonValue &value)
    {
        switch (value.type()) {
        case QJsonValue::Null: return QStringLiteral("null");
        case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Seventeen significant digits are enough to tell any two doubles apart, so a number just
        // off a whole one is not shown as whole.
        case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 17);
        case QJsonValue::String: {
            const QString text = value.toString();
            // A text of 50 characters is shown as its first 40 followed by dots, so one long value
            // cannot swamp the message.
            return u'"' + (text.size() > 40 ? text.left(40) + QStringLiteral("...") : text) + u'"';
        }
        case QJsonValue::Array: return QStringLiteral("a list");
        case QJsonValue::Object: return QStringLiteral("an object");
        default: return QStringLiteral("nothing");
        }
    }

private:
    QJsonObject m_rest;
    QString m_path;
};

// An empty path gives "maps[0]"; a path of "a" would give "a.maps[0]".
QString Indexed(const QString &path, const char *key, qsizetype index)
{
    return QStringLiteral("%1%2[%3]").arg(path.isEmpty() ? QString() : path + u'.', QLatin1String(key)).arg(index);
}

// --- writing ---

// Known keys go over the unknown ones, so a key this program reads always has its own value.
QJsonObject With(QJsonObject object, std::initializer_list<std::pair<const char *, QJsonValue>> known)
{
    // insert replaces a key that is already there, which gives the known value its precedence. The
    // object is a copy, so the record's own unknown keys stay as they were.
    for (const auto &[key, value] : known)
        object.insert(QLatin1String(key), value);
    return object;
}

// Always writes both coordinates, since ReadLabel insists on both once a label object has any
// content.
QJsonObject LabelJson(const LabelPlace &label)
{
    return QJsonObject{{QStringLiteral("x"), label.Pos.x()},
                       {QStringLiteral("y"), label.Pos.y()},
                       {QStringLiteral("byHand"), label.MovedByHand}};
}

QJsonValue FontJson(const std::optional<QFont> &font)
{
    return font ? QJsonValue(font->toString()) : QJsonValue();
}

// A font of no value is left out rather than written as null.
QJsonObject WithFont(QJsonObject object, const std::optional<QFont> &font)
{
    // Removed even when there is no font to write, as a "font" key among the unknown ones would
    // otherwise come back as the record's font on the next read.
    object.remove(QStringLiteral("font"));
    if (font)
        object.insert(QStringLiteral("font"), FontJson(font));
    return object;
}

// A colour is written only where it is not the one a reader takes for a missing key.
QJsonObject WithColors(QJsonObject object, std::initializer_list<std::tuple<const char *, QColor, QColor>> colors)
{
    // The fallback given for each colour must be the one the matching reader uses. If the two
    // differed, a colour left out here would come back as another. The key is removed first so
    // that no old value stands in for the omitted one.
    for (const auto &[key, color, fallback] : colors) {
        object.remove(QLatin1String(key));
        if (color != fallback)
            object.insert(QLatin1String(key), TextOfColor(color));
    }
    return object;
}

QJsonObject GeneJson(const GeneRecord &gene)
{
    QJsonObject object = WithColors(gene.Unknown, {{"fillColor", gene.FillColor, DefaultGeneFill(gene.Pattern)},
                                                   {"lineColor", gene.LineColor, GeneRecord{}.LineColor}});
    object.remove(QStringLiteral("featureKey"));
    if (!gene.FeatureKey.isEmpty())
        object.insert(QStringLiteral("featureKey"), gene.FeatureKey);
    // Written only for a gene kept off the map, so files of maps that draw everything stay as they were.
    object.remove(QStringLiteral("showOnMap"));
    if (!gene.ShowOnMap)
        object.insert(QStringLiteral("showOnMap"), 0);
    return WithFont(With(object, {{"name", gene.Name},
                                        {"start", gene.Start},
                                        {"end", gene.End},
                                        {"level", gene.Level},
                                        {"pattern", gene.Pattern},
                                        {"sharp", gene.Sharp},
                                        {"clockwise", gene.Clockwise},
                                        {"thick", gene.Thick},
                                        {"showPos", gene.ShowPos},
                                        {"label", LabelJson(gene.Label)}}),
                    gene.Font);
}

QJsonObject SiteJson(const SiteRecord &site)
{
    // The colour is nested innermost, the known values go over that, and the font comes last, as
    // in the other record writers.
    return WithFont(With(WithColors(site.Unknown, {{"color", site.Ink, SiteRecord{}.Ink}}), {{"name", site.Name},
                                        {"pos", site.Pos},
                                        {"showPos", site.ShowPos},
                                        {"label", LabelJson(site.Label)}}),
                    site.Font);
}

QJsonObject McsJson(const McsRecord &mcs)
{
    // A record with default values, the same ones ReadMcs starts from, so a colour left out here
    // comes back unchanged.
    const McsRecord fresh;
    QJsonObject object = With(WithColors(mcs.Unknown, {{"lineColor", mcs.LineColor, fresh.LineColor},
                                                       {"fillColor", mcs.FillColor, fresh.FillColor},
                                                       {"textColor", mcs.TextColor, fresh.TextColor}}),
                              {{"name", mcs.Name},
                                            {"start", mcs.Start},
                                            {"end", mcs.End},
                                            {"showPos", mcs.ShowPos},
                                            {"border", mcs.Border},
                                            {"type", mcs.Type},
                                            {"outlook", mcs.Outlook},
                                            {"wordWrap", mcs.WordWrap},
                                            {"label", LabelJson(mcs.Label)},
                                            {"memo", mcs.Memo}});
    object.remove(QStringLiteral("box"));
    // A default QSize is -1 by -1 and not valid, which marks a box whose size was never given; it
    // is left out and reads back the same way. A size of 0 by 0 is valid and is written.
    if (mcs.BoxSize.isValid())
        object.insert(QStringLiteral("box"), QJsonObject{{QStringLiteral("width"), mcs.BoxSize.width()},
                                                         {QStringLiteral("height"), mcs.BoxSize.height()}});
    return WithFont(object, mcs.Font);
}

// Keeps the records in their order, which is the drawing order and also what gives each object its
// index after loading.
template <typename Record>
QJsonArray ListJson(const std::vector<Record> &records, QJsonObject (*write)(const Record &))
{
    QJsonArray list;
    for (const Record &record : records)
        list.append(write(record));
    return list;
}

QJsonObject MapJson(const MapData &map)
{
    const PlasmidRecord &plasmid = map.Plasmid;
    QJsonObject object = With(map.Unknown, {{"plasmid", With(plasmid.Unknown, {{"name", plasmid.Name},
                                                                               {"length", plasmid.Length},
                                                                               {"linear", plasmid.Linear},
                                                                               {"cursorUpdate", plasmid.CursorUpdate},
                                                                               {"arrangeLabels", plasmid.ArrangeLabels},
                                                                               {"showScale", plasmid.ShowScale},
                                                                               {"showSequence", plasmid.ShowSequence}})},
                                            {"genes", ListJson(map.Genes, GeneJson)},
                                            {"sites", ListJson(map.Sites, SiteJson)},
                                            {"mcs", ListJson(map.Mcs, McsJson)}});
    object.remove(QStringLiteral("sequence"));
    if (!map.Sequence.isEmpty())
        object.insert(QStringLiteral("sequence"), QString::fromLatin1(map.Sequence));
    object.remove(QStringLiteral("ring"));
    if (map.Ring) {
        QJsonObject ring{{QStringLiteral("x"), map.Ring->Center.x()},
                         {QStringLiteral("y"), map.Ring->Center.y()},
                         {QStringLiteral("radius"), map.Ring->Radius}};
        if (map.Ring->Picture.isValid()) {
            ring.insert(QStringLiteral("width"), map.Ring->Picture.width());
            ring.insert(QStringLiteral("height"), map.Ring->Picture.height());
        }
        object.insert(QStringLiteral("ring"), ring);
    }
    object.remove(QStringLiteral("window"));
    if (map.WindowSize.isValid())
        object.insert(QStringLiteral("window"), QJsonObject{{QStringLiteral("width"), map.WindowSize.width()},
                                                            {QStringLiteral("height"), map.WindowSize.height()}});
    return object;
}

// --- reading ---

LabelPlace ReadLabel(Fields &fields)
{
    const QJsonObject object = fields.Object("label", false);
    // No label, or an empty one, means a default place not set by hand. Once the object holds
    // anything, x and y must both be there.
    if (object.isEmpty())
        return {};
    Fields label(object, fields.Path("label"));
    LabelPlace place;
    place.Pos = QPoint(label.Number<std::int32_t>("x", true, 0), label.Number<std::int32_t>("y", true, 0));
    place.MovedByHand = label.Flag("byHand", false);
    return place;
}

// Box sides and window sides: what a widget can take.
constexpr std::int32_t SideLimit = (1 << 24) - 1;

// Answers an invalid QSize when the key is absent or its object is empty, which the writers in
// turn leave out. Otherwise both sides are required.
QSize ReadSize(Fields &fields, const char *key)
{
    const QJsonObject object = fields.Object(key, false);
    if (object.isEmpty())
        return {};
    Fields size(object, fields.Path(key));
    const auto side = [&](const char *name) {
        const std::int32_t value = size.Number<std::int32_t>(name, true, 0);
        // Number has only made sure the value fits 32 bits; this narrows it to 0 up to 16777215.
        if (value < 0 || value > SideLimit)
            throw BadValue{size.Path(name), QStringLiteral("must be from 0 to %1, not %2").arg(SideLimit).arg(value)};
        return value;
    };
    // Read in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated. If both sides are bad, the message names the width every time.
    const std::int32_t width = side("width");
    return QSize(width, side("height"));
}

std::optional<LaidOutRing> ReadRing(Fields &fields)
{
    const QJsonObject object = fields.Object("ring", false);
    if (object.isEmpty())
        return std::nullopt;
    Fields ring(object, fields.Path("ring"));
    const auto value = [&](const char *name, std::int32_t low) {
        const std::int32_t read = ring.Number<std::int32_t>(name, true, 0);
        if (read < low || read > SideLimit)
            throw BadValue{ring.Path(name), QStringLiteral("must be from %1 to %2, not %3").arg(low).arg(SideLimit).arg(read)};
        return read;
    };
    LaidOutRing read;
    const std::int32_t x = value("x", -SideLimit);
    const std::int32_t y = value("y", -SideLimit);
    read.Center = QPoint(x, y);
    read.Radius = value("radius", 0);
    // The picture's sides come as a pair or not at all.
    if (object.contains(QStringLiteral("width")) || object.contains(QStringLiteral("height")))
        read.Picture = QSize(value("width", 1), value("height", 1));
    return read;
}

GeneRecord ReadGene(Fields &fields)
{
    GeneRecord gene;
    gene.Name = fields.Text("name", true);
    gene.Start = fields.Number<std::int32_t>("start", true, 0);
    gene.End = fields.Number<std::int32_t>("end", true, 0);
    gene.Level = fields.Number<std::int32_t>("level", false, gene.Level);
    gene.Pattern = fields.Number<std::int32_t>("pattern", false, gene.Pattern);
    gene.Sharp = fields.Number<std::uint8_t>("sharp", false, gene.Sharp);
    gene.Clockwise = fields.Number<std::uint8_t>("clockwise", false, gene.Clockwise);
    gene.Thick = fields.Number<std::int16_t>("thick", false, gene.Thick);
    gene.ShowPos = fields.Number<std::uint8_t>("showPos", false, gene.ShowPos);
    gene.ShowOnMap = fields.Number<std::uint8_t>("showOnMap", false, gene.ShowOnMap) != 0 ? 1 : 0;
    gene.Font = fields.Font("font");
    gene.Label = ReadLabel(fields);
    gene.FeatureKey = fields.Text("featureKey", false);
    gene.FillColor = fields.Color("fillColor", ColorUse::Fill, DefaultGeneFill(gene.Pattern));
    gene.LineColor = fields.Color("lineColor", ColorUse::Line, gene.LineColor);
    gene.Unknown = fields.Rest();
    return gene;
}

SiteRecord ReadSite(Fields &fields)
{
    SiteRecord site;
    site.Name = fields.Text("name", true);
    site.Pos = fields.Number<std::int32_t>("pos", true, 0);
    site.ShowPos = fields.Number<std::uint8_t>("showPos", false, site.ShowPos);
    site.Font = fields.Font("font");
    site.Label = ReadLabel(fields);
    // The key is "color" here, while a gene or a box names its colours by their use.
    site.Ink = fields.Color("color", ColorUse::Line, site.Ink);
    site.Unknown = fields.Rest();
    return site;
}

McsRecord ReadMcs(Fields &fields)
{
    McsRecord mcs;
    mcs.Name = fields.Text("name", true);
    mcs.Start = fields.Number<std::int32_t>("start", true, 0);
    mcs.End = fields.Number<std::int32_t>("end", true, 0);
    mcs.ShowPos = fields.Number<std::uint8_t>("showPos", false, mcs.ShowPos);
    mcs.Border = fields.Number<std::uint8_t>("border", false, mcs.Border);
    mcs.Type = fields.Number<std::uint8_t>("type", false, mcs.Type);
    mcs.Outlook = fields.Number<std::uint8_t>("outlook", false, mcs.Outlook);
    mcs.WordWrap = fields.Number<std::uint8_t>("wordWrap", false, mcs.WordWrap);
    mcs.Font = fields.Font("font");
    mcs.Label = ReadLabel(fields);
    // Stays invalid when the file gives no box, which is how a record says its size is still to be
    // chosen.
    mcs.BoxSize = ReadSize(fields, "box");
    mcs.Memo = fields.Text("memo", false);
    mcs.LineColor = fields.Color("lineColor", ColorUse::Line, mcs.LineColor);
    mcs.FillColor = fields.Color("fillColor", ColorUse::Fill, mcs.FillColor);
    mcs.TextColor = fields.Color("textColor", ColorUse::Line, mcs.TextColor);
    mcs.Unknown = fields.Rest();
    return mcs;
}

template <typename Record>
std::vector<Record> ReadList(Fields &fields, const char *key, Record (*read)(Fields &))
{
    const QJsonArray list = fields.List(key, false);
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString path = fields.Path(key) + QStringLiteral("[%1]").arg(i);
        if (!list[i].isObject())
            throw BadValue{path, QStringLiteral("must be an object, not %1").arg(Fields::Shown(list[i]))};
        Fields record(list[i].toObject(), path);
        records.push_back(read(record));
    }
    return records;
}

// The bases of a map that came from a sequence: letters only, as many as the plasmid's length.
QByteArray ReadSequence(Fields &fields, std::int32_t length)
{
    const QString text = fields.Text("sequence", false);
    if (text.isEmpty())
        return {};
    // A stored sequence has to match the length exactly: a plasmid of 3000 with 2999 letters is
    // refused. MapDocument::SetPlasmid keeps the same rule by dropping the bases when the length
    // changes.
    if (text.size() != length)
        throw BadValue{fields.Path("sequence"), QStringLiteral("must hold %1 bases, as the plasmid is long, not %2").arg(length).arg(text.size())};
    // Letters outside ASCII are refused as well, so the conversion below gives one byte for each
    // base. Any ASCII letter passes, and "acgt" is kept as "ACGT".
    for (const QChar c : text)
        if (c.unicode() > 127 || !c.isLetter())
            throw BadValue{fields.Path("sequence"), QStringLiteral("must hold only letters of bases")};
    return text.toLatin1().toUpper();
}

MapData ReadMap(Fields &fields)
{
    MapData map;
    Fields plasmid(fields.Object("plasmid", true), fields.Path("plasmid"));
    map.Plasmid.Name = plasmid.Text("name", true);
    map.Plasmid.Length = plasmid.Number<std::int32_t>("length", true, 0);
    if (map.Plasmid.Length < 1)
        throw BadValue{plasmid.Path("length"), QStringLiteral("must be at least 1, not %1").arg(map.Plasmid.Length)};
    map.Plasmid.Linear = plasmid.Flag("linear", false);
    map.Plasmid.CursorUpdate = plasmid.Number<std::uint8_t>("cursorUpdate", false, 0);
    map.Plasmid.ArrangeLabels = plasmid.Flag("arrangeLabels", false);
    map.Plasmid.ShowScale = plasmid.Flag("showScale", false);
    const bool showSequence = plasmid.Flag("showSequence", true);
    map.Plasmid.Unknown = plasmid.Rest();
    map.Genes = ReadList(fields, "genes", ReadGene);
    map.Sites = ReadList(fields, "sites", ReadSite);
    map.Mcs = ReadList(fields, "mcs", ReadMcs);
    map.WindowSize = ReadSize(fields, "window");
    map.Ring = ReadRing(fields);
    map.Sequence = ReadSequence(fields, map.Plasmid.Length);
    // A map that holds its bases shows them unless its file says not to.
    map.Plasmid.ShowSequence = showSequence && !map.Sequence.isEmpty();
    map.Unknown = fields.Rest();
    return map;
}

// What of one map counts against the limits of a file.
struct FileSize {
    qsizetype Genes = 0;
    qsizetype Sites = 0;
    qsizetype Boxes = 0;
    qsizetype Bases = 0;
};

// Why maps of these sizes are too many for one file; empty when they are not.
QString PastLimits(const std::vector<FileSize> &maps)
{
    const QLocale numbers(QLocale::English);
    if (maps.size() > static_cast<std::size_t>(MapsPerFileLimit))
        return QStringLiteral("it holds %1 maps; at most %2 open from one file")
            .arg(numbers.toString(static_cast<qulonglong>(maps.size())), numbers.toString(MapsPerFileLimit));
    FileSize all;
    for (const FileSize &map : maps) {
        all.Genes += map.Genes;
        all.Sites += map.Sites;
        all.Boxes += map.Boxes;
        all.Bases += map.Bases;
    }
    const QString where = maps.size() == 1 ? QStringLiteral("its map has") : QStringLiteral("its maps have");
    const std::pair<qsizetype, QString> kinds[] = {{all.Genes, QStringLiteral("genes")}, {all.Sites, QStringLiteral("sites")},
                                                   {all.Boxes, QStringLiteral("cloning sites")}};
    for (const auto &[count, kind] : kinds)
        if (count > MapObjectLimit)
            return QStringLiteral("%1 %2 %3; at most %4 can be drawn")
                .arg(where, numbers.toString(static_cast<qulonglong>(count)), kind, numbers.toString(MapObjectLimit));
    if (all.Bases > SequenceLimit)
        return QStringLiteral("%1 %2 bases; at most %3 can be drawn")
            .arg(where, numbers.toString(static_cast<qulonglong>(all.Bases)), numbers.toString(static_cast<qulonglong>(SequenceLimit)));
    return {};
}

MapFileContents ReadContents(const QByteArray &bytes)
{
    QJsonParseError parse;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        throw BadValue{QString(), QStringLiteral("is no map file: its text is not JSON (%1 at byte %2)")
                                      .arg(parse.errorString())
                                      .arg(parse.offset)};
    if (!json.isObject())
        throw BadValue{QString(), QStringLiteral("is no map file: it holds no JSON object")};
    Fields top(json.object(), QString());
    if (top.Take("format", false) != QJsonValue(QLatin1String(FormatName)))
        throw BadValue{QString(), QStringLiteral("is no map file: its \"format\" is not \"%1\"").arg(QLatin1String(FormatName))};
    const int version = top.Number<std::int32_t>("version", true, 0);
    if (version > FormatVersion)
        throw BadValue{QString(), QStringLiteral("was written by a newer Vectrix (format version %1); this one reads "
                                                 "version %2 and older")
                                      .arg(version)
                                      .arg(FormatVersion)};
    if (version < 1)
        throw BadValue{top.Path("version"), QStringLiteral("must be at least 1, not %1").arg(version)};
    const QJsonArray maps = top.List("maps", true);
    if (maps.isEmpty())
        throw BadValue{top.Path("maps"), QStringLiteral("holds no map")};
    std::vector<FileSize> sizes;
    for (const QJsonValue &map : maps) {
        const QJsonObject object = map.toObject();
        sizes.push_back({object[QLatin1String("genes")].toArray().size(), object[QLatin1String("sites")].toArray().size(),
                         object[QLatin1String("mcs")].toArray().size(), object[QLatin1String("sequence")].toString().size()});
    }
    const QString past = PastLimits(sizes);
    if (!past.isEmpty())
        throw BadValue{QString(), QStringLiteral("cannot be opened: %1").arg(past)};
    MapFileContents contents;
    for (qsizetype i = 0; i < maps.size(); ++i) {
        const QString path = Indexed(QString(), "maps", i);
        if (!maps[i].isObject())
            throw BadValue{path, QStringLiteral("must be an object, not %1").arg(Fields::Shown(maps[i]))};
        Fields map(maps[i].toObject(), path);
        contents.Maps.push_back(ReadMap(map));
    }
    contents.Unknown = top.Rest();
    return contents;
}

// Turns a complaint into a full sentence, such as: The file a.map cannot be opened:
// "maps[0].plasmid.length" must be at least 1, not 0. With an empty path the phrase follows the
// file name directly.
QString Said(const QString &fileName, const BadValue &bad)
{
    const QString file = fileName.isEmpty() ? QStringLiteral("The file") : QStringLiteral("The file %1").arg(fileName);
    if (bad.Where.isEmpty())
        return QStringLiteral("%1 %2.").arg(file, bad.What);
    // The three texts are put in by one call, so a percent sign and digit inside a file name or a
    // shown value is not taken for a placeholder.
    return QStringLiteral("%1 cannot be opened: \"%2\" %3.").arg(file, bad.Where, bad.What);
}

} // namespace

QString MapFileFilter()
{
    return QStringLiteral("Vectrix maps (*.%1)").arg(QLatin1String(MapFileSuffix));
}

QByteArray WriteMapJson(const MapFileContents &contents)
{
    QJsonArray maps;
    for (const MapData &map : contents.Maps)
        maps.append(MapJson(map));
    // The format and version are set over the unknown keys, so a file that was read from an older
    // version is saved with the current number.
    const QJsonObject top = With(contents.Unknown, {{"format", QLatin1String(FormatName)},
                                                    {"version", FormatVersion},
                                                    {"maps", maps}});
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

MapFileRead ReadMapJson(const QByteArray &bytes, const QString &fileName)
{
    // The one place where the readers' exceptions are caught. Callers get either the contents with
    // an empty error, or no contents and a message; a bad value in one map gives up the whole
    // file.
    try {
        return MapFileRead{ReadContents(bytes), QString()};
    } catch (const BadValue &bad) {
        return MapFileRead{{}, Said(fileName, bad)};
    }
}

MapFileRead LoadMapFile(const QString &path)
{
    const FileBytes file = ReadFileBytes(path, QStringLiteral("a map file"));
    if (!file.Error.isEmpty())
        return {{}, file.Error};
    return ReadMapJson(file.Bytes, ShownFileName(path));
}

MapFileWrite SaveMapFile(const QString &path, const MapFileContents &contents)
{
    // A file past the limits would not open again.
    std::vector<FileSize> sizes;
    for (const MapData &map : contents.Maps)
        sizes.push_back({static_cast<qsizetype>(map.Genes.size()), static_cast<qsizetype>(map.Sites.size()),
                         static_cast<qsizetype>(map.Mcs.size()), map.Sequence.size()});
    const QString past = PastLimits(sizes);
    if (!past.isEmpty())
        return {QStringLiteral("The map cannot be saved to %1: %2 in one file, and it would not open again.").arg(path, past)};
    const QString error = WriteFileBytes(path, WriteMapJson(contents));
    if (!error.isEmpty())
        return {QStringLiteral("The map cannot be saved to %1: %2.").arg(path, error)};
    return {};
}
