// The map window's editors laid over the map while a person types: a gene's or site's name over
// its label, a box's memo over the box.
#include "map/Unit2.h"

#include "lists/Unit3.h"
#include "map/MapImage.h"
#include "model/Classes.h"
#include "model/LabelText.h"
#include "model/LineMeasure.h"
#include "model/MapDocument.h"
#include "model/MapHistory.h"
#include "platform/MemoEdit.h"
#include "widgets/Listboxcb.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>

bool TForm2::EditorEvent(QObject *editor, QEvent *event)
{
    // Escape closes an editor at once: the name as it was, the memo as typed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (editor == m_nameEditor)
            CloseNameEditor(false);
        else
            CloseMemoEditor();
        return true;
    }
    // Leaving it closes it too, the name renamed; a popup or another window coming to the front is
    // no leaving. It closes once the focus has gone on, and only if it is still the open one.
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    QMetaObject::invokeMethod(
        this,
        [this, left = QPointer<QObject>(editor)] {
            if (!left)
                return;
            if (left.data() == static_cast<QObject *>(m_nameEditor))
                CloseNameEditor(true);
            else if (left.data() == static_cast<QObject *>(m_memoEditor))
                CloseMemoEditor();
        },
        Qt::QueuedConnection);
    return false;
}

void TForm2::OpenNameEditor(MapLabel &label)
{
    CloseNameEditor(true);
    const auto *gene = qobject_cast<const PGene *>(&label);
    const auto *site = qobject_cast<const PRst *>(&label);
    if (!gene && !site)
        return;
    const QString name = gene ? gene->Name : site->Name;
    m_namedLabel = &label;
    m_nameEditor = new QLineEdit(name, Image1);
    m_nameEditor->setObjectName(QStringLiteral("nameEditor"));
    m_nameEditor->setFont(label.font());
    m_nameEditor->setFrame(false);
    // Over the label (a name turned along its band: straight, over its middle), wide enough for a
    // longer name.
    QRect over = label.geometry();
    if (gene && gene->Turn != 0) {
        const QPoint middle = over.center();
        over.setSize(CaptionSize(label.font(), label.text()));
        over.moveCenter(middle);
    }
    m_nameEditor->setGeometry(over.x(), over.y(), std::max(over.width() + 40, 80), std::max(over.height(), m_nameEditor->sizeHint().height()));
    m_nameEditor->selectAll();
    connect(m_nameEditor, &QLineEdit::returnPressed, this, [this] { CloseNameEditor(true); });
    m_nameEditor->installEventFilter(this);
    m_nameEditor->show();
    m_nameEditor->setFocus(Qt::MouseFocusReason);
}

void TForm2::CloseNameEditor(bool rename)
{
    if (!m_nameEditor)
        return;
    QLineEdit *editor = m_nameEditor;
    m_nameEditor = nullptr;
    const QPointer<MapLabel> label = m_namedLabel;
    m_namedLabel = nullptr;
    editor->hide();
    editor->deleteLater();
    if (!rename || !label)
        return;
    const QString name = editor->text();
    // The object's record with the new name, as one step.
    const auto renameTo = [this, &name](const TListBoxCB &list, const auto &records, const auto &named) {
        const int index = list.IndexOfObject(&named);
        if (index < 0 || named.Name == name)
            return false;
        auto renamed = records[static_cast<std::size_t>(index)];
        renamed.Name = name;
        History->EndStep();
        Document->Set(index, renamed);
        History->EndStep();
        return true;
    };
    bool renamed = false;
    if (auto *gene = qobject_cast<PGene *>(label.data()))
        renamed = renameTo(*ListWindow->GenLstBox, Document->Genes(), *gene);
    else if (auto *site = qobject_cast<PRst *>(label.data()))
        renamed = renameTo(*ListWindow->SitLstBox, Document->Sites(), *site);
    if (!renamed)
        return;
    // The new name takes its own room on the map.
    LayoutMap();
    RedrawKeepingSelection();
}

void TForm2::OpenMemoEditor(PMcs &mcs)
{
    // A press the open editor passes on (a middle click with nothing to paste) keeps it open.
    if (m_memoEditor && m_editedBox == &mcs) {
        m_memoEditor->setFocus(Qt::MouseFocusReason);
        return;
    }
    CloseMemoEditor();
    m_editedBox = &mcs;
    m_memoEditor = new MemoEdit(Image1);
    m_memoEditor->setObjectName(QStringLiteral("memoEditor"));
    m_memoEditor->setFrameStyle(QFrame::NoFrame);
    // The box is small: scroll bars would cover most of its text, and the editor keeps the typing
    // cursor in sight without them.
    m_memoEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memoEditor->setLineWrapMode(mcs.WordWrap != 0 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_memoEditor->setFont(mcs.font());
    m_memoEditor->document()->setDocumentMargin(0);
    QPalette colours = m_memoEditor->palette();
    colours.setColor(QPalette::Base, mcs.FillColor().alpha() == 0 ? QColor(Qt::white) : mcs.FillColor());
    colours.setColor(QPalette::Text, mcs.TextColor());
    m_memoEditor->setPalette(colours);
    m_memoEditor->setPlainText(mcs.Memo());
    m_memoEditor->moveCursor(QTextCursor::End);
    PlaceMemoEditor();
    // What a person types is the box's text in the document.
    connect(m_memoEditor, &QPlainTextEdit::textChanged, this, [this] {
        const int at = m_editedBox ? ListWindow->McsLstBox->IndexOfObject(m_editedBox) : -1;
        if (at < 0)
            return;
        McsRecord typed = Document->Mcs()[static_cast<std::size_t>(at)];
        typed.Memo = m_memoEditor->toPlainText();
        Document->Set(at, typed);
    });
    m_memoEditor->installEventFilter(this);
    m_memoEditor->show();
    m_memoEditor->setFocus(Qt::MouseFocusReason);
}

void TForm2::PlaceMemoEditor()
{
    if (!m_memoEditor)
        return;
    if (!m_editedBox) {
        CloseMemoEditor();
        return;
    }
    // Under the box's caption, inside its border.
    const QRect box = m_editedBox->geometry();
    const int caption = CaptionSize(m_editedBox->font(), m_editedBox->text()).height();
    m_memoEditor->setGeometry(box.adjusted(1, caption, -1, -1));
}

void TForm2::CloseMemoEditor()
{
    if (!m_memoEditor)
        return;
    MemoEdit *editor = m_memoEditor;
    m_memoEditor = nullptr;
    m_editedBox = nullptr;
    editor->hide();
    editor->deleteLater();
}
