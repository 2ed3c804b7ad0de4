/*
 * End-to-end tests of Migration. Old ledgers are built by OldLedgerFixture or copied from a
 * TestHome, opened with Migration::openOldFile and migrated into a TestHome's ledger with
 * Migration::run. The tests then check the new file's rows, its counters in t_sys_seq, the
 * progress reports and the summary. migrate chains the open and the run, and column renders query
 * results as '|'-joined lines so whole tables compare in one QCOMPARE. Tests that expect a failure
 * take the new ledger's bytes before the run and compare them afterwards, to show that nothing was
 * written. Tests that read the old file compare its bytes too, to show it stays untouched.
 */
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appclock.h"
#include "data/diskspace.h"
#include "data/ledgerbackup.h"
#include "oldledgerfixture.h"
#include "schedule/scheduleengine.h"
#include "schedule/taskstore.h"
#include "upgrader/migration.h"
#include "upgrader/migrationprogress.h"
#include "upgrader/oldledger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records every progress call, so tests can check the order of texts and the range given for each
// data set.
class RecordedProgress final : public MigrationProgress
{
public:
    void showText(const QString &text) override { texts << text; }
    void startRange(int count) override { ranges << count; }
    void advance() override { ++steps; }

    QStringList texts;
    QList<int> ranges;
    int steps = 0;
};

// On a failed statement it returns one line naming the statement, so the comparison fails and
// shows which query it was instead of returning an empty list.
QStringList column(TestHome &home, const QString &statement)
{
    QSqlQuery query(home.context().database().connection());
    QStringList values;
    if (!query.exec(statement))
        return {QStringLiteral("failed: ") + statement};
    while (query.next()) {
        QStringList row;
        // NULL values print as empty strings, which is why empty fields appear as "||" in the
        // expected lines.
        for (int i = 0; query.record().count() > i; ++i)
            row << query.value(i).toString();
        values << row.join(QLatin1Char('|'));
    }
    return values;
}

QByteArray bytesOf(const QString &file)
{
    QFile in(file);
    // A missing or unreadable file gives an empty array.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Every row of the tables a migration writes, keys and all, to compare two states.
QStringList migratedTables(TestHome &home)
{
    // Each table's name goes in as a header line, and its rows are sorted by their first two
    // columns so insertion order cannot change the comparison.
    QStringList rows;
    for (const char *table : {"t_income", "t_payout", "t_sys_item", "t_sys_family", "t_sys_autoer",
                              "t_sys_warn", "t_sys_seq"}) {
        rows << QLatin1String(table);
        rows << column(home, QStringLiteral("select * from %1 order by 1, 2").arg(QLatin1String(table)));
    }
    return rows;
}

Result<Migration::Summary> migrate(TestHome &home, const QString &oldFile, const QList<DataSet> &sets,
                                   RecordedProgress &progress)
{
    // The new ledger's path is passed along with the old file's path.
    const Result<std::shared_ptr<OldLedger>> old =
        Migration::openOldFile(oldFile, home.context().paths().databaseFile());
    if (!old)
        return old.failure();
    // The first dereference unwraps the Result, the second the shared_ptr; the OldLedger stays
    // alive through `old` until run returns.
    return Migration(home.context(), **old).run(sets, progress);
}

} // namespace

class MigrationTests : public QObject
{
    Q_OBJECT

private slots:
    void everyDataSetIsCopiedWithNewKeys();
    void withNoDataSetOnlyTheCountersAreReplaced();
    void aFailureLeavesTheNewFileAsItWas();
    void filesThatAreNoLedgerAreRefused_data();
    void filesThatAreNoLedgerAreRefused();
    void emptyDataSetsCopyNothingAndGoOn();
    void keptRowsKeepTheirKeysFree();
    void scheduledTasksRunAsInTheOldLedger();
    void aSecondMigrationReplacesTheFirst();
    void taskKeysPassTheBackupTasksNumber();
    void aCrashedWriteOfTheOldLedgerIsNotMigrated();
    void oldLedgersThatCannotBeTrustedAreRefused_data();
    void oldLedgersThatCannotBeTrustedAreRefused();
    void amountsThatCannotBeBookedAreLeftOut();
    void aFullDiskIsReportedAndChangesNothing();
    void pursesComeWithTheEntries_data();
    void pursesComeWithTheEntries();

private:
    // Shared by every test in this class, so each test gives its old file its own name.
    QTemporaryDir m_dir;
};

