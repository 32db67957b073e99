// PPanel: the flat label of an inspector row that shows its caption or its value.
#pragma once

#include <QLabel>

class PComponent;

class PPanel : public QLabel {
    Q_OBJECT

public:
    enum class Bevel { None, Raised, Lowered };

    PPanel(PComponent *row, QWidget *parent);

    PComponent *row() const { return m_row; }

    Bevel bevel() const { return m_bevel; }
    void setBevel(Bevel bevel);

    // Grey text marks a disabled row; otherwise the text is black.
    void setGreyText(bool grey);

    // A panel that stops taking mouse input ignores presses and moves until the row is
    // next shown or closed; it still notices the mouse leaving.
    bool takesMouse() const { return m_takesMouse; }
    void setTakesMouse(bool on) { m_takesMouse = on; }

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    PComponent *m_row;
    Bevel m_bevel = Bevel::None;
    bool m_takesMouse = true;
};
