// Reading and writing GenBank flat files.
#include "model/GenBank.h"

#include "model/FileBytes.h"
#include "model/LocalNames.h"
#include "model/MapFile.h"
#include "model/WorkProgress.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr std::int64_t MaxPosition = std::numeric_limits<std::int32_t>::max();

QString LineNote(int line, const QString &what) { return QStringLiteral("line %1: %2").arg(line).arg(what); }

// A name as a LOCUS line holds it: one word of at most 16 signs, as readers of GenBank expect.
QString LocusNameOf(const QString &name) { return name.simplified().replace(u' ', u'_').left(16); }

// --- locations ---

struct Part {
    std::int64_t First = 0;
    std::int64_t Last = 0;
    bool Complement = false;
};

struct Location {
    std::vector<Part> Parts;
    bool Complement = false;
};

// A recursive reader of location texts: complement(...), join(...), order(...), ranges with < and
// >, single bases and a^b. Anything else (a remote entry "J00194.1:1..10", a bond) is no location
// it draws, and the feature is listed as skipped.
class LocationReader {
public:
    explicit LocationReader(QString text) : m_text(std::move(text)) { m_text.remove(u' '); }

    std::optional<Location> Read()
    {
        Location location;
        if (!ReadInto(location, false, 0) || m_at != m_text.size() || location.Parts.empty())
            return std::nullopt;
        // join(complement(b),complement(a)) is how a complemented feature of several parts is
        // often written: the same as complement(join(a,b)).
        if (!location.Complement &&
            std::all_of(location.Parts.begin(), location.Parts.end(), [](const Part &part) { return part.Complement; })) {
            location.Complement = true;
            std::reverse(location.Parts.begin(), location.Parts.end());
        }
        return location;
    }

private:
    bool Take(QLatin1String word)
    {
        if (!QStringView(m_text).mid(m_at).startsWith(word))
            return false;
        m_at += word.size();
        return true;
    }

    bool ReadInto(Location &location, bool complement, int depth)
    {
        // Nesting is bounded: a hostile file of a million "join(" reads as a refusal, not a crash.
        if (depth > 32)
            return false;
        if (Take(QLatin1String("complement("))) {
            // complement(...) round the whole location is the feature's strand.
            if (depth == 0)
                location.Complement = true;
            return ReadInto(location, !complement, depth + 1) && Take(QLatin1String(")"));
        }
        if (Take(QLatin1String("join(")) || Take(QLatin1String("order("))) {
            do {
                if (!ReadInto(location, complement, depth + 1))
                    return false;
            } while (Take(QLatin1String(",")));
            return Take(QLatin1String(")"));
        }
        return ReadRange(location, complement);
    }

    std::optional<std::int64_t> Number()
    {
        if (!Take(QLatin1String("<")))
            Take(QLatin1String(">"));
        const qsizetype start = m_at;
        std::int64_t value = 0;
        while (m_at < m_text.size() && m_text[m_at].isDigit()) {
            value = value * 10 + m_text[m_at].digitValue();
            if (value > MaxPosition)
                return std::nullopt;
            ++m_at;
        }
        if (m_at == start)
            return std::nullopt;
        return value;
    }

    bool ReadRange(Location &location, bool complement)
    {
        const std::optional<std::int64_t> first = Number();
        if (!first)
            return false;
        std::int64_t last = *first;
        if (Take(QLatin1String(".."))) {
            const std::optional<std::int64_t> end = Number();
            if (!end)
                return false;
            last = *end;
        } else if (Take(QLatin1String("^"))) {
            // Between two bases: drawn at the first.
            if (!Number())
                return false;
        }
        if (*first < 1 || last < 1)
            return false;
        location.Parts.push_back({*first, last, complement});
        return true;
    }

    QString m_text;
    qsizetype m_at = 0;
};

// --- the record being read ---

enum class Section { Header, Features, Origin };

struct Pending {
    GenBankFeature Feature;
    QString LocationText;
    QString Qualifier;      // the qualifier being read, if its value is still open
    QString Value;
    bool InQuotes = false;
    qsizetype Quotes = 0;   // quotes in the value after its opening one: an odd count closes it
    bool ReadingLocation = true;
    // The last value read without quotes: other programs write long ones such as /translation
    // over several lines unquoted, each further line a continuation of it.
    QString Unquoted;
    bool UnquotedKept = false; // only a qualifier's first value is kept
};

