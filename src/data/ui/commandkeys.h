#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QWidget;

// The keys of the commands every list window offers, the same in each of them. They act
// only while the focus is inside the list window they belong to, so that two open lists
// never fight over a key and the main window's own keys stay free.
namespace CommandKeys {

enum class Command { New, Edit, Delete, Refresh, Export };

QList<QKeySequence> keys(Command command);

// The text with its keys, for a tool tip: "修改 (Enter, F2)".
QString withKeys(const QString &text, const QList<QKeySequence> &keys);

// Gives the action these keys (shown in any menu it sits in and in its tool tip) and makes
// them work anywhere inside host.
void bind(QAction *action, const QList<QKeySequence> &keys, QWidget *host);
inline void bind(QAction *action, Command command, QWidget *host)
{
    bind(action, keys(command), host);
}

// The edit command: F2 anywhere inside host (unless the list renames with F2), Enter on the
// list itself only, so that an editor or a field elsewhere in the window keeps its Enter.
void bindEdit(QAction *action, QWidget *host, QWidget *list, bool withF2 = true);

} // namespace CommandKeys
