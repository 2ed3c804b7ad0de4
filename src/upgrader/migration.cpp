/*
 * Copies the chosen data sets from an old ledger into the new database inside one write
 * transaction, after first backing up the new file. run copies the key counters, then passes each
 * chosen set through copySet, which deletes, reads and converts before handing the rows to
 * writeSet. Entries go through one BulkEntryWriter, which is finished before purses and transfers
 * are copied; a transfer finds its fee by the new expense number that writeSet recorded. m_lastKey
 * caches the last key nextKey handed out for each sequence until storeKeyCounters writes it back,
 * and raiseCountersToKeysInUse then lifts every counter to the keys actually present. Any failure
 * returns before the commit.
 */
#include "upgrader/migration.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "data/diskspace.h"
#include "ledger/bulkentrywriter.h"
#include "upgrader/datasetconversion.h"
#include "upgrader/datasetplan.h"
#include "upgrader/migrationbackup.h"
#include "upgrader/migrationprogress.h"
#include "upgrader/oldledger.h"
#include "upgrader/upgradertr.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace {

// The counter a key was numbered from: "ZC12" under "ZC" gives 12; anything else gives 0.
qlonglong counterIn(const QString &key, const QString &sequence)
{
    // Under "ZC", the keys "ZC", "ZX5" and "ZC-3" all give 0, and so does "ZC+5", because
    // toLongLong would accept the sign but the digit check does not.
    if (!key.startsWith(sequence) || key.size() == sequence.size())
        return 0;
    bool ok = false;
    const qlonglong value = key.mid(sequence.size()).toLongLong(&ok);
    return ok && value > 0 && key.at(sequence.size()).isDigit() ? value : 0;
}

} // namespace

Migration::Migration(AppContext &context, const OldLedger &old) : m_context(context), m_old(old) {}

Migration::~Migration() = default;

QString Migration::failedMessage()
{
    return UpgraderTr::tr("数据迁升失败，请重试或者联系软件作者");
}

QString Migration::succeededMessage()
{
    return UpgraderTr::tr("数据迁升成功");
}

QString Migration::countersText()
{
    return UpgraderTr::tr("正在迁升系统信息数据--系统编号数据");
}

QString Migration::finishedText()
{
    return UpgraderTr::tr("完成迁升财务预警设置数据");
}

Failure Migration::failed(const QString &detail) const
{
    // Every failure carries the general failed message, followed by the detail on its own line.
    return {failedMessage() + QLatin1Char('\n') + detail};
}

QString Migration::leftOutText(const Summary &summary)
{
    // Only sets that left rows out are named, each with its count; when there are none, an empty
    // text tells the caller there is nothing to report.
    QStringList sets;
    for (const SetCount &set : summary.sets) {
        if (set.badAmounts > 0)
            sets << UpgraderTr::tr("%1 %2 条").arg(DataSets::caption(set.set)).arg(set.badAmounts);
    }
    if (sets.isEmpty())
        return QString();
    return UpgraderTr::tr("以下数据的金额不能记帐（须大于 0，且不超过 9,999,999,999.99），没有迁升：%1")
        .arg(sets.join(UpgraderTr::tr("，")));
}

Result<std::shared_ptr<OldLedger>> Migration::openOldFile(const QString &file, const QString &newFile)
{
    // Comparing canonical paths catches the same file reached by another spelling or through a
    // link. A path that does not exist gives an empty text, which skips this check and leaves
    // open() to report the problem.
    const QString oldPath = QFileInfo(file).canonicalFilePath();
    if (!oldPath.isEmpty() && oldPath == QFileInfo(newFile).canonicalFilePath())
        return Failure{UpgraderTr::tr("原数据文件不能是新的数据文件本身：%1").arg(file)};
    const Result<std::shared_ptr<OldLedger>> opened = OldLedger::open(file);
    if (!opened)
        return opened;
    // A file that opened but has no T_INCOME table is refused as not a ledger.
    if (!(*opened)->hasTable(QStringLiteral("T_INCOME")))
        return Failure{OldLedger::notALedgerMessage()};
    return opened;
}

