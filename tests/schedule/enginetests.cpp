/*
 * Tests the schedule engine that turns stored automatic tasks into ledger entries and backup
 * copies. Each test builds a TestHome ledger and stores tasks through TaskStore using the helpers
 * below. It then runs ScheduleEngine::AutoInsertFinace for the entry or backup kind and checks the
 * Report counts, the rows written, and each task's lately_date cursor. Date arithmetic is checked
 * on its own through TaskSchedule::getNextRunDate. One test runs the catch-up in a child process
 * that it kills at random, to check that a catch-up lands whole or not at all.
 */
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/ledgerbackup.h"
#include "ledger/demoledger.h"
#include "schedule/sampletasks.h"
#include "schedule/scheduleengine.h"
#include "schedule/taskschedule.h"
#include "schedule/taskstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

class EngineTests : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void nextRunDate_data();
    void nextRunDate();

    void missedDaysAreCaughtUpEachOnItsOwnDate();
    void pauseDayWritesNothingAndKeepsTheCursor();
    void weekAndMonthTasksKeepTheirDay();
    void deletedCategoryWritesNothingButAdvances();
    void runsDueBeforeTheEndDateAreCaughtUp();
    void brokenTasksAreSkipped_data();
    void brokenTasksAreSkipped();
    void failedWriteIsRetriedNextTime();
    void bigCatchUpIsShownFirst();
    void onlyTheAccountsTasksRun();
    void backupMakesOneSoundCopyPerDueDate();
    void failedBackupIsReportedAndNotAdvanced();
    void killDuringCatchUpLeavesAllOrNothing();
    void sampleTasksAreInStepWithTheSample();
    void catchUpBooksInTheTasksPurse_data();
    void catchUpBooksInTheTasksPurse();
};

namespace {

// Read once from the fixed test clock, so every relative date below is an offset from that day and
// never from the real date.
const QDate today = TestHome::defaultNow().date(); // Wednesday 2026-06-17

// Builds a daily task on ZH_001 whose begin is the day after lately, so its first due run is
// lately plus one. With lately ten days back, ten runs are due. The far end date keeps the task
// from ending inside any test. Amount, member and category are the values the tests look for in
// t_payout, and the remark is checked to stay out of the entries.
AutoTask dayTask(const QDate &lately, const QString &category = QStringLiteral("ZC_0301"))
{
    AutoTask task;
    task.name = QStringLiteral("房租");
    task.categoryCode = category;
    task.unitCode = CycleUnit::day();
    task.begin = lately.addDays(1);
    task.end = QDate(2999, 12, 31);
    task.lately = lately;
    task.accountCode = QStringLiteral("ZH_001");
    task.amount = 52.5;
    task.memberCode = QStringLiteral("CY1");
    task.remark = QStringLiteral("不会抄到帐务里");
    task.createDate = lately;
    return task;
}

// Returns the task number TaskStore writes back. On failure it only logs, so the number stays
// empty; callers that depend on it must check for that, as the kill test does.
QString addTask(TestHome &home, const AutoTask &task)
{
    QString number;
    const Result<bool> stored = TaskStore(home.context()).setAutoer(StoreOperation::Insert, task, &number);
    if (!stored)
        qWarning("%s", qPrintable(stored.failure().text));
    return number;
}

QDate latelyOf(TestHome &home, const QString &number)
{
    // An empty or non-ISO cursor gives an invalid QDate, which never equals the expected dates.
    return QDate::fromString(
        home.scalar("select lately_date from t_sys_autoer where autoer_no = ?", {number}).toString(),
        Qt::ISODate);
}

ScheduleEngine::Report runEntries(TestHome &home, ScheduleEngine::Confirm confirm = {})
{
    // Builds a fresh engine on each call, so only the database carries state from one pass to the
    // next.
    return ScheduleEngine(home.context(), std::move(confirm)).AutoInsertFinace(AutoTask::entryTask());
}

} // namespace

