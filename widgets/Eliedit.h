// TElipsisEdit: a one-line edit with a square "..." button at its right edge.
#pragma once

#include <QLineEdit>

class QToolButton;

class TElipsisEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool ShowButton READ ShowButton WRITE setShowButton)

public:
    explicit TElipsisEdit(QWidget *parent = nullptr);

    bool ShowButton() const { return m_showButton; }
    // Squares the button to the edit's height, shows or hides it and keeps the text clear of it.
    void setShowButton(bool show);

    QToolButton *button() const { return m_button; }

signals:
    void elipsisClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();

    QToolButton *m_button;
    bool m_showButton = true;
};
