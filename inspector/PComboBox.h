// PComboBox: the drop-down choice list of an inspector choice row. It says what the person did;
// its row decides.
#pragma once

#include <QComboBox>

class PComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit PComboBox(QWidget *parent);

    // The height of every item: the font's size in points + 5 (13 pixels for 8 points).
    int itemHeight() const;

    // Whether the items show their bitmaps.
    bool showsBitmaps() const { return m_showsBitmaps; }
    void setShowsBitmaps(bool on) { m_showsBitmaps = on; }

    void showPopup() override;

signals:
    // The person chose an item; setting the item in code says nothing.
    void chosen();
    // The list is about to drop down, before it shows.
    void aboutToDropDown();
    void moveRequested(bool up);
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_showsBitmaps = false;
};
