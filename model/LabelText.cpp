// The texts of labels and boxes, and the room a caption takes in its font.
#include "model/LabelText.h"

#include "model/MapRecords.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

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

QString WrappedName(const QString &name, qsizetype widest)
{
    const qsizetype most = std::max<qsizetype>(1, widest);
    if (name.size() <= most || name.contains(QLatin1Char('\n')))
        return name;
    // The name in pieces a line may break between: words, and the next word joined with no space
    // between them after a piece ending in a joining sign.
    struct Piece {
        QString Text;
        bool JoinsNext;
    };
    std::vector<Piece> pieces;
    const auto addWord = [&](const QString &word, bool joinsNext) {
        // A word longer than a line (an identifier, a sequence) is broken where the line ends.
        for (qsizetype from = 0;; from += most) {
            const bool last = from + most >= word.size();
            pieces.push_back(Piece{word.mid(from, most), last ? joinsNext : true});
            if (last)
                break;
        }
    };
    // A name breaks at its spaces, and after the signs that join its words where they are not
    // spaces ("regulatory:ribosome_binding_site"): those stay at the end of their line.
    const auto joins = [](QChar c) { return c == u'-' || c == u'_' || c == u':' || c == u'/' || c == u',' || c == u';'; };
    QString word;
    for (const QChar c : name) {
        if (c == u' ') {
            addWord(word, false);
            word.clear();
            continue;
        }
        word += c;
        if (joins(c)) {
            addWord(word, true);
            word.clear();
        }
    }
    addWord(word, false);
    QStringList lines;
    QString line;
    bool joined = false;
    for (const Piece &piece : pieces) {
        const qsizetype gap = line.isEmpty() || joined ? 0 : 1;
        if (!line.isEmpty() && line.size() + gap + piece.Text.size() > most) {
            lines.push_back(line);
            line.clear();
        } else if (gap) {
            line += QLatin1Char(' ');
        }
        line += piece.Text;
        joined = piece.JoinsNext;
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

QSize BoxSizeFor(const QFont &font, const QString &caption, const QString &memo, int rowsPerColumn)
{
    const QStringList lines = MemoLines(memo);
    const auto count = static_cast<int>(lines.size());
    const int perColumn = std::max(1, rowsPerColumn);
    const int columns = std::max(1, static_cast<int>((std::int64_t{count} + perColumn - 1) / perColumn));
    const int rows = (count + columns - 1) / columns;
    const int lineHeight = BoxLineHeight(font);
    // A margin under the last line, that its letters stand clear of the border.
    const int below = 2;
    const QSize captionSize = CaptionSize(font, caption);
    const int captionLines = static_cast<int>(caption.count(u'\n')) + 1;
    return QSize(std::max(captionSize.width() + 10, columns * MemoColumnWidth(font, lines)),
                 (captionLines + rows) * lineHeight + below);
}
