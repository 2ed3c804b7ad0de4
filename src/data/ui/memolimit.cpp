/*
 * Limits a memo's length by tracking its length between edits and trimming only growth past the
 * limit.
 */
#include "data/ui/memolimit.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include <memory>

void MemoLimit::attach(QPlainTextEdit *memo, int maxCharacters)
{
    // The length before the latest edit is shared, because the lambda holds its own copy of the
    // pointer.
    auto lastLength = std::make_shared<int>(int(memo->toPlainText().size()));
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxCharacters, lastLength] {
        const int length = int(memo->toPlainText().size());
        const int grownBy = length - *lastLength;
        // Deletions and edits that do not grow the text are never trimmed.
        if (length > maxCharacters && grownBy > 0) {
            // What was just typed or pasted ends at the cursor.
            QTextCursor cursor = memo->textCursor();
            // Limit 10, text 8, paste 5: length 13, grownBy 5, and min(5, 3) = 3 characters before
            // the cursor are removed.
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                                qMin(grownBy, length - maxCharacters));
            // Blocking signals keeps the removal from re-entering this handler.
            const QSignalBlocker blocker(memo);
            cursor.removeSelectedText();
        }
        *lastLength = int(memo->toPlainText().size());
    });
}
