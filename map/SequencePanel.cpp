// The sequence panel: its rows drawn, the mouse and the keys that select bases.
#include "map/SequencePanel.h"

#include "model/ColorText.h"

#include "model/Bases.h"
#include "model/MapDocument.h"
#include "model/Translation.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

// A bar's fill: the colour its shape shows on the map, where that is a colour at all.
QColor BarColor(const GeneRecord &gene)
{
    const QColor fill = gene.Pattern == 1 ? gene.LineColor : gene.FillColor;
    return fill.alpha() == 0 || fill == QColor(Qt::white) ? QColor(0xcc, 0xcc, 0xcc) : fill;
}


} // namespace

SequencePanel::SequencePanel(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_font.setPixelSize(12);
    const QFontMetrics metrics(m_font);
    m_rows.CharWidth = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    m_rows.LineHeight = metrics.height() + 1;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setAccessibleName(QStringLiteral("Sequence"));
}

void SequencePanel::SetDocument(const MapDocument *document)
{
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (m_document) {
        // A change of the bases or of the features changes the rows; the panel draws again
        // once the change is whole.
        connect(m_document, &MapDocument::plasmidChanged, this, &SequencePanel::MarkStale);
        connect(m_document, &MapDocument::objectAdded, this, &SequencePanel::MarkStale);
        connect(m_document, &MapDocument::objectChanged, this, &SequencePanel::MarkStale);
        connect(m_document, &MapDocument::objectRemoved, this, &SequencePanel::MarkStale);
    }
    Refresh();
}

void SequencePanel::MarkStale()
{
    if (m_stale)
        return;
    m_stale = true;
    QMetaObject::invokeMethod(this, &SequencePanel::RefreshIfStale, Qt::QueuedConnection);
}

void SequencePanel::RefreshIfStale()
{
    if (m_stale)
        Refresh();
}

const SequenceRows &SequencePanel::Rows() const
{
    const_cast<SequencePanel *>(this)->RefreshIfStale();
    return m_rows;
}

void SequencePanel::Refresh()
{
    m_stale = false;
    const std::int32_t length = m_document ? static_cast<std::int32_t>(m_document->Sequence().size()) : 0;
    m_rows.Length = length;
    m_rows.NumberChars = static_cast<std::int32_t>(QString::number(std::max(1, length)).size());
    m_lanes = m_document ? FeatureLanes(m_document->Genes(), length) : std::vector<std::int32_t>{};
    m_rows.LaneLinesAbove = m_document ? RowLaneLinesBefore(m_document->Genes(), m_lanes, length) : std::vector<std::int64_t>{};
    m_caret = std::clamp(m_caret, 0, length);
    m_anchor = std::clamp(m_anchor, 0, length);
    if (m_selection && (m_selection->First > length || m_selection->Count > length))
        m_selection.reset();
    UpdateScrollBars();
    viewport()->update();
}

void SequencePanel::SetComplementShown(bool shown)
{
    m_rows.Complement = shown;
    UpdateScrollBars();
    viewport()->update();
}

void SequencePanel::ShowSelection(std::optional<BaseRun> selection, std::int32_t caret)
{
    RefreshIfStale();
    m_selection = selection;
    m_caret = std::clamp(caret, 0, m_rows.Length);
    if (selection)
        m_anchor = selection->First - 1 == m_caret ? (selection->First - 1 + selection->Count) % std::max(1, m_rows.Length) : selection->First - 1;
    else
        m_anchor = m_caret;
    viewport()->update();
}

void SequencePanel::ScrollToBase(std::int32_t base)
{
    RefreshIfStale();
    const std::int32_t row = m_rows.RowOf(std::clamp(base, 1, std::max(1, m_rows.Length)));
    const std::int64_t top = m_rows.RowTop(row);
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value() || m_rows.RowTop(row + 1) > std::int64_t{bar->value()} + viewport()->height())
        bar->setValue(static_cast<int>(std::min<std::int64_t>(top, bar->maximum())));
}

