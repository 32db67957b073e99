// Sizing windows by their frame.
#include "platform/FrameSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {

// Watches a window for the frame the window manager puts round it, and acts on its margins now
// and once more when they are first told. The margins are told late (X sends them once the
// manager has reparented the window), and a window framed where it stands hears of no move: every
// move, resize and show looks whether they have come, and so does a look a few times a second for
// a few seconds.
class FrameWatcher : public QObject {
public:
    // A watcher that gives up stops watching once its looks are over: what it would do then
    // (move the window) might undo what the person has done since.
    FrameWatcher(QWidget &window, const char *name, bool givesUp, std::function<void(const QMargins &, bool told)> act)
        : QObject(&window), m_window(window), m_act(std::move(act))
    {
        setObjectName(QLatin1String(name));
        window.installEventFilter(this);
        m_margins = FrameMargins(window);
        m_act(m_margins, false);
        m_looks.setInterval(LookEveryMs);
        connect(&m_looks, &QTimer::timeout, this, [this, givesUp] {
            Look();
            if (!m_told && ++m_looked >= MostLooks) {
                m_looks.stop();
                if (givesUp) {
                    m_window.removeEventFilter(this);
                    deleteLater();
                }
            }
        });
        m_looks.start();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window
            && (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize))
            Look();
        return false;
    }

private:
    static constexpr int LookEveryMs = 50;
    static constexpr int MostLooks = 100;

    void Look()
    {
        if (m_told)
            return;
        const QMargins margins = FrameMargins(m_window);
        if (margins == m_margins || margins.isNull())
            return;
        m_told = true;
        m_window.removeEventFilter(this);
        m_looks.stop();
        m_act(margins, true);
        deleteLater();
    }

    QWidget &m_window;
    QMargins m_margins;
    std::function<void(const QMargins &, bool)> m_act;
    QTimer m_looks;
    int m_looked = 0;
    bool m_told = false;
};

constexpr char SizerName[] = "platform::FrameSizer";
constexpr char PlacerName[] = "platform::FramePlacer";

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
    new FrameWatcher(window, SizerName, false, [&window, frame, onMargins = std::move(onMargins)](const QMargins &margins, bool told) {
        // The frame's first margins size the window; later ones (a maximised window without
        // borders, another screen) leave the size the person has.
        if (told && (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        if (onMargins)
            onMargins(margins);
        window.resize(frame.shrunkBy(margins).expandedTo(QSize(1, 1)));
    });
}

void KeepOwnSize(QWidget &window)
{
    qDeleteAll(window.findChildren<QObject *>(QLatin1String(SizerName), Qt::FindDirectChildrenOnly));
}

void MoveFrameTo(QWidget &window, QPoint corner)
{
    qDeleteAll(window.findChildren<QObject *>(QLatin1String(PlacerName), Qt::FindDirectChildrenOnly));
    // A framed window is placed by its frame at once.
    if (!FrameMargins(window).isNull()) {
        window.move(corner);
        return;
    }
    // Once framed, moved again whatever Qt takes its place to be: what it knows of an unframed
    // window's place may be its inside's.
    new FrameWatcher(window, PlacerName, true, [&window, corner](const QMargins &, bool told) {
        if (told || window.frameGeometry().topLeft() != corner)
            window.move(corner);
    });
}

} // namespace platform
