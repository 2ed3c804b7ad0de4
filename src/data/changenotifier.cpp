/*
 * Turns each store's write into a signal routed through Database::afterCommit, which runs it at
 * once outside a transaction and otherwise holds it until the outermost commit. Each kind of
 * change has its own key, so repeated writes in one transaction collapse into a single emission.
 * The two restore announcements bypass the database and emit immediately.
 */
#include "data/changenotifier.h"

#include "data/database.h"

ChangeNotifier::ChangeNotifier(Database &database, QObject *parent)
    : QObject(parent), m_database(database)
{
}

void ChangeNotifier::entriesWritten(EntryKind kind, Operation operation, Origin origin)
{
    // A unit of work that writes many entries (a copy of yesterday's) is announced once.
    const QString key = QStringLiteral("entries %1 %2 %3").arg(int(kind)).arg(int(operation)).arg(int(origin));
    m_database.afterCommit([this, kind, operation, origin] {
        emit entriesChanged(kind, operation, origin);
    }, key);
}

void ChangeNotifier::categoriesWritten()
{
    m_database.afterCommit([this] { emit categoriesChanged(); }, QStringLiteral("categories"));
}

void ChangeNotifier::membersWritten()
{
    m_database.afterCommit([this] { emit membersChanged(); }, QStringLiteral("members"));
}

void ChangeNotifier::warningRulesWritten()
{
    m_database.afterCommit([this] { emit warningRulesChanged(); }, QStringLiteral("warning rules"));
}

void ChangeNotifier::tasksWritten()
{
    m_database.afterCommit([this] { emit tasksChanged(); }, QStringLiteral("tasks"));
}

void ChangeNotifier::pursesWritten()
{
    m_database.afterCommit([this] { emit pursesChanged(); }, QStringLiteral("purses"));
}

void ChangeNotifier::ledgerAboutToBeRestored()
{
    emit aboutToRestore();
}

void ChangeNotifier::ledgerRestored()
{
    emit restored();
}
