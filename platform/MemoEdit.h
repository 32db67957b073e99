// A plain-text memo that is safe to paste into when the clipboard holds nothing.
#pragma once

#include <QPlainTextEdit>

// Qt 6.4's text control dereferences the mime data of an empty clipboard or X primary
// selection on Ctrl+V, Shift+Insert or a middle click, and the process dies. The memo
// checks the source first and pastes nothing from a source without text.
class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
