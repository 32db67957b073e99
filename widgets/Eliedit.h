// TElipsisEdit: a one-line edit with a square "..." button at its right edge, and for colour
// texts a small swatch of the colour left of the button.
#pragma once

#include "model/ColorText.h"

#include <QColor>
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

    bool ShowSwatch() const { return m_showSwatch; }
    // Shows or hides the swatch; it follows the text, and is blank while the text names no colour
    // the row takes for that use ("none" only for a fill).
    void setShowSwatch(bool show, ColorUse use);
    // The colour the swatch shows; invalid while it shows none.
    QColor swatchColor() const { return m_swatchColor; }

signals:
    void elipsisClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButton();
    void showTextColor();

    QToolButton *m_button;
    QWidget *m_swatch;
    QColor m_swatchColor;
    bool m_showButton = true;
    bool m_showSwatch = false;
    ColorUse m_swatchUse = ColorUse::Fill;
};