Result<Migration::Summary> Migration::run(const QList<DataSet> &chosen, MigrationProgress &progress)
{
    // State from an earlier run is dropped first: the cached counters, the recorded expense
    // numbers, and the purse decision, which depends on the current choice.
    m_lastKey.clear();
    m_newExpenseNumbers.clear();
    m_withPurses = copiesPurses(chosen);
    // The backup is made before the transaction starts, and its number later sets the floor for
    // the WJ counter.
    const Result<MigrationBackup::Made> backup = MigrationBackup::make(m_context);
    if (!backup)
        return backup.failure();

    Summary summary;
    summary.backupFile = backup->file;
    WriteTransaction transaction(m_context.database());
    if (!transaction.isActive())
        return failed(Messages::databaseError());

    progress.showText(countersText());
    const Result<int> counters = copyCounters();
    if (!counters)
        return counters.failure();
    summary.counters = *counters;

    BulkEntryWriter entries(m_context);
    // Sets are copied in DataSets::all() order, whatever order chosen lists them in.
    for (const DataSet set : DataSets::all()) {
        if (!chosen.contains(set))
            continue;
        const Result<SetCount> copied = copySet(DataSetPlan::of(set), progress, entries);
        if (!copied)
            return copied.failure();
        summary.sets << *copied;
    }
    // The entry writer is finished before purses are copied and before any counter is stored.
    if (const Result<> finished = entries.finish(); !finished)
        return failed(finished.failure().text);
    if (m_withPurses) {
        if (const Result<> purses = copyPurses(); !purses)
            return purses.failure();
    }
    // Cached keys are stored first; the raise that follows then lifts any counter still below a
    // key found in the file.
    if (const Result<> stored = storeKeyCounters(); !stored)
        return stored.failure();
    if (const Result<> raised = raiseCountersToKeysInUse(backup->number); !raised)
        return raised.failure();

    progress.advance();
    progress.showText(finishedText());
    // A failed commit reports a full disk separately from other database errors.
    if (!transaction.commit())
        return DiskSpace::ranOut(transaction.lastError()) ? diskFull()
                                                          : failed(Messages::databaseError());
    // The whole ledger was rewritten: the program's first start looks at every page.
    m_context.database().checkPagesAtNextOpen();
    return summary;
}

Result<int> Migration::copyCounters()
{
    const Result<OldLedger::Rows> rows =
        m_old.rows(QStringLiteral("t_sys_seq"), {QStringLiteral("seq_type"), QStringLiteral("curr_value")});
    if (!rows)
        return failed(rows.failure().text);
    QSqlQuery query = m_context.data().newQuery();
    // The new file's counters are replaced wholesale by the old ones, and a null curr_value
    // becomes 0. The result is the number of counters copied.
    if (!query.exec(QStringLiteral("delete from t_sys_seq"))
        || !query.prepare(QStringLiteral("insert into t_sys_seq (seq_type, curr_value) values (?, ?)")))
        return writeFailed(countersText(), query.lastError());
    for (const QVariantList &row : *rows) {
        query.bindValue(0, row.at(0).toString());
        query.bindValue(1, row.at(1).toLongLong());
        if (!query.exec())
            return writeFailed(countersText(), query.lastError());
    }
    return int(rows->size());
}

