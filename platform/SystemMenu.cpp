// The system-menu stand-in of the tool windows.
#include "platform/SystemMenu.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace platform {

SystemMenu::SystemMenu(QWidget *window)
    : QObject(window), m_window(window), m_menu(new QMenu(window)),
      m_minimize(m_menu->addAction(QObject::tr("Mi&nimize"))),
      m_maximize(m_menu->addAction(QObject::tr("Ma&ximize"))),
      m_restore(m_menu->addAction(QObject::tr("&Restore")))
{
    connect(m_minimize, &QAction::triggered, this, [this] { emit command(SC_MINIMIZE); });
    connect(m_maximize, &QAction::triggered, this, [this] { emit command(SC_MAXIMIZE); });
    connect(m_restore, &QAction::triggered, this, [this] { emit command(SC_RESTORE); });

    // Under X the window manager owns the caption, so its double-click never reaches us: a key
    // rolls the window up or back down, and the menu shows that key.
    m_menu->addSeparator();
    m_rollUp = m_menu->addAction(QObject::tr("Roll &Up / Restore"));
    m_rollUp->setShortcut(RollUpKey());
    m_rollUp->setShortcutContext(Qt::WindowShortcut);
    window->addAction(m_rollUp);
    connect(m_rollUp, &QAction::triggered, this, [this] { emit command(IsEnabled(SC_MINIMIZE) ? SC_MINIMIZE : SC_RESTORE); });
    // Alt+Space opens the menu where the window manager leaves the key to the window.
    auto *open = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window, this, [this] { Popup(); });
    open->setContext(Qt::WindowShortcut);

    window->installEventFilter(this);
}

QKeySequence SystemMenu::RollUpKey()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R);
}

void SystemMenu::Popup()
{
    m_menu->popup(m_window->mapToGlobal(QPoint(0, 0)));
}

QAction *SystemMenu::action(SystemCommand command) const
{
    switch (command) {
    case SC_MINIMIZE:
        return m_minimize;
    case SC_MAXIMIZE:
        return m_maximize;
    case SC_RESTORE:
        return m_restore;
    }
    return nullptr;
}

bool SystemMenu::IsEnabled(SystemCommand command) const
{
    return action(command)->isEnabled();
}

void SystemMenu::SetEnabled(SystemCommand command, bool enabled)
{
    action(command)->setEnabled(enabled);
}

void SystemMenu::SetState(int state)
{
    static constexpr SystemCommand commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};
    if (state < 0 || state > 2)
        return;
    for (int i = 0; i < 3; ++i)
        SetEnabled(commands[i], i != state);
}

bool SystemMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::WindowStateChange) {
        // The window handles minimise and maximise itself: undo the window manager's change
        // once it has settled and run the command instead.
        const Qt::WindowStates states = m_window->windowState();
        const SystemCommand wanted = states & Qt::WindowMinimized   ? SC_MINIMIZE
                                     : states & Qt::WindowMaximized ? SC_MAXIMIZE
                                                                    : SystemCommand{};
        if (wanted != SystemCommand{}) {
            QTimer::singleShot(0, m_window, [this, wanted] {
                m_window->setWindowState(Qt::WindowNoState);
                m_window->show();
                if (IsEnabled(wanted))
                    emit command(wanted);
            });
        }
    } else if (event->type() == QEvent::ContextMenu) {
        m_menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return false;
}

} // namespace platform
