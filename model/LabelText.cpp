// The texts of labels and boxes, and the room a caption takes in its font.
#include "model/LabelText.h"

#include "model/MapRecords.h"

#include <QFontInfo>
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

} // namespace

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

QString WrappedName(const QString &name)
{
    constexpr qsizetype Widest = 24;
    if (name.size() <= Widest || name.contains(QLatin1Char('\n')))
        return name;
    QStringList lines;
    QString line;
    for (const QString &word : name.split(QLatin1Char(' '))) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > Widest) {
            lines.push_back(line);
            line.clear();
        }
        line += line.isEmpty() ? word : QLatin1Char(' ') + word;
    }
    lines.push_back(line);
    return lines.join(QLatin1Char('\n'));
}

int PixelSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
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
        // Bounded, should the captions keep changing; yet room for every caption of the largest
        // maps, whose printed figure is laid out a few times: a cache cleared in each layout
        // would measure every caption again each time.
        if (sizes.size() >= 65536)
            sizes.clear();
        known = sizes.insert(std::move(caption), bounds.size());
    }
    return *known;
}

QSize DefaultBoxSize()
{
    return QSize(CaptionSize(FormFont(), QStringLiteral("Unnamed")).width() + 10, 100);
}

int BoxLineHeight(const QFont &font) { return QFontMetrics(font).height(); }

int MemoColumnWidth(const QFont &font, const QStringList &lines)
{
    // Columns stand a wide space apart.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest + metrics.horizontalAdvance(QStringLiteral("  "));
}

QSize BoxSizeFor(const QFont &font, const QString &caption, const QString &memo)
{
    const QStringList lines = MemoLines(memo);
    const auto count = static_cast<int>(lines.size());
    const int columns = std::max(1, (count + MemoRowsPerColumn - 1) / MemoRowsPerColumn);
    const int rows = (count + columns - 1) / columns;
    const int lineHeight = BoxLineHeight(font);
    // A margin under the last line, that its letters stand clear of the border.
    const int below = 2;
    const QSize captionSize = CaptionSize(font, caption);
    const int captionLines = static_cast<int>(caption.count(u'\n')) + 1;
    return QSize(std::max(captionSize.width() + 10, columns * MemoColumnWidth(font, lines)),
                 (captionLines + rows) * lineHeight + below);
}