// Words of long values such as /translation are joined without a space; texts with one.
void AppendLine(QString &value, const QString &qualifier, const QString &line)
{
    if (qualifier != QLatin1String("translation"))
        value += u' ';
    value += line;
}

qsizetype QuotesIn(QStringView text) { return text.count(u'"'); }

class Reader {
public:
    Reader(QString fileName, WorkProgress *progress) : m_fileName(std::move(fileName)), m_progress(progress) {}

    GenBankRead Read(const QByteArray &bytes)
    {
        QByteArray text = bytes;
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
        const QList<QByteArray> lines = text.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A megabyte is about 15,000 lines: progress and a stop are looked at a few times in it.
            if (m_progress && i % 4096 == 0) {
                if (m_progress->Stopped()) {
                    GenBankRead stopped;
                    stopped.Error = QStringLiteral("The reading of %1 was stopped.").arg(m_fileName);
                    return stopped;
                }
                m_progress->Report(i, lines.size());
            }
            ReadLine(QString::fromUtf8(lines[i]), static_cast<int>(i + 1));
        }
        if (m_inRecord)
            EndRecord(static_cast<int>(lines.size()));
        if (m_notesLeftOut > 0)
            m_result.Notes << QStringLiteral("and %1 more like these").arg(m_notesLeftOut);
        // A file past a limit is not drawn in part: it is refused, saying the limit.
        const QString past = PastLimit();
        if (!past.isEmpty()) {
            GenBankRead refused;
            refused.Error = QStringLiteral("The file %1 cannot be opened: %2.").arg(m_fileName, past);
            return refused;
        }
        if (m_result.Records.empty() && m_result.Error.isEmpty())
            m_result.Error = m_sawLocus ? QStringLiteral("The file %1 holds no record with a usable length.").arg(m_fileName)
                                        : QStringLiteral("The file %1 is no GenBank file: it has no LOCUS line.").arg(m_fileName);
        return m_result;
    }

