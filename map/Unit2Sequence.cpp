// The map window's bases: one selection with the sequence panel, copying the selected bases,
// finding bases or names, and typing or deleting bases at the cursor.
#include "map/Unit2.h"

#include "map/MapImage.h"
#include "map/SequencePanel.h"
#include "model/Bases.h"
#include "model/Classes.h"
#include "model/Enzymes.h"
#include "model/MapDocument.h"
#include "model/MapFile.h"
#include "model/MapHistory.h"
#include "model/SequenceSearch.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogs.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

// The cursor positions that hold a run: the one before its first base and the one after its last.
std::pair<std::int32_t, std::int32_t> PositionsOf(BaseRun run, std::int32_t length)
{
    const std::int32_t oldPos = run.First - 1;
    std::int64_t curPos = std::int64_t{oldPos} + run.Count;
    if (curPos > length)
        curPos -= length;
    return {oldPos, static_cast<std::int32_t>(curPos)};
}

// The run of a stretch Start..End of a plasmid, through the origin when End lies below Start.
std::optional<BaseRun> RunOf(std::int32_t start, std::int32_t end, std::int32_t length)
{
    if (start < 1 || end < 1 || start > length || end > length)
        return std::nullopt;
    const std::int64_t count = (std::int64_t{end} - start + length) % length + 1;
    return BaseRun{start, static_cast<std::int32_t>(count)};
}

} // namespace

void TForm2::BuildSequenceCommands(QMenu &edit)
{
    edit.addSeparator();
    CopyBasesItem = edit.addAction(QStringLiteral("&Copy Bases"));
    CopyBasesItem->setShortcut(QKeySequence::Copy);
    connect(CopyBasesItem, &QAction::triggered, this, [this] { CopyBases(false); });
    CopyReverseItem = edit.addAction(QStringLiteral("Copy &Reverse Complement"));
    CopyReverseItem->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(CopyReverseItem, &QAction::triggered, this, [this] { CopyBases(true); });
    QAction *paste = edit.addAction(QStringLiteral("&Paste Bases"));
    paste->setShortcut(QKeySequence::Paste);
    connect(paste, &QAction::triggered, this, &TForm2::PasteBases);
    edit.addSeparator();
    FindItem = edit.addAction(QStringLiteral("&Find..."));
    FindItem->setShortcut(QKeySequence::Find);
    connect(FindItem, &QAction::triggered, this, &TForm2::FindClick);
    FindNextItem = edit.addAction(QStringLiteral("Find &Next"));
    FindNextItem->setShortcut(QKeySequence(Qt::Key_F3));
    connect(FindNextItem, &QAction::triggered, this, [this] { FindAgain(true); });
    FindPreviousItem = edit.addAction(QStringLiteral("Find Pre&vious"));
    FindPreviousItem->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    connect(FindPreviousItem, &QAction::triggered, this, [this] { FindAgain(false); });
    // Only a map that holds its bases has any to copy, find or type.
    connect(&edit, &QMenu::aboutToShow, this, [this, paste] {
        const bool hasBases = !Document->Sequence().isEmpty();
        for (QAction *item : {CopyBasesItem, CopyReverseItem, paste, FindItem})
            item->setEnabled(hasBases);
        FindNextItem->setEnabled(hasBases && !m_hits.empty());
        FindPreviousItem->setEnabled(hasBases && !m_hits.empty());
    });
    connect(SequenceView, &SequencePanel::selectionEdited, this, &TForm2::SequenceSelected);
    connect(SequenceView, &SequencePanel::textTyped, this, &TForm2::TypeBases);
    connect(SequenceView, &SequencePanel::deletePressed, this, &TForm2::DeleteBases);
}

void TForm2::SequenceSelected(std::optional<BaseRun> run, std::int32_t caret)
{
    m_selectingFromPanel = true;
    // The same as a selection or cursor set from the inspector, with the mouse's readout of it.
    if (run) {
        const auto [oldPos, curPos] = PositionsOf(*run, Map.Length);
        SetSelectionFromInspector(oldPos, curPos);
    } else {
        SetCursorFromInspector(caret);
        Cursor.OldPos = caret;
    }
    UpdateReadout();
    m_selectingFromPanel = false;
}

void TForm2::ShowSelectionInPanel()
{
    if (m_selectingFromPanel || Document->Sequence().isEmpty())
        return;
    const std::int32_t caret = std::clamp(Cursor.CurPos, 0, Map.Length);
    SequenceView->ShowSelection(Cursor.SelectedRun(Map), caret);
    // The panel follows the cursor on the map, so that what is selected there is in view.
    if (SequenceView->isVisible())
        SequenceView->ScrollToBase(std::max(1, caret));
}

