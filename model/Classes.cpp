// The map objects: defaults, copies and the cloning site's setters.
#include "model/Classes.h"

#include "model/LabelText.h"

#include <limits>

namespace {

// A fresh panel: raised outer bevel, no border, three-dimensional.
constexpr PanelLook NewPanelLook{false, Bevel::Raised, Bevel::None, true, false};

} // namespace

// Counts the lines the text fills, where a closing line break ends the last line and opens no new
// one: "a\nb" and "a\nb\n" both give 2, "\n" gives 1, and empty text gives 0.
std::int32_t LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const auto breaks = static_cast<std::int32_t>(text.count(QLatin1Char('\n')));
    return text.endsWith(QLatin1Char('\n')) ? breaks : breaks + 1;
}

// Returns early on equal text, so Changed() runs only for a real difference; the font, geometry
// and visibility setters below keep the same rule.
void MapLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Changed();
}

void MapLabel::SetOwnFont(const std::optional<QFont> &font)
{
    if (font == m_font)
        return;
    m_font = font;
    Changed();
}

void MapLabel::setGeometry(const QRect &rect)
{
    if (rect == m_rect)
        return;
    m_rect = rect;
    Changed();
}

void MapLabel::setVisible(bool visible)
{
    // The stored flag is the opposite of the argument, so unequal values mean nothing changes:
    // true with m_hidden false is a label already visible.
    if (visible != m_hidden)
        return;
    m_hidden = !visible;
    Changed();
}

PPlasmid::PPlasmid(QObject *owner) : QObject(owner)
{
}

PGene::PGene(QObject *owner) : MapLabel(owner)
{
}

PGene::PGene(QObject *owner, const PGene &source) : MapLabel(owner)
{
    Name = source.Name;
    setText(Name);
    Start = source.Start;
    End = source.End;
    Level = source.Level;
    Pattern = source.Pattern;
    Sharp = source.Sharp;
    Clockwise = source.Clockwise;
    Thick = source.Thick;
    ShowPos = source.ShowPos;
    ShowOnMap = source.ShowOnMap;
    FillColor = source.FillColor;
    LineColor = source.LineColor;
    SetOwnFont(source.OwnFont());
    setGeometry(source.geometry());
    SetBorder(source.HasBorder());
}

// Cuts the gene in two at P: this one keeps the part before P, and the returned piece, under the
// same parent, begins at P. A gene 100 to 500 cut at 300 becomes 100 to 299 and 300 to 500. P is
// not checked against Start and End.
PGene *PGene::SplitGene(std::int32_t P)
{
    // Copied before End is shortened below, so the piece keeps the old End.
    auto *piece = new PGene(parent(), *this);
    piece->setVisible(isVisible());
    piece->Start = P;
    // A cut in front of the lowest position leaves nothing before it to end at.
    End = P == std::numeric_limits<std::int32_t>::min() ? P : P - 1;
    return piece;
}

PRst::PRst(QObject *owner) : MapLabel(owner), m_look(NewPanelLook)
{
}

PRst::PRst(QObject *owner, const PRst &source) : MapLabel(owner)
{
    Name = source.Name;
    setText(Name);
    Pos = source.Pos;
    ShowPos = source.ShowPos;
    SetOwnFont(source.OwnFont());
    setGeometry(source.geometry());
    SetLook(source.Look());
    SetInk(source.Ink());
    Leader = source.Leader;
}

void PRst::SetInk(const QColor &ink)
{
    if (ink == m_ink)
        return;
    m_ink = ink;
    Changed();
}

void PRst::CenterLeaderOnLabel()
{
    // Uses the label's present geometry, so it has to run again after a move or resize. Halves
    // round down: x 10 with width 25 gives 22.
    Leader[2] = QPoint(x() + width() / 2, y() + height() / 2);
}

PMcs::PMcs(QObject *owner) : MapLabel(owner), m_look(NewPanelLook)
{
    resize(DefaultBoxSize());
    SetOutlook(1);
    SetBorder(1);
}

PMcs::PMcs(QObject *owner, const PMcs &source) : MapLabel(owner), m_look(NewPanelLook)
{
    Name.clear();
    CopyFrom(source);
}

void PMcs::CopyFrom(const PMcs &source)
{
    Name = source.Name;
    Start = source.Start;
    End = source.End;
    resize(source.size());
    // The rows are counted before the source's text arrives, so the copy shows the count
    // that its own memo had at that moment.
    CountRows();
    SetOwnFont(source.OwnFont());
    // Builds the caption from Name, Start and End, so those are copied first.
    SetShowPos(source.ShowPos);
    SetBorder(source.Border);
    Type = source.Type;
    SetOutlook(source.Outlook);
    SetWordWrap(source.WordWrap);
    SetColors(source.LineColor(), source.FillColor(), source.TextColor());
    SetMemo(source.Memo());
    move(source.pos());
    Connector = source.Connector;
}

// SetMemo leaves Rows as it was; the count follows a new memo only once this runs.
void PMcs::CountRows()
{
    Rows = LineCount(m_memo);
}

void PMcs::SetMemo(const QString &text)
{
    if (text == m_memo)
        return;
    m_memo = text;
    Changed();
}

QString PMcs::Caption() const
{
    return McsCaption(Name, Start, End, ShowPos);
}

// Has no early return: calling it with the same value rebuilds the caption after Name, Start or
// End was assigned directly.
void PMcs::SetShowPos(std::uint8_t value)
{
    ShowPos = value;
    setText(Caption());
}

void PMcs::SetBorder(std::uint8_t value)
{
    Border = value;
    m_look.Border = value != 0;
    Changed();
}

// Sets the look's border too but not the Border field, so of this and SetBorder the later call
// decides m_look.Border.
void PMcs::SetOutlook(std::uint8_t value)
{
    Outlook = value;
    if (value == 1) {
        m_look.BevelOuter = Bevel::Raised;
        m_look.BevelInner = Bevel::Lowered;
        m_look.Border = true;
        m_look.ParentColor = false;
        m_look.Ctl3D = true;
    } else {
        m_look.BevelOuter = Bevel::None;
        m_look.BevelInner = Bevel::None;
        m_look.Border = false;
        m_look.ParentColor = true;
        m_look.Ctl3D = false;
    }
    Changed();
}

void PMcs::SetWordWrap(std::uint8_t value)
{
    WordWrap = value;
    Changed();
}

// Takes the three colours together so that Changed() runs once, not per colour.
void PMcs::SetColors(const QColor &line, const QColor &fill, const QColor &text)
{
    m_lineColor = line;
    m_fillColor = fill;
    m_textColor = text;
    Changed();
}
