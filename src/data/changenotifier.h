#pragma once

#include "data/entrykind.h"

#include <QObject>

class Database;

// Announces committed changes of the ledger to whoever shows them or acts on them: open
// lists refresh, an entry made by hand ends the day's reminder. A change made inside a write
// transaction is announced once the outermost transaction commits, and never when it rolls
// back, so no window shows what the ledger does not hold.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    enum class Operation { Inserted, Updated, Deleted };
    // Entries typed or copied on the user's behalf, or written by the scheduled-entry engine.
    // Imported: brought in from a bank or payment bill, not typed, so not a day's booking.
    enum class Origin { ByHand, Automatic, Imported };

    explicit ChangeNotifier(Database &database, QObject *parent = nullptr);

    // Called by the stores after each write.
    void entriesWritten(EntryKind kind, ChangeNotifier::Operation operation,
                        ChangeNotifier::Origin origin);
    void categoriesWritten();
    void membersWritten();
    void warningRulesWritten();
    void tasksWritten();
    // Purses and the transfers between them.
    void pursesWritten();
    // Another ledger is about to take the place of the open one, which is still open: what
    // reads it lets go of it now.
    void ledgerAboutToBeRestored();
    // Another ledger took the place of the open one: every window's rows are stale, and
    // accounts and passwords may differ.
    void ledgerRestored();

signals:
    void entriesChanged(EntryKind kind, ChangeNotifier::Operation operation,
                        ChangeNotifier::Origin origin);
    void categoriesChanged();
    void membersChanged();
    void warningRulesChanged();
    void tasksChanged();
    void pursesChanged();
    void aboutToRestore();
    void restored();

private:
    Database &m_database;
};
