// The texts of labels and boxes, and the room a box takes for them.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

// A site's caption: its name, and its position after it when ShowPos is on.
QString SiteCaption(const QString &name, std::int32_t pos, std::uint8_t showPos);
// A long name broken at spaces into lines of about so many signs at most (two dozen unless said),
// for a label the layout arranges: the whole name on a label no wider than a short one, broken at
// spaces and after the signs that join words, and a word longer than a line where the line ends.
// A short name as it is.
QString WrappedName(const QString &name, qsizetype widest = 24);
// A box's caption: its name, and on a second line its ends when ShowPos is on.
QString McsCaption(const QString &name, std::int32_t start, std::int32_t end, std::uint8_t showPos);
// The lines of a memo: none when empty, and a final line break opens no further line.
QStringList MemoLines(const QString &memo);

// A font's size in pixels: the one it asks for, or the one it gets where it asks for points.
int PixelSizeOf(const QFont &font);

// A new box's size, when its record gives none: room for a short caption, and 100 pixels high.
QSize DefaultBoxSize();

// A box's lines stand a line of its font apart, clear of each other. Its memo runs down the box and,
// where the box is wide enough, on in further columns as wide as the memo's widest line.
int BoxLineHeight(const QFont &font);
int MemoColumnWidth(const QFont &font, const QStringList &lines);
// A box's texts stand this far in from its left edge, clear of its border.
inline constexpr int BoxTextInset = 3;
// The size of a box that shows its caption and every line of its memo, in columns of at most
// so many lines (MemoRowsPerColumn, or all in one column).
inline constexpr int MemoRowsPerColumn = 8;
QSize BoxSizeFor(const QFont &font, const QString &caption, const QString &memo, int rowsPerColumn = MemoRowsPerColumn);
