// The kept measures of text agree with Qt's own: a caption's size with the bounds a text label lays
// it out in, a line's advance with QFontMetrics', in every family, size and style a map may take,
// whichever of the two is asked first.
#include "model/LineMeasure.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// Names as maps carry them: kerned pairs, ligatures (an italic ligature's bearing differs from its
// last letter's), letters beyond ASCII, a right-to-left name, tabs, several lines, none at all,
// and a line longer than the 2000 pixels a caption is laid out in.
const QStringList &Captions()
{
    static const QStringList captions = {
        QStringLiteral("AmpR"), QStringLiteral("KpnI, Acc65I 408"), QStringLiteral("AV Ty"), QStringLiteral("ffi fl"),
        QStringLiteral("offi"), QStringLiteral("2µ ori"), QStringLiteral("lacZα"), QStringLiteral("Ω-fragment"),
        QStringLiteral("  spaced  "), QStringLiteral("שלום"), QStringLiteral("a\tb"), QStringLiteral("two\nlines"),
        QString(), QStringLiteral("Endo.Sce I cleavage site coordinated with the "
                                   "origin of replication and the promoter of the lac operon, repeated ")
                       .repeated(3)};
    return captions;
}

QList<QFont> Fonts()
{
    QList<QFont> fonts;
    for (const char *family : {"MS Sans Serif", "DejaVu Sans", "DejaVu Serif", "Liberation Mono"})
        for (const int pixels : {5, 8, 11, 12, 17, 30})
            for (int style = 0; style < 4; ++style) {
                QFont font(QString::fromLatin1(family));
                font.setPixelSize(pixels);
                font.setBold(style & 1);
                font.setItalic(style & 2);
                fonts << font;
            }
    return fonts;
}

TEST(LineMeasure, aCaptionTakesTheBoundsOfItsTextLaidOutAndALineItsMetricsAdvance)
{
    for (const QFont &font : Fonts()) {
        const QFontMetrics metrics(font);
        for (const QString &caption : Captions()) {
            SCOPED_TRACE((font.toString() + QStringLiteral(" | ") + caption.left(20)).toStdString());
            const QSize bounds = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, caption).size();
            EXPECT_EQ(CaptionSize(font, caption), bounds);
            // The caption's layout keeps its line's measure for the font a figure sets.
            if (!caption.contains(u'\n') && !caption.contains(u'\t')) {
                const LineMeasure line = MeasureLine(ShownFont(font), caption);
                EXPECT_EQ(line.Advance, QFontMetrics(ShownFont(font)).horizontalAdvance(caption));
                EXPECT_EQ(line.Height, metrics.height());
                EXPECT_EQ(line.Ascent, metrics.ascent());
            }
        }
    }
}

TEST(LineMeasure, aLineMeasuredBeforeItsCaptionIsMeasuredAlike)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setItalic(true);
    const QString text = QStringLiteral("first measured as a line");
    const LineMeasure line = MeasureLine(ShownFont(font), text);
    EXPECT_EQ(CaptionSize(font, text), QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size());
    EXPECT_EQ(MeasureLine(ShownFont(font), text).Advance, line.Advance);
}

} // namespace