void TForm2::SelectBasesOfLabel(QObject &label)
{
    const std::int32_t length = static_cast<std::int32_t>(Document->Sequence().size());
    if (length == 0)
        return;
    std::optional<BaseRun> run;
    if (const auto *gene = qobject_cast<PGene *>(&label))
        run = RunOf(gene->Start, gene->End, length);
    else if (const auto *mcs = qobject_cast<PMcs *>(&label))
        run = RunOf(mcs->Start, mcs->End, length);
    if (run) {
        SequenceSelected(run, PositionsOf(*run, length).second);
        SequenceView->ShowSelection(run, PositionsOf(*run, length).second);
        SequenceView->ScrollToBase(run->First);
    } else if (const auto *site = qobject_cast<PRst *>(&label)) {
        const std::int32_t cut = std::clamp(site->Pos, 0, length);
        SequenceSelected(std::nullopt, cut);
        SequenceView->ShowSelection(std::nullopt, cut);
        SequenceView->ScrollToBase(std::max(1, cut));
    }
}

QByteArray TForm2::SelectedBases() const
{
    const std::optional<BaseRun> run = Cursor.SelectedRun(Map);
    return run ? BasesOfRun(Document->Sequence(), *run) : QByteArray();
}

void TForm2::CopyBases(bool reverseComplement)
{
    const std::optional<BaseRun> run = Cursor.SelectedRun(Map);
    QByteArray bases = SelectedBases();
    if (bases.isEmpty())
        return;
    if (reverseComplement)
        bases = ReverseComplement(bases);
    const std::int32_t last = static_cast<std::int32_t>((std::int64_t{run->First} + run->Count - 2) % Map.Length + 1);
    const QString header = QStringLiteral("%1 %2..%3%4")
                               .arg(Document->Plasmid().Name)
                               .arg(run->First)
                               .arg(last)
                               .arg(reverseComplement ? QStringLiteral(" reverse complement") : QString());
    auto *data = new QMimeData;
    data->setText(QString::fromLatin1(bases));
    data->setData(QStringLiteral("chemical/seq-na-fasta"), FastaText(header, bases));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TForm2::PasteBases()
{
    if (!Document->Sequence().isEmpty())
        TypeBases(QGuiApplication::clipboard()->text());
}

bool TForm2::FindText(const QString &text)
{
    const QByteArray &sequence = Document->Sequence();
    const QString wanted = text.trimmed();
    if (sequence.isEmpty() || wanted.isEmpty())
        return false;
    const std::int32_t length = static_cast<std::int32_t>(sequence.size());
    std::vector<BaseRun> hits;
    for (const GeneRecord &gene : Document->Genes())
        if (gene.Name.compare(wanted, Qt::CaseInsensitive) == 0)
            if (const std::optional<BaseRun> run = RunOf(gene.Start, gene.End, length))
                hits.push_back(*run);
    for (const McsRecord &box : Document->Mcs())
        if (box.Name.compare(wanted, Qt::CaseInsensitive) == 0)
            if (const std::optional<BaseRun> run = RunOf(box.Start, box.End, length))
                hits.push_back(*run);
    std::optional<QByteArray> pattern;
    if (hits.empty()) {
        for (const Enzyme &enzyme : CommonEnzymes())
            if (wanted.compare(QLatin1String(enzyme.Name), Qt::CaseInsensitive) == 0)
                pattern = QByteArray(enzyme.Site);
        if (!pattern)
            pattern = BasesOfText(wanted);
        if (!pattern || pattern->isEmpty()) {
            platform::showErrorBox(QStringLiteral("\"%1\" is no sequence of bases (A, C, G, T or IUPAC codes) and names no "
                                                  "feature or enzyme of this map.")
                                       .arg(wanted));
            return false;
        }
        for (const SequenceHit &hit : FindBases(sequence, *pattern, !Document->Plasmid().Linear))
            hits.push_back(hit.Bases);
    }
    std::sort(hits.begin(), hits.end(), [](const BaseRun &a, const BaseRun &b) { return a.First < b.First; });
    // Bases that read the pattern on both strands are one place to go to.
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    m_hits = hits;
    m_findText = wanted;
    SequenceView->ShowHits(hits);
    ShowHitsOnMap();
    if (hits.empty()) {
        platform::showErrorBox(QStringLiteral("\"%1\" is not found in %2.").arg(wanted, Document->Plasmid().Name));
        return false;
    }
    // The first hit from the cursor on is selected, as F3 would.
    Cursor.CurPos = std::clamp(Cursor.CurPos, 0, Map.Length);
    const auto from = std::find_if(hits.begin(), hits.end(), [&](const BaseRun &hit) { return hit.First > Cursor.CurPos; });
    const BaseRun first = from == hits.end() ? hits.front() : *from;
    SequenceSelected(first, PositionsOf(first, length).second);
    SequenceView->ShowSelection(first, PositionsOf(first, length).second);
    SequenceView->ScrollToBase(first.First);
    return true;
}

void TForm2::ShowHitsOnMap()
{
    std::vector<QPoint> marks;
    marks.reserve(m_hits.size());
    for (const BaseRun &hit : m_hits)
        marks.push_back(CursorPointOf(Map, static_cast<std::int32_t>((std::int64_t{hit.First} - 1 + hit.Count / 2) % std::max(1, Map.Length))));
    Image1->SetMarks(std::move(marks));
}

void TForm2::ForgetHits()
{
    if (m_hits.empty())
        return;
    m_hits.clear();
    SequenceView->ShowHits({});
    ShowHitsOnMap();
}

void TForm2::FindClick()
{
    if (Document->Sequence().isEmpty())
        return;
    const std::optional<QString> text = platform::askText(
        this, QStringLiteral("Find"), QStringLiteral("Bases (IUPAC codes, both strands), or a feature's or an enzyme's name:"),
        m_findText);
    if (text)
        FindText(*text);
}

void TForm2::FindAgain(bool forward)
{
    if (m_hits.empty()) {
        FindClick();
        return;
    }
    const std::optional<BaseRun> selected = Cursor.SelectedRun(Map);
    const std::int32_t at = selected ? selected->First : Cursor.CurPos + 1;
    BaseRun next = forward ? m_hits.front() : m_hits.back();
    if (forward) {
        const auto it = std::find_if(m_hits.begin(), m_hits.end(), [&](const BaseRun &hit) { return hit.First > at; });
        if (it != m_hits.end())
            next = *it;
    } else {
        const auto it = std::find_if(m_hits.rbegin(), m_hits.rend(), [&](const BaseRun &hit) { return hit.First < at; });
        if (it != m_hits.rend())
            next = *it;
    }
    const std::int32_t caret = PositionsOf(next, Map.Length).second;
    SequenceSelected(next, caret);
    SequenceView->ShowSelection(next, caret);
    SequenceView->ScrollToBase(next.First);
}

void TForm2::TypeBases(const QString &text)
{
    if (Document->Sequence().isEmpty() || text.isEmpty())
        return;
    qsizetype badAt = -1;
    const std::optional<QByteArray> bases = BasesOfText(text, &badAt);
    if (!bases) {
        platform::showErrorBox(QStringLiteral("\"%1\" is not a base: only A, C, G, T (or U) and the IUPAC codes R, Y, K, M, S, "
                                              "W, B, D, H, V, N go into a sequence. Nothing was changed.")
                                   .arg(text.mid(badAt, 1)));
        return;
    }
    if (bases->isEmpty())
        return;
    History->EndStep();
    History->NameStep(QStringLiteral("Type Bases"));
    std::int32_t caret = std::clamp(Cursor.CurPos, 0, Map.Length);
    // Typed over a selection, the bases take its place: taken out, then put in where it began.
    if (const std::optional<BaseRun> run = Cursor.SelectedRun(Map)) {
        EraseSelection();
        const std::int32_t length = Map.Length;
        if (!Document->DeleteSequence(*run)) {
            platform::showErrorBox(QStringLiteral("The whole sequence cannot be typed over: at least one base stays."));
            return;
        }
        // A run through the origin leaves its place at the start of the sequence.
        caret = std::int64_t{run->First} + run->Count - 1 > length ? 0 : run->First - 1;
    }
    if (!Document->InsertSequence(caret + 1, *bases, InsertStyle::Split)) {
        platform::showErrorBox(QStringLiteral("A sequence can hold at most %L1 bases. Nothing was added.").arg(SequenceLimit));
        return;
    }
    ShowEditedBases(caret + static_cast<std::int32_t>(bases->size()));
}

void TForm2::DeleteBases(bool backwards)
{
    if (Document->Sequence().isEmpty())
        return;
    std::optional<BaseRun> run = Cursor.SelectedRun(Map);
    std::int32_t caret = std::clamp(Cursor.CurPos, 0, Map.Length);
    if (!run) {
        // Backspace takes the base before the cursor, Delete the one after it; nothing past an end.
        if (backwards ? caret < 1 : caret >= Map.Length)
            return;
        run = BaseRun{backwards ? caret : caret + 1, 1};
    }
    EraseSelection();
    History->EndStep();
    History->NameStep(QStringLiteral("Delete Bases"));
    const std::int32_t length = Map.Length;
    if (!Document->DeleteSequence(*run)) {
        platform::showErrorBox(QStringLiteral("The whole sequence cannot be deleted: at least one base stays."));
        return;
    }
    caret = std::int64_t{run->First} + run->Count - 1 > length ? 0 : run->First - 1;
    ShowEditedBases(caret);
}

void TForm2::ShowEditedBases(std::int32_t caret)
{
    Cursor.ForgetDrawnSelection();
    LayoutMap();
    RedrawMap();
    SequenceSelected(std::nullopt, caret);
    SequenceView->ShowSelection(std::nullopt, caret);
    SequenceView->ScrollToBase(std::max(1, caret));
}
