// Scan conversions kept from one redraw to the next.
#pragma once

#include "platform/PixelRuns.h"

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

// A map redrawn after a small change draws nearly all of its polygons again as they were, and
// converting them into runs is most of a redraw's work: the runs of each polygon drawn are kept
// until a redraw passes without it. Polygons are known by their corners, so a shape that moved
// is converted afresh.
class PixelRunCache {
public:
    struct Runs {
        std::vector<PixelRun> Fill;    // the inside, as PolygonRuns gives it
        std::vector<PixelRun> Outline; // the closed chain of one-pixel lines round it
    };

    // The runs of the closed polygon within the clip, converted now when not kept.
    const Runs &RunsOf(std::span<const QPoint> points, const QRect &clip);

    // A caption in a font that sets whole pixels, on an image of a resolution: which pixels its
    // text sets, from the point it is drawn at. A map draws the same captions redraw after
    // redraw, and setting their glyphs is a large part of a redraw.
    struct Caption {
        QFont Font;
        QString Text;
        int DotsPerMeterX = 0;
        int DotsPerMeterY = 0;

        friend bool operator==(const Caption &, const Caption &) = default;
        friend size_t qHash(const Caption &caption, size_t seed = 0)
        {
            return qHashMulti(seed, caption.Font, caption.Text, caption.DotsPerMeterX, caption.DotsPerMeterY);
        }
    };
    struct TextRuns {
        // The pixels the text sets, as runs from the point it is drawn at; none where its glyphs
        // were found not to set whole pixels of one colour.
        std::optional<std::vector<PixelRun>> Runs;
        qreal Width = 0; // of the laid-out text, which its background cell takes
    };
    // What is kept of the caption; null when it is not kept yet.
    const TextRuns *TextRunsOf(const Caption &caption);
    const TextRuns &KeepTextRuns(const Caption &caption, TextRuns text);

    // Forgets every polygon and caption not asked for since the last call.
    void EndRedraw();

    std::size_t Size() const { return m_kept.size(); }
    std::size_t CaptionCount() const { return static_cast<std::size_t>(m_captions.size()); }

private:
    struct Kept {
        std::vector<QPoint> Points;
        QRect Clip;
        Runs Converted;
        std::uint64_t LastUsed = 0;
    };

    struct KeptText {
        TextRuns Text;
        std::uint64_t LastUsed = 0;
    };

    std::unordered_multimap<std::size_t, Kept> m_kept;
    QHash<Caption, KeptText> m_captions;
    std::uint64_t m_redraw = 0;
};
