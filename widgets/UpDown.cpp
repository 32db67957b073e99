// A horizontal up-down control.
#include "widgets/UpDown.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <algorithm>

// Keeps a position within a range and steps it by one from two auto-repeating arrow buttons. Both
// arrows go through Step, which stops or wraps at the ends and then emits clicked. SetRange and
// SetPosition clamp the position without a signal.
TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), m_prev(new QToolButton(this)), m_next(new QToolButton(this))
{
    m_prev->setArrowType(Qt::LeftArrow);
    m_next->setArrowType(Qt::RightArrow);
    m_prev->setAutoRepeat(true);
    m_next->setAutoRepeat(true);
    m_prev->setAccessibleName(tr("Previous"));
    m_next->setAccessibleName(tr("Next"));
    for (QToolButton *arrow : {m_prev, m_next})
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_prev);
    layout->addWidget(m_next);
    connect(m_prev, &QToolButton::clicked, this, [this] { Step(Button::Prev); });
    connect(m_next, &QToolButton::clicked, this, [this] { Step(Button::Next); });
}

void TUpDown::SetRange(std::int32_t min, std::int32_t max)
{
    // Ends given in reverse are swapped, so 10 and 0 become 0 to 10.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    m_position = std::clamp(m_position, m_min, m_max);
}

void TUpDown::SetPosition(std::int32_t position)
{
    m_position = std::clamp(position, m_min, m_max);
}

void TUpDown::Step(Button button)
{
    // 64 bits keep a step beyond the largest 32-bit value from overflowing. In 0 to 100, Next at
    // 100 wants 101 and gives 0 with wrap, 100 without.
    const std::int64_t wanted = std::int64_t{m_position} + (button == Button::Next ? 1 : -1);
    if (wanted > m_max)
        m_position = m_wrap ? m_min : m_max;
    else if (wanted < m_min)
        m_position = m_wrap ? m_max : m_min;
    else
        m_position = static_cast<std::int32_t>(wanted);
    emit clicked(button);
}
