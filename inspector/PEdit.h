// PEdit: the text editor of an inspector edit row.
#pragma once

#include "widgets/Eliedit.h"

class PComponent;

class PEdit : public TElipsisEdit {
    Q_OBJECT

public:
    PEdit(PComponent *row, QWidget *parent);

    PComponent *row() const { return m_row; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    PComponent *m_row;
};
