// GenBank records to maps and back.
#include "model/GenBankImport.h"

#include "model/LabelText.h"
#include "model/MapFile.h"

#include "model/ColorText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <array>
#include <map>
#include <set>
#include <tuple>

namespace {

constexpr std::int32_t CloningSiteSpan = 120;
constexpr int CloningSiteCutters = 4;

// How a feature of a kind looks: CDS are thick arrows on the ring, origins thick plain bands,
// promoters and terminators arrows outside it, primers and binding sites thin plain bands inside.
struct Look {
    std::int32_t Pattern;
    std::uint8_t Sharp;
    std::int16_t Thick;
    std::int32_t Level; // the level it takes when no overlap pushes it off
};

Look LookOf(const QString &key)
{
    if (key == QLatin1String("CDS") || key == QLatin1String("gene"))
        return {0, 1, 3, 1};
    if (key == QLatin1String("rep_origin"))
        return {0, 0, 3, 1};
    if (key == QLatin1String("promoter") || key == QLatin1String("terminator") || key == QLatin1String("polyA_signal"))
        return {0, 1, 3, 2};
    if (key == QLatin1String("primer_bind") || key == QLatin1String("protein_bind") || key == QLatin1String("RBS"))
        return {0, 0, 2, 0};
    return {0, 0, 3, 2};
}

// Whether a feature is a note about the record rather than a part of the plasmid: where the
// sequence differs from an earlier one or from another record, or is uncertain or missing. Such
// features are kept, but not drawn until a person asks for them.
bool IsRevisionNote(const QString &key)
{
    static const QStringList notes{QStringLiteral("conflict"),  QStringLiteral("old_sequence"), QStringLiteral("misc_difference"),
                                   QStringLiteral("variation"), QStringLiteral("unsure"),       QStringLiteral("gap"),
                                   QStringLiteral("assembly_gap")};
    return notes.contains(key);
}

// A colour a feature names itself: ApE's /ApEinfo_fwdcolor (and /ApEinfo_revcolor for a feature
// on the other strand), or /color or /colour as "#rrggbb", a colour's name or "R G B".
std::optional<QColor> OwnColor(const GenBankFeature &feature)
{
    const auto qualifier = [&](const char *name) -> std::optional<QString> {
        const auto found = feature.Qualifiers.find(QLatin1String(name));
        return found == feature.Qualifiers.end() ? std::nullopt : std::optional<QString>(found->second);
    };
    const auto colorOf = [](const QString &text) -> std::optional<QColor> {
        if (std::optional<QColor> color = ColorFromText(text, ColorUse::Line))
            return color;
        const QStringList parts = text.simplified().split(u' ');
        if (parts.size() != 3)
            return std::nullopt;
        int channels[3];
        for (int i = 0; i < 3; ++i) {
            bool number = false;
            channels[i] = parts[i].toInt(&number);
            if (!number || channels[i] < 0 || channels[i] > 255)
                return std::nullopt;
        }
        return QColor(channels[0], channels[1], channels[2]);
    };
    const char *const names[] = {feature.Complement ? "ApEinfo_revcolor" : "ApEinfo_fwdcolor", "ApEinfo_fwdcolor", "color",
                                 "colour"};
    for (const char *name : names)
        if (const std::optional<QString> text = qualifier(name))
            if (std::optional<QColor> color = colorOf(*text))
                return color;
    return std::nullopt;
}

bool NamesCloningSite(const GenBankFeature &feature)
{
    const QString name = feature.Name().toLower();
    return name == QLatin1String("mcs") || name.contains(QLatin1String("multiple cloning site")) ||
           name.contains(QLatin1String("polylinker"));
}

std::optional<QString> QualifierOf(const GenBankFeature &feature, const QString &name)
{
    const auto found = feature.Qualifiers.find(name);
    return found == feature.Qualifiers.end() ? std::nullopt : std::optional<QString>(found->second);
}

// What a feature becomes on the map. This program names the part a feature plays in
// /vectrix_kind where the feature alone would be read as another part (a one-base gene, a box not
// called MCS); other files are read by their keys and names.
enum class FeatureRole { Gene, Site, Box };

const QString RoleQualifier = QStringLiteral("vectrix_kind");

FeatureRole GuessedRole(const GenBankFeature &feature)
{
    // A one-base misc_feature is a site, as this program writes its sites.
    if (feature.Key == QLatin1String("misc_feature") && feature.First == feature.Last)
        return FeatureRole::Site;
    return NamesCloningSite(feature) ? FeatureRole::Box : FeatureRole::Gene;
}

FeatureRole RoleOf(const GenBankFeature &feature)
{
    const std::optional<QString> named = QualifierOf(feature, RoleQualifier);
    if (named == QLatin1String("site"))
        return FeatureRole::Site;
    if (named == QLatin1String("box"))
        return FeatureRole::Box;
    if (named == QLatin1String("gene"))
        return FeatureRole::Gene;
    return GuessedRole(feature);
}

void NameRole(GenBankFeature &feature, FeatureRole role)
{
    static const QString names[] = {QStringLiteral("gene"), QStringLiteral("site"), QStringLiteral("box")};
    if (GuessedRole(feature) != role)
        feature.Qualifiers[RoleQualifier] = names[static_cast<int>(role)];
}

// Map positions and GenBank's bases: position p is base p for p from 1 to the length. Position 0
// is the origin: on a ring the same place as the last base, on a line the start of the first.
// A location can say neither, nor a position past the length, so a feature holding one is
// written at the nearest bases and carries its own positions in /vectrix_location
// ("0..120", or "0" for a site), which gives them back when the file is read again.
const QString LocationQualifier = QStringLiteral("vectrix_location");

struct MapSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
};

