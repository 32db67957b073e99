// PComboBox: the drop-down choice list of an inspector choice row.
#pragma once

#include <QComboBox>

class PComponent;

class PComboBox : public QComboBox {
    Q_OBJECT

public:
    PComboBox(PComponent *row, QWidget *parent);

    PComponent *row() const { return m_row; }

    // The height of every item: the font's size in points + 5 (13 pixels for 8 points).
    int itemHeight() const;

    // Opening the list steps a cycling row to its next item first.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    PComponent *m_row;
};
