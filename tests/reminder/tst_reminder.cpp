#include "common/testmain.h"
#include "reminder/reminderschedule.h"

#include <QTest>

class tst_Reminder : public QObject
{
    Q_OBJECT
private slots:
    void dueOncePerTimeOfDay_data();
    void dueOncePerTimeOfDay();
};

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
    QCOMPARE(ReminderSchedule().isDue(now, last, started), due);
}

FINANCE_TEST_OBJECT(tst_Reminder)
#include "tst_reminder.moc"
