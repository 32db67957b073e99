// The canvas that records the drawing as an enhanced metafile (EMF) instead of painting it.
#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <span>

class MetafileCanvas : public Canvas {
public:
    // Whether the drawing is recorded, or only its bounds found (what a figure of another format
    // needs to know of it, without the records' cost).
    enum class Keep { Records, BoundsOnly };

    // A picture of the given size in pixels, on a reference device of 96 pixels an inch.
    MetafileCanvas(int width, int height, Keep keep = Keep::Records);
    ~MetafileCanvas() override;
    MetafileCanvas(const MetafileCanvas &) = delete;
    MetafileCanvas &operator=(const MetafileCanvas &) = delete;

    void setPen(const CanvasPen &pen) override;
    void setBrush(const CanvasBrush &brush) override;
    void setFont(const QFont &font) override;

    void arc(int left, int top, int right, int bottom, QPoint start, QPoint end) override;
    void polygon(std::span<const QPoint> points) override;
    // The exact outline, its arcs on chords a small fraction of a pixel from the curve, in the
    // fine units; its hatch stays on the pixels, as the screen's.
    void outline(const ExactOutline &exact, std::span<const QPoint> pixels) override;
    void polyline(std::span<const QPoint> points) override;
    void moveTo(QPoint point) override;
    void lineTo(QPoint point) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, const QString &text) override;
    void turnedTextOut(QPointF middle, double degrees, const QString &text) override;

    bool isMetafile() const override { return true; }

    // What was drawn so far, inside the picture; empty when nothing was.
    QRect drawnBounds() const;
    // The part of the picture, in pixels, that a reader shows and a page holds: the whole
    // picture unless set.
    void setFrame(const QRect &frame) { m_frame = frame; }
    // The colour the whole frame is filled with under the drawing, recorded first when the
    // recording ends; none (the default, or a colour of no alpha) leaves the page clear.
    void setBackground(const QColor &background) { m_background = background; }

    // Ends the recording and returns the bytes of the .emf file (of no records when only the
    // bounds were kept). Drawing after that is ignored; later calls return the same bytes.
    QByteArray finish();

private:
    void append(char *record);
    void selectPen();
    void selectMode(PenMode mode);
    void selectBrush();
    // The font, turned by the escapement in tenths of a degree counter-clockwise.
    void selectFont(int escapement);
    // A line of text from its reference point, its cell's top-left corner, turned so.
    void writeText(QPoint at, int escapement, const QString &text);
    // Records the cross hatch of a shape as one-pixel lines over its pixels, in the brush's
    // colour: readers show hatched brushes solid or at a pitch of their own.
    // The ground under the hatch is the fine outline when one is given, else the pixels'.
    void recordHatch(std::span<const QPoint> outline, std::span<const QPoint> fineGround = {});
    // Switches the coordinates of the records that follow between pixels and fine units (a mapping
    // of the window onto the device), recorded only when it changes; pens are made wider to match.
    void setFine(bool fine);
    // A closed, filled shape through the points in fine units.
    void finePolygon(std::span<const QPoint> points);
    // Widens the bounds of what was drawn, which the header carries.
    void drawn(const QRect &box);

    int m_width;
    int m_height;
    bool m_boundsOnly;
    QByteArray m_bytes;
    std::uint32_t m_recordCount = 0;
    bool m_finished = false;

    CanvasPen m_pen;
    CanvasBrush m_brush;
    QFont m_font;
    // Each kind of object swaps between two handle slots: the new one is selected before
    // the old one is deleted, as a device context never is without one.
    bool m_penChanged = true;
    bool m_penSelected = false; // false while a stock pen stands in for the current one
    bool m_brushChanged = true;
    bool m_fontChanged = true;
    std::uint32_t m_penSlot = 0;
    std::uint32_t m_brushSlot = 0;
    std::uint32_t m_fontSlot = 0;
    int m_fontEscapement = 0;
    bool m_fine = false;
    int m_penScale = 1; // the units of the pen's width as recorded: 1, or fine units a pixel
    int m_recordedMode = -1;
    int m_recordedBackground = -1;
    std::uint32_t m_recordedBackgroundColor = 0xFFFFFFFF;
    std::uint32_t m_recordedTextColor = 0xFFFFFFFF; // none recorded yet
    QPoint m_position; // where the next lineTo starts
    QRect m_drawnBounds;
    QRect m_frame;
    QColor m_background = QColor(0, 0, 0, 0);
};
