// The sequence panel of a map window: the bases in rows of six groups of ten, each row's first
// position before it, the other strand on demand, the features as coloured bars under their
// bases (a CDS with its amino acids), the sites marked at their cut. It draws only the rows in
// view, and holds a selection of bases that the map window keeps one with its own.
#pragma once

#include "model/Operations.h"
#include "scene/SequenceRows.h"

#include <QAbstractScrollArea>
#include <QFont>

#include <cstdint>
#include <optional>
#include <vector>

class MapDocument;

class SequencePanel : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SequencePanel(QWidget *parent = nullptr);

    // The map whose bases are shown; the panel follows its changes.
    void SetDocument(const MapDocument *document);
    void SetComplementShown(bool shown);
    bool ComplementShown() const { return m_rows.Complement; }

    // The selected bases and the place between bases the caret stands at (the number of the
    // base before it). Shown as given; nothing is signalled.
    void ShowSelection(std::optional<BaseRun> selection, std::int32_t caret);
    std::optional<BaseRun> Selection() const { return m_selection; }
    std::int32_t Caret() const { return m_caret; }
    // Scrolls so that the row of a base is in view.
    void ScrollToBase(std::int32_t base);
    // The first row drawn at the top of the view.
    std::int32_t TopRow() const;
    const SequenceRows &Rows() const;
    // The places a find marked, drawn behind their bases until the next find.
    void ShowHits(std::vector<BaseRun> hits);
    const std::vector<BaseRun> &Hits() const { return m_hits; }

signals:
    // A person selected bases here (a drag, Shift+click, Shift+arrows) or moved the caret.
    void selectionEdited(std::optional<BaseRun> selection, std::int32_t caret);
    // Letters typed here, to go in at the caret (or over the selection).
    void textTyped(const QString &text);
    // Backspace (backwards) or Delete pressed here.
    void deletePressed(bool backwards);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Refresh();
    // An edit of the document tells of every object it moved: the rows are made again once,
    // when they are next needed or the events of the edit are handled.
    void MarkStale();
    void RefreshIfStale();
    void UpdateScrollBars();
    // The caret moved to a gap; with extend the selection runs from the anchor to it.
    void MoveCaret(std::int32_t gap, bool extend);
    std::int32_t GapAtPoint(QPoint point) const;
    void PaintRow(class QPainter &painter, std::int32_t row, std::int32_t top) const;
    bool Selected(std::int32_t base) const;
    bool InHit(std::int32_t base) const;

    const MapDocument *m_document = nullptr;
    SequenceRows m_rows;
    std::vector<std::int32_t> m_lanes;
    QFont m_font;
    std::optional<BaseRun> m_selection;
    std::vector<BaseRun> m_hits;      // in order of their first base
    std::int32_t m_longestHit = 0;
    std::int32_t m_anchor = 0;
    std::int32_t m_caret = 0;
    bool m_stale = false;
};
