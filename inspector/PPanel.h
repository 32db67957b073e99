// PPanel: the flat label of an inspector row that shows its caption or its value, and tells its
// row where the mouse is.
#pragma once

#include <QColor>
#include <QLabel>

class PPanel : public QLabel {
    Q_OBJECT

public:
    enum class Bevel { None, Raised, Lowered };

    explicit PPanel(QWidget *parent);

    Bevel bevel() const { return m_bevel; }
    void setBevel(Bevel bevel);

    // Grey text marks a disabled row; otherwise the text is black.
    void setGreyText(bool grey);

    // A small square of the colour at the right end, for a row that holds a colour; an invalid
    // colour shows none, one with no alpha a white square struck through.
    void setSwatch(const QColor &color);

    // A panel that stops taking mouse input ignores presses and moves until the row is
    // next shown or closed; it still notices the mouse leaving.
    bool takesMouse() const { return m_takesMouse; }
    void setTakesMouse(bool on) { m_takesMouse = on; }

signals:
    // The mouse moved over this panel, with these buttons held (while one is held, over the
    // panel really under it, not the one it went down on).
    void mouseMoved(PPanel *panel, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void pressed();
    void mouseLeft();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_bevel = Bevel::None;
    QColor m_swatch;
    bool m_takesMouse = true;
};