void PlaceFeature(GenBankFeature &feature, MapSpan span, const PlasmidRecord &plasmid)
{
    const std::int32_t length = std::max(plasmid.Length, 1);
    const auto baseOf = [&](std::int32_t position) {
        if (position < 1)
            return plasmid.Linear ? 1 : length;
        return std::min(position, length);
    };
    feature.First = baseOf(span.First);
    feature.Last = baseOf(span.Last);
    // A line has no join through its origin: its locations are written low to high.
    const bool readBack = feature.First == span.First && feature.Last == span.Last && (!plasmid.Linear || span.First <= span.Last);
    if (readBack)
        return;
    feature.Qualifiers[LocationQualifier] = span.First == span.Last ? QString::number(span.First)
                                                                    : QStringLiteral("%1..%2").arg(span.First).arg(span.Last);
}

MapSpan SpanOf(const GenBankFeature &feature, std::int32_t length)
{
    const MapSpan fromLocation{feature.First, feature.Last};
    const std::optional<QString> own = QualifierOf(feature, LocationQualifier);
    if (!own)
        return fromLocation;
    const QStringList ends = own->split(QLatin1String(".."));
    if (ends.size() > 2)
        return fromLocation;
    MapSpan span;
    bool firstRead = false;
    bool lastRead = false;
    span.First = ends.front().trimmed().toInt(&firstRead);
    span.Last = ends.back().trimmed().toInt(&lastRead);
    // Positions the map cannot hold mean the qualifier was not written by this program.
    const auto onMap = [length](std::int32_t position) { return position >= 0 && position <= length; };
    if (!firstRead || !lastRead || !onMap(span.First) || !onMap(span.Last))
        return fromLocation;
    return span;
}

// Fenwick tree helpers: a tree over n values is n + 1 counts, index 0 unused.
void Increment(std::vector<int> &tree, std::size_t at)
{
    for (; at < tree.size(); at += at & (~at + 1))
        ++tree[at];
}

// The count over the first n values.
int Sum(const std::vector<int> &tree, std::size_t n)
{
    int sum = 0;
    for (; n > 0; n -= n & (~n + 1))
        sum += tree[n];
    return sum;
}

// How many of the sorted values lie below the bound.
std::size_t Rank(const std::vector<std::int32_t> &values, std::int64_t bound)
{
    return static_cast<std::size_t>(
        std::lower_bound(values.begin(), values.end(), bound, [](std::int32_t value, std::int64_t b) { return value < b; }) -
        values.begin());
}

std::size_t LevelIndex(const GeneRecord &gene) { return static_cast<std::size_t>(std::clamp(gene.Level, 0, 2)); }

