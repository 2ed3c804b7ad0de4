#pragma once

#include "data/result.h"
#include "upgrader/dataset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

class AppContext;
class BulkEntryWriter;
class MigrationProgress;
class OldLedger;
class QSqlError;
struct ConvertedSet;
struct DataSetPlan;

// Copies the chosen data sets of an old ledger into the program's ledger, all or nothing:
// after a backup of the new file, one write transaction replaces the sequence counters with
// the old file's, then deletes and rewrites each chosen data set. Entries, tasks and warning
// rules get new keys continuing the old counters; categories and members keep their codes so
// that everything still points at them. The old file is only read. A ledger of this program
// that keeps purses hands them over with both kinds of entries: the purses and transfers
// keep their codes, each entry its purse, each transfer's fee its new entry. Otherwise the
// entries copied have no purse, and the new file's purses stay.
class Migration
{
public:
    struct SetCount
    {
        DataSet set;
        int read = 0;
        int written = 0;
        int badAmounts = 0; // rows left out: their amount cannot be booked
    };
    struct Summary
    {
        int counters = 0;
        QList<SetCount> sets;
        QString backupFile;
    };

    Migration(AppContext &context, const OldLedger &old);
    ~Migration();

    Result<Summary> run(const QList<DataSet> &chosen, MigrationProgress &progress);

    // Opens a chosen old file and checks that it is a ledger and not the new file itself.
    static Result<std::shared_ptr<OldLedger>> openOldFile(const QString &file,
                                                          const QString &newFile);

    static QString failedMessage();
    static QString succeededMessage();
    static QString countersText();
    static QString finishedText();
    // Which rows were left out for their amount, per data set; empty when none was.
    static QString leftOutText(const Summary &summary);

private:
    Result<int> copyCounters();
    // Whether this run brings the old file's purses: it has them, and both entry sets go.
    bool copiesPurses(const QList<DataSet> &chosen) const;
    Result<> copyPurses();
    Result<SetCount> copySet(const DataSetPlan &plan, MigrationProgress &progress,
                             BulkEntryWriter &entries);
    // The batched write of a converted data set: the carried backup schedule, then the rows.
    Result<SetCount> writeSet(const DataSetPlan &plan, const ConvertedSet &set,
                              MigrationProgress &progress, BulkEntryWriter &entries);
    Result<> carryBackupSchedule(const DataSetPlan &plan, const QVariantList &schedule,
                                 const QString &account);
    Result<QHash<QString, QString>> oldMemberCodes() const;
    Result<QString> nextKey(const QString &sequence);
    Result<> storeKeyCounters();
    Result<qlonglong> highestKeyInUse(const QString &sequence) const;
    Result<> raiseCountersToKeysInUse(qlonglong backupNumber);
    Failure failed(const QString &detail) const;
    // A write into the new file that failed: a full disk as such, naming the ledger's folder.
    Failure writeFailed(const QString &what, const QSqlError &error) const;
    Failure diskFull() const;

    AppContext &m_context;
    const OldLedger &m_old;
    std::map<QString, qlonglong> m_lastKey; // by sequence, while a run draws keys
    bool m_withPurses = false;
    QHash<QString, QString> m_newExpenseNumbers; // by old number, while purses are copied
};
