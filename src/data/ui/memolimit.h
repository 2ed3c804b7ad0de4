#pragma once

class QPlainTextEdit;

// A memo has no length limit of its own. This keeps one within maxCharacters as a line edit
// would: what is typed or pasted past the limit is taken back at the cursor, so the rest of
// the text, the cursor and the undo history stay.
namespace MemoLimit {
void attach(QPlainTextEdit *memo, int maxCharacters);
}
