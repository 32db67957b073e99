// What a canvas needs to know of a line of text it sets: how far it advances and how tall its
// font's lines are.
#pragma once

#include <QFont>
#include <QHash>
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
// most, should the texts keep changing.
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

struct LineMeasure {
    int Advance = 0;
    int Height = 0;
    int Ascent = 0;
};

// Measuring a text is dear, and every figure of a map sets the same captions again (its bounds
// first, then each format): the measures are kept.
LineMeasure MeasureLine(const QFont &font, const QString &text);
