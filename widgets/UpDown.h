// A horizontal up-down control: two arrow buttons stepping a position within a range.
#pragma once

#include <QWidget>

#include <cstdint>

class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Next, Prev }; // the right arrow steps up, the left arrow down

    explicit TUpDown(QWidget *parent = nullptr);

    void SetRange(std::int32_t min, std::int32_t max);
    std::int32_t Min() const { return m_min; }
    std::int32_t Max() const { return m_max; }
    void SetPosition(std::int32_t position);
    std::int32_t Position() const { return m_position; }
    // With wrap on, a step past one end continues at the other.
    void SetWrap(bool wrap) { m_wrap = wrap; }
    bool Wrap() const { return m_wrap; }

    // Steps as a press on the arrow does, then reports the press.
    void Step(Button button);

signals:
    void clicked(TUpDown::Button button);

private:
    std::int32_t m_min = 0;
    std::int32_t m_max = 100;
    std::int32_t m_position = 0;
    bool m_wrap = false;
    QToolButton *m_prev;
    QToolButton *m_next;
};
