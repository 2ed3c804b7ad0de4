/*
 * Maps each list command to its keys and attaches those keys to actions, so they fire only within
 * the host window. bind gives the action all of its keys in the WidgetWithChildrenShortcut
 * context. bindEdit splits the edit keys: Return and Enter go on separate QShortcuts of the list
 * that trigger the action, and F2 goes on the action itself. withKeys builds the tool tip from the
 * keys either way.
 */
#include "data/ui/commandkeys.h"

#include <QAction>
#include <QShortcut>
#include <QWidget>

namespace CommandKeys {

QList<QKeySequence> keys(Command command)
{
    switch (command) {
    case Command::New: return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    // Return and the keypad's Enter are two keys to Qt; users press either.
    case Command::Edit:
        return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_F2)};
    case Command::Delete: return {QKeySequence(QKeySequence::Delete)};
    case Command::Refresh: return {QKeySequence(Qt::Key_F5)};
    case Command::Export: return {QKeySequence(Qt::CTRL | Qt::Key_E)};
    }
    // Reached only for a value outside the enum, which gets no keys.
    return {};
}

QString withKeys(const QString &text, const QList<QKeySequence> &keys)
{
    QStringList names;
    for (const QKeySequence &key : keys) {
        // The keypad's Enter reads the same as Return; it is named once.
        const QString name = key[0].key() == Qt::Key_Return
                                 ? QStringLiteral("Enter")
                                 : key.toString(QKeySequence::NativeText);
        if (!names.contains(name))
            names << name;
    }
    // With no keys the text comes back unchanged, without empty brackets.
    return names.isEmpty() ? text : text + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                                        + QLatin1Char(')');
}

void bind(QAction *action, const QList<QKeySequence> &keys, QWidget *host)
{
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    action->setToolTip(withKeys(action->text(), keys));
    host->addAction(action);
}

void bindEdit(QAction *action, QWidget *host, QWidget *list, bool withF2)
{
    QList<QKeySequence> shown;
    for (const QKeySequence &key : keys(Command::Edit)) {
        if (key[0].key() == Qt::Key_F2) {
            if (withF2)
                shown << key;
            continue;
        }
        // WidgetShortcut fires only while the list itself has focus; the shortcut is a child of
        // list and goes with it.
        auto *onList = new QShortcut(key, list, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(onList, &QShortcut::activated, action, &QAction::trigger);
        shown << key;
    }
    // Only F2 is the action's own key; the menu shows the first of its keys.
    action->setShortcuts(withF2 ? QList<QKeySequence>{QKeySequence(Qt::Key_F2)} : QList<QKeySequence>{});
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setShortcutVisibleInContextMenu(true);
    // The tool tip lists Enter although the action does not own it, since Enter on the list still
    // runs the action; with withF2 false it reads "text (Enter)".
    action->setToolTip(withKeys(action->text(), shown));
    host->addAction(action);
}

} // namespace CommandKeys