void EngineTests::cleanup()
{
    // Runs after every test function, so a test that moves the clock does not shift the dates of
    // the next one.
    AppClock::setFixed(TestHome::defaultNow());
}

void EngineTests::nextRunDate_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("cycDays");
    QTest::addColumn<QDate>("begin");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("runDays");
    QTest::addColumn<int>("pauseDays");
    QTest::addColumn<QDate>("next");
    const QString day = CycleUnit::day();
    const QDate march1(2026, 3, 1);
    const QDate pause = TaskSchedule::pauseSentinel();
    // With 2 run days and 1 pause day counted from begin, days repeat in threes. The first two
    // days of each three run, and the third returns the pause sentinel instead of a date.
    QTest::newRow("run 2 pause 1: 1 March") << day << 1 << march1 << QDate(2026, 2, 28) << 2 << 1 << march1;
    QTest::newRow("run 2 pause 1: 2 March") << day << 1 << march1 << march1 << 2 << 1 << QDate(2026, 3, 2);
    QTest::newRow("run 2 pause 1: 3 March pauses") << day << 1 << march1 << QDate(2026, 3, 2) << 2 << 1 << pause;
    QTest::newRow("run 2 pause 1: 4 March") << day << 1 << march1 << QDate(2026, 3, 3) << 2 << 1 << QDate(2026, 3, 4);
    // The sixth is the third day of the second three-day cycle, so it pauses as well.
    QTest::newRow("run 2 pause 1: 6 March pauses") << day << 1 << march1 << QDate(2026, 3, 5) << 2 << 1 << pause;
    // With no run days there is no pause cycle, so the next date is simply the day after from.
    QTest::newRow("the plain step ignores pauses") << day << 1 << march1 << QDate(2026, 3, 2) << 0 << 1 << QDate(2026, 3, 3);
    // For the day unit the 7 in cycDays is not used as a step; the next date is still the
    // following day, across the year end.
    QTest::newRow("every day") << day << 7 << march1 << QDate(2026, 12, 31) << 0 << 0 << QDate(2027, 1, 1);
    // Begun on Wednesday 17 June: the first run is the Tuesday 13 days later.
    QTest::newRow("two weeks from a Wednesday") << CycleUnit::week() << 2 << today << today.addDays(-1) << 0 << 0
                                                << QDate(2026, 6, 30);
    // Month steps clamp to the end of a shorter month. The 30th goes to the 28th in a common year,
    // the 31st goes to the 29th in a leap year, and three months from the 30th of November also
    // land on the 29th.
    QTest::newRow("30 January plus a month") << CycleUnit::month() << 1 << today << QDate(2026, 1, 30) << 0 << 0
                                             << QDate(2026, 2, 28);
    QTest::newRow("leap February") << CycleUnit::month() << 1 << today << QDate(2024, 1, 31) << 0 << 0
                                   << QDate(2024, 2, 29);
    QTest::newRow("a quarter from 30 November") << CycleUnit::month() << 3 << today << QDate(2023, 11, 30) << 0 << 0
                                                << QDate(2024, 2, 29);
}

void EngineTests::nextRunDate()
{
    QFETCH(QString, unit);
    QFETCH(int, cycDays);
    QFETCH(QDate, begin);
    QFETCH(QDate, from);
    QFETCH(int, runDays);
    QFETCH(int, pauseDays);
    QFETCH(QDate, next);
    QCOMPARE(TaskSchedule::getNextRunDate(unit, cycDays, begin, from, runDays, pauseDays), next);
}