std::int32_t SequencePanel::TopRow() const
{
    return m_rows.RowAt(verticalScrollBar()->value());
}

void SequencePanel::UpdateScrollBars()
{
    const std::int64_t height = m_rows.RowTop(m_rows.RowCount());
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, static_cast<int>(std::clamp<std::int64_t>(height - viewport()->height(), 0, std::numeric_limits<int>::max())));
    bar->setSingleStep(m_rows.BareRowHeight());
    bar->setPageStep(std::max(1, viewport()->height()));
    horizontalScrollBar()->setRange(0, std::max(0, m_rows.Width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
}

void SequencePanel::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

namespace {

bool InRun(std::int32_t base, const BaseRun &run, std::int32_t length)
{
    const std::int64_t offset = ((std::int64_t{base} - run.First) % length + length) % length;
    return offset < run.Count;
}

} // namespace

bool SequencePanel::Selected(std::int32_t base) const
{
    return m_selection && m_rows.Length > 0 && InRun(base, *m_selection, m_rows.Length);
}

bool SequencePanel::InHit(std::int32_t base) const
{
    if (m_hits.empty() || m_rows.Length < 1)
        return false;
    // Hits are in order of their first base: only those starting at most the longest one's
    // length before the base, or the last one through the origin, may hold it.
    const auto after = std::upper_bound(m_hits.begin(), m_hits.end(), base,
                                        [](std::int32_t b, const BaseRun &run) { return b < run.First; });
    for (auto it = after; it != m_hits.begin();) {
        --it;
        if (InRun(base, *it, m_rows.Length))
            return true;
        if (std::int64_t{base} - it->First >= m_longestHit)
            break;
    }
    return InRun(base, m_hits.back(), m_rows.Length);
}

void SequencePanel::ShowHits(std::vector<BaseRun> hits)
{
    m_hits = std::move(hits);
    std::sort(m_hits.begin(), m_hits.end(), [](const BaseRun &a, const BaseRun &b) { return a.First < b.First; });
    m_longestHit = 0;
    for (const BaseRun &hit : m_hits)
        m_longestHit = std::max(m_longestHit, hit.Count);
    viewport()->update();
}

void SequencePanel::paintEvent(QPaintEvent *event)
{
    RefreshIfStale();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    if (!m_document || m_rows.Length < 1)
        return;
    painter.setFont(m_font);
    painter.translate(-horizontalScrollBar()->value(), 0);
    const std::int64_t scrolled = verticalScrollBar()->value();
    // Only the rows the asked rectangle meets are drawn.
    const std::int32_t first = m_rows.RowAt(scrolled + event->rect().top());
    const std::int32_t last = m_rows.RowAt(scrolled + event->rect().bottom());
    for (std::int32_t row = first; row <= last; ++row)
        PaintRow(painter, row, static_cast<std::int32_t>(m_rows.RowTop(row) - scrolled));
}

void SequencePanel::PaintRow(QPainter &painter, std::int32_t row, std::int32_t top) const
{
    const QByteArray &sequence = m_document->Sequence();
    const std::int32_t lineHeight = m_rows.LineHeight;
    const std::int32_t from = m_rows.FirstBaseOf(row);
    const std::int32_t to = std::min(m_rows.Length, from + SequenceRows::BasesPerRow - 1);
    const std::int32_t basesTop = top + lineHeight;
    const auto lineRect = [&](std::int32_t column, std::int32_t count, std::int32_t y) {
        return QRect(m_rows.XOfColumn(column), y, m_rows.XOfColumn(column + count - 1) - m_rows.XOfColumn(column) + m_rows.CharWidth,
                     lineHeight);
    };
    const auto columnOf = [&](std::int32_t base) { return base - from; };

    // Found places and the selection behind the bases, both strands.
    const std::int32_t strands = m_rows.Complement ? 2 : 1;
    for (std::int32_t base = from; base <= to; ++base) {
        if (InHit(base))
            painter.fillRect(QRect(m_rows.XOfColumn(columnOf(base)), basesTop, m_rows.CharWidth, strands * lineHeight),
                             QColor(0xff, 0xe0, 0x66));
        if (Selected(base))
            painter.fillRect(QRect(m_rows.XOfColumn(columnOf(base)), basesTop, m_rows.CharWidth, strands * lineHeight),
                             QColor(0x99, 0xc2, 0xff));
    }

    painter.setPen(Qt::darkGray);
    painter.drawText(QRect(0, basesTop, m_rows.NumberChars * m_rows.CharWidth, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(from));
    painter.setPen(Qt::black);
    for (std::int32_t group = from; group <= to; group += SequenceRows::GroupSize) {
        const std::int32_t count = std::min(SequenceRows::GroupSize, to - group + 1);
        const QByteArray bases = sequence.mid(group - 1, count);
        for (std::int32_t i = 0; i < count; ++i) {
            const QRect cell = lineRect(columnOf(group) + i, 1, basesTop);
            painter.drawText(cell, Qt::AlignCenter, QString(QLatin1Char(bases[i])));
            if (m_rows.Complement)
                painter.drawText(cell.translated(0, lineHeight), Qt::AlignCenter, QString(QLatin1Char(ComplementBase(bases[i]))));
        }
    }

    // The caret between bases, where it lies in this row.
    if (!m_selection && m_caret >= from - 1 && m_caret <= to && hasFocus()) {
        const std::int32_t x = m_rows.XOfColumn(m_caret - from + 1);
        painter.fillRect(QRect(x - 1, basesTop, 2, strands * lineHeight), Qt::black);
    }

    // Sites: a mark at the cut, after the base of its position, with the enzyme's name above;
    // left to right, a name that would run into the one before it stands just after it.
    painter.setPen(Qt::darkRed);
    std::vector<const SiteRecord *> sites;
    for (const SiteRecord &site : m_document->Sites())
        if (site.Pos >= from - 1 && site.Pos <= to && site.Pos >= 0)
            sites.push_back(&site);
    std::stable_sort(sites.begin(), sites.end(), [](const SiteRecord *a, const SiteRecord *b) { return a->Pos < b->Pos; });
    const QFontMetrics metrics = painter.fontMetrics();
    std::vector<std::int32_t> marks;
    std::vector<std::int32_t> widths;
    for (const SiteRecord *site : sites) {
        marks.push_back(m_rows.XOfColumn(site->Pos - from + 1));
        widths.push_back(metrics.horizontalAdvance(site->Name));
    }
    const std::vector<std::int32_t> lefts = NamesAlongRow(marks, widths, metrics.horizontalAdvance(QLatin1Char(' ')));
    for (std::size_t i = 0; i < sites.size(); ++i) {
        painter.drawLine(marks[i], basesTop - lineHeight / 3, marks[i], basesTop + lineHeight - 1);
        painter.drawText(QPoint(lefts[i], basesTop - 3), sites[i]->Name);
    }

    // Features: a bar in the feature's lane under its bases, its name in it and its direction
    // at its end; a CDS's amino acids on the line under the bar, each under its codon's middle.
    const std::int32_t lanesTop = basesTop + strands * lineHeight;
    const std::vector<GeneRecord> &genes = m_document->Genes();
    const std::vector<std::int32_t> lines = LaneLinesInRow(genes, m_lanes, from, to, m_rows.Length);
    for (std::size_t i = 0; i < genes.size(); ++i) {
        const GeneRecord &gene = genes[i];
        if (lines[i] < 0)
            continue;
        const std::int32_t barTop = lanesTop + lines[i] * lineHeight;
        const QColor fill = BarColor(gene);
        const bool cds = Translated(gene);
        for (const BaseSpan &span : SpansWithin(gene.Start, gene.End, from, to, m_rows.Length)) {
            const QRect bar = lineRect(columnOf(span.First), span.Last - span.First + 1, barTop + 2).adjusted(0, 0, 0, -4);
            painter.fillRect(bar, fill);
            painter.setPen(InkOnFill(fill));
            const QString arrow = gene.Clockwise ? QStringLiteral("\u25B6") : QStringLiteral("\u25C0");
            // The arrow stands where the feature's bases end in its direction: at its last base
            // on the top strand, at its first on the other.
            const bool headHere = gene.Clockwise ? span.Last == gene.End : span.First == gene.Start;
            QString text = gene.Name;
            if (headHere)
                text = gene.Clockwise ? text + QLatin1Char(' ') + arrow : arrow + QLatin1Char(' ') + text;
            // A name is written whole or not at all: a few letters of it say nothing.
            if (painter.fontMetrics().horizontalAdvance(text) <= bar.width() - 4)
                painter.drawText(bar.adjusted(2, 0, -2, 0), (gene.Clockwise ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
            else if (headHere && painter.fontMetrics().horizontalAdvance(arrow) <= bar.width())
                painter.drawText(bar, Qt::AlignCenter, arrow);
            if (!cds)
                continue;
            painter.setPen(Qt::black);
            for (std::int32_t base = span.First; base <= span.Last; ++base) {
                const char amino = AminoAcidCentredAt(sequence, gene.Start, gene.End, gene.Clockwise == 0, base);
                if (amino)
                    painter.drawText(lineRect(columnOf(base), 1, barTop + lineHeight), Qt::AlignCenter, QString(QLatin1Char(amino)));
            }
        }
    }
}

std::int32_t SequencePanel::GapAtPoint(QPoint point) const
{
    return m_rows.GapAt(point.x() + horizontalScrollBar()->value(), std::int64_t{point.y()} + verticalScrollBar()->value());
}

void SequencePanel::MoveCaret(std::int32_t gap, bool extend)
{
    RefreshIfStale();
    gap = std::clamp(gap, 0, m_rows.Length);
    if (!extend)
        m_anchor = gap;
    m_caret = gap;
    if (m_caret == m_anchor)
        m_selection.reset();
    else
        m_selection = BaseRun{std::min(m_anchor, m_caret) + 1, std::abs(m_caret - m_anchor)};
    ScrollToBase(std::max(1, m_caret));
    viewport()->update();
    emit selectionEdited(m_selection, m_caret);
}

void SequencePanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    MoveCaret(GapAtPoint(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void SequencePanel::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons().testFlag(Qt::LeftButton))
        MoveCaret(GapAtPoint(event->position().toPoint()), true);
}

void SequencePanel::keyPressEvent(QKeyEvent *event)
{
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const std::int32_t perRow = SequenceRows::BasesPerRow;
    switch (event->key()) {
    case Qt::Key_Left: MoveCaret(m_caret - 1, extend); return;
    case Qt::Key_Right: MoveCaret(m_caret + 1, extend); return;
    case Qt::Key_Up: MoveCaret(m_caret - perRow, extend); return;
    case Qt::Key_Down: MoveCaret(m_caret + perRow, extend); return;
    case Qt::Key_Home: MoveCaret(event->modifiers().testFlag(Qt::ControlModifier) ? 0 : m_caret - m_caret % perRow, extend); return;
    case Qt::Key_End:
        MoveCaret(event->modifiers().testFlag(Qt::ControlModifier) ? m_rows.Length : m_caret - m_caret % perRow + perRow, extend);
        return;
    case Qt::Key_Backspace: emit deletePressed(true); return;
    case Qt::Key_Delete: emit deletePressed(false); return;
    default: break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() && !event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) {
        emit textTyped(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool SequencePanel::event(QEvent *event)
{
    // Delete and the letters are the panel's own while it has the focus, not the window's
    // shortcuts (Edit > Delete takes an object off the map).
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !key->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
        if (plain && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || (!key->text().isEmpty() && key->text()[0].isPrint()))) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}