// Counts, per level, the stretches added so far that lie wholly inside a gap: start after its
// first base and end before its last. Which stretches can be added is known from the start (their
// levels are not), so each node of a Fenwick tree over the starts holds the ends that may reach
// it, sorted, with a Fenwick tree over them for each level.
class InsideCounter {
public:
    explicit InsideCounter(const std::vector<const GeneRecord *> &stretches)
    {
        for (const GeneRecord *stretch : stretches)
            m_starts.push_back(stretch->Start);
        std::sort(m_starts.begin(), m_starts.end());
        m_starts.erase(std::unique(m_starts.begin(), m_starts.end()), m_starts.end());
        m_nodes.resize(m_starts.size() + 1);
        for (const GeneRecord *stretch : stretches)
            for (std::size_t at = Rank(m_starts, stretch->Start) + 1; at < m_nodes.size(); at += at & (~at + 1))
                m_nodes[at].Ends.push_back(stretch->End);
        for (Node &node : m_nodes) {
            std::sort(node.Ends.begin(), node.Ends.end());
            node.Ends.erase(std::unique(node.Ends.begin(), node.Ends.end()), node.Ends.end());
            for (std::vector<int> &tree : node.Levels)
                tree.assign(node.Ends.size() + 1, 0);
        }
    }

    void Add(const GeneRecord &stretch)
    {
        for (std::size_t at = Rank(m_starts, stretch.Start) + 1; at < m_nodes.size(); at += at & (~at + 1)) {
            Node &node = m_nodes[at];
            Increment(node.Levels[LevelIndex(stretch)], Rank(node.Ends, stretch.End) + 1);
        }
        ++m_added[LevelIndex(stretch)];
    }

    // Per level, the added stretches with a start after first and an end before last.
    std::array<int, 3> Inside(std::int64_t first, std::int64_t last) const
    {
        std::array<int, 3> counts{};
        for (std::size_t level = 0; level < 3; ++level)
            counts[level] = EndingBefore(m_starts.size(), last, level) - EndingBefore(Rank(m_starts, first + 1), last, level);
        return counts;
    }

    const std::array<int, 3> &Added() const { return m_added; }

private:
    struct Node {
        std::vector<std::int32_t> Ends;
        std::array<std::vector<int>, 3> Levels;
    };

    // Among the added stretches whose start is one of the first starts, those on the level
    // that end before the bound.
    int EndingBefore(std::size_t starts, std::int64_t bound, std::size_t level) const
    {
        int count = 0;
        for (std::size_t at = starts; at > 0; at -= at & (~at + 1))
            count += Sum(m_nodes[at].Levels[level], Rank(m_nodes[at].Ends, bound));
        return count;
    }

    std::vector<std::int32_t> m_starts;
    std::vector<Node> m_nodes;
    std::array<int, 3> m_added{};
};

// Counts, among the genes added so far, those on each level that overlap a gene, without
// looking at each. A stretch on a line misses another only by ending before it starts or
// starting after it ends, so the counts of ends and starts on either side give the overlaps.
// A stretch through the origin misses one on a line only when that one lies wholly in its gap
// (after its end and before its start), and two through the origin always share the origin.
class OverlapCounter {
public:
    explicit OverlapCounter(const std::vector<GeneRecord> &genes)
    {
        std::vector<const GeneRecord *> onLine;
        std::vector<const GeneRecord *> wrapped;
        for (const GeneRecord &gene : genes) {
            if (gene.End < gene.Start) {
                wrapped.push_back(&gene);
                continue;
            }
            onLine.push_back(&gene);
            m_starts.push_back(gene.Start);
            m_ends.push_back(gene.End);
        }
        for (std::vector<std::int32_t> *values : {&m_starts, &m_ends}) {
            std::sort(values->begin(), values->end());
            values->erase(std::unique(values->begin(), values->end()), values->end());
        }
        for (Level &level : m_levels) {
            level.Starts.assign(m_starts.size() + 1, 0);
            level.Ends.assign(m_ends.size() + 1, 0);
        }
        // Without a stretch through the origin neither gap count is ever asked for.
        if (!wrapped.empty()) {
            m_lineInGaps.emplace(onLine);
            m_wrappedAround.emplace(wrapped);
        }
    }

