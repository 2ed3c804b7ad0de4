#pragma once

#include <QString>
#include <QVariantList>

// An old ledger as the older release laid it out, written as a SQLite file: no keys declared,
// the task's member column holding the member's name. Each test adds the rows it needs.
class OldLedgerFixture
{
public:
    explicit OldLedgerFixture(const QString &file);
    ~OldLedgerFixture();

    void exec(const QString &statement, const QVariantList &values = {});
    // A small household: counters, three incomes, two expenses, categories, members, tasks
    // (one for a member the file does not know) and a warning rule.
    void fillHousehold();
    // What a ledger of this program keeps since it has purses, added to the household: a
    // salary card, the cash, a stopped card, entries in them, and a transfer from the card
    // to the cash with a fee booked as an expense.
    void addPurses();
    // Entries of both kinds, many of them, for speed measurements.
    void fillEntries(int count);
    // The automatic backup task every ledger has, due every `months` months after `lately`.
    void addBackupTask(int months, const QString &lately);
    // Leaves at `copy` what a crash in the middle of a large write leaves: the file with pages
    // of a transaction that never committed, and beside it the journal that undoes them. This
    // file itself stays as it was committed.
    void crashMidWrite(const QString &copy);
    // Writes the file and lets go of it.
    void close();

    QString file() const { return m_file; }

private:
    QString m_file;
    QString m_connection;
};