Result<QHash<QString, QString>> Migration::oldMemberCodes() const
{
    const Result<OldLedger::Rows> rows = m_old.rows(
        QStringLiteral("t_sys_family"), {QStringLiteral("member_cd"), QStringLiteral("member_name")});
    if (!rows)
        return failed(rows.failure().text);
    QHash<QString, QString> codes; // by name, and each code by itself
    for (const QVariantList &row : *rows) {
        const QString code = row.at(0).toString();
        const QString name = row.at(1).toString();
        // The first row with a given name keeps it, so a duplicate name maps to the earliest
        // member's code.
        if (!name.isEmpty() && !codes.contains(name))
            codes.insert(name, code);
    }
    // Tasks of ledgers of this program already hold the code; a name still wins over a code.
    for (const QVariantList &row : *rows) {
        const QString code = row.at(0).toString();
        if (!code.isEmpty() && !codes.contains(code))
            codes.insert(code, code);
    }
    return codes;
}

Result<Migration::SetCount> Migration::copySet(const DataSetPlan &plan, MigrationProgress &progress,
                                               BulkEntryWriter &entries)
{
    QSqlQuery query = m_context.data().newQuery();
    // The delete runs first so that the rows written below replace the new file's own; for items
    // and tasks, the delete statement spares some rows.
    if (!query.exec(plan.deleteStatement))
        return writeFailed(DataSets::caption(plan.set), query.lastError());

    progress.showText(DataSets::runningText(plan.set));
    // The task type column is asked for only when the plan names one and the old table holds it.
    const QStringList oldColumns = DataSetConversion::oldColumns(
        plan, !plan.taskTypeColumn.isEmpty() && m_old.hasColumn(plan.oldTable, plan.taskTypeColumn),
        m_withPurses);
    const Result<OldLedger::Rows> rows = m_old.rows(plan.oldTable, oldColumns);
    if (!rows)
        return failed(rows.failure().text);
    QHash<QString, QString> memberCodes;
    // The family table is read for member codes only for plans that DataSetConversion says resolve
    // members.
    if (DataSetConversion::resolvesMembers(plan)) {
        const Result<QHash<QString, QString>> codes = oldMemberCodes();
        if (!codes)
            return codes.failure();
        memberCodes = *codes;
    }
    const Result<ConvertedSet> converted =
        DataSetConversion::convert(plan, oldColumns, *rows, memberCodes);
    if (!converted)
        return failed(converted.failure().text);

    const Result<SetCount> written = writeSet(plan, *converted, progress, entries);
    if (!written)
        return written;
    if (const QString done = DataSets::doneText(plan.set); !done.isEmpty())
        progress.showText(done);
    return written;
}