    std::array<int, 3> Overlapping(const GeneRecord &gene) const
    {
        std::array<int, 3> counts{};
        if (gene.End >= gene.Start) {
            // Ends before the start, and starts after the end.
            const std::size_t endsBefore = Rank(m_ends, gene.Start);
            const std::size_t startsUpToEnd = Rank(m_starts, gene.End + std::int64_t{1});
            for (std::size_t level = 0; level < 3; ++level) {
                const Level &on = m_levels[level];
                counts[level] = on.Count - Sum(on.Ends, endsBefore) - (on.Count - Sum(on.Starts, startsUpToEnd));
            }
            if (m_wrappedAround) {
                // A stretch through the origin whose gap holds this gene misses it.
                const std::array<int, 3> holding = m_wrappedAround->Inside(gene.End, gene.Start);
                for (std::size_t level = 0; level < 3; ++level)
                    counts[level] += m_wrappedAround->Added()[level] - holding[level];
            }
        } else {
            // Every stretch through the origin overlaps it; one on a line unless in its gap.
            const std::array<int, 3> inGap = m_lineInGaps->Inside(gene.End, gene.Start);
            for (std::size_t level = 0; level < 3; ++level)
                counts[level] = m_levels[level].Count - inGap[level] + m_wrappedAround->Added()[level];
        }
        return counts;
    }

    void Add(const GeneRecord &gene)
    {
        if (gene.End < gene.Start) {
            m_wrappedAround->Add(gene);
            return;
        }
        if (m_lineInGaps)
            m_lineInGaps->Add(gene);
        Level &on = m_levels[LevelIndex(gene)];
        ++on.Count;
        Increment(on.Starts, Rank(m_starts, gene.Start) + 1);
        Increment(on.Ends, Rank(m_ends, gene.End) + 1);
    }

private:
    // Fenwick trees over the distinct starts and ends: how many added genes start or end at or
    // before each of them.
    struct Level {
        int Count = 0;
        std::vector<int> Starts;
        std::vector<int> Ends;
    };

    std::vector<std::int32_t> m_starts;
    std::vector<std::int32_t> m_ends;
    std::array<Level, 3> m_levels;
    std::optional<InsideCounter> m_lineInGaps;     // genes on a line, by whether a gap holds them
    std::optional<InsideCounter> m_wrappedAround;  // genes through the origin, by whether their gap holds a gene
};

} // namespace

QColor FeatureColor(const QString &key)
{
    // Okabe and Ito's colours, told apart by readers with any colour vision and in grey print.
    if (key == QLatin1String("CDS") || key == QLatin1String("gene"))
        return QColor(0x56, 0xB4, 0xE9); // sky blue
    if (key == QLatin1String("rep_origin"))
        return QColor(0xE6, 0x9F, 0x00); // orange
    if (key == QLatin1String("promoter"))
        return QColor(0x00, 0x9E, 0x73); // bluish green
    if (key == QLatin1String("terminator") || key == QLatin1String("polyA_signal"))
        return QColor(0xD5, 0x5E, 0x00); // vermillion
    if (key == QLatin1String("primer_bind") || key == QLatin1String("primer"))
        return QColor(0xCC, 0x79, 0xA7); // reddish purple
    return QColor(0xF0, 0xE4, 0x42);     // yellow
}

void SpreadLevels(std::vector<GeneRecord> &genes)
{
    OverlapCounter counter(genes);
    for (GeneRecord &gene : genes) {
        const std::array<int, 3> taken = counter.Overlapping(gene);
        const std::int32_t preferred = gene.Level;
        std::array<std::int32_t, 3> order{preferred, preferred == 1 ? 2 : 1, preferred == 0 ? 2 : 0};
        std::int32_t chosen = order[0];
        for (std::int32_t level : order)
            if (taken[static_cast<std::size_t>(level)] < taken[static_cast<std::size_t>(chosen)])
                chosen = level;
        gene.Level = chosen;
        counter.Add(gene);
    }
}

