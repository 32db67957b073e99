// How far a long piece of work has gone, and whether it was asked to stop: written by the thread
// that works, read by the window that shows a progress bar and a Cancel button.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

class WorkProgress {
public:
    // The share of the whole work done, in thousandths. A step reports the part of its own span:
    // reading a file may be the first 600 thousandths of an open, making its map the rest.
    void SetSpan(int from, int to)
    {
        m_from = from;
        m_to = to;
    }
    void Report(std::int64_t done, std::int64_t total)
    {
        if (total <= 0)
            return;
        const std::int64_t share = m_from + (m_to - m_from) * std::clamp<std::int64_t>(done, 0, total) / total;
        m_done.store(static_cast<int>(share), std::memory_order_relaxed);
    }
    int Done() const { return m_done.load(std::memory_order_relaxed); }

    void Stop() { m_stopped.store(true, std::memory_order_relaxed); }
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }

private:
    int m_from = 0;
    int m_to = 1000;
    std::atomic<int> m_done{0};
    std::atomic<bool> m_stopped{false};
};
