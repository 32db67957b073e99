// The labels of a map as plain shapes, made from the document's records.
#include "scene/MapLabels.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <utility>

namespace {

struct Caption {
    QFont font;
    QString text;

    friend bool operator==(const Caption &, const Caption &) = default;
    friend size_t qHash(const Caption &caption, size_t seed = 0)
    {
        return qHashMulti(seed, caption.font, caption.text);
    }
};

// Laying a caption out in its font is the dearest step of placing labels, and captions seldom
// change between layouts.
QHash<Caption, QSize> &MeasuredSizes()
{
    static QHash<Caption, QSize> sizes;
    return sizes;
}

QFont FontOf(const std::optional<QFont> &own)
{
    return own ? *own : FormFont();
}

void Show(LabelBox &label, const QString &text, const std::optional<QFont> &font, const LabelPlace &place)
{
    label.Text = text;
    label.Font = FontOf(font);
    label.Rect = QRect(LabelCorner(place.Pos), CaptionSize(label.Font, text));
    label.MovedByHand = place.MovedByHand;
}

} // namespace

int LabelCoordinate(std::int64_t value)
{
    // Rectangles add their size to their corner in int; labels of positions far off the map stay
    // within a range where that cannot overflow.
    constexpr std::int64_t LabelLimit = 1 << 24;
    return static_cast<int>(std::clamp(value, -LabelLimit, LabelLimit));
}

QPoint LabelCorner(QPoint place)
{
    return QPoint(LabelCoordinate(place.x()), LabelCoordinate(place.y()));
}

QFont FormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QString SiteCaption(const QString &name, std::int32_t pos, std::uint8_t showPos)
{
    return showPos ? name + QLatin1Char(' ') + QString::number(pos) : name;
}

QString McsCaption(const QString &name, std::int32_t start, std::int32_t end, std::uint8_t showPos)
{
    return showPos == 0 ? name : QStringLiteral("%1\nS:%2 E:%3").arg(name).arg(start).arg(end);
}

QStringList MemoLines(const QString &memo)
{
    if (memo.isEmpty())
        return {};
    QStringList lines = memo.split(QLatin1Char('\n'));
    if (memo.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QSize CaptionSize(const QFont &font, const QString &text)
{
    QHash<Caption, QSize> &sizes = MeasuredSizes();
    Caption caption{font, text};
    auto known = sizes.constFind(caption);
    if (known == sizes.cend()) {
        // As a plain label lays its text out: left and top aligned in a field 2000 pixels wide
        // (centring would round the height), tabs expanded; an empty caption still takes a line's
        // height.
        const QFontMetrics metrics(font);
        const QRect bounds = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, text);
        // Bounded, should the captions keep changing.
        if (sizes.size() >= 4096)
            sizes.clear();
        known = sizes.insert(std::move(caption), bounds.size());
    }
    return *known;
}

QSize DefaultBoxSize()
{
    return QSize(CaptionSize(FormFont(), QStringLiteral("Unnamed")).width() + 10, 100);
}

GeneLabel LabelOf(const GeneRecord &record)
{
    GeneLabel gene;
    Show(gene, record.Name, record.Font, record.Label);
    gene.Name = record.Name;
    gene.Start = record.Start;
    gene.End = record.End;
    gene.Level = record.Level;
    gene.Pattern = record.Pattern;
    gene.Sharp = record.Sharp;
    gene.Clockwise = record.Clockwise;
    gene.Thick = record.Thick;
    gene.FillColor = record.FillColor;
    gene.LineColor = record.LineColor;
    return gene;
}

SiteLabel LabelOf(const SiteRecord &record)
{
    SiteLabel site;
    Show(site, SiteCaption(record.Name, record.Pos, record.ShowPos), record.Font, record.Label);
    site.Name = record.Name;
    site.Pos = record.Pos;
    site.ShowPos = record.ShowPos;
    site.Ink = record.Ink;
    return site;
}

McsLabel LabelOf(const McsRecord &record)
{
    McsLabel mcs;
    mcs.Text = McsCaption(record.Name, record.Start, record.End, record.ShowPos);
    mcs.Font = FontOf(record.Font);
    mcs.Rect = QRect(LabelCorner(record.Label.Pos), record.BoxSize.isValid() ? record.BoxSize : DefaultBoxSize());
    mcs.MovedByHand = record.Label.MovedByHand;
    mcs.Name = record.Name;
    mcs.Start = record.Start;
    mcs.End = record.End;
    mcs.ShowPos = record.ShowPos;
    mcs.Outlook = record.Outlook;
    mcs.Memo = record.Memo;
    mcs.LineColor = record.LineColor;
    mcs.FillColor = record.FillColor;
    mcs.TextColor = record.TextColor;
    return mcs;
}

SceneLabels LabelsOf(const MapData &map)
{
    SceneLabels labels;
    labels.Genes.reserve(map.Genes.size());
    for (const GeneRecord &gene : map.Genes)
        labels.Genes.push_back(LabelOf(gene));
    labels.Sites.reserve(map.Sites.size());
    for (const SiteRecord &site : map.Sites)
        labels.Sites.push_back(LabelOf(site));
    labels.Mcs.reserve(map.Mcs.size());
    for (const McsRecord &mcs : map.Mcs)
        labels.Mcs.push_back(LabelOf(mcs));
    return labels;
}