namespace {

bool Named(const Enzyme &enzyme, const EnzymeChoice &choice)
{
    return choice.Names.isEmpty() || choice.Names.contains(QString::fromLatin1(enzyme.Name), Qt::CaseInsensitive);
}

// The cuts of the chosen enzymes among cuts found: those named, cutting at most MaxCuts times.
std::vector<Cut> ChooseCuts(const std::vector<Cut> &found, const EnzymeChoice &choice)
{
    std::map<QString, int> counts;
    for (const Cut &cut : found)
        ++counts[QString::fromLatin1(cut.Which.Name)];
    std::vector<Cut> chosen;
    for (const Cut &cut : found)
        if (Named(cut.Which, choice) && counts[QString::fromLatin1(cut.Which.Name)] <= choice.MaxCuts)
            chosen.push_back(cut);
    return chosen;
}

std::vector<Cut> ChosenCuts(const QByteArray &sequence, bool circular, const EnzymeChoice &choice, WorkProgress *progress = nullptr)
{
    std::vector<Enzyme> enzymes;
    for (const Enzyme &enzyme : CommonEnzymes())
        if (Named(enzyme, choice))
            enzymes.push_back(enzyme);
    return ChooseCuts(FindCuts(sequence, circular, enzymes, progress), choice);
}

std::vector<Cut> UniqueCuts(const QByteArray &sequence, bool circular, WorkProgress *progress = nullptr)
{
    return ChosenCuts(sequence, circular, EnzymeChoice{1, {}}, progress);
}

bool Inside(std::int32_t position, std::int32_t first, std::int32_t last)
{
    return first <= last ? position >= first && position <= last : position >= first || position <= last;
}

std::vector<SiteRecord> SitesOutside(const std::vector<Cut> &cuts, const std::vector<McsRecord> &boxes)
{
    std::vector<SiteRecord> sites;
    for (const Cut &cut : cuts) {
        const bool boxed = std::any_of(boxes.begin(), boxes.end(),
                                       [&](const McsRecord &box) { return Inside(cut.Position, box.Start, box.End); });
        if (boxed)
            continue;
        SiteRecord site;
        site.Name = QString::fromLatin1(cut.Which.Name);
        site.Pos = cut.Position;
        sites.push_back(site);
    }
    return sites;
}

// Every enzyme that cuts inside the stretch, a line each in position order with its position
// ("HindIII 447"); enzymes of the same site share the line of the first ("Acc65I, KpnI 408").
QString EnzymeList(const std::vector<Cut> &cuts, std::int32_t first, std::int32_t last)
{
    struct Line {
        QByteArray Site;
        QStringList Names;
        std::int32_t Position;
    };
    std::vector<Line> lines;
    for (const Cut &cut : cuts) {
        if (!Inside(cut.Position, first, last))
            continue;
        const QString name = QString::fromLatin1(cut.Which.Name);
        const QByteArray site(cut.Which.Site);
        const auto same = std::find_if(lines.begin(), lines.end(), [&](const Line &line) { return line.Site == site; });
        if (same == lines.end())
            lines.push_back({site, {name}, cut.Position});
        else if (!same->Names.contains(name))
            same->Names << name;
    }
    QStringList text;
    for (const Line &line : lines)
        text << QStringLiteral("%1 %2").arg(line.Names.join(QStringLiteral(", "))).arg(line.Position);
    return text.join(u'\n');
}

} // namespace

EnzymeChoiceText ParseEnzymeChoice(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    const int cuts = trimmed.toInt(&isNumber);
    if (isNumber)
        return cuts >= 1 ? EnzymeChoiceText{EnzymeChoice{cuts, {}}, {}} : EnzymeChoiceText{};
    EnzymeChoice named{std::numeric_limits<int>::max(), {}};
    QStringList unknown;
    for (const QString &name : trimmed.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        const auto known = std::find_if(CommonEnzymes().begin(), CommonEnzymes().end(), [&](const Enzyme &enzyme) {
            return name.compare(QLatin1String(enzyme.Name), Qt::CaseInsensitive) == 0;
        });
        if (known == CommonEnzymes().end())
            unknown << name;
        else
            named.Names << QString::fromLatin1(known->Name);
    }
    if (!unknown.isEmpty() || named.Names.isEmpty())
        return EnzymeChoiceText{std::nullopt, unknown};
    return EnzymeChoiceText{named, {}};
}

std::optional<CloningSite> FindCloningSite(const std::vector<Cut> &uniqueCuts, std::int32_t length, bool circular)
{
    const std::size_t count = uniqueCuts.size();
    if (count < static_cast<std::size_t>(CloningSiteCutters))
        return std::nullopt;
    std::optional<CloningSite> best;
    std::int64_t bestSpan = 0;
    // Windows of consecutive cuts (cuts are in position order); on a circle also those that wrap.
    const std::size_t windows = circular ? count : count - CloningSiteCutters + 1;
    for (std::size_t i = 0; i < windows; ++i) {
        const std::size_t j = i + CloningSiteCutters - 1;
        const Cut &first = uniqueCuts[i];
        const Cut &last = uniqueCuts[j % count];
        std::int64_t span = std::int64_t{last.Position} - first.Position;
        if (j >= count)
            span += length;
        if (span < 0 || span >= CloningSiteSpan)
            continue;
        if (!best || span < bestSpan) {
            bestSpan = span;
            best = CloningSite{first.Position, last.Position, {}};
        }
    }
    if (!best)
        return std::nullopt;
    // The stretch grows over every further unique cutter that keeps it within the span.
    for (const Cut &cut : uniqueCuts)
        if (Inside(cut.Position, best->First, best->Last))
            best->Cuts.push_back(cut);
    return best;
}