void EngineTests::missedDaysAreCaughtUpEachOnItsOwnDate()
{
    TestHome home;
    ScriptedPrompt prompt;
    const QString number = addTask(home, dayTask(today.addDays(-10)));
    const ScheduleEngine::Report report = runEntries(home);
    QCOMPARE(report.entriesWritten, 10);
    QVERIFY(report.failures.isEmpty());
    QCOMPARE(home.scalar("select group_concat(payout_date, ',') from"
                         " (select payout_date from t_payout order by payout_date)")
                 .toString()
                 .split(','),
             [] {
                 QStringList days;
                 // Counts from nine days ago down to today inclusive: ten dates, one for each
                 // written entry.
                 for (int ago = 9; ago >= 0; --ago)
                     days << today.addDays(-ago).toString(Qt::ISODate);
                 return days;
             }());
    // Flag "1", no remark, the task's amount, member and category, the account's code.
    QCOMPARE(home.scalar("select count(*) from t_payout where isauto = '1' and payout_remark = ''"
                         " and payout_amt = 52.5 and payout_obj_cd = 'CY1'"
                         " and payout_item_cd = 'ZC_0301' and payout_account_cd = 'ZH_001'")
                 .toInt(),
             10);
    QCOMPARE(latelyOf(home, number), today);
    // A second run the same day writes nothing.
    QCOMPARE(runEntries(home).entriesWritten, 0);
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 10);
    // No catch-up is big enough to need asking, and nothing was reported, so the scripted prompt
    // records no message.
    QVERIFY(prompt.messages.isEmpty());
}

void EngineTests::pauseDayWritesNothingAndKeepsTheCursor()
{
    TestHome home(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    AutoTask task = dayTask(QDate(2026, 2, 28));
    task.runDays = 2;
    task.pauseDays = 1;
    const QString number = addTask(home, task);
    // The cursor stays on the last day written, not on the pause day, so the same day's rerun
    // finds nothing new.
    QCOMPARE(runEntries(home).entriesWritten, 2); // 1 and 2 March; 3 March pauses
    QCOMPARE(latelyOf(home, number), QDate(2026, 3, 2));
    QCOMPARE(runEntries(home).entriesWritten, 0);
    QCOMPARE(latelyOf(home, number), QDate(2026, 3, 2));
    // Three days later, the cycle goes on from the kept cursor: two more runs, then the next
    // pause.
    AppClock::setFixed(QDateTime(QDate(2026, 3, 6), QTime(9, 0)));
    QCOMPARE(runEntries(home).entriesWritten, 2); // 4 and 5 March; 6 March pauses
    QCOMPARE(latelyOf(home, number), QDate(2026, 3, 5));
}

void EngineTests::weekAndMonthTasksKeepTheirDay()
{
    TestHome home;
    // Starts from the 30th, which shortens to the 28th in February. Each later step counts from
    // the previous run date, so the day stays on the 28th. The 28th of June falls after today and
    // is not yet due.
    AutoTask monthly = dayTask(QDate(2026, 1, 30));
    monthly.unitCode = CycleUnit::month();
    monthly.cycDays = 1;
    const QString number = addTask(home, monthly);
    QCOMPARE(runEntries(home).entriesWritten, 4); // 28 Feb, 28 Mar, 28 Apr, 28 May
    QCOMPARE(home.scalar("select group_concat(payout_date, ',') from"
                         " (select payout_date from t_payout order by payout_date)").toString(),
             QString("2026-02-28,2026-03-28,2026-04-28,2026-05-28"));
    QCOMPARE(latelyOf(home, number), QDate(2026, 5, 28));
}

void EngineTests::deletedCategoryWritesNothingButAdvances()
{
    TestHome home;
    // The task points at a category code the fresh ledger does not hold. No entry is written, but
    // the cursor still moves to today, so those days are not tried again.
    const QString number = addTask(home, dayTask(today.addDays(-3), "ZC_9999"));
    QCOMPARE(runEntries(home).entriesWritten, 0);
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 0);
    QCOMPARE(latelyOf(home, number), today);
}

