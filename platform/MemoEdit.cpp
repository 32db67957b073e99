// The memo that survives a paste from an empty clipboard.
#include "platform/MemoEdit.h"

#include <QMimeData>

bool MemoEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        QPlainTextEdit::insertFromMimeData(source);
}
