// Measures of text, kept.
#include "model/LineMeasure.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

KeptTexts<LineMeasure> &KnownLines()
{
    static KeptTexts<LineMeasure> known;
    return known;
}

// Text a single line of Qt's layout takes as it stands: no breaks, tabs or other controls, and no
// script written from right to left or shaped across its signs' order.
bool PlainLine(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar sign) {
        const char16_t code = sign.unicode();
        return code >= 0x20 && (code < 0x7F || code > 0x9F) && code < 0x0590;
    });
}

} // namespace

QFont ShownFont(const QFont &asked)
{
    // Finding the family is dear, and a map's labels share a few fonts: the families found are
    // kept.
    static std::mutex guard;
    static QHash<QFont, QFont> shown;
    // Labels drawn one after another mostly share their font: the last one is known at a glance.
    static QFont lastAsked;
    static QFont lastShown;
    const std::lock_guard lock(guard);
    if (asked == lastAsked && !shown.isEmpty())
        return lastShown;
    auto known = shown.constFind(asked);
    if (known == shown.cend()) {
        // Bounded, should the fonts keep changing.
        if (shown.size() >= 256)
            shown.clear();
        QFont font = asked;
        font.setFamily(QFontInfo(asked).family());
        known = shown.insert(asked, font);
    }
    lastAsked = asked;
    lastShown = *known;
    return *known;
}

LineMeasure MeasureLine(const QFont &font, const QString &text)
{
    return KnownLines().Of(font, text, [&] {
        const QFontMetrics metrics(font);
        return LineMeasure{metrics.horizontalAdvance(text), metrics.height(), metrics.ascent()};
    });
}

QSize CaptionSize(const QFont &font, const QString &text)
{
    static KeptTexts<QSize> sizes;
    return sizes.Of(font, text, [&] {
        // As a plain label lays its text out: left and top aligned in a field 2000 pixels wide
        // (centring would round the height), tabs expanded; an empty caption still takes a line's
        // height.
        const QFontMetrics metrics(font);
        if (!PlainLine(text))
            return metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, text).size();
        // One line laid out as the label's bounds lay it out, to the pixel: its natural width and
        // height rounded up. Its advance, rounded, is the one a painter sets it by, kept for the
        // drawing in the font shown (the same font's letters), which then shapes the text no
        // second time.
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::ManualWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(2000);
        layout.endLayout();
        KnownLines().Keep(FontText{ShownFont(font), text},
                          LineMeasure{static_cast<int>(std::lround(line.horizontalAdvance())), metrics.height(), metrics.ascent()});
        return QSize(static_cast<int>(std::ceil(line.naturalTextWidth())), static_cast<int>(std::ceil(line.height())));
    });
}