MapData MapFromGenBank(const GenBankRecord &record, const EnzymeChoice &choice, WorkProgress *progress)
{
    MapData map;
    map.Plasmid.Name = record.Name;
    map.Plasmid.Length = std::max(record.Length, 1);
    map.Plasmid.Linear = !record.Circular;
    map.Sequence = record.Sequence;

    // A gene feature is drawn once, as its CDS, when a CDS of the same span carries its name
    // (as its own name or in /gene).
    std::set<std::tuple<std::int32_t, std::int32_t, QString>> namedCds;
    for (const GenBankFeature &cds : record.Features) {
        if (cds.Key != QLatin1String("CDS"))
            continue;
        namedCds.emplace(cds.First, cds.Last, cds.Name());
        if (const auto gene = cds.Qualifiers.find(QStringLiteral("gene")); gene != cds.Qualifiers.end())
            namedCds.emplace(cds.First, cds.Last, gene->second);
    }

    std::vector<McsRecord> boxes;
    std::vector<SiteRecord> listedSites;
    for (const GenBankFeature &feature : record.Features) {
        const FeatureRole role = RoleOf(feature);
        const MapSpan span = SpanOf(feature, map.Plasmid.Length);
        if (role == FeatureRole::Site) {
            SiteRecord site;
            site.Name = feature.Name();
            site.Pos = span.First;
            listedSites.push_back(site);
            continue;
        }
        if (role == FeatureRole::Box) {
            McsRecord box;
            box.Name = feature.Name();
            box.Start = span.First;
            box.End = span.Last;
            boxes.push_back(box);
            continue;
        }
        const bool sameAsCds = feature.Key == QLatin1String("gene") &&
                               namedCds.count({feature.First, feature.Last, feature.Name()}) > 0;
        if (sameAsCds)
            continue;
        const Look look = LookOf(feature.Key);
        GeneRecord gene;
        gene.Name = feature.Name();
        gene.Start = span.First;
        gene.End = span.Last;
        gene.Clockwise = feature.Complement ? 0 : 1;
        gene.Pattern = look.Pattern;
        gene.Sharp = look.Sharp;
        gene.Thick = look.Thick;
        gene.Level = look.Level;
        gene.ShowPos = 0;
        gene.ShowOnMap = IsRevisionNote(feature.Key) ? 0 : 1;
        gene.FeatureKey = feature.Key;
        gene.FillColor = OwnColor(feature).value_or(FeatureColor(feature.Key));
        map.Genes.push_back(gene);
    }
    SpreadLevels(map.Genes);
    // A plasmid from a file comes with many labels: they are kept apart from the start.
    map.Plasmid.ArrangeLabels = true;
    // Its positions are the record's: a scale lets a reader judge them.
    map.Plasmid.ShowScale = true;
    map.Plasmid.ShowSequence = !map.Sequence.isEmpty();

    if (!record.Sequence.isEmpty()) {
        const std::vector<Cut> unique = UniqueCuts(record.Sequence, record.Circular, progress);
        if (boxes.empty()) {
            if (const std::optional<CloningSite> found = FindCloningSite(unique, record.Length, record.Circular)) {
                McsRecord box;
                box.Name = QStringLiteral("MCS");
                box.Start = found->First;
                box.End = found->Last;
                boxes.push_back(box);
            }
        }
        // Every enzyme of the site is listed, the box sized to show them all.
        for (McsRecord &box : boxes) {
            box.Memo = EnzymeList(unique, box.Start, box.End);
            box.BoxSize = BoxSizeFor(FormFont(), McsCaption(box.Name, box.Start, box.End, box.ShowPos), box.Memo);
        }
        map.Mcs = boxes;
        // The unique cutters are the sites a map shows unless others are asked for: searched once.
        const bool uniqueChosen = choice.MaxCuts == 1 && choice.Names.isEmpty();
        map.Sites = SitesOutside(uniqueChosen ? unique : ChosenCuts(record.Sequence, record.Circular, choice), boxes);
    } else {
        map.Mcs = boxes;
    }
    // Sites the file lists itself stand for the search's.
    if (!listedSites.empty())
        map.Sites = listedSites;
    return map;
}