void MigrationTests::everyDataSetIsCopiedWithNewKeys()
{
    TestHome home;
    const QString oldFile = m_dir.filePath(QStringLiteral("household.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
    }
    // Taken before the migration, to prove at the end that the old file is never written to.
    const QByteArray oldBytes = bytesOf(oldFile);
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));

    // Entries in date order, numbered on from the old counters (SR 50, ZC 70).
    QCOMPARE(column(home, QStringLiteral("select income_no, income_date, income_amt, income_obj_cd,"
                                         " income_remark, isauto from t_income order by income_no")),
             (QStringList{QStringLiteral("SR51|2005-01-15|120|CY2||1"),
                          QStringLiteral("SR52|2005-02-01|88||红包|0"),
                          QStringLiteral("SR53|2005-03-02|3000.5|CY1|三月工资|0")}));
    // Expenses are numbered on from the old ZC counter, 70, giving ZC71 and ZC72 in date order.
    QCOMPARE(column(home, QStringLiteral("select payout_no, payout_date, create_date, payout_item_cd,"
                                         " payout_remark from t_payout order by payout_no")),
             (QStringList{QStringLiteral("ZC71|2004-12-31|2004-12-31 08:00:00|ZC_01|"),
                          QStringLiteral("ZC72|2005-04-01|2005-04-01 12:00:00|ZC_0101|午饭 'A'")}));
    // Categories keep their codes and are enabled; other code values are the new file's own.
    QCOMPARE(column(home, QStringLiteral("select item_cd, item_name, parent_item_cd, max_value,"
                                         " sort_height, enable_flag from t_sys_item"
                                         " where item_type_cd in ('ZC','SR') order by item_cd")),
             (QStringList{QStringLiteral("SR_01|工资|0||0|1"), QStringLiteral("ZC_01|餐饮|0|0|0.5|1"),
                          QStringLiteral("ZC_0101|午饭|ZC_01|50|0.2|1")}));
    // The old file's XB category is not copied, but the new file keeps its own XB categories.
    QCOMPARE(home.scalar(QStringLiteral("select count(*) from t_sys_item where item_cd = 'XB_09'")).toInt(), 0);
    QVERIFY(home.scalar(QStringLiteral("select count(*) from t_sys_item where item_type_cd = 'XB'")).toInt() > 0);
    // Members keep their old codes, so tasks and entries can point at them.
    QCOMPARE(column(home, QStringLiteral("select member_cd, member_name, create_date, birthDay,"
                                         " enable_flag, remark from t_sys_family order by member_cd")),
             (QStringList{QStringLiteral("CY1|爸爸|2004-01-01 00:00:00|1970-05-06|1|"),
                          QStringLiteral("CY2|O'Brien|2004-01-01 08:30:00||1|")}));
    // Tasks joined to their member by name; the one for an unknown member is left out; the
    // backup task of the new file stays.
    QCOMPARE(column(home, QStringLiteral("select autoer_no, autoer_name, obj_cd, amt, cyc_days"
                                         " from t_sys_autoer order by autoer_no")),
             (QStringList{QStringLiteral("JH1|数据库备份||0|1"), QStringLiteral("JH10|房租|CY1|1500|1"),
                          QStringLiteral("JH11|零花钱|CY2|20|2")}));
    // Numbered on from the old warning counter, 4, giving YJ5.
    QCOMPARE(column(home, QStringLiteral("select warn_no, warn_name, amt, warn_again_flag, remark"
                                         " from t_sys_warn")),
             (QStringList{QStringLiteral("YJ5|餐饮预警|800|1|注意")}));

    // 50 plus the three incomes gives 53, and the task counter ends at the last task key, JH11.
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'SR'")).toInt(), 53);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'JH'")).toInt(), 11);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'CY'")).toInt(), 3);

    // Summary sets follow DataSets::all, in which index 4 is the tasks: 3 read, 2 written.
    QCOMPARE(summary->sets.size(), 6);
    QCOMPARE(summary->sets.at(4).read, 3);
    QCOMPARE(summary->sets.at(4).written, 2);
    QCOMPARE(progress.texts.first(), Migration::countersText());
    QCOMPARE(progress.texts.last(), Migration::finishedText());
    // One range per data set, in order; the tasks' range is 2, its written count, not the 3 rows
    // read.
    QCOMPARE(progress.ranges, (QList<int>{3, 2, 3, 2, 2, 1}));
    // The new ledger is backed up before anything is written.
    QVERIFY(QFile::exists(summary->backupFile));
    QCOMPARE(bytesOf(oldFile), oldBytes);
}