void EngineTests::runsDueBeforeTheEndDateAreCaughtUp()
{
    TestHome home;
    AutoTask salary = dayTask(QDate(2026, 5, 25), "SR_0101");
    salary.unitCode = CycleUnit::month();
    salary.cycDays = 1;
    salary.end = QDate(2026, 6, 10); // ended a week ago; 25 June is after it
    AutoTask ended = dayTask(QDate(2026, 6, 1));
    ended.end = QDate(2026, 6, 5);
    const QString salaryNumber = addTask(home, salary);
    const QString endedNumber = addTask(home, ended);
    // The daily task stops at its end date: runs from the 2nd to the 5th are written, and its
    // cursor stops at the end rather than today. The monthly task's next run falls after its end,
    // so its cursor stays put.
    QCOMPARE(runEntries(home).entriesWritten, 4); // 2 … 5 June; no salary due before 10 June
    QCOMPARE(latelyOf(home, endedNumber), QDate(2026, 6, 5));
    QCOMPARE(latelyOf(home, salaryNumber), QDate(2026, 5, 25));
    QCOMPARE(home.scalar("select max(payout_date) from t_payout").toString(), QString("2026-06-05"));
}

void EngineTests::brokenTasksAreSkipped_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("cycDays");
    QTest::addColumn<bool>("noLastRun");
    // Three rows give a cycle that cannot be computed (zero months, zero weeks, an unknown unit
    // code). The fourth clears the cursor after storing the task.
    QTest::newRow("month task of 0 months") << CycleUnit::month() << 0 << false;
    QTest::newRow("week task of 0 weeks") << CycleUnit::week() << 0 << false;
    QTest::newRow("unknown unit") << QString("ZQ_09") << 1 << false;
    QTest::newRow("no last run") << CycleUnit::day() << 1 << true;
}

void EngineTests::brokenTasksAreSkipped()
{
    QFETCH(QString, unit);
    QFETCH(int, cycDays);
    QFETCH(bool, noLastRun);
    TestHome home;
    AutoTask task = dayTask(today.addDays(-5));
    task.unitCode = unit;
    task.cycDays = cycDays;
    const QString number = addTask(home, task);
    if (noLastRun)
        QVERIFY(home.exec("update t_sys_autoer set lately_date = '' where autoer_no = ?", {number}));
    QCOMPARE(runEntries(home).entriesWritten, 0);
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 0);
    const Result<QList<TaskListRow>> rows = TaskStore(home.context()).listRows();
    QVERIFY(rows);
    if (unit != "ZQ_09") { // a unit without a name is not listed at all
        QCOMPARE(rows->size(), 1);
        // A task the engine cannot schedule is still listed, with the fixed not-runnable text in
        // its next-run column.
        QCOMPARE(rows->first().nextRun, QString("无法运行"));
    }
}

void EngineTests::failedWriteIsRetriedNextTime()
{
    TestHome home;
    const QString number = addTask(home, dayTask(today.addDays(-5)));
    // The trigger aborts the third insert. Five entries are due, so the first two would succeed if
    // each insert stood alone.
    QVERIFY(home.exec("create trigger no_third before insert on t_payout"
                      " when (select count(*) from t_payout) >= 2"
                      " begin select raise(abort, 'full'); end"));
    const ScheduleEngine::Report failed = runEntries(home);
    QCOMPARE(failed.entriesWritten, 0);
    QCOMPARE(failed.failures.size(), 1); // once, not per entry
    QVERIFY(failed.failures.first().text.contains("房租"));
    // No rows remain, so the two inserts that succeeded were undone with the failed one: a task's
    // catch-up is written as a single unit, and its cursor is left where it was.
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 0);
    QCOMPARE(latelyOf(home, number), today.addDays(-5));

    QVERIFY(home.exec("drop trigger no_third"));
    // Once the trigger is gone, the next pass writes all five entries and moves the cursor to
    // today.
    QCOMPARE(runEntries(home).entriesWritten, 5);
    QCOMPARE(latelyOf(home, number), today);
}