namespace {

using SiteKey = std::pair<QString, std::int32_t>;

std::set<SiteKey> KeysOf(const std::vector<Cut> &cuts)
{
    std::set<SiteKey> keys;
    for (const Cut &cut : cuts)
        keys.emplace(QString::fromLatin1(cut.Which.Name), cut.Position);
    return keys;
}

// The sites of a map for a choice of enzymes, its sequence's cuts found already.
ChosenSites SitesForCuts(const MapData &map, const std::vector<Cut> &all, const EnzymeChoice &choice)
{
    // A site a search gave is named for an enzyme that cuts where it stands; any other is the
    // person's, and stays.
    const std::set<SiteKey> searched = KeysOf(all);
    std::vector<SiteRecord> sites;
    for (const SiteRecord &site : map.Sites)
        if (searched.count({site.Name, site.Pos}) == 0)
            sites.push_back(site);
    // Enzymes asked for by name are drawn wherever they cut; by count, outside the boxes that
    // list them.
    const std::vector<Cut> chosen = ChooseCuts(all, choice);
    const std::vector<SiteRecord> found = SitesOutside(chosen, choice.Names.isEmpty() ? map.Mcs : std::vector<McsRecord>{});
    sites.insert(sites.end(), found.begin(), found.end());
    // A map of more could be drawn for minutes, and saved to a file that no longer opens.
    if (sites.size() > static_cast<std::size_t>(MapObjectLimit)) {
        const QLocale numbers(QLocale::English);
        return {{}, QStringLiteral("The enzymes chosen give %1 sites; at most %2 can be drawn. Choose fewer cuts or fewer enzymes.")
                        .arg(numbers.toString(static_cast<qulonglong>(sites.size())), numbers.toString(MapObjectLimit))};
    }
    return {sites, {}};
}

// The search's sites a map shows, as the names and places they stand at.
std::set<SiteKey> FoundSiteKeys(const std::vector<SiteRecord> &sites, const std::set<SiteKey> &searched)
{
    std::set<SiteKey> found;
    for (const SiteRecord &site : sites)
        if (searched.count({site.Name, site.Pos}) != 0)
            found.emplace(site.Name, site.Pos);
    return found;
}

} // namespace

ChosenSites SitesFor(const MapData &map, const EnzymeChoice &choice)
{
    if (map.Sequence.isEmpty())
        return {map.Sites, {}};
    return SitesForCuts(map, FindCuts(map.Sequence, !map.Plasmid.Linear, CommonEnzymes()), choice);
}

