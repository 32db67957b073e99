// What is known of a text in a font, kept: how far a line of it advances, how tall its font's lines
// are, and the room a caption takes.
#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>

#include <mutex>

// A text in a font: what the measures and layouts of text kept for the next drawing are known by.
struct FontText {
    QFont Font;
    QString Text;

    friend bool operator==(const FontText &, const FontText &) = default;
    friend size_t qHash(const FontText &key, size_t seed = 0) { return qHashMulti(seed, key.Font, key.Text); }
};

// What is kept of texts in fonts, each made by make the first time it is asked for: measuring or
// laying out a text is dear, and a map sets the same captions drawing after drawing. Holds at most
// so many, should the texts keep changing; yet room for every caption of the largest maps, whose
// printed figure is laid out a few times. Asked from any thread: a file is read, and its boxes
// measured, away from the windows that draw meanwhile.
template <typename Value>
class KeptTexts {
public:
    explicit KeptTexts(qsizetype most = 65536) : m_most(most) {}

    template <typename Make>
    Value Of(const QFont &font, const QString &text, Make make)
    {
        FontText key{font, text};
        {
            const std::lock_guard lock(m_mutex);
            const auto found = m_kept.constFind(key);
            if (found != m_kept.cend())
                return *found;
        }
        // Made unlocked: a text made here may ask for others.
        Value made = make();
        Keep(std::move(key), made);
        return made;
    }

    // Keeps what was found of a text otherwise.
    void Keep(FontText key, const Value &value)
    {
        const std::lock_guard lock(m_mutex);
        if (m_kept.size() >= m_most)
            m_kept.clear();
        m_kept.insert(std::move(key), value);
    }

private:
    std::mutex m_mutex;
    QHash<FontText, Value> m_kept;
    qsizetype m_most;
};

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
