/*
 * Records a hotkey in a read-only line edit: each key press with its modifiers is turned into the
 * canonical hotkey text and shown.
 */
#include "settings/ui/hotkeyedit.h"

#include "data/hotkeytext.h"

#include <QKeyEvent>

HotKeyEdit::HotKeyEdit(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setPlaceholderText(tr("按下要使用的热键"));
}

void HotKeyEdit::keyPressEvent(QKeyEvent *event)
{
    // Tab and Escape keep their usual meaning in a dialog.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab
        || event->key() == Qt::Key_Escape) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A press that names no usable key leaves the text as it was, yet is still accepted so the
    // dialog does not act on it.
    if (const std::optional<HotKey> key = HotKeyText::fromKeyPress(event->key(), event->modifiers()))
        setText(HotKeyText::canonicalText(*key));
    event->accept();
}
