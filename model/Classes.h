// The map objects: the plasmid, and the genes, sites and cloning sites that are also their labels.
#pragma once

#include "model/MapRecords.h"
#include "platform/MemoEdit.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QMouseEvent;

// The look of a panel-like label: its frame, bevels and colour source.
enum class Bevel : std::uint8_t { None, Lowered, Raised };

struct PanelLook {
    bool Border = false;          // a single-line border
    Bevel BevelOuter = Bevel::None;
    Bevel BevelInner = Bevel::None;
    bool Ctl3D = false;           // three-dimensional look
    bool ParentColor = false;     // take the parent's colour instead of the own one
};

// What the labels on the map share beside their widget: a tag for drags, an own colour, and how
// the label came to its place.
template <typename Widget>
class MapLabel : public Widget {
public:
    using Widget::Widget;

    std::int32_t Tag = 0;
    // A person moved the label: it keeps its place (relative to the ring) when its object moves.
    bool MovedByHand = false;
    // What the layout last placed the label for; once its object has moved or the map has
    // changed between ring and line, a label not moved by hand is placed afresh.
    std::optional<LabelAnchor> PlacedFor;

    // The colour behind the label's text. Kept by the label rather than in its palette: setting a
    // palette on each of thousands of new labels took longer than making them.
    const QColor &Color() const { return m_color; }
    void SetColor(const QColor &color)
    {
        m_color = color;
        SetFillsBackground(true);
        this->update();
    }

    // Whether the label paints its colour behind its text (else the map shows through). It
    // paints it itself instead of having Qt fill it: Qt takes a widget it fills for opaque, and
    // unites the rectangles of all opaque children whenever a map's labels are drawn in one pass,
    // which with thousands of labels takes far longer than drawing them.
    bool FillsBackground() const { return m_fillsBackground; }
    void SetFillsBackground(bool fills)
    {
        if (fills == m_fillsBackground)
            return;
        m_fillsBackground = fills;
        this->update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_fillsBackground) {
            QPainter painter(this);
            painter.fillRect(this->rect(), m_color);
        }
        Widget::paintEvent(event);
    }

private:
    // Until one is given, the colour the label's style would fill it with.
    QColor m_color = this->palette().color(this->backgroundRole());
    bool m_fillsBackground = false;
};

// One plasmid; exactly one per map window, never shown.
class PPlasmid : public QObject {
    Q_OBJECT
public:
    explicit PPlasmid(QObject *owner = nullptr);

    QString Name = QStringLiteral("Unnamed");
    std::uint8_t CursorUpdate = 0; // the map's cursor is mirrored into the "Operation" rows
    std::int32_t Length = 0;       // bases
};

// A gene: a band or arrow along the map, and its name label.
class PGene : public MapLabel<QLabel> {
    Q_OBJECT
public:
    explicit PGene(QWidget *owner = nullptr);
    // Copies the gene's fields, font, size, colour, border and place; not its parent,
    // press handler or tag.
    PGene(QWidget *owner, const PGene &source);

    QString Name = QStringLiteral("Unnamed");
    std::int32_t Start = 0;
    std::int32_t End = 0;          // below Start: the gene runs through the origin
    std::int32_t Level = 1;        // 0 inside the ring, 1 on it, 2 outside
    std::int32_t Pattern = 0;      // fill pattern 0 to 2
    std::uint8_t Sharp = 1;        // drawn with an arrow head
    std::uint8_t Clockwise = 1;    // reads clockwise from Start to End
    std::int16_t Thick = 3;        // thickness step 0 to 3
    std::uint8_t ShowPos = 1;      // stored and copied; the drawing does not use it
    QColor FillColor{Qt::white};   // what pattern 0 fills with, and pattern 2 hatches over
    QColor LineColor{Qt::black};   // the outline, pattern 1's fill and pattern 2's hatch
    // From the band to the label, when the layout arranged the label away from it; else both ends
    // are the same point and nothing is drawn.
    std::array<QPoint, 2> Leader;

    bool HasBorder() const { return frameShape() != QFrame::NoFrame; }
    void SetBorder(bool on)
    {
        if (on != HasBorder())
            setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    }

    // Cuts the gene in front of P: answers the second piece, a copy with this gene's owner and
    // parent that runs from P to the old End, and ends this gene at P - 1. Presses of the piece
    // reach nobody until the map window hooks it as it hooks its other genes.
    PGene *SplitGene(std::int32_t P);

signals:
    void pressed(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// A restriction site: a small flat label with a leader line to its position on the ring.
class PRst : public MapLabel<QLabel> {
    Q_OBJECT
public:
    explicit PRst(QWidget *owner = nullptr);
    // Copies the site's fields, font, place, size, colour, panel look and leader.
    PRst(QWidget *owner, const PRst &source);

    QString Name = QStringLiteral("Unnamed");
    std::int32_t Pos = 0;
    std::uint8_t ShowPos = 1;      // the caption shows the position after the name
    std::array<QPoint, 3> Leader;  // ring point, outer point, label centre

    const QColor &Ink() const { return m_ink; }
    // The colour of the caption's text and of the leader.
    void SetInk(const QColor &ink);

    // Moves the leader's last point to the middle of the label (halves rounded toward zero).
    void CenterLeaderOnLabel();

    const PanelLook &Look() const { return m_look; }
    void SetLook(const PanelLook &look);

signals:
    void pressed(QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    PanelLook m_look;
    QColor m_ink{Qt::black};
};

// A multiple cloning site: a bracket on the ring tied to a framed box with a caption and a memo.
class PMcs : public MapLabel<QFrame> {
    Q_OBJECT
public:
    explicit PMcs(QWidget *owner = nullptr);
    // A copy of source made a child of parentWindow.
    PMcs(QWidget *owner, const PMcs &source, QWidget *parentWindow);

    QString Name = QStringLiteral("Unnamed");
    std::int32_t Rows = 0;         // lines of the memo when last counted
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint8_t ShowPos = 0;      // the caption shows the positions
    std::uint8_t Border = 1;
    std::uint8_t Type = 0;         // 0 "MCS", 1 "Memo": stored and copied only
    std::uint8_t Outlook = 1;      // 0 flat, 1 bevelled
    std::uint8_t WordWrap = 0;
    MemoEdit *Memo = nullptr;
    QLabel *CaptionLabel = nullptr;
    std::array<QPoint, 2> Connector; // ring point, box anchor

    void CopyFrom(const PMcs &source);
    void CountRows();
    void SetShowPos(std::uint8_t value);
    void SetBorder(std::uint8_t value);
    void SetOutlook(std::uint8_t value);
    void SetWordWrap(std::uint8_t value);
    // The bracket's, connector's and border's colour, the box's fill (none: the map shows
    // through) and the colour of the caption and memo.
    void SetColors(const QColor &line, const QColor &fill, const QColor &text);
    const QColor &LineColor() const { return m_lineColor; }
    const QColor &FillColor() const { return m_fillColor; }
    const QColor &TextColor() const { return m_textColor; }

    const PanelLook &Look() const { return m_look; }
    bool MemoHasBorder() const;

private:
    void CreateParts();
    void ApplyLook();

    PanelLook m_look;
    QColor m_lineColor{Qt::black};
    QColor m_fillColor{Qt::white};
    QColor m_textColor{Qt::black};
};

// The number of lines of a memo's text, as the memo counts them: none when empty, and a
// final line break opens no further line.
std::int32_t LineCount(const QString &text);
