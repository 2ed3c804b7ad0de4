#pragma once

#include <QAction>
#include <QMenu>

// A menu entry with an object name, so that tests and the rest of the window can find it.
inline QAction *addNamedAction(QMenu *menu, const QString &text, const QString &name)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}
