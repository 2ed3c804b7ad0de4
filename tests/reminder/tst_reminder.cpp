/*
 * Tests the reminder timing rule and the timer program's single-instance lock. A table of rows
 * feeds a current time, a last reminder time and a start time into ReminderSchedule::isDue. A
 * process test then starts TIMER_PROGRAM twice in one temporary folder. It checks that the first
 * run writes a lock file readable by its owner alone, and that the second run exits normally with
 * code 0 while the first keeps running.
 */
#include "common/testmain.h"
#include "reminder/reminderschedule.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_Reminder : public QObject
{
    Q_OBJECT
private slots:
    void dueOncePerTimeOfDay_data();
    void dueOncePerTimeOfDay();
    void oneReminderPerFolderWithAPrivateLock();
};

// The rows expect a reminder from 12:30 on but not at 12:29. A last reminder already in the
// current slot suppresses it. A start after a slot means that slot is skipped, not made up.
void tst_Reminder::dueOncePerTimeOfDay_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<QDateTime>("started");
    QTest::addColumn<bool>("due");
    const QDate day(2026, 6, 17);
    const QDateTime morning(day, QTime(8, 0));
    QTest::newRow("before the first time") << QDateTime(day, QTime(12, 29)) << QDateTime() << morning << false;
    QTest::newRow("at lunch time") << QDateTime(day, QTime(12, 30)) << QDateTime() << morning << true;
    QTest::newRow("already reminded at lunch")
        << QDateTime(day, QTime(13, 0)) << QDateTime(day, QTime(12, 30)) << morning << false;
    QTest::newRow("evening after a lunch reminder")
        << QDateTime(day, QTime(20, 31)) << QDateTime(day, QTime(12, 30)) << morning << true;
    QTest::newRow("started after lunch: lunch not made up")
        << QDateTime(day, QTime(14, 0)) << QDateTime() << QDateTime(day, QTime(13, 0)) << false;
    QTest::newRow("next day, reminded yesterday evening")
        << QDateTime(day.addDays(1), QTime(12, 31)) << QDateTime(day, QTime(20, 30)) << morning << true;
}

void tst_Reminder::dueOncePerTimeOfDay()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, last);
    QFETCH(QDateTime, started);
    QFETCH(bool, due);
    // A default ReminderSchedule is built for each row, so only the three times decide the result.
    QCOMPARE(ReminderSchedule().isDue(now, last, started), due);
}

void tst_Reminder::oneReminderPerFolderWithAPrivateLock()
{
    // Whatever the umask the desktop hands down, the lock is the user's alone.
    const mode_t userMask = ::umask(0);
    // With umask 0 a child file would keep whatever mode the program asks for, so reading 0600
    // shows that the program itself restricts the lock. The guard puts the caller's umask back on
    // every exit, including an early return from a failed check.
    const auto restoreMask = qScopeGuard([userMask] { ::umask(userMask); });
    QTemporaryDir folder;
    const QString lock = folder.filePath("timer.lock");
    QProcess first;
    first.setWorkingDirectory(folder.path());
    first.start(TIMER_PROGRAM, {});
    QVERIFY(first.waitForStarted());
    // Kills and reaps the first timer on any exit, so a failed check never leaves it running.
    const auto stop = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished();
    });
    // The lock notes its holder once it holds it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(lock).size() > 0, 10000);
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(lock).constData(), &info), 0);
    // Masking with 07777 drops the file-type bits. Exactly 0600 means read and write for the
    // owner, with no group, other or special bits.
    QCOMPARE(int(info.st_mode & 07777), 0600);

    // A second start in the same folder ends at once and leaves the first one running.
    QProcess second;
    second.setWorkingDirectory(folder.path());
    second.start(TIMER_PROGRAM, {});
    // Refusing to start is expected as a normal exit with code 0, not as an error or a crash.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
}

FINANCE_TEST_OBJECT(tst_Reminder)
#include "tst_reminder.moc"
