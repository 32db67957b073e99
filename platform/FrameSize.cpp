// Sizing windows by their frame.
#include "platform/FrameSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {

// Watches a window for the frame the window manager puts round it. The margins are told late
// (X sends them once the manager has reparented the window), so every move, resize and show
// looks whether they have come, until they have.
class FrameSizer : public QObject {
public:
    static constexpr char Name[] = "platform::FrameSizer";

    FrameSizer(QWidget &window, QSize frame, std::function<void(const QMargins &)> onMargins)
        : QObject(&window), m_window(window), m_frame(frame), m_onMargins(std::move(onMargins))
    {
        setObjectName(Name);
        window.installEventFilter(this);
        Fit(FrameMargins(window));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window
            && (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            const QMargins margins = FrameMargins(m_window);
            if (margins != m_margins && !margins.isNull()) {
                // Once: the frame's first margins size the window; later ones (a maximised
                // window without borders, another screen) leave the size the person has.
                if (!(m_window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    Fit(margins);
                m_window.removeEventFilter(this);
                deleteLater();
            }
        }
        return false;
    }

private:
    void Fit(const QMargins &margins)
    {
        m_margins = margins;
        if (m_onMargins)
            m_onMargins(margins);
        m_window.resize(m_frame.shrunkBy(margins).expandedTo(QSize(1, 1)));
    }

    QWidget &m_window;
    QSize m_frame;
    QMargins m_margins;
    std::function<void(const QMargins &)> m_onMargins;
};

} // namespace

QSize FittedToScreen(const QWidget &window, QSize wanted, QSize least)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : wanted;
    return wanted.boundedTo(room).expandedTo(least.boundedTo(room));
}

QRect PlacedClearOf(const QRect &room, std::span<const QRect> kept, QSize frame, QPoint at)
{
    QRect best = room;
    const auto shown = [&frame](const QRect &part) {
        return part.isEmpty() ? -1 : std::int64_t{std::min(frame.width(), part.width())} * std::min(frame.height(), part.height());
    };
    for (const QRect &other : kept) {
        const QRect clear = other & best;
        if (clear.isEmpty())
            continue;
        // The parts beside the kept frame, the left first on a tie: a map beside a tool window on
        // the right of the screen.
        const QRect parts[] = {QRect(best.topLeft(), QPoint(clear.left() - 1, best.bottom())),
                               QRect(QPoint(clear.right() + 1, best.top()), best.bottomRight()),
                               QRect(QPoint(best.left(), clear.bottom() + 1), best.bottomRight()),
                               QRect(best.topLeft(), QPoint(best.right(), clear.top() - 1))};
        const QRect *most = std::max_element(std::begin(parts), std::end(parts),
                                             [&](const QRect &a, const QRect &b) { return shown(a) < shown(b); });
        if (shown(*most) > 0)
            best = *most;
    }
    const QSize size = frame.boundedTo(best.size());
    const int left = std::clamp(at.x(), best.left(), best.right() + 1 - size.width());
    const int top = std::clamp(at.y(), best.top(), best.bottom() + 1 - size.height());
    return QRect(QPoint(left, top), size);
}

QRect SteppedFrom(QRect placed, std::span<const QRect> others, int step, QSize least)
{
    const auto covers = [&](const QRect &other) { return (other.topLeft() - placed.topLeft()).manhattanLength() < step; };
    while (step > 0 && std::any_of(others.begin(), others.end(), covers) && placed.width() - step >= least.width()
           && placed.height() - step >= least.height())
        placed.setTopLeft(placed.topLeft() + QPoint(step, step));
    return placed;
}

QMargins FrameMargins(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    return handle && window.isVisible() ? handle->frameMargins() : QMargins();
}

void SizeByFrame(QWidget &window, QSize frame, std::function<void(const QMargins &)> onMargins)
{
    new FrameSizer(window, frame, std::move(onMargins));
}

void KeepOwnSize(QWidget &window)
{
    for (QObject *child : window.children())
        if (child->objectName() == QLatin1String(FrameSizer::Name))
            delete child;
}

} // namespace platform
