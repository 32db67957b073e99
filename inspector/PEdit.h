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
    // Undo and Redo are the text's own while typing is not yet applied; once it is, they are
    // left to the window's shortcuts, which undo the applied steps.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