void MigrationTests::withNoDataSetOnlyTheCountersAreReplaced()
{
    TestHome home;
    const QString oldFile = m_dir.filePath(QStringLiteral("counters.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
    }
    // One line that sums up every table a migration could touch, so any change to them would show.
    const QString tables = QStringLiteral(
        "select (select count(*) from t_income) || '/' || (select count(*) from t_payout) || '/' ||"
        " (select group_concat(item_cd || enable_flag) from t_sys_item) || '/' ||"
        " (select count(*) from t_sys_family) || '/' || (select group_concat(autoer_no) from t_sys_autoer)"
        " || '/' || (select count(*) from t_sys_warn)");
    const QString before = home.scalar(tables).toString();
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, {}, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // With no set chosen, the tables stay exactly as they were.
    QCOMPARE(home.scalar(tables).toString(), before);
    // The counters are still replaced from the old file: ZC becomes 70 and YJ becomes 4.
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'ZC'")).toInt(), 70);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'YJ'")).toInt(), 4);
    QCOMPARE(progress.texts, (QStringList{Migration::countersText(), Migration::finishedText()}));
}

void MigrationTests::aFailureLeavesTheNewFileAsItWas()
{
    const QString oldFile = m_dir.filePath(QStringLiteral("broken.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        // Two members under one code: the fourth data set cannot be written.
        old.exec(QStringLiteral("insert into t_sys_family values ('CY1','二号','2004-01-01','XB_01','','',1,'')"));
    }
    TestHome home;
    const QString ledger = home.context().paths().databaseFile();
    // The test home's connection is closed, so the bytes are stable and a second context can own
    // the file.
    home.context().database().close();
    const QByteArray before = bytesOf(ledger);
    AppContext context(home.home(), QStringLiteral("failure-run"));
    QCOMPARE(context.start(), AppContext::StartStatus::Ready);
    const Result<std::shared_ptr<OldLedger>> old = Migration::openOldFile(oldFile, ledger);
    QVERIFY(old.ok());
    RecordedProgress progress;
    const Result<Migration::Summary> summary = Migration(context, **old).run(DataSets::all(), progress);
    QVERIFY(!summary.ok());
    QVERIFY(summary.failure().text.startsWith(Migration::failedMessage()));
    // Progress reached the members' set before the failure.
    QVERIFY(progress.texts.contains(DataSets::runningText(DataSet::Family)));
    // Closed before the bytes are read, so everything on disk is final.
    context.database().close();
    // Even though three sets came before the failing one, the ledger is byte-for-byte as it was.
    QCOMPARE(bytesOf(ledger), before);
    const QStringList backups = QDir(home.context().paths().defaultBackupFolder()).entryList(QDir::Files);
    // The backup taken before the writes is kept even though the migration failed.
    QCOMPARE(backups.size(), 1);
    QVERIFY(backups.first().endsWith(QStringLiteral("WJ1_q7_V1.1.mdb")));
}

void MigrationTests::filesThatAreNoLedgerAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("statement");
    QTest::newRow("text file") << QByteArray("not a database\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    // A valid SQLite file without the ledger's tables must be refused just like the raw files.
    QTest::newRow("other SQLite database") << QByteArray()
                                           << QStringLiteral("create table t_other (a text)");
}

void MigrationTests::filesThatAreNoLedgerAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, statement);
    TestHome home;
    // Named after the data tag, so the rows never share a file.
    const QString file = m_dir.filePath(QStringLiteral("%1.mdb").arg(QTest::currentDataTag()));
    // An empty statement means the raw content is written as the whole file.
    if (statement.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(statement));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    const Result<std::shared_ptr<OldLedger>> old =
        Migration::openOldFile(file, home.context().paths().databaseFile());
    QVERIFY(!old.ok());
    // The same message the command line prints for a file that is not a ledger.
    QCOMPARE(old.failure().text, QStringLiteral("数据文件错误,请制定正确的数据文件"));
}

