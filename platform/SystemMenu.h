// The system-menu stand-in of the tool windows: minimise, maximise and restore commands that
// the window handles itself, greyed to match its state.
#pragma once

#include <QObject>

#include <cstdint>

class QAction;
class QKeySequence;
class QMenu;
class QWidget;

namespace platform {

enum SystemCommand : std::uint32_t {
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_RESTORE = 0xF120,
};

class SystemMenu : public QObject {
    Q_OBJECT
public:
    // Adds the commands to the window's context menu and watches the window manager's
    // minimise and maximise requests, which it turns into the same commands.
    explicit SystemMenu(QWidget *window);

    bool IsEnabled(SystemCommand command) const;
    void SetEnabled(SystemCommand command, bool enabled);
    // Greys one command and enables the other two: 0 minimise, 1 maximise, 2 restore;
    // any other state changes nothing.
    void SetState(int state);

    QMenu *Menu() const { return m_menu; }
    // Opens the menu at the window's top-left corner.
    void Popup();
    // The key that rolls the window up, or restores it when it is rolled up.
    static QKeySequence RollUpKey();

signals:
    void command(platform::SystemCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *action(SystemCommand command) const;

    QWidget *m_window;
    QMenu *m_menu;
    QAction *m_minimize;
    QAction *m_maximize;
    QAction *m_restore;
    QAction *m_rollUp;
};

} // namespace platform