EnzymesFoundAgain FindEnzymesAgain(const MapData &before, const MapData &after, const std::vector<std::size_t> &boxWas,
                                   const CutsOfSequence &cutsOf)
{
    EnzymesFoundAgain again{after.Sites, {}};
    for (const McsRecord &box : after.Mcs)
        again.Memos.push_back(box.Memo);
    // A map with no sites and no box memos has nothing the enzymes show: no search is needed.
    const bool anyMemo = std::any_of(before.Mcs.begin(), before.Mcs.end(), [](const McsRecord &box) { return !box.Memo.isEmpty(); });
    if (before.Sequence.isEmpty() || after.Sequence.isEmpty() || (before.Sites.empty() && !anyMemo))
        return again;
    const std::vector<Cut> allBefore = cutsOf(before.Sequence, !before.Plasmid.Linear);
    const std::set<SiteKey> shown = FoundSiteKeys(before.Sites, KeysOf(allBefore));
    // The choice the map shows: the unique cutters when its found sites are just those (outside
    // the boxes that list them), else the enzymes it shows by name.
    const std::vector<Cut> uniqueBefore = ChooseCuts(allBefore, EnzymeChoice{1, {}});
    std::set<SiteKey> uniqueShown;
    for (const SiteRecord &site : SitesOutside(uniqueBefore, before.Mcs))
        uniqueShown.emplace(site.Name, site.Pos);
    EnzymeChoice choice{1, {}};
    if (uniqueShown != shown) {
        choice.MaxCuts = std::numeric_limits<int>::max();
        for (const SiteKey &key : shown)
            if (!choice.Names.contains(key.first))
                choice.Names << key.first;
    }
    const std::vector<Cut> allAfter = cutsOf(after.Sequence, !after.Plasmid.Linear);
    // A choice that gives more sites than a map holds (an edit that made many new cuts) leaves
    // the sites as the edit moved them.
    if (!shown.empty())
        if (ChosenSites chosen = SitesForCuts(after, allAfter, choice); chosen.Error.isEmpty())
            again.Sites = std::move(chosen.Sites);
    // A box's list of enzymes as the map made it is made again for its new stretch.
    const std::vector<Cut> uniqueAfter = ChooseCuts(allAfter, EnzymeChoice{1, {}});
    for (std::size_t i = 0; i < after.Mcs.size() && i < boxWas.size(); ++i) {
        if (boxWas[i] >= before.Mcs.size())
            continue;
        const McsRecord &was = before.Mcs[boxWas[i]];
        if (!was.Memo.isEmpty() && was.Memo == EnzymeList(uniqueBefore, was.Start, was.End))
            again.Memos[i] = EnzymeList(uniqueAfter, after.Mcs[i].Start, after.Mcs[i].End);
    }
    return again;
}

GenBankRecord GenBankFromMap(const MapData &map, QStringList *comments)
{
    GenBankRecord record;
    record.Name = map.Plasmid.Name;
    record.Length = map.Plasmid.Length;
    record.Circular = !map.Plasmid.Linear;
    record.Sequence = map.Sequence;
    // A map drawn by hand has no bases. Other programs want a sequence, so it is written as
    // unknown bases while that stays a file of a few megabytes; a longer map is written without
    // one, its length in the LOCUS line alone.
    constexpr std::int32_t UnknownBasesWritten = 10'000'000;
    if (map.Sequence.isEmpty()) {
        const bool asUnknownBases = record.Length >= 1 && record.Length <= UnknownBasesWritten;
        if (asUnknownBases)
            record.Sequence = QByteArray(record.Length, 'N');
        if (comments)
            *comments << (asUnknownBases ? QStringLiteral("Drawn by hand in Vectrix: no sequence; every base is written as n.")
                                         : QStringLiteral("Drawn by hand in Vectrix: no sequence."));
    }
    const auto label = [](const QString &name) { return std::map<QString, QString>{{QStringLiteral("label"), name}}; };
    for (const GeneRecord &gene : map.Genes) {
        GenBankFeature feature;
        feature.Key = gene.FeatureKey.isEmpty() ? QStringLiteral("misc_feature") : gene.FeatureKey;
        feature.Complement = gene.Clockwise == 0;
        feature.Qualifiers = label(gene.Name);
        PlaceFeature(feature, {gene.Start, gene.End}, map.Plasmid);
        NameRole(feature, FeatureRole::Gene);
        // The colour the shape shows goes where ApE and the programs that follow it read a
        // feature's colour: a solid shape's is its line colour.
        const QColor shown = gene.Pattern == 1 ? gene.LineColor : gene.FillColor;
        if (shown.alpha() != 0 && shown != QColor(Qt::white)) {
            feature.Qualifiers[QStringLiteral("ApEinfo_fwdcolor")] = TextOfColor(shown);
            feature.Qualifiers[QStringLiteral("ApEinfo_revcolor")] = TextOfColor(shown);
        }
        record.Features.push_back(feature);
    }
    for (const SiteRecord &site : map.Sites) {
        GenBankFeature feature;
        feature.Key = QStringLiteral("misc_feature");
        feature.Qualifiers = label(site.Name);
        PlaceFeature(feature, {site.Pos, site.Pos}, map.Plasmid);
        NameRole(feature, FeatureRole::Site);
        record.Features.push_back(feature);
    }
    for (const McsRecord &box : map.Mcs) {
        GenBankFeature feature;
        feature.Key = QStringLiteral("misc_feature");
        feature.Qualifiers = label(box.Name);
        PlaceFeature(feature, {box.Start, box.End}, map.Plasmid);
        NameRole(feature, FeatureRole::Box);
        record.Features.push_back(feature);
    }
    return record;
}
