// The texts of labels and boxes, and the room a box takes for them.
#include "model/LabelText.h"

#include "model/LineMeasure.h"
#include "model/MapRecords.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <utility>
#include <vector>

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
    return QSize(BoxTextInset + std::max(captionSize.width() + 10, columns * MemoColumnWidth(font, lines)),
                 (captionLines + rows) * lineHeight + below);
}
