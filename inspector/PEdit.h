// PEdit: the text editor of an inspector edit row. It says what the person did; its row decides.
#pragma once

#include "widgets/Eliedit.h"

class PEdit : public TElipsisEdit {
    Q_OBJECT

public:
    explicit PEdit(QWidget *parent);

signals:
    // Up (true) or Down (false): the person moves to the row above or below.
    void moveRequested(bool up);
    void returnPressed();
    // A key that goes on into the text, sent before the edit takes it.
    void keyTyped();
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
