// What is known of a text in a font, kept: how far a line of it advances, how tall its font's lines
// are, and the room a caption takes.
#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>

// A text in a font: what the measures and layouts of text kept for the next drawing are known by.
struct FontText {
    QFont Font;
    QString Text;

    friend bool operator==(const FontText &, const FontText &) = default;
    friend size_t qHash(const FontText &key, size_t seed = 0) { return qHashMulti(seed, key.Font, key.Text); }
};

// What is kept of a text in a font, made by make the first time it is asked for: measuring or
// laying out a text is dear, and a map sets the same captions drawing after drawing. Holds at most
// most, should the texts keep changing; yet room for every caption of the largest maps, whose
// printed figure is laid out a few times.
template <typename Value, typename Make>
const Value &KeptFor(QHash<FontText, Value> &kept, const QFont &font, const QString &text, Make make, qsizetype most = 65536)
{
    FontText key{font, text};
    auto found = kept.constFind(key);
    if (found == kept.cend()) {
        if (kept.size() >= most)
            kept.clear();
        found = kept.insert(std::move(key), make());
    }
    return *found;
}

// A label's font as a figure sets it: the family really used, never one that is not installed
// (the form's "MS Sans Serif" on a machine without it). The same font each time for the same
// asked one (a copy shares it), which a canvas knows again at a glance.
QFont ShownFont(const QFont &asked);

struct LineMeasure {
    int Advance = 0;
    int Height = 0;
    int Ascent = 0;
};

// Measuring a text is dear, and every figure of a map sets the same captions again (its bounds
// first, then each format): the measures are kept.
LineMeasure MeasureLine(const QFont &font, const QString &text);

// The size a caption takes in a font: as wide as its widest line and as high as its lines, the
// size a plain text label takes for it. A caption of one line is laid out once for its size and
// its line's measure both, in the font shown for it.
QSize CaptionSize(const QFont &font, const QString &text);
