// Rolling a tool window up to its caption, maximising it and restoring it: the one way both tool
// windows (the inspector and the object lists) do it.
#pragma once

#include "platform/SystemMenu.h"

#include <QSize>
#include <QWidget>

#include <cstdint>

namespace platform {

// The sizes a tool window takes: rolled up it is RolledUpWidth wide with one pixel below its
// caption (a window of no height is unmapped by X and could never be brought back); otherwise it
// may be sized from Minimum to Maximized, which maximising gives it.
struct RollUpSizes {
    int RolledUpWidth = 100;
    QSize Minimum;
    QSize Maximized;
};

constexpr int RolledUpHeight = 1;

// Works on the window's own state fields (its flags, of the type the window keeps them in, and
// the size it had when last neither rolled up nor maximised), hides the content while rolled up,
// sets the size limits of each state and greys the system menu's command for the state it is in.
template <typename Flag>
class RollUp {
public:
    struct State {
        Flag &RolledUp;
        Flag &Maximized;
        std::int32_t &SavedWidth;
        std::int32_t &SavedHeight;
    };

    RollUp(QWidget &window, QWidget &content, SystemMenu &menu, RollUpSizes sizes, State state)
        : m_window(window), m_content(content), m_menu(menu), m_sizes(sizes), m_state(state)
    {
    }

    void Roll()
    {
        m_state.RolledUp = 1;
        if (!m_state.Maximized)
            SaveSize();
        m_content.hide();
        ApplyLimits();
        m_window.resize(m_window.width(), RolledUpHeight);
        m_menu.SetState(0);
    }

    void Maximize()
    {
        if (!m_state.RolledUp)
            SaveSize();
        m_state.RolledUp = 0;
        m_state.Maximized = 1;
        ApplyLimits();
        m_content.show();
        m_window.resize(m_sizes.Maximized);
        m_menu.SetState(1);
    }

    void Restore()
    {
        m_state.Maximized = 0;
        m_state.RolledUp = 0;
        ApplyLimits();
        m_content.show();
        m_window.resize(m_state.SavedWidth, m_state.SavedHeight);
        m_menu.SetState(2);
    }

    // A double-click on the caption: a rolled-up window is restored, any other rolled up.
    void Toggle()
    {
        if (m_state.RolledUp)
            Restore();
        else
            Roll();
    }

    void Run(SystemCommand command)
    {
        switch (command) {
        case SC_MINIMIZE: Roll(); break;
        case SC_MAXIMIZE: Maximize(); break;
        case SC_RESTORE: Restore(); break;
        }
    }

    // The size limits of the state the window is in.
    void ApplyLimits()
    {
        if (m_state.RolledUp) {
            m_window.setMinimumSize(m_sizes.RolledUpWidth, RolledUpHeight);
            m_window.setMaximumSize(m_sizes.RolledUpWidth, RolledUpHeight);
        } else {
            m_window.setMinimumSize(m_sizes.Minimum);
            m_window.setMaximumSize(m_sizes.Maximized);
        }
    }

private:
    void SaveSize()
    {
        m_state.SavedHeight = m_window.height();
        m_state.SavedWidth = m_window.width();
    }

    QWidget &m_window;
    QWidget &m_content;
    SystemMenu &m_menu;
    RollUpSizes m_sizes;
    State m_state;
};

} // namespace platform
