// The map objects: the plasmid, and the genes, sites and cloning sites with their labels, which
// the map draws; none of them is a widget.
#pragma once

#include "model/MapRecords.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The look of a panel-like label: its frame, bevels and colour source.
enum class Bevel : std::uint8_t { None, Lowered, Raised };

struct PanelLook {
    bool Border = false;          // a single-line border
    Bevel BevelOuter = Bevel::None;
    Bevel BevelInner = Bevel::None;
    bool Ctl3D = false;           // three-dimensional look
    bool ParentColor = false;     // take the parent's colour instead of the own one
};

// What the labels on the map share: a caption in a font at a place on the map picture, a tag for
// drags, and how the label came to its place. The map draws it and finds it under the mouse; its
// names for place, size and caption are the ones a person knows from widgets.
class MapLabel : public QObject {
    Q_OBJECT
public:
    explicit MapLabel(QObject *owner = nullptr) : QObject(owner) {}

    std::int32_t Tag = 0;
    // The object the label shows, by its id in its map's document.
    ObjectId Id = NoObject;
    // A person moved the label: it keeps its place (relative to the ring) when its object moves.
    bool MovedByHand = false;
    // What the layout last placed the label for; once its object has moved or the map has
    // changed between ring and line, a label not moved by hand is placed afresh.
    std::optional<LabelAnchor> PlacedFor;

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    // The label's own font, else the map's.
    QFont font() const { return m_font.value_or(FormFont()); }
    const std::optional<QFont> &OwnFont() const { return m_font; }
    void SetOwnFont(const std::optional<QFont> &font);

    const QRect &geometry() const { return m_rect; }
    void setGeometry(const QRect &rect);
    QPoint pos() const { return m_rect.topLeft(); }
    QSize size() const { return m_rect.size(); }
    int x() const { return m_rect.x(); }
    int y() const { return m_rect.y(); }
    int width() const { return m_rect.width(); }
    int height() const { return m_rect.height(); }
    void move(QPoint place) { setGeometry(QRect(place, m_rect.size())); }
    void move(int x, int y) { move(QPoint(x, y)); }
    void resize(QSize size) { setGeometry(QRect(m_rect.topLeft(), size)); }
    void resize(int width, int height) { resize(QSize(width, height)); }

    // A hidden label is listed but not drawn (a gene without a stretch).
    bool isHidden() const { return m_hidden; }
    bool isVisible() const { return !m_hidden; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

signals:
    // Something the map draws of the label changed.
    void changed();

protected:
    void Changed() { emit changed(); }

private:
    QString m_text;
    std::optional<QFont> m_font;
    QRect m_rect{0, 0, 100, 30}; // where a new widget would stand
    bool m_hidden = false;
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
class PGene : public MapLabel {
    Q_OBJECT
public:
    explicit PGene(QObject *owner = nullptr);
    // Copies the gene's fields, font, size, border and place; not its owner or tag.
    PGene(QObject *owner, const PGene &source);

    QString Name = QStringLiteral("Unnamed");
    std::int32_t Start = 0;
    std::int32_t End = 0;          // below Start: the gene runs through the origin
    std::int32_t Level = 1;        // 0 inside the ring, 1 on it, 2 outside
    std::int32_t Pattern = 0;      // fill pattern 0 to 2
    std::uint8_t Sharp = 1;        // drawn with an arrow head
    std::uint8_t Clockwise = 1;    // reads clockwise from Start to End
    std::int16_t Thick = 3;        // thickness step 0 to 3
    std::uint8_t ShowPos = 1;      // stored and copied; the drawing does not use it
    std::uint8_t ShowOnMap = 1;    // its band and label drawn; when off, only listed
    bool Inside = false;           // the layout put its name inside its band
    double Turn = 0;               // degrees clockwise its name inside a band is turned to run along it
    QColor FillColor{Qt::white};   // what pattern 0 fills with, and pattern 2 hatches over
    QColor LineColor{Qt::black};   // the outline, pattern 1's fill and pattern 2's hatch
    // From the band to the label, when the layout arranged the label away from it; else both ends
    // are the same point and nothing is drawn.
    std::array<QPoint, 3> Leader;

    bool HasBorder() const { return m_border; }
    void SetBorder(bool on) { m_border = on; }

    // Cuts the gene in front of P: answers the second piece, a copy with this gene's owner that
    // runs from P to the old End, and ends this gene at P - 1.
    PGene *SplitGene(std::int32_t P);

private:
    bool m_border = false;
};

// A restriction site: a small flat label with a leader line to its position on the ring.
class PRst : public MapLabel {
    Q_OBJECT
public:
    explicit PRst(QObject *owner = nullptr);
    // Copies the site's fields, font, place, size, panel look, colour and leader.
    PRst(QObject *owner, const PRst &source);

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
    void SetLook(const PanelLook &look) { m_look = look; }

private:
    PanelLook m_look;
    QColor m_ink{Qt::black};
};

// A multiple cloning site: a bracket on the ring tied to a framed box with a caption and a memo.
class PMcs : public MapLabel {
    Q_OBJECT
public:
    explicit PMcs(QObject *owner = nullptr);
    // A copy of source.
    PMcs(QObject *owner, const PMcs &source);

    QString Name = QStringLiteral("Unnamed");
    std::int32_t Rows = 0;         // lines of the memo when last counted
    std::int32_t Start = 0;
    std::int32_t End = 0;
    std::uint8_t ShowPos = 0;      // the caption shows the positions
    std::uint8_t Border = 1;
    std::uint8_t Type = 0;         // 0 "MCS", 1 "Memo": stored and copied only
    std::uint8_t Outlook = 1;      // 0 flat, 1 bevelled
    std::uint8_t WordWrap = 0;
    std::array<QPoint, 3> Connector; // ring point, a bend (or the box anchor again), box anchor

    void CopyFrom(const PMcs &source);
    void CountRows();
    // The memo's text, the lines shown in the box under its caption.
    const QString &Memo() const { return m_memo; }
    void SetMemo(const QString &text);
    // The caption: the name, and the box's ends on a second line while ShowPos is on.
    QString Caption() const;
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
    bool MemoHasBorder() const { return Border != 0; }

private:
    PanelLook m_look;
    QString m_memo;
    QColor m_lineColor{Qt::black};
    QColor m_fillColor{Qt::white};
    QColor m_textColor{Qt::black};
};

// The number of lines of a memo's text, as the memo counts them: none when empty, and a
// final line break opens no further line.
std::int32_t LineCount(const QString &text);
