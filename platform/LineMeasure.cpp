// Measures of lines of text, kept.
#include "platform/LineMeasure.h"

#include <QFontMetrics>

LineMeasure MeasureLine(const QFont &font, const QString &text)
{
    static QHash<FontText, LineMeasure> known;
    return KeptFor(known, font, text, [&] {
        const QFontMetrics metrics(font);
        return LineMeasure{metrics.horizontalAdvance(text), metrics.height(), metrics.ascent()};
    });
}
