// Colours as the inspector shows them and files keep them: "#rrggbb", or "none" for a fill that
// lets what lies under it show.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

// Lines and texts always have a colour; a fill may have none.
enum class ColorUse : std::uint8_t { Line, Fill };

// "#rrggbb" in lower case, or "none" for a colour that lets everything through.
QString TextOfColor(const QColor &color);

// The colour a person or a file wrote: "#rrggbb" or "#rgb", or a colour's name ("steelblue"),
// in any case and with blanks round it; for a fill also "none". Anything else is no colour,
// Qt's further forms ("#aarrggbb", "#rrrgggbbb") included.
std::optional<QColor> ColorFromText(const QString &text, ColorUse use);

// The ink text reads in on a fill: white on a dark one, black on a light one (and on none, where
// the white map shows through).
QColor InkOnFill(const QColor &fill);
