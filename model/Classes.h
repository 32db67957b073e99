// The map objects: the plasmid, and the genes, sites and cloning sites that are also their labels.
#pragma once

#include "platform/MemoEdit.h"

#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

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

// What the labels on the map share beside their widget: a tag for drags and an own colour.
template <typename Widget>
class MapLabel : public Widget {
public:
    using Widget::Widget;

    std::int32_t Tag = 0;

    QColor Color() const { return this->palette().color(this->backgroundRole()); }
    void SetColor(const QColor &color)
    {
        QPalette colours = this->palette();
        colours.setColor(this->backgroundRole(), color);
        this->setPalette(colours);
        this->setAutoFillBackground(true);
    }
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

    bool HasBorder() const { return frameShape() != QFrame::NoFrame; }
    void SetBorder(bool on) { setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame); }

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

    const PanelLook &Look() const { return m_look; }
    bool MemoHasBorder() const;

private:
    void CreateParts();
    void ApplyLook();

    PanelLook m_look;
};

// The number of lines of a memo's text, as the memo counts them: none when empty, and a
// final line break opens no further line.
std::int32_t LineCount(const QString &text);