Result<Migration::SetCount> Migration::writeSet(const DataSetPlan &plan, const ConvertedSet &set,
                                                MigrationProgress &progress, BulkEntryWriter &entries)
{
    const QString caption = DataSets::caption(plan.set);
    // The read and bad-amount counts come from the conversion, while written counts only what
    // reaches the new file, including a carried backup schedule.
    SetCount count{plan.set, set.read, 0, set.badAmounts};
    if (set.backupSchedule) {
        if (const Result<> carried = carryBackupSchedule(plan, *set.backupSchedule, set.backupAccount);
            !carried)
            return carried.failure();
        ++count.written;
    }

    progress.startRange(int(set.rows.size()));
    QSqlQuery query = m_context.data().newQuery();
    // Non-entry plans share one prepared insert whose placeholders follow the bind order below:
    // key, plan columns, fixed values. The warn plan has warn_no plus 14 columns, giving 15 marks;
    // the autoer plan has autoer_no, 17 columns and autoer_type_cd, giving 19.
    if (!plan.entryKind) {
        QStringList names;
        if (!plan.keyColumn.isEmpty())
            names << plan.keyColumn;
        for (const DataSetPlan::Column &column : plan.columns)
            names << column.newName;
        for (const auto &[name, value] : plan.fixedValues)
            names << name;
        QStringList marks(names.size(), QStringLiteral("?"));
        if (!query.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(plan.newTable, names.join(QLatin1Char(',')),
                                    marks.join(QLatin1Char(',')))))
            return writeFailed(caption, query.lastError());
    }
    for (const QVariantList &values : set.rows) {
        if (plan.entryKind) {
            const QString createdText = values.at(1).toString();
            // An entry without a creation time is stamped with the current time. Otherwise the day
            // is read from the first 10 characters and the time from index 11, the yyyy-MM-dd
            // HH:mm:ss form that converted() writes.
            const QDateTime created =
                createdText.isEmpty()
                    ? AppClock::now()
                    : QDateTime(QDate::fromString(QStringView(createdText).left(10), Qt::ISODate),
                                QTime::fromString(QStringView(createdText).mid(11), Qt::ISODate));
            // A null isauto becomes "0", and value() gives a null purse when the row is shorter
            // than entryPurseAt.
            const NewEntry entry{*plan.entryKind,
                                 QDate::fromString(values.at(0).toString(), Qt::ISODate),
                                 created,
                                 values.at(2).toString(),
                                 values.at(3).toString(),
                                 values.at(4).toDouble(),
                                 values.at(5).toString(),
                                 values.at(6).toString(),
                                 values.at(7).isNull() ? QStringLiteral("0") : values.at(7).toString(),
                                 values.value(DataSetConversion::entryPurseAt).toString()};
            const Result<QString> added = entries.add(entry);
            if (!added) {
                // A full disk is reported as such; any other failure puts the writer's text under
                // the set's caption.
                if (DiskSpace::ranOut(entries.lastError()))
                    return diskFull();
                return failed(caption + QLatin1Char('\n') + added.failure().text);
            }
            // A transfer's fee is an expense: the transfer finds it again by its new number.
            if (m_withPurses && *plan.entryKind == EntryKind::Payout)
                m_newExpenseNumbers.insert(values.at(DataSetConversion::oldEntryNumberAt).toString(), *added);
        } else {
            int position = 0;
            if (!plan.keyColumn.isEmpty()) {
                const Result<QString> key = nextKey(plan.keySequence);
                if (!key)
                    return failed(key.failure().text);
                // Each row gets a fresh key from the plan's sequence before its values are bound.
                query.bindValue(position++, *key);
            }
            for (const QVariant &value : values)
                query.bindValue(position++, value);
            for (const auto &[name, value] : plan.fixedValues)
                query.bindValue(position++, value);
            if (!query.exec())
                return writeFailed(caption, query.lastError());
        }
        ++count.written;
        progress.advance();
    }
    return count;
}

bool Migration::copiesPurses(const QList<DataSet> &chosen) const
{
    // Purses are copied only when both entry sets are chosen and the old file has both purse
    // tables and a purse_cd column in both entry tables.
    return chosen.contains(DataSet::Income) && chosen.contains(DataSet::Payout)
           && m_old.hasTable(QStringLiteral("t_purse")) && m_old.hasTable(QStringLiteral("t_transfer"))
           && m_old.hasColumn(QStringLiteral("t_payout"), QStringLiteral("purse_cd"))
           && m_old.hasColumn(QStringLiteral("t_income"), QStringLiteral("purse_cd"));
}

