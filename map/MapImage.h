// The map window's image control: shows the off-screen picture of the map, labels and all, and
// reports the mouse.
#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

class TMapImage : public QWidget {
    Q_OBJECT
public:
    explicit TMapImage(QWidget *parent = nullptr);

    // The off-screen picture; drawing into it shows after update() or Repaint().
    QImage &Picture() { return m_picture; }
    const QImage &Picture() const { return m_picture; }
    // Gives the picture the control's size at the screen's pixel ratio; the new area is white.
    void FitPictureToSize();
    // Points of the map marked over the picture (the places a find found), until marked anew.
    void SetMarks(std::vector<QPoint> marks);
    const std::vector<QPoint> &Marks() const { return m_marks; }

signals:
    void mousePressed(QMouseEvent *event);
    // A double-click: reported as a press first, then as itself.
    void mouseDoubleClicked(QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased(QMouseEvent *event);
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    std::vector<QPoint> m_marks;
};
