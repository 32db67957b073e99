// Where the plasmid's name and length stand.
#include "scene/MapTitle.h"

#include "model/LabelText.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>

namespace {

// Between the title and the topmost thing drawn over a line.
constexpr int TitleGap = 8;

// The top of what is drawn over a line: its bands and arrow heads, brackets, labels and boxes.
std::int64_t TopOverLine(const MapGeometry &g, const SceneLabels &labels)
{
    std::int64_t top = std::int64_t{g.LineY} - 10; // the cloning sites' brackets
    for (const GeneLabel &gene : labels.Genes) {
        // An arrow's head reaches a band's thickness beyond its outer edge.
        top = std::min(top, std::int64_t{g.LineY} - LevelOffset(gene.Level) - 2 * std::int64_t{GeneThickness(g, gene.Thick)});
        if (!gene.Hidden)
            top = std::min<std::int64_t>(top, gene.Rect.top());
    }
    for (const SiteLabel &site : labels.Sites) {
        if (!site.Hidden)
            top = std::min<std::int64_t>(top, site.Rect.top());
        for (const QPoint &point : site.Leader)
            top = std::min<std::int64_t>(top, point.y());
    }
    for (const McsLabel &mcs : labels.Mcs)
        if (!mcs.Hidden)
            top = std::min<std::int64_t>(top, mcs.Rect.top());
    return top;
}

} // namespace

QFont TitleTextFont(const MapGeometry &g)
{
    QFont font = FormFont();
    if (g.TextPixels > 0)
        font.setPixelSize(g.TextPixels);
    return font;
}

QFont TitleNameFont(const MapGeometry &g)
{
    QFont font = FormFont();
    const int labelPixels = PixelSizeOf(font);
    font.setPixelSize(g.TitlePixels > 0 ? g.TitlePixels : std::max(1, (labelPixels * 10 + 3) / 7));
    font.setBold(true);
    return font;
}

std::vector<TitleLine> TitleLines(const MapGeometry &g, const QStringList &title, const SceneLabels &labels)
{
    std::vector<TitleLine> lines;
    if (title.isEmpty())
        return lines;
    // A title of one line is the length alone, in the labels' font.
    const bool named = title.size() > 1;
    std::int64_t height = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QFont font = named && i == 0 ? TitleNameFont(g) : TitleTextFont(g);
        const QFontMetrics metrics(font);
        lines.push_back({title[i], font, QRect(0, 0, metrics.horizontalAdvance(title[i]), metrics.height())});
        height += metrics.height();
    }
    std::int64_t top = g.Linear ? TopOverLine(g, labels) - TitleGap - height : std::int64_t{g.CenterY} - height / 2;
    for (TitleLine &line : lines) {
        const std::int64_t left = g.Linear ? std::int64_t{g.LineLeft} : std::int64_t{g.CenterX} - line.Rect.width() / 2;
        line.Rect.moveTo(Saturate32(left), Saturate32(top));
        top += line.Rect.height();
    }
    return lines;
}

QRect TitleBound(const MapGeometry &g, const QStringList &title)
{
    if (g.Linear || title.isEmpty())
        return {};
    const bool named = title.size() > 1;
    std::int64_t widest = 0;
    std::int64_t height = 0;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (std::any_of(title[i].cbegin(), title[i].cend(), [](QChar c) { return c.unicode() > 0xFF; }))
            return {};
        const int pixels = (named && i == 0 ? TitleNameFont(g) : TitleTextFont(g)).pixelSize();
        // A font sized in points is not known without loading it.
        if (pixels <= 0)
            return {};
        const std::int64_t em = 2 * std::int64_t{pixels};
        widest = std::max(widest, em * static_cast<std::int64_t>(title[i].size()));
        height += em;
    }
    return QRect(QPoint(Saturate32(g.CenterX - widest / 2 - 1), Saturate32(g.CenterY - height / 2 - 1)),
                 QPoint(Saturate32(g.CenterX + widest / 2 + 1), Saturate32(g.CenterY + height / 2 + 1)));
}

QRect TitleArea(const MapGeometry &g, const QStringList &title, const SceneLabels &labels)
{
    QRect area;
    for (const TitleLine &line : TitleLines(g, title, labels))
        area |= line.Rect;
    return area;
}