void MigrationTests::emptyDataSetsCopyNothingAndGoOn()
{
    TestHome home;
    // A fixture with no rows added: the old layout with empty tables.
    const QString oldFile = m_dir.filePath(QStringLiteral("empty.mdb"));
    { OldLedgerFixture old(oldFile); }
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // Every set still reports a range, of zero, and the run goes on to the finished text.
    QCOMPARE(progress.ranges, (QList<int>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(progress.texts.last(), Migration::finishedText());
    // The new file's expense and income categories are removed even though the old file has none
    // to replace them.
    QCOMPARE(home.scalar(QStringLiteral("select count(*) from t_sys_item where item_type_cd in ('ZC','SR')")).toInt(), 0);
}

// Counters of the old file below keys the new file keeps would hand out those keys again.
void MigrationTests::keptRowsKeepTheirKeysFree()
{
    // The new file already holds expense key ZC900, far above the empty old file's counter.
    TestHome home;
    home.exec(QStringLiteral("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC900', '2026-01-01', 1)"));
    const QString oldFile = m_dir.filePath(QStringLiteral("low-counters.mdb"));
    { OldLedgerFixture old(oldFile); }
    RecordedProgress progress;
    // Only incomes are migrated, but every counter is still replaced.
    const Result<Migration::Summary> summary = migrate(home, oldFile, {DataSet::Income}, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // The expense counter is raised to the kept key, so the next expense key is ZC901 and not a
    // duplicate.
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'ZC'")).toInt(), 900);
    QCOMPARE(home.scalar(QStringLiteral("select curr_value from t_sys_seq where seq_type = 'JH'")).toInt(), 1);
    // Category codes come from the count of top-level expense categories plus one, not from the ZC
    // counter raised above, so that counter leaves them unchanged.
    QCOMPARE(home.context().sequence().CreateSequSEQ(QStringLiteral("ZC_")).valueOr(QString()),
             QStringLiteral("ZC_%1").arg(home.scalar(QStringLiteral(
                 "select count(*) + 1 from t_sys_item where item_type_cd = 'ZC' and parent_item_cd = '0'")).toInt()));
}

// Tasks migrated from a ledger of this program catch up at the next login exactly as they
// would have in the old ledger, and the automatic backup keeps its cycle.
void MigrationTests::scheduledTasksRunAsInTheOldLedger()
{
    // The old ledger is one of this program's own, so it has tasks, category types and a backup
    // task in the current layout.
    TestHome old;
    old.exec(QStringLiteral("insert into t_sys_family (member_cd, member_name) values ('CY1', '爸爸')"));
    // Takes a child expense category and any income category; tasks need real codes to book
    // entries against.
    const QString payoutCategory = old.scalar(QStringLiteral(
        "select item_cd from t_sys_item where item_type_cd = 'ZC' and parent_item_cd <> '0' order by 1")).toString();
    const QString incomeCategory = old.scalar(QStringLiteral(
        "select item_cd from t_sys_item where item_type_cd = 'SR' order by 1")).toString();
    QVERIFY(!payoutCategory.isEmpty() && !incomeCategory.isEmpty());
    // Builds a task with an end date far in the future, so no task stops within the test.
    const auto task = [](const QString &name, const QString &category, const QString &categoryType,
                         const QString &unit, int cycDays, int runDays, int pauseDays,
                         const QDate &begin, const QDate &lately, double amount, const QString &member) {
        AutoTask t;
        t.name = name;
        t.categoryCode = category;
        t.categoryType = categoryType;
        t.unitCode = unit;
        t.cycDays = cycDays;
        t.runDays = runDays;
        t.pauseDays = pauseDays;
        t.createDate = begin;
        t.begin = begin;
        t.lately = lately;
        t.end = QDate(2999, 12, 31);
        t.accountCode = QStringLiteral("ZH_001");
        t.amount = amount;
        t.memberCode = member;
        return t;
    };
    const TaskStore oldTasks(old.context());
    // Run before, never run (no category type yet), pausing day task, and a fortnightly income.
    for (const AutoTask &t :
         {task(QStringLiteral("房租"), payoutCategory, QStringLiteral("ZC"), QStringLiteral("ZQ_03"), 1, 0, 0,
               QDate(2026, 1, 11), QDate(2026, 5, 10), 1500, QStringLiteral("CY1")),
          task(QStringLiteral("新任务"), payoutCategory, QString(), QStringLiteral("ZQ_02"), 1, 0, 0,
               QDate(2026, 6, 10), QDate(2026, 6, 9), 35.5, QString()),
          task(QStringLiteral("早餐"), payoutCategory, QStringLiteral("ZC"), QStringLiteral("ZQ_01"), 1, 2, 1,
               QDate(2026, 6, 1), QDate(2026, 6, 5), 8, QString()),
          task(QStringLiteral("零花钱"), incomeCategory, QStringLiteral("SR"), QStringLiteral("ZQ_02"), 2, 0, 0,
               QDate(2026, 4, 1), QDate(2026, 5, 27), 20, QStringLiteral("CY1"))})
        QVERIFY(oldTasks.setAutoer(StoreOperation::Insert, t).ok());
    // The old ledger backs up every second month, last on 20 January.
    old.exec(QStringLiteral("update t_sys_autoer set cyc_days = 2, begin_date = '2026-01-20',"
                            " lately_date = '2026-01-20' where autoer_type_cd = 'JH_02'"));
    // The old ledger is copied out as a file, which the migration then reads like any old ledger.
    const QString oldFile = m_dir.filePath(QStringLiteral("tasks.mdb"));
    QVERIFY(LedgerBackup::copyTo(old.context().database(), oldFile).ok());

    TestHome fresh;
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(fresh, oldFile, DataSets::all(), progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // All four tasks and the one backup task arrive with their type codes.
    QCOMPARE(column(fresh, QStringLiteral("select autoer_type_cd, count(*) from t_sys_autoer"
                                          " group by autoer_type_cd order by 1")),
             (QStringList{QStringLiteral("JH_01|4"), QStringLiteral("JH_02|1")}));

    // Both ledgers catch up to the same fixed moment, so their runs are comparable.
    AppClock::setFixed(QDateTime(QDate(2026, 7, 20), QTime(9, 0)));
    const QString written = QStringLiteral(
        "select 'ZC', payout_date, payout_item_cd, payout_amt, payout_obj_cd, payout_remark, isauto"
        " from t_payout union all select 'SR', income_date, income_item_cd, income_amt, income_obj_cd,"
        " income_remark, isauto from t_income order by 1, 2, 3, 4");
    const QString schedules = QStringLiteral(
        "select autoer_name, lately_date from t_sys_autoer order by autoer_name");
    // Runs only the entry tasks first, on both ledgers.
    const ScheduleEngine::Report oldRun = ScheduleEngine(old.context()).AutoInsertFinace(QStringLiteral("JH_01"));
    const ScheduleEngine::Report newRun = ScheduleEngine(fresh.context()).AutoInsertFinace(QStringLiteral("JH_01"));
    QVERIFY(oldRun.failures.isEmpty() && newRun.failures.isEmpty());
    QVERIFY(oldRun.entriesWritten > 0);
    QCOMPARE(newRun.entriesWritten, oldRun.entriesWritten);
    // The written entries match field by field, including member, remark and the isauto flag.
    QCOMPARE(column(fresh, written), column(old, written));

    const ScheduleEngine::Report oldBackups = ScheduleEngine(old.context()).AutoInsertFinace(QStringLiteral("JH_02"));
    const ScheduleEngine::Report newBackups = ScheduleEngine(fresh.context()).AutoInsertFinace(QStringLiteral("JH_02"));
    QCOMPARE(oldBackups.backupsMade, 3); // 20 March, 20 May, 20 July
    QCOMPARE(newBackups.backupsMade, oldBackups.backupsMade);
    // After the backups both ledgers agree on every task's last-run date too.
    QCOMPARE(column(fresh, schedules), column(old, schedules));
}

void MigrationTests::aSecondMigrationReplacesTheFirst()
{
    TestHome home;
    const QString oldFile = m_dir.filePath(QStringLiteral("twice.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        // A backup task with a three-month cycle, whose settings the migration must hand over.
        old.addBackupTask(3, QStringLiteral("2026-02-01"));
    }
    RecordedProgress progress;
    const Result<Migration::Summary> first = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(first.ok(), qPrintable(first.failure().text));
    const QStringList afterFirst = migratedTables(home);
    const Result<Migration::Summary> second = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(second.ok(), qPrintable(second.failure().text));
    // Only the counter of backup files moves on: each run is backed up first.
    QStringList afterSecond = migratedTables(home);
    // The backup-file counter is the only difference: 2 after the first run, 3 after the second.
    QCOMPARE(afterSecond.filter(QStringLiteral("WJ|")), QStringList{QStringLiteral("WJ|3")});
    // Once that line is aligned, every other row must equal the result of the first run.
    afterSecond.replaceInStrings(QStringLiteral("WJ|3"), QStringLiteral("WJ|2"));
    QCOMPARE(afterSecond, afterFirst);
    // The new file's backup task takes the old cycle and last-run date.
    QCOMPARE(column(home, QStringLiteral("select autoer_name, cyc_days, lately_date from t_sys_autoer"
                                         " where autoer_type_cd = 'JH_02'")),
             QStringList{QStringLiteral("数据库备份|3|2026-02-01")});
}

// The backup task outlives the deletion of the tasks; the old counter may point right at it.
void MigrationTests::taskKeysPassTheBackupTasksNumber()
{
    TestHome home;
    // Puts the home's backup task on JH10, the key that the old task counter, 9, would hand out
    // next.
    home.exec(QStringLiteral("update t_sys_autoer set autoer_no = 'JH10' where autoer_type_cd = 'JH_02'"));
    const QString oldFile = m_dir.filePath(QStringLiteral("backup-number.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold(); // its task counter stands at 9
    }
    RecordedProgress progress;
    // Members are included so the tasks can resolve their members.
    const Result<Migration::Summary> summary = migrate(home, oldFile, {DataSet::Family, DataSet::Autoer}, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // The backup task keeps JH10 and the migrated tasks are numbered past it, as JH11 and JH12.
    QCOMPARE(column(home, QStringLiteral("select autoer_no, autoer_name from t_sys_autoer order by 1")),
             (QStringList{QStringLiteral("JH10|数据库备份"), QStringLiteral("JH11|房租"),
                          QStringLiteral("JH12|零花钱")}));
    // The counter ends at the highest key, so the next task key is JH13.
    QCOMPARE(home.context().sequence().CreateSequSEQ(QStringLiteral("JH")).valueOr(QString()),
             QStringLiteral("JH13"));
}

void MigrationTests::aCrashedWriteOfTheOldLedgerIsNotMigrated()
{
    QTemporaryDir crashFolder;
    const QString committed = m_dir.filePath(QStringLiteral("committed.mdb"));
    const QString crashed = crashFolder.filePath(QStringLiteral("crashed.mdb"));
    {
        OldLedgerFixture old(committed);
        // 2000 entries, which later show up as 1000 incomes and 1000 expenses.
        old.fillEntries(2000);
        old.crashMidWrite(crashed);
    }
    // The crash left changed pages in the file itself, not only in memory.
    QVERIFY(QFile::exists(crashed + QStringLiteral("-journal")));
    QVERIFY(bytesOf(crashed) != bytesOf(committed));
    const QByteArray crashedBytes = bytesOf(crashed);
    const QByteArray journalBytes = bytesOf(crashed + QStringLiteral("-journal"));
    // The folder listing is kept to show that the migration adds, removes or rolls back nothing
    // beside the crashed file.
    const QStringList beside = QDir(crashFolder.path()).entryList(QDir::AllEntries | QDir::Hidden);

    TestHome home;
    RecordedProgress progress;
    const Result<Migration::Summary> summary =
        migrate(home, crashed, {DataSet::Income, DataSet::Payout}, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // 1,000 incomes of 0.25 … 499.25, each value twice: what was committed, and nothing else.
    QCOMPARE(column(home, QStringLiteral("select count(*), sum(income_amt), count(distinct income_remark)"
                                         " from t_income")),
             QStringList{QStringLiteral("1000|249750|1000")});
    QCOMPARE(home.scalar(QStringLiteral("select count(*) from t_payout")).toInt(), 1000);
    // The old file and its folder are exactly as the crash left them.
    QCOMPARE(bytesOf(crashed), crashedBytes);
    QCOMPARE(bytesOf(crashed + QStringLiteral("-journal")), journalBytes);
    QCOMPARE(QDir(crashFolder.path()).entryList(QDir::AllEntries | QDir::Hidden), beside);
}

void MigrationTests::oldLedgersThatCannotBeTrustedAreRefused_data()
{
    // Statements run after the household is in place, to spoil the file in a way that opening it
    // must detect.
    QTest::addColumn<QStringList>("statements"); // run on the old ledger after its household
    QTest::addColumn<QString>("reason");
    // The stored index definition is rewritten to name another column, so SQLite's integrity check
    // reports rows missing from the index, and that line is appended to the refusal.
    QTest::newRow("broken index")
        << QStringList{QStringLiteral("create index income_amounts on t_income (income_amt)"),
                       QStringLiteral("pragma writable_schema = 1"),
                       QStringLiteral("update sqlite_master set sql = 'CREATE INDEX income_amounts"
                                      " ON t_income (income_date)' where name = 'income_amounts'")}
        << QStringLiteral("原数据文件已经损坏，不能迁升：\nrow 1 missing from index income_amounts");
    // Marks the file with this program's application id and a schema version one above what this
    // build knows.
    QTest::newRow("ledger of a newer program")
        << QStringList{QStringLiteral("pragma application_id = %1").arg(Database::applicationId),
                       QStringLiteral("pragma user_version = %1").arg(Database::schemaVersion + 1)}
        << QStringLiteral("原数据文件是更新版本的墨篱家庭财务软件的帐本，本工具不能迁升它。");
}

void MigrationTests::oldLedgersThatCannotBeTrustedAreRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, reason);
    const QString oldFile = m_dir.filePath(QStringLiteral("untrusted-%1.mdb").arg(QTest::currentDataTag()));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        for (const QString &statement : std::as_const(statements))
            old.exec(statement);
    }
    const QByteArray oldBytes = bytesOf(oldFile);
    // The new ledger path is only a name in the shared folder; the open is expected to fail.
    const Result<std::shared_ptr<OldLedger>> opened =
        Migration::openOldFile(oldFile, m_dir.filePath(QStringLiteral("new.mdb")));
    QVERIFY(!opened.ok());
    // startsWith, because the refusal can carry detail lines after the reason.
    QVERIFY2(opened.failure().text.startsWith(reason), qPrintable(opened.failure().text));
    // Refusing a file must not write to it.
    QCOMPARE(bytesOf(oldFile), oldBytes);
}

// One old ledger holds an income and a task for each amount, named after it.
void MigrationTests::amountsThatCannotBeBookedAreLeftOut()
{
    // 0.004 is refused while 0.005 below is booked, so the smallest bookable amount lies between
    // them; 10000000000 is just above the largest.
    const QList<QPair<QString, QVariant>> refused = {
        {QStringLiteral("zero"), 0.0},
        {QStringLiteral("negative"), -12.5},
        {QStringLiteral("none"), QVariant()},
        {QStringLiteral("text"), QStringLiteral("十元")},
        {QStringLiteral("below-a-fen"), 0.004},
        {QStringLiteral("above-the-largest"), 10000000000.0}};
    const QList<QPair<QString, QVariant>> booked = {
        {QStringLiteral("half-a-fen"), 0.005}, {QStringLiteral("largest"), 9999999999.99}};
    const QString oldFile = m_dir.filePath(QStringLiteral("amounts.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        // The old layout declares no keys, so every income reuses SR41 and every task reuses JH8;
        // the new keys come from the counters.
        for (const auto &[name, amount] : refused + booked) {
            old.exec(QStringLiteral("insert into t_income values ('SR41', '2005-05-05', '', 'ZH_001',"
                                    " 'SR_01', ?, '', ?, '0')"),
                     {amount, name});
            old.exec(QStringLiteral("insert into t_sys_autoer values ('JH8', ?, 'SR_01', 'SR', '2004-02-01',"
                                    " '2004-02-01', '2006-01-31', '2005-03-31', 'ZT_01', 'ZQ_03', 1, 0, 0,"
                                    " 'ZT_01', 'ZH_001', ?, '', '', 'JH_01')"),
                     {name, amount});
        }
    }
    TestHome home;
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, DataSets::all(), progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    const QStringList bookedNames{booked.at(0).first, booked.at(1).first};
    // Only the two bookable amounts arrive, as incomes and as tasks alike.
    QCOMPARE(column(home, QStringLiteral("select income_remark from t_income where income_date = '2005-05-05'"
                                         " order by 1")),
             bookedNames);
    QCOMPARE(column(home, QStringLiteral("select autoer_name from t_sys_autoer where autoer_name in"
                                         " ('zero','negative','none','text','below-a-fen','above-the-largest',"
                                         " 'half-a-fen','largest') order by 1")),
             bookedNames);
    // Everything else arrives all the same.
    QCOMPARE(home.scalar(QStringLiteral("select count(*) from t_income")).toInt(), 5);
    // Six refused amounts each for incomes (set 0) and tasks (set 4); expenses (set 1) lose none.
    QCOMPARE(summary->sets.at(0).badAmounts, 6);
    QCOMPARE(summary->sets.at(1).badAmounts, 0);
    QCOMPARE(summary->sets.at(4).badAmounts, 6);
    // The message lists only the sets that lost rows, each with its count.
    QCOMPARE(Migration::leftOutText(*summary),
             QStringLiteral("以下数据的金额不能记帐（须大于 0，且不超过 9,999,999,999.99），没有迁升："
                            "财务收入数据 6 条，自动录入设置数据 6 条"));
}

// SQLite's page limit stands in for a disk that fills up half way through the entries.
void MigrationTests::aFullDiskIsReportedAndChangesNothing()
{
    const QString oldFile = m_dir.filePath(QStringLiteral("large.mdb"));
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        // 400 entries, enough to pass the two spare pages allowed below.
        old.fillEntries(400);
    }
    TestHome home;
    const QString ledger = home.context().paths().databaseFile();
    home.context().database().close();
    const QByteArray before = bytesOf(ledger);
    AppContext context(home.home(), QStringLiteral("full-disk-run"));
    QCOMPARE(context.start(), AppContext::StartStatus::Ready);
    {
        // The limit is the current page count plus two, so writing runs out of room partway
        // through.
        QSqlQuery limit(context.database().connection());
        QVERIFY(limit.exec(QStringLiteral("pragma page_count")) && limit.next());
        QVERIFY(limit.exec(QStringLiteral("pragma max_page_count = %1").arg(limit.value(0).toInt() + 2)));
    }
    const Result<std::shared_ptr<OldLedger>> old = Migration::openOldFile(oldFile, ledger);
    QVERIFY(old.ok());
    RecordedProgress progress;
    const Result<Migration::Summary> summary = Migration(context, **old).run(DataSets::all(), progress);
    QVERIFY(!summary.ok());
    // The failure uses the same full-disk text the rest of the program gives for the ledger's
    // folder.
    QCOMPARE(summary.failure().text, DiskSpace::full(QFileInfo(ledger).absolutePath()).text);
    context.database().close();
    // The full disk leaves the ledger byte-for-byte unchanged.
    QCOMPARE(bytesOf(ledger), before);
}

void MigrationTests::pursesComeWithTheEntries_data()
{
    QTest::addColumn<bool>("oldHasPurses");
    QTest::addColumn<QList<DataSet>>("sets");
    QTest::addColumn<QStringList>("purses");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("transfers");
    QTest::addColumn<QString>("nextPurse");
    // The new file's own: the cash of its first account, and a second account's.
    const QStringList ownPurses{"ZJ1|ZH_001|现金|XJ||0|1", "ZJ2|ZH_002|现金|XJ||0|1"};
    const QStringList noPurses{"SR51|", "SR52|", "SR53|", "ZC71|", "ZC72|"};
    // The fee entry, numbered on in date order, is still the transfer's fee; the second
    // account, unknown to the old file, still starts from its cash.
    QTest::newRow("a ledger with purses")
        << true << DataSets::all()
        << QStringList{"ZJ1|ZH_001|现金|XJ||0|1", "ZJ4|ZH_001|工资卡|CXK|1234|100|1", "ZJ5|ZH_001|旧卡|CXK||0|0",
                       "ZJ6|ZH_002|现金|XJ||0|1"}
        << QStringList{"SR51|", "SR52|", "SR53|ZJ4", "ZC71|", "ZC72|ZJ1", "ZC73|ZJ4"}
        << QStringList{"ZZ2|ZJ4|ZJ1|500|2005-04-02|ZC73|取现"} << "ZJ7";
    // Purses are not copied when only expenses are, so every expense lacks a purse and no transfer
    // arrives. The purse counter still moves past the old file's ZJ5, giving ZJ6.
    QTest::newRow("a ledger with purses, its expenses alone")
        << true << QList<DataSet>{DataSet::Payout} << ownPurses
        << QStringList{"ZC71|", "ZC72|", "ZC73|"} << QStringList{} << "ZJ6";
    // Without purses in the old file the new file's own two purses stay, and the next one is ZJ3.
    QTest::newRow("a ledger from before purses") << false << DataSets::all() << ownPurses << noPurses
                                                 << QStringList{} << "ZJ3";
}

void MigrationTests::pursesComeWithTheEntries()
{
    QFETCH(bool, oldHasPurses);
    QFETCH(QList<DataSet>, sets);
    TestHome home;
    // A second account with its own cash purse ZJ2, which the old file knows nothing about.
    home.exec(QStringLiteral("insert into t_sys_account values ('ZH_002', '隔壁', '')"));
    home.exec(QStringLiteral("insert into t_purse (purse_cd, account_cd, purse_name, purse_kind, opening_amt,"
                             " opening_date, enabled, sort_order) values ('ZJ2', 'ZH_002', '现金', 'XJ', 0,"
                             " '2026-06-17', 1, 1)"));
    const QString oldFile = m_dir.filePath(QStringLiteral("purses.mdb"));
    // Every data row reuses this file name, so the file left by the previous row is removed first.
    QFile::remove(oldFile);
    {
        OldLedgerFixture old(oldFile);
        old.fillHousehold();
        if (oldHasPurses)
            old.addPurses();
    }
    RecordedProgress progress;
    const Result<Migration::Summary> summary = migrate(home, oldFile, sets, progress);
    QVERIFY2(summary.ok(), qPrintable(summary.failure().text));
    // QTEST compares against the data column of the same name in the current row.
    QTEST(column(home, QStringLiteral("select purse_cd, account_cd, purse_name, purse_kind, card_tail,"
                                      " opening_amt, enabled from t_purse order by purse_cd")),
          "purses");
    QTEST(column(home, QStringLiteral("select income_no, purse_cd from t_income union all"
                                      " select payout_no, purse_cd from t_payout order by 1")),
          "entries");
    QTEST(column(home, QStringLiteral("select transfer_no, from_purse_cd, to_purse_cd, amount, transfer_date,"
                                      " fee_payout_no, remark from t_transfer")),
          "transfers");
    // Purses added later are numbered past every one in the file.
    const Result<QString> next = home.context().sequence().CreateSequSEQ(QStringLiteral("ZJ"));
    QVERIFY(next);
    QTEST(*next, "nextPurse");
}

FINANCE_TEST_OBJECT(MigrationTests)

#include "tst_migration.moc"