Result<> Migration::copyPurses()
{
    const QString caption = UpgraderTr::tr("资金账户数据");
    const QStringList purseColumns = {
        QStringLiteral("purse_cd"),    QStringLiteral("account_cd"),   QStringLiteral("purse_name"),
        QStringLiteral("purse_kind"),  QStringLiteral("card_tail"),    QStringLiteral("opening_amt"),
        QStringLiteral("opening_date"), QStringLiteral("enabled"),     QStringLiteral("sort_order")};
    const QStringList transferColumns = {
        QStringLiteral("transfer_no"), QStringLiteral("account_cd"),    QStringLiteral("from_purse_cd"),
        QStringLiteral("to_purse_cd"), QStringLiteral("amount"),        QStringLiteral("transfer_date"),
        QStringLiteral("fee_payout_no"), QStringLiteral("remark"),      QStringLiteral("create_date")};
    const Result<OldLedger::Rows> purses = m_old.rows(QStringLiteral("t_purse"), purseColumns);
    if (!purses)
        return failed(purses.failure().text);
    const Result<OldLedger::Rows> transfers = m_old.rows(QStringLiteral("t_transfer"), transferColumns);
    if (!transfers)
        return failed(transfers.failure().text);

    // The entries copied point at the old purses, so the new file's own give way to them.
    QSqlQuery query = m_context.data().newQuery();
    // Transfers are deleted before purses, the reverse of the insert order below.
    if (!query.exec(QStringLiteral("delete from t_transfer")) || !query.exec(QStringLiteral("delete from t_purse")))
        return writeFailed(caption, query.lastError());
    // The helper prepares the shared query for one table, then inserts every row after adjust has
    // changed its own copy. Columns and row values must match in number and order.
    const auto insertAll = [&](const QString &table, const QStringList &columns, const OldLedger::Rows &rows,
                               const std::function<void(QVariantList &)> &adjust) -> Result<> {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        if (!query.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
            return writeFailed(caption, query.lastError());
        for (QVariantList row : rows) {
            adjust(row);
            for (int i = 0; i < row.size(); ++i)
                query.bindValue(i, row.at(i));
            if (!query.exec())
                return writeFailed(caption, query.lastError());
        }
        return {};
    };
    if (const Result<> copied = insertAll(QStringLiteral("t_purse"), purseColumns, *purses, [](QVariantList &) {});
        !copied)
        return copied;
    // A fee that is empty, or that names no payout copied in this run, is stored as null. Any
    // other fee is replaced by the key that add() gave that payout.
    const int fee = int(transferColumns.indexOf(QStringLiteral("fee_payout_no")));
    if (const Result<> copied = insertAll(QStringLiteral("t_transfer"), transferColumns, *transfers,
                                          [&](QVariantList &row) {
                                              const QString old = row.at(fee).toString();
                                              row[fee] = old.isEmpty() || !m_newExpenseNumbers.contains(old)
                                                             ? QVariant(QMetaType(QMetaType::QString))
                                                             : QVariant(m_newExpenseNumbers.value(old));
                                          });
        !copied)
        return copied;
    // An account the old file kept no purse for still starts from its cash.
    if (!query.exec(QStringLiteral("select account_cd from t_sys_account where account_cd not in"
                                   " (select account_cd from t_purse) order by account_cd")))
        return writeFailed(caption, query.lastError());
    // The account codes are collected first because the same query is prepared again for the
    // inserts, which would drop the select's results.
    QStringList bare;
    while (query.next())
        bare << query.value(0).toString();
    for (const QString &account : bare) {
        // Each account without a purse gets one cash purse with a ZJ key, an opening amount of 0
        // dated today, enabled, with sort order 1.
        const Result<QString> key = nextKey(QStringLiteral("ZJ"));
        if (!key)
            return failed(key.failure().text);
        if (!query.prepare(QStringLiteral("insert into t_purse (purse_cd, account_cd, purse_name, purse_kind,"
                                          " opening_amt, opening_date, enabled, sort_order)"
                                          " values (?, ?, ?, 'XJ', 0, ?, 1, 1)")))
            return writeFailed(caption, query.lastError());
        query.addBindValue(*key);
        query.addBindValue(account);
        query.addBindValue(QStringLiteral("现金"));
        query.addBindValue(AppClock::todayText());
        if (!query.exec())
            return writeFailed(caption, query.lastError());
    }
    return {};
}

// The new file keeps one backup task, which the engine, the settings dialog and the backups
// at exit find by its type; an old ledger's backup task hands it its schedule and stays out
// of the task list. The task's account stays the new file's: a backup bound to an account the
// new file lacks would never run again.
Result<> Migration::carryBackupSchedule(const DataSetPlan &plan, const QVariantList &schedule,
                                       const QString &account)
{
    const QStringList &carried = DataSetConversion::scheduleColumns();
    const QString caption = DataSets::caption(plan.set);
    QStringList assignments;
    // Values are bound in scheduleColumns() order, so schedule must hold one value per column; the
    // type for the where clause follows them.
    for (const QString &name : carried)
        assignments << name + QStringLiteral(" = ?");
    QSqlQuery query = m_context.data().newQuery();
    if (!query.prepare(QStringLiteral("update t_sys_autoer set %1 where autoer_type_cd = ?")
                           .arg(assignments.join(QLatin1Char(',')))))
        return writeFailed(caption, query.lastError());
    for (const QVariant &value : schedule)
        query.addBindValue(value);
    query.addBindValue(DataSetPlan::backupTaskType());
    if (!query.exec())
        return writeFailed(caption, query.lastError());
    // Nothing more is done once at least one backup task has taken the schedule.
    if (query.numRowsAffected() > 0)
        return {};

    // A file that has lost its backup task gets one back, so that the old schedule goes on.
    const Result<QString> key = nextKey(QStringLiteral("JH"));
    if (!key)
        return failed(key.failure().text);
    const QStringList marks(carried.size(), QStringLiteral("?"));
    // The new task takes the schedule, a JH key, no item, an amount of 0, the current time and the
    // account passed in.
    if (!query.prepare(QStringLiteral("insert into t_sys_autoer (%1,autoer_no,autoer_name,item_cd,"
                                      "item_type_cd,create_date,account_cd,amt,obj_cd,remark,"
                                      "autoer_type_cd) values (%2,?,?,'','',?,?,0,'','',?)")
                           .arg(carried.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        return writeFailed(caption, query.lastError());
    for (const QVariant &value : schedule)
        query.addBindValue(value);
    query.addBindValue(*key);
    query.addBindValue(QStringLiteral("数据库备份"));
    query.addBindValue(AppClock::nowText());
    query.addBindValue(account);
    query.addBindValue(DataSetPlan::backupTaskType());
    if (!query.exec())
        return writeFailed(caption, query.lastError());
    return {};
}

// Keys go on from the old counter, but never onto a key the new file still holds: the
// backup task outlives the deletion of the tasks, and its number need not lie below the
// old file's counter.
Result<QString> Migration::nextKey(const QString &sequence)
{
    // The first call for a sequence starts from the larger of the stored counter and the highest
    // key in the file, and later calls count on from the cache. For example, a stored 40 with JH45
    // in use gives JH46, then JH47.
    auto last = m_lastKey.find(sequence);
    if (last == m_lastKey.end()) {
        const Result<qlonglong> stored = m_context.sequence().lastValue(sequence);
        if (!stored)
            return stored.failure();
        const Result<qlonglong> inUse = highestKeyInUse(sequence);
        if (!inUse)
            return inUse.failure();
        last = m_lastKey.emplace(sequence, std::max(*stored, *inUse)).first;
    }
    return sequence + QString::number(++last->second);
}

Result<> Migration::storeKeyCounters()
{
    // Each cached counter is written back, and clearing the cache makes a later nextKey read the
    // stored value again.
    for (const auto &[sequence, value] : m_lastKey) {
        if (const Result<> moved = m_context.sequence().advanceTo(sequence, value); !moved)
            return failed(moved.failure().text);
    }
    m_lastKey.clear();
    return {};
}

// The highest counter among the keys of that sequence in the new file; 0 for a sequence that
// numbers no table's rows.
Result<qlonglong> Migration::highestKeyInUse(const QString &sequence) const
{
    struct Keyed
    {
        const char *sequence;
        const char *table;
        const char *column;
    };
    static const Keyed keyed[] = {{"ZC", "t_payout", "payout_no"},
                                  {"SR", "t_income", "income_no"},
                                  {"CY", "t_sys_family", "member_cd"},
                                  {"JH", "t_sys_autoer", "autoer_no"},
                                  {"YJ", "t_sys_warn", "warn_no"},
                                  {"ZJ", "t_purse", "purse_cd"},
                                  {"ZZ", "t_transfer", "transfer_no"}};
    const auto found = std::find_if(std::cbegin(keyed), std::cend(keyed), [&sequence](const Keyed &k) {
        return sequence == QLatin1String(k.sequence);
    });
    // Sequences absent from this table, such as WJ or a category code, count as 0 here.
    if (found == std::cend(keyed))
        return 0;
    QSqlQuery query = m_context.data().newQuery();
    query.setForwardOnly(true);
    // A key must be two letters followed only by digits: "ZC12" counts as 12, while "ZC1a" and
    // "ZC" are left out. When no such key exists, max gives null, which is read as 0.
    const QString statement =
        QStringLiteral("select max(cast(substr(%1, 3) as integer)) from %2"
                       " where substr(%1, 1, 2) = ? and substr(%1, 3) glob '[0-9]*'"
                       " and substr(%1, 3) not glob '*[^0-9]*'")
            .arg(QLatin1String(found->column), QLatin1String(found->table));
    if (!query.prepare(statement))
        return failed(query.lastError().text());
    query.bindValue(0, sequence);
    if (!query.exec())
        return failed(query.lastError().text());
    return query.next() ? query.value(0).toLongLong() : 0;
}

// The old counters may stand below keys the new file keeps: rows of data sets that were not
// migrated, the backup task, seeded categories, the backup just made. A counter left there
// would hand out a key already in use, and every later insert under it would fail.
Result<> Migration::raiseCountersToKeysInUse(qlonglong backupNumber)
{
    // Each sequence maps to the lowest value its counter may hold afterwards, and operator[]
    // starts a missing sequence at 0.
    std::map<QString, qlonglong> floors;
    // The backup that run just made is numbered under WJ, which no table in keyed covers.
    floors[QStringLiteral("WJ")] = backupNumber;
    for (const char *sequence : {"ZC", "SR", "CY", "JH", "YJ", "ZJ", "ZZ"}) {
        const Result<qlonglong> inUse = highestKeyInUse(QString::fromLatin1(sequence));
        if (!inUse)
            return inUse.failure();
        floors[QString::fromLatin1(sequence)] = *inUse;
    }
    // Category codes count on from their parent's code, top-level ones from type + "_".
    QSqlQuery query = m_context.data().newQuery();
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select item_cd, parent_item_cd, item_type_cd from t_sys_item"
                                   " where item_type_cd in ('ZC','SR')")))
        return failed(query.lastError().text());
    while (query.next()) {
        const QString parent = query.value(1).toString().trimmed();
        // A parent of "0" also counts as top-level. For example, a top-level ZC category ZC_3
        // counts 3 under "ZC_", and its child ZC_305 counts 5 under "ZC_3".
        const QString sequence = parent.isEmpty() || parent == QLatin1String("0")
                                     ? query.value(2).toString() + QLatin1Char('_')
                                     : parent;
        const qlonglong value = counterIn(query.value(0).toString(), sequence);
        if (value > 0)
            floors[sequence] = std::max(floors[sequence], value);
    }
    for (const auto &[sequence, floor] : floors) {
        const Result<qlonglong> last = m_context.sequence().lastValue(sequence);
        if (!last)
            return failed(last.failure().text);
        // Counters are only ever raised here, never lowered.
        if (*last >= floor)
            continue;
        if (const Result<> moved = m_context.sequence().advanceTo(sequence, floor); !moved)
            return failed(moved.failure().text);
    }
    return {};
}

Failure Migration::diskFull() const
{
    // The message names the folder that holds the database file.
    return DiskSpace::full(QFileInfo(m_context.database().fileName()).absolutePath());
}

Failure Migration::writeFailed(const QString &what, const QSqlError &error) const
{
    // A full disk takes precedence over the error's own text.
    if (DiskSpace::ranOut(error))
        return diskFull();
    return failed(what + QLatin1Char('\n') + error.text());
}