void EngineTests::bigCatchUpIsShownFirst()
{
    TestHome home;
    // Forty days are due for the first task and thirty-one for the second. The confirm callback is
    // asked about the first and not the second.
    const QString number = addTask(home, dayTask(today.addDays(-40)));
    const QString small = addTask(home, dayTask(today.addDays(-31), "ZC_0302"));
    QList<CatchUp> asked;
    const ScheduleEngine::Report postponed = runEntries(home, [&asked](const CatchUp &catchUp) {
        asked << catchUp;
        return false;
    });
    QCOMPARE(asked.size(), 1); // 31 entries run silently
    QCOMPARE(asked[0].taskName, QString("房租"));
    QCOMPARE(asked[0].count, 40);
    QCOMPARE(asked[0].first, today.addDays(-39));
    QCOMPARE(asked[0].last, today);
    // The total is the count times the task's amount: 40 × 52.5 = 2100.
    QCOMPARE(asked[0].total, 40 * 52.5);
    QCOMPARE(postponed.postponed.size(), 1);
    QCOMPARE(postponed.entriesWritten, 31);
    // A refused catch-up is listed as postponed and keeps its cursor, so the next pass offers it
    // again.
    QCOMPARE(latelyOf(home, number), today.addDays(-40));
    QCOMPARE(latelyOf(home, small), today);

    QCOMPARE(runEntries(home, [](const CatchUp &) { return true; }).entriesWritten, 40);
    QCOMPARE(latelyOf(home, number), today);
}

void EngineTests::onlyTheAccountsTasksRun()
{
    TestHome home;
    AutoTask theirs = dayTask(today.addDays(-2));
    theirs.accountCode = "ZH_002";
    // The task belongs to ZH_002, not the account the other tests' tasks use, and the expected
    // count is zero.
    addTask(home, theirs);
    QCOMPARE(runEntries(home).entriesWritten, 0);
}

void EngineTests::backupMakesOneSoundCopyPerDueDate()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir folder;
    home.context().settings().setIniValue("fileName", "backUpFile", folder.filePath("备份"));
    // Adds one known row so that each copy can be checked for the ledger's content.
    QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC1', '2026-06-01', 12.5)"));
    // Moves the backup task's cursor back three months with a cycle of 1. Only the three monthly
    // due dates named below are expected.
    QVERIFY(home.exec("update t_sys_autoer set lately_date = '2026-03-16', cyc_days = 1"
                      " where autoer_type_cd = 'JH_02'"));
    const ScheduleEngine::Report report =
        ScheduleEngine(home.context()).AutoInsertFinace(AutoTask::backupTask());
    QVERIFY(report.failures.isEmpty());
    QCOMPARE(report.backupsMade, 3); // 16 April, 16 May, 16 June
    const QStringList copies = QDir(folder.filePath("备份")).entryList(QDir::Files | QDir::Hidden);
    // All three copies carry today's date in their names, with a different sequence number each,
    // not their due dates. Hidden is included so that no hidden file escapes the count.
    QCOMPARE(copies, (QStringList{"2026-06-17WJ1_q7_V1.1.mdb", "2026-06-17WJ2_q7_V1.1.mdb",
                                  "2026-06-17WJ3_q7_V1.1.mdb"}));
    for (const QString &copy : copies) {
        const QString path = folder.filePath("备份/" + copy);
        QVERIFY(LedgerBackup::check(path));
        // Each copy must pass LedgerBackup::check and deny read access to group and others.
        QVERIFY((QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)) == 0);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "copy");
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("select payout_no || payout_amt from t_payout") && query.next());
        QCOMPARE(query.value(0).toString(), QString("ZC112.5"));
        // The query and the database handle are released before removeDatabase, because Qt keeps a
        // connection that is still in use. The name copy is reused on the next loop.
        query = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("copy");
    }
    // The cursor advances to the last due date, not to today.
    QCOMPARE(home.scalar("select lately_date from t_sys_autoer where autoer_type_cd = 'JH_02'").toString(),
             QString("2026-06-16"));
}