private:
    // A damaged file can have a problem on every line; a person reads the first ones and a count.
    static constexpr int NotesKept = 40;

    void Note(int line, const QString &what)
    {
        if (m_result.Notes.size() < NotesKept)
            m_result.Notes << LineNote(line, what);
        else
            ++m_notesLeftOut;
    }

    void ReadLine(const QString &line, int number)
    {
        if (line.startsWith(QLatin1String("LOCUS"))) {
            if (m_inRecord)
                EndRecord(number);
            StartRecord(line, number);
            return;
        }
        if (!m_inRecord) {
            return;
        }
        if (line.startsWith(QLatin1String("//"))) {
            EndRecord(number);
            return;
        }
        if (line.startsWith(QLatin1String("FEATURES"))) {
            m_section = Section::Features;
            return;
        }
        if (line.startsWith(QLatin1String("ORIGIN"))) {
            FinishFeature();
            m_section = Section::Origin;
            return;
        }
        // Some editors start their sequence lines in the first column: after ORIGIN such a line
        // holds bases when nearly all its signs are base letters (a damaged one is read as N).
        // Other text there (a footer of a file whose // is missing) ends the sequence.
        if (m_section == Section::Origin && (line.isEmpty() || line[0].isSpace() || MostlyBases(line))) {
            ReadSequenceLine(line, number);
            return;
        }
        if (line.startsWith(QLatin1String("DEFINITION")) && m_section == Section::Header) {
            m_definition = line.mid(10).trimmed();
            m_readingDefinition = true;
            return;
        }
        // Any other keyword at the start of a line ends the features (BASE COUNT, CONTIG, ...).
        if (!line.isEmpty() && !line[0].isSpace()) {
            FinishFeature();
            m_readingDefinition = false;
            if (m_section != Section::Header)
                m_section = Section::Header;
            return;
        }
        if (m_section == Section::Features)
            ReadFeatureLine(line, number);
        else if (m_section == Section::Header && m_readingDefinition)
            m_definition += u' ' + line.trimmed();
    }

    void StartRecord(const QString &line, int number)
    {
        m_sawLocus = true;
        m_inRecord = true;
        m_section = Section::Header;
        m_record = GenBankRecord{};
        m_notedSignInSequence = false;
        ++m_recordsSeen;
        m_definition.clear();
        m_readingDefinition = false;
        m_locusLength.reset();
        m_locusLine = number;
        const QStringList words = line.mid(5).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The name is the first word; the length the number before "bp" (or the first number
        // after the name when the unit is missing); the topology a word anywhere on the line.
        m_record.Name = words.value(0, QStringLiteral("Unnamed"));
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString &word = words[i];
            const QString lower = word.toLower();
            if (lower == QLatin1String("circular"))
                m_record.Circular = true;
            else if (lower == QLatin1String("linear"))
                m_record.Circular = false;
            bool isNumber = false;
            const qlonglong value = word.toLongLong(&isNumber);
            const bool unitFollows = i + 1 < words.size() && (words[i + 1].toLower() == QLatin1String("bp") ||
                                                              words[i + 1].toLower() == QLatin1String("aa"));
            if (isNumber && (unitFollows || !m_locusLength)) {
                if (value >= 1 && value <= MaxPosition)
                    m_locusLength = static_cast<std::int32_t>(value);
                else
                    Note(number, QStringLiteral("the length %1 is not usable; the sequence's own length is taken").arg(word));
            }
        }
    }

    void ReadFeatureLine(const QString &line, int number)
    {
        const qsizetype indent = std::find_if(line.begin(), line.end(), [](QChar c) { return !c.isSpace(); }) - line.begin();
        if (indent >= line.size())
            return;
        const QString content = line.mid(indent).trimmed();
        // A new feature: its key at a small indent (5 by the rules), its location after it.
        if (indent < 21 && !content.startsWith(u'/')) {
            FinishFeature();
            const qsizetype space = content.indexOf(u' ');
            m_pending = Pending{};
            m_pending->Feature.Key = space < 0 ? content : content.left(space);
            m_pending->Feature.Line = number;
            m_pending->LocationText = space < 0 ? QString() : content.mid(space).trimmed();
            return;
        }
        if (!m_pending) {
            Note(number, QStringLiteral("a value before the first feature was left out"));
            return;
        }
        Pending &feature = *m_pending;
        if (feature.InQuotes) {
            // Only the new line's quotes are counted: a value of many lines is read in one pass.
            AppendLine(feature.Value, feature.Qualifier, content);
            feature.Quotes += QuotesIn(content);
            feature.InQuotes = feature.Quotes % 2 == 0;
            if (!feature.InQuotes)
                StoreQualifier(feature);
            return;
        }
        if (content.startsWith(u'/')) {
            feature.ReadingLocation = false;
            const qsizetype equals = content.indexOf(u'=');
            feature.Qualifier = content.mid(1, equals < 0 ? -1 : equals - 1);
            feature.Value = equals < 0 ? QString() : content.mid(equals + 1);
            feature.Quotes = feature.Value.startsWith(u'"') ? QuotesIn(QStringView(feature.Value).mid(1)) : 1;
            feature.InQuotes = feature.Quotes % 2 == 0;
            if (!feature.InQuotes)
                StoreQualifier(feature);
            return;
        }
        if (feature.ReadingLocation)
            feature.LocationText += content;
        else if (!feature.Unquoted.isEmpty()) {
            if (feature.UnquotedKept)
                AppendLine(feature.Feature.Qualifiers[feature.Unquoted], feature.Unquoted, content);
        }
        else
            Note(number, QStringLiteral("a line that belongs to no feature's value was left out"));
    }

    static void StoreQualifier(Pending &feature)
    {
        QString value = feature.Value;
        const bool quoted = value.startsWith(u'"');
        feature.Unquoted = quoted ? QString() : feature.Qualifier;
        feature.UnquotedKept = feature.Feature.Qualifiers.count(feature.Qualifier) == 0;
        if (quoted) {
            value = value.mid(1);
            if (value.endsWith(u'"'))
                value.chop(1);
            value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
        feature.Feature.Qualifiers.try_emplace(feature.Qualifier, value);
        feature.Qualifier.clear();
        feature.Value.clear();
    }

    void FinishFeature()
    {
        if (!m_pending)
            return;
        Pending feature = std::move(*m_pending);
        m_pending.reset();
        if (feature.InQuotes) {
            Note(feature.Feature.Line, QStringLiteral("the quoted value of /%1 never closes; the lines up to the next feature are taken for it").arg(feature.Qualifier));
            StoreQualifier(feature);
        }
        if (feature.Feature.Key == QLatin1String("source"))
            return;
        const std::optional<Location> location = LocationReader(feature.LocationText).Read();
        if (!location) {
            Note(feature.Feature.Line, QStringLiteral("a %1 at \"%2\" was left out: its location cannot be drawn")
                                                                 .arg(feature.Feature.Key, feature.LocationText.left(60)));
            return;
        }
        // Past the limit, the file's features are only counted, for the message.
        if (++m_featuresSeen > MapObjectLimit)
            return;
        m_features.push_back({std::move(feature.Feature), *location});
    }

    // Nine in ten of the line's signs, spaces and numbers aside, are the letters of bases.
    static bool MostlyBases(const QString &line)
    {
        static const QString bases = QStringLiteral("ACGTURYSWKMBDHVN");
        qsizetype signs = 0;
        qsizetype baseLetters = 0;
        for (const QChar c : line) {
            if (c.isSpace() || (c.unicode() >= '0' && c.unicode() <= '9'))
                continue;
            ++signs;
            baseLetters += bases.contains(c.toUpper()) ? 1 : 0;
        }
        return baseLetters * 10 >= signs * 9;
    }

    // Numbers and spaces are the line's layout; letters are bases. Any other sign stands where a
    // base stood, so it is read as N to keep every later base at its position.
    void ReadSequenceLine(const QString &line, int number)
    {
        for (const QChar c : line) {
            if (c.isDigit() || c.isSpace())
                continue;
            // Past the limit, the file's bases are only counted, for the message.
            if (++m_basesSeen > SequenceLimit)
                continue;
            const char base = static_cast<char>(c.toUpper().toLatin1());
            if (base >= 'A' && base <= 'Z') {
                m_record.Sequence.append(base);
                continue;
            }
            m_record.Sequence.append('N');
            if (!m_notedSignInSequence)
                Note(number, QStringLiteral("a sign in the sequence that is no base, read as N"));
            m_notedSignInSequence = true;
        }
    }

    // The stretch a feature is drawn as: from the first to the last base when the parts lie in
    // order; through the origin for join(x..N,1..y) on a circular sequence; else over all parts.
    std::optional<GenBankFeature> Drawn(GenBankFeature feature, const Location &location, std::int32_t length) const
    {
        const std::vector<Part> &parts = location.Parts;
        std::int64_t low = std::numeric_limits<std::int64_t>::max();
        std::int64_t high = 0;
        for (const Part &part : parts) {
            low = std::min({low, part.First, part.Last});
            high = std::max({high, part.First, part.Last});
        }
        if (high > length)
            return std::nullopt;
        bool inOrder = true;
        for (std::size_t i = 1; i < parts.size(); ++i)
            inOrder = inOrder && parts[i].First >= parts[i - 1].Last;
        const bool throughOrigin = m_record.Circular && !inOrder && parts.front().First > parts.back().Last;
        if (parts.size() == 1 && parts[0].First > parts[0].Last && m_record.Circular) {
            feature.First = static_cast<std::int32_t>(parts[0].First);
            feature.Last = static_cast<std::int32_t>(parts[0].Last);
        } else if (throughOrigin) {
            feature.First = static_cast<std::int32_t>(parts.front().First);
            feature.Last = static_cast<std::int32_t>(parts.back().Last);
        } else {
            feature.First = static_cast<std::int32_t>(low);
            feature.Last = static_cast<std::int32_t>(high);
        }
        feature.Complement = location.Complement;
        return feature;
    }

    void EndRecord(int number)
    {
        FinishFeature();
        m_inRecord = false;
        // A long or spaced name stands cut in LOCUS and whole in DEFINITION, as this program
        // writes it: the whole one is taken where the two agree.
        QString definition = m_definition;
        if (definition.endsWith(u'.'))
            definition.chop(1);
        if (!definition.isEmpty() && LocusNameOf(definition) == m_record.Name)
            m_record.Name = definition;
        const std::int32_t sequenceLength = static_cast<std::int32_t>(std::min<qsizetype>(m_record.Sequence.size(), MaxPosition));
        if (!m_record.Sequence.isEmpty()) {
            if (m_locusLength && *m_locusLength != sequenceLength)
                Note(m_locusLine, QStringLiteral("LOCUS says %1 bp, the sequence has %2; the sequence's length is taken")
                                                            .arg(*m_locusLength)
                                                            .arg(sequenceLength));
            m_record.Length = sequenceLength;
        } else if (m_locusLength) {
            m_record.Length = *m_locusLength;
        } else {
            Note(m_locusLine, QStringLiteral("the record %1 has no usable length and is not read").arg(m_record.Name));
            m_features.clear();
            return;
        }
        for (auto &[feature, location] : m_features) {
            const int line = feature.Line;
            const QString key = feature.Key;
            if (std::optional<GenBankFeature> drawn = Drawn(std::move(feature), location, m_record.Length))
                m_record.Features.push_back(std::move(*drawn));
            else
                Note(line, QStringLiteral("a %1 was left out: it lies past the end of the sequence").arg(key));
        }
        m_features.clear();
        m_lastName = m_record.Name;
        // Past the limit records are only counted, for the message.
        if (m_recordsSeen <= MapsPerFileLimit)
            m_result.Records.push_back(std::move(m_record));
        Q_UNUSED(number);
    }

    QString m_fileName;
    WorkProgress *m_progress;
    GenBankRead m_result;
    GenBankRecord m_record;
    std::optional<std::int32_t> m_locusLength;
    int m_locusLine = 0;
    bool m_inRecord = false;
    bool m_sawLocus = false;
    bool m_notedSignInSequence = false;
    // All of the file's records count against its limits.
    std::int64_t m_featuresSeen = 0;
    std::int64_t m_basesSeen = 0;
    std::int64_t m_recordsSeen = 0;
    QString m_lastName; // of the last record read, named when it is the only one

    // Why the file is refused, a limit passed; empty when it is not.
    QString PastLimit() const
    {
        const QLocale numbers(QLocale::English);
        if (m_recordsSeen > MapsPerFileLimit)
            return QStringLiteral("it holds %1 records; at most %2 open from one file")
                .arg(numbers.toString(m_recordsSeen), numbers.toString(MapsPerFileLimit));
        const QString where = m_recordsSeen == 1 ? QStringLiteral("its record %1 has").arg(m_lastName)
                                                 : QStringLiteral("its %1 records have").arg(numbers.toString(m_recordsSeen));
        if (m_featuresSeen > MapObjectLimit)
            return QStringLiteral("%1 %2 features; at most %3 can be drawn")
                .arg(where, numbers.toString(m_featuresSeen), numbers.toString(MapObjectLimit));
        if (m_basesSeen > SequenceLimit)
            return QStringLiteral("%1 %2 bases; at most %3 can be drawn")
                .arg(where, numbers.toString(m_basesSeen), numbers.toString(SequenceLimit));
        return {};
    }
    QString m_definition;
    bool m_readingDefinition = false;
    int m_notesLeftOut = 0;
    Section m_section = Section::Header;
    std::optional<Pending> m_pending;
    std::vector<std::pair<GenBankFeature, Location>> m_features;
};

