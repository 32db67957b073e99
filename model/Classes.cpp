// The map objects: defaults, copies and the cloning site's setters.
#include "model/Classes.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// A fresh panel: raised outer bevel, no border, three-dimensional.
constexpr PanelLook NewPanelLook{false, Bevel::Raised, Bevel::None, true, false};

void ShowLook(QFrame &frame, const PanelLook &look)
{
    if (look.BevelOuter != Bevel::None) {
        frame.setFrameStyle(QFrame::Panel | (look.BevelOuter == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
        frame.setLineWidth(look.BevelInner == Bevel::None ? 1 : 2);
    } else if (look.Border) {
        frame.setFrameStyle(QFrame::Box | QFrame::Plain);
        frame.setLineWidth(1);
    } else {
        frame.setFrameStyle(QFrame::NoFrame);
    }
}

// Gives the widget these colours in every colour group. A palette of its own is set only where
// they differ from the ones it shows: setting one is dear, and most labels and boxes keep the
// colours they inherit.
void ShowColours(QWidget &widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours)
{
    QPalette palette = widget.palette();
    bool changed = false;
    for (const auto &[role, colour] : colours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            changed = changed || palette.color(group, role) != colour;
        palette.setColor(role, colour);
    }
    if (changed)
        widget.setPalette(palette);
}

} // namespace

std::int32_t LineCount(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const auto breaks = static_cast<std::int32_t>(text.count(QLatin1Char('\n')));
    return text.endsWith(QLatin1Char('\n')) ? breaks : breaks + 1;
}

PPlasmid::PPlasmid(QObject *owner) : QObject(owner)
{
}

PGene::PGene(QWidget *owner) : MapLabel<QLabel>(owner)
{
}

PGene::PGene(QWidget *owner, const PGene &source) : MapLabel<QLabel>(owner)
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
    FillColor = source.FillColor;
    LineColor = source.LineColor;
    setFont(source.font());
    resize(source.size());
    SetColor(source.Color());
    SetBorder(source.HasBorder());
    move(source.pos());
}

PGene *PGene::SplitGene(std::int32_t P)
{
    auto *piece = new PGene(parentWidget(), *this);
    piece->setVisible(isVisibleTo(parentWidget()));
    piece->Start = P;
    // A cut in front of the lowest position leaves nothing before it to end at.
    End = P == std::numeric_limits<std::int32_t>::min() ? P : P - 1;
    return piece;
}

void PGene::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
}

PRst::PRst(QWidget *owner) : MapLabel<QLabel>(owner)
{
    SetLook(NewPanelLook);
    // Black, as in every figure, whatever the desktop's theme writes text in.
    SetInk(m_ink);
}

PRst::PRst(QWidget *owner, const PRst &source) : MapLabel<QLabel>(owner)
{
    Name = source.Name;
    setText(Name);
    Pos = source.Pos;
    ShowPos = source.ShowPos;
    setFont(source.font());
    move(source.pos());
    resize(source.size());
    SetColor(source.Color());
    SetLook(source.Look());
    SetInk(source.Ink());
    Leader = source.Leader;
}

void PRst::SetInk(const QColor &ink)
{
    m_ink = ink;
    ShowColours(*this, {{QPalette::WindowText, ink}});
}

void PRst::CenterLeaderOnLabel()
{
    Leader[2] = QPoint(x() + width() / 2, y() + height() / 2);
}

void PRst::SetLook(const PanelLook &look)
{
    m_look = look;
    ShowLook(*this, m_look);
    SetFillsBackground(!m_look.ParentColor);
}

void PRst::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event);
}

PMcs::PMcs(QWidget *owner) : MapLabel<QFrame>(owner), m_look(NewPanelLook)
{
    CreateParts();
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(CaptionLabel->sizeHint().width() + 10, 100);
    SetOutlook(1);
    SetBorder(1);
}

PMcs::PMcs(QWidget *owner, const PMcs &source, QWidget *parentWindow)
    : MapLabel<QFrame>(owner), m_look(NewPanelLook)
{
    Name.clear();
    CreateParts();
    setParent(parentWindow);
    CopyFrom(source);
}

void PMcs::CreateParts()
{
    Memo = new MemoEdit(this);
    CaptionLabel = new QLabel(Name, this);
    CaptionLabel->setAutoFillBackground(false);
    // The memo shows the box's colour behind its text, not a white field of its own.
    Memo->setBackgroundVisible(false);
    Memo->viewport()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CaptionLabel);
    layout->addWidget(Memo, 1);
    // The colours of every figure, whatever the desktop's theme draws in.
    SetColors(m_lineColor, m_fillColor, m_textColor);
}

void PMcs::CopyFrom(const PMcs &source)
{
    Name = source.Name;
    CaptionLabel->setText(Name);
    Start = source.Start;
    End = source.End;
    resize(source.size());
    // The rows are counted before the source's text arrives, so the copy shows the count
    // that its own memo had at that moment.
    CountRows();
    setFont(source.font());
    Memo->setFont(source.font());
    CaptionLabel->setFont(source.font());
    SetShowPos(source.ShowPos);
    SetBorder(source.Border);
    Type = source.Type;
    SetOutlook(source.Outlook);
    SetWordWrap(source.WordWrap);
    SetColors(source.LineColor(), source.FillColor(), source.TextColor());
    Memo->setPlainText(source.Memo->toPlainText());
    move(source.pos());
    Connector = source.Connector;
}

void PMcs::CountRows()
{
    Rows = LineCount(Memo->toPlainText());
}

void PMcs::SetShowPos(std::uint8_t value)
{
    ShowPos = value;
    CaptionLabel->setText(value == 0 ? Name
                                     : QStringLiteral("%1\nS:%2 E:%3").arg(Name).arg(Start).arg(End));
}

void PMcs::SetBorder(std::uint8_t value)
{
    Border = value;
    m_look.Border = value != 0;
    Memo->setFrameStyle(value != 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    ApplyLook();
}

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
    ApplyLook();
}

void PMcs::SetWordWrap(std::uint8_t value)
{
    WordWrap = value;
    Memo->setLineWrapMode(value != 0 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool PMcs::MemoHasBorder() const
{
    return Memo->frameShape() != QFrame::NoFrame;
}

void PMcs::SetColors(const QColor &line, const QColor &fill, const QColor &text)
{
    m_lineColor = line;
    m_fillColor = fill;
    m_textColor = text;
    // The frames, the box's and the memo's, draw in the window text colour; the caption and the
    // memo's text have their own. The box's colours reach its parts first, so each part is
    // compared with what it would show.
    ShowColours(*this, {{QPalette::WindowText, line}});
    ShowColours(*Memo, {{QPalette::WindowText, line}, {QPalette::Text, text}});
    ShowColours(*CaptionLabel, {{QPalette::WindowText, text}, {QPalette::Text, text}});
    ApplyLook();
}

void PMcs::ApplyLook()
{
    ShowLook(*this, m_look);
    // The box is filled with its colour in either outlook, as in a figure; a fill of none lets
    // the map show through.
    if (m_fillColor.alpha() == 0)
        SetFillsBackground(false);
    else
        SetColor(m_fillColor);
}