void EngineTests::failedBackupIsReportedAndNotAdvanced()
{
    TestHome home;
    QTemporaryDir folder;
    // A file where the folder should be.
    QFile blocker(folder.filePath("back"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    home.context().settings().setIniValue("fileName", "backUpFile", folder.filePath("back"));
    QVERIFY(home.exec("update t_sys_autoer set lately_date = '2026-05-16' where autoer_type_cd = 'JH_02'"));
    const ScheduleEngine::Report report =
        ScheduleEngine(home.context()).AutoInsertFinace(AutoTask::backupTask());
    QCOMPARE(report.backupsMade, 0);
    QCOMPARE(report.failures.size(), 1);
    // The one failure names the unusable path. No copy is counted, the cursor keeps its old value,
    // and no stray file is left beside the blocker.
    QVERIFY(report.failures.first().text.contains(folder.filePath("back")));
    QCOMPARE(home.scalar("select lately_date from t_sys_autoer where autoer_type_cd = 'JH_02'").toString(),
             QString("2026-05-16"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"back"});
}

void EngineTests::killDuringCatchUpLeavesAllOrNothing()
{
    // Ten years of a daily task, killed at random moments of its catch-up.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 6; ++round) {
        QString home;
        QString number;
        QTemporaryDir dir;
        {
            TestHome ledger(TestHome::defaultNow());
            // Ten years of a daily task, so 3650 entries are due on the fixed day.
            number = addTask(ledger, dayTask(today.addDays(-3650)));
            QVERIFY(!number.isEmpty());
            home = dir.path();
            QVERIFY(QDir().mkpath(home + "/database"));
            QVERIFY(QFile::copy(ledger.home() + "/database/q7_V1.1.mdb", home + "/database/q7_V1.1.mdb"));
        }
        QProcess child;
        // The child takes the folder and today's date, and runs the catch-up with the clock pinned
        // to that day.
        child.start(CATCHUP_CHILD, {home, today.toString(Qt::ISODate)});
        QVERIFY(child.waitForStarted());
        // The whole run takes about 0.2 s here; most kills land inside it.
        const int delay = int(random.bounded(160u));
        if (!child.waitForFinished(delay)) {
            child.kill();
            child.waitForFinished();
        }
        // Reopens the ledger with a connection name unique to each round, so leftover connections
        // from earlier rounds cannot clash.
        AppContext after(home, QStringLiteral("after-%1").arg(round));
        QCOMPARE(after.start(), AppContext::StartStatus::Ready);
        const auto scalar = [&after](const QString &statement) {
            QSqlQuery query(after.database().connection());
            // A failed query gives an invalid QVariant, which counts as 0 entries and an invalid
            // date, so it fails the check below.
            return query.exec(statement) && query.next() ? query.value(0) : QVariant();
        };
        const int entries = scalar("select count(*) from t_payout").toInt();
        const QDate lately = QDate::fromString(
            scalar("select lately_date from t_sys_autoer where autoer_no = '" + number + "'").toString(),
            Qt::ISODate);
        // Only two end states pass: nothing written with the old cursor, or every entry written
        // with the cursor on today.
        QVERIFY2((entries == 0 && lately == today.addDays(-3650)) || (entries == 3650 && lately == today),
                 qPrintable(QString("round %1 after %2 ms: %3 entries, last run %4")
                                .arg(round).arg(delay).arg(entries).arg(lately.toString(Qt::ISODate))));
        // Even a kill mid-write must leave the SQLite file passing its integrity check.
        QCOMPARE(scalar("pragma integrity_check").toString(), QString("ok"));
    }
}

void EngineTests::sampleTasksAreInStepWithTheSample()
{
    // The demo ledger's automatic entries and the sample tasks' last runs must agree, so a pass
    // today writes nothing.
    TestHome home;
    QVERIFY(DemoLedger::fill(home.context(), 1));
    QVERIFY(SampleTasks::add(home.context(), 1));
    QCOMPARE(runEntries(home).entriesWritten, 0);
    const Result<QList<TaskListRow>> rows = TaskStore(home.context()).listRows();
    QVERIFY(rows);
    QStringList plans;
    for (const TaskListRow &row : *rows)
        plans << row.name + " " + row.lastRun + " " + row.nextRun;
    QCOMPARE(plans, (QStringList{"房贷月供 2026-06-05 2026-07-05", "工资_爸爸 2026-06-10 2026-07-10",
                                 "工资_妈妈 2026-06-10 2026-07-10"}));
    // The sample's own automatic entries stand on those last runs.
    QCOMPARE(home.scalar("select count(*) from t_payout where isauto = '1' and payout_date = '2026-06-05'").toInt(), 1);
    QCOMPARE(home.scalar("select count(*) from t_income where isauto = '1' and income_date = '2026-06-10'").toInt(), 2);
    // A month later the engine goes on from there.
    AppClock::setFixed(QDateTime(QDate(2026, 7, 10), QTime(9, 0)));
    // Moving the clock to the 10th of the next month makes three runs due: the task on the 5th and
    // the two on the 10th.
    QCOMPARE(runEntries(home).entriesWritten, 3);
}

FINANCE_TEST_OBJECT(EngineTests)
#include "enginetests.moc"

void EngineTests::catchUpBooksInTheTasksPurse_data()
{
    QTest::addColumn<QString>("taskPurse");
    QTest::addColumn<QString>("booked");
    // ZJ1 is the cash of every new ledger; ZJ2 a card in use, ZJ3 a card stopped since the
    // task was made, ZJ9 a purse of another account.
    QTest::newRow("a purse in use") << "ZJ2" << "ZJ2";
    // ZJ1 is booked as given. The three empty rows are a purse that is disabled, one on another
    // account, and one that exists nowhere.
    QTest::newRow("the cash") << "ZJ1" << "ZJ1";
    QTest::newRow("none") << "" << "";
    QTest::newRow("stopped since") << "ZJ3" << "";
    QTest::newRow("another account's") << "ZJ9" << "";
    QTest::newRow("deleted since") << "ZJ7" << "";
}

void EngineTests::catchUpBooksInTheTasksPurse()
{
    QFETCH(QString, taskPurse);
    QFETCH(QString, booked);
    TestHome home;
    ScriptedPrompt prompt;
    const QString purses = "insert into t_purse (purse_cd, account_cd, purse_name, purse_kind,"
                           " opening_amt, opening_date, enabled, sort_order) values (?, ?, ?, 'CXK', 0,"
                           " '2026-01-01', ?, 2)";
    // Inserts an enabled purse and a disabled one on ZH_001, and an enabled purse on ZH_002. ZJ7
    // is never inserted.
    home.exec(purses, {"ZJ2", "ZH_001", "工资卡", 1});
    home.exec(purses, {"ZJ3", "ZH_001", "旧卡", 0});
    home.exec("insert into t_sys_account values ('ZH_002', '隔壁', '')");
    home.exec(purses, {"ZJ9", "ZH_002", "他们的卡", 1});
    AutoTask task = dayTask(today.addDays(-3));
    task.purseCode = taskPurse;
    const QString number = addTask(home, task);
    QCOMPARE(TaskStore(home.context()).load(number)->purseCode, taskPurse);

    // The entry kind is passed as its literal code here. A task three days back writes entries for
    // the last two days and today.
    const ScheduleEngine::Report report = ScheduleEngine(home.context()).AutoInsertFinace("JH_01");
    QVERIFY(report.failures.isEmpty());
    QCOMPARE(report.entriesWritten, 3);
    QSqlQuery query(home.context().database().connection());
    // coalesce turns a NULL purse into an empty string, so an unbooked purse and an empty one
    // compare alike.
    QVERIFY(query.exec("select group_concat(payout_date || '>' || coalesce(purse_cd, ''), ' ')"
                       " from (select * from t_payout order by payout_date)"));
    QVERIFY(query.next());
    const QString expected = QStringList{"2026-06-15>" + booked, "2026-06-16>" + booked,
                                         "2026-06-17>" + booked}.join(' ');
    QCOMPARE(query.value(0).toString(), expected);
    // The task keeps the purse it was given, for when the purse is taken up again.
    QCOMPARE(TaskStore(home.context()).load(number)->purseCode, taskPurse);
}