// A qualifier value as GenBank writes it: quoted, quotes doubled, line breaks as spaces, in lines
// of at most 79 signs. Readers join the lines of a text with one space, so a text is broken only
// at a single space, which the joining gives back; not after a quote, which some readers take for
// the value's end. The lines of a /translation are joined without a space, so it is broken
// between two letters. A value with no such place stays whole on a longer line.
QString QualifierLines(const QString &name, const QString &value)
{
    constexpr qsizetype Width = 58;
    QString escaped = value;
    escaped.replace(u'"', QStringLiteral("\"\"")).replace(u'\r', u' ').replace(u'\n', u' ');
    const QString text = QStringLiteral("/%1=\"%2\"").arg(name, escaped);
    const bool joinedTight = name == QLatin1String("translation");
    // Whether a line may end before the sign at, and how many signs the break takes: only inside
    // the value, after /name=" and before its closing quote.
    const qsizetype valueStart = name.size() + 3;
    const auto breaksAt = [&text, joinedTight, valueStart](qsizetype at) {
        if (at <= valueStart || at + 1 >= text.size())
            return false;
        if (joinedTight)
            return text[at - 1].isLetterOrNumber() && text[at].isLetterOrNumber();
        return text[at] == u' ' && !text[at - 1].isSpace() && text[at - 1] != u'"' && !text[at + 1].isSpace();
    };
    const qsizetype taken = joinedTight ? 0 : 1;
    QString lines;
    const QString indent(21, u' ');
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = text.size();
        if (text.size() - from > Width) {
            qsizetype at = from + Width;
            while (at > from && !breaksAt(at))
                --at;
            if (at == from)
                for (at = from + Width + 1; at < text.size() && !breaksAt(at);)
                    ++at;
            to = at;
        }
        lines += indent;
        lines += QStringView(text).mid(from, to - from);
        lines += u'\n';
        from = to < text.size() ? to + taken : to;
    }
    return lines;
}

QString LocationText(const GenBankFeature &feature, std::int32_t length, bool circular)
{
    QString span;
    if (feature.Last < feature.First && circular)
        span = QStringLiteral("join(%1..%2,1..%3)").arg(feature.First).arg(length).arg(feature.Last);
    else if (feature.First == feature.Last)
        span = QString::number(feature.First);
    else
        span = QStringLiteral("%1..%2").arg(std::min(feature.First, feature.Last)).arg(std::max(feature.First, feature.Last));
    return feature.Complement ? QStringLiteral("complement(%1)").arg(span) : span;
}

} // namespace

QString GenBankFeature::Name() const
{
    for (const char *key : {"label", "gene", "product", "note"}) {
        const auto found = Qualifiers.find(QString::fromLatin1(key));
        if (found != Qualifiers.end() && !found->second.trimmed().isEmpty())
            return found->second.trimmed();
    }
    return Key;
}

bool IsGenBankPath(const QString &path)
{
    static const QStringList suffixes{QStringLiteral("gb"), QStringLiteral("gbk"), QStringLiteral("genbank"),
                                      QStringLiteral("ape")};
    return suffixes.contains(QFileInfo(ShownPath(path)).suffix().toLower());
}

bool IsGenBankFile(const QString &path)
{
    // The head of the file decides: a LOCUS line near its start (after another editor's header,
    // perhaps) is GenBank; text that opens a JSON object is a map file.
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(4096);
        const QByteArray start = head.trimmed();
        if (start.startsWith('{'))
            return false;
        for (const QByteArray &line : head.split('\n'))
            if (line.startsWith("LOCUS"))
                return true;
    }
    return IsGenBankPath(path);
}

QString GenBankFileFilter() { return QStringLiteral("GenBank files (*.gb *.gbk *.genbank *.ape)"); }

GenBankRead ReadGenBank(const QByteArray &bytes, const QString &fileName, WorkProgress *progress)
{
    return Reader(fileName, progress).Read(bytes);
}

GenBankRead LoadGenBankFile(const QString &path, WorkProgress *progress)
{
    const FileBytes file = ReadFileBytes(path, QStringLiteral("a GenBank file"));
    if (!file.Error.isEmpty()) {
        GenBankRead refused;
        refused.Error = file.Error;
        return refused;
    }
    return ReadGenBank(file.Bytes, ShownFileName(path), progress);
}

QByteArray WriteGenBank(const GenBankRecord &record, const QStringList &comments)
{
    QString text;
    QString name = LocusNameOf(record.Name);
    if (name.isEmpty())
        name = QStringLiteral("Unnamed");
    text += QStringLiteral("LOCUS       %1 %2 bp    DNA     %3\n")
                .arg(name, -16)
                .arg(record.Length, 11)
                .arg(record.Circular ? QStringLiteral("circular") : QStringLiteral("linear"));
    text += QStringLiteral("DEFINITION  %1.\n").arg(record.Name.simplified());
    for (const QString &comment : comments)
        text += QStringLiteral("COMMENT     %1\n").arg(comment);
    text += QStringLiteral("FEATURES             Location/Qualifiers\n");
    text += QStringLiteral("     source          1..%1\n").arg(record.Length);
    for (const GenBankFeature &feature : record.Features) {
        // A key comes from a map file and may be anything: one that is no single word is written
        // as the key for any feature.
        const bool keyIsAWord = !feature.Key.isEmpty() && std::none_of(feature.Key.begin(), feature.Key.end(), [](QChar c) {
            return c.isSpace() || !c.isPrint();
        });
        const QString key = keyIsAWord ? feature.Key : QStringLiteral("misc_feature");
        text += QStringLiteral("     %1 %2\n").arg(key, -15).arg(LocationText(feature, record.Length, record.Circular));
        for (const auto &[qualifier, value] : feature.Qualifiers)
            text += QualifierLines(qualifier, value);
    }
    // A record without bases has no ORIGIN; its length is the LOCUS line's.
    const QByteArray sequence = record.Sequence.toLower();
    if (!sequence.isEmpty())
        text += QStringLiteral("ORIGIN\n");
    for (qsizetype at = 0; at < sequence.size(); at += 60) {
        text += QStringLiteral("%1").arg(at + 1, 9);
        for (qsizetype block = at; block < std::min(at + 60, sequence.size()); block += 10)
            text += u' ' + QString::fromLatin1(sequence.mid(block, 10));
        text += u'\n';
    }
    text += QStringLiteral("//\n");
    return text.toUtf8();
}
