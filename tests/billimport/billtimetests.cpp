/*
 * Checks BillParser::parseTime against a table of texts, each paired with the QDateTime it must
 * give; an invalid QDateTime in the table means the text must be refused. The rows cover the
 * dashed form and its edge cases, plus the slash, date-only, digits-only and short-field forms.
 */
#include "billimport/billparser.h"
#include "common/testmain.h"

#include <QDateTime>
#include <QTest>

// A bill's times as the services and banks write them, the usual form and the others alike.
class BillTimeTests : public QObject
{
    Q_OBJECT
private slots:
    void timesAreReadAsWritten_data();
    void timesAreReadAsWritten();
};

void BillTimeTests::timesAreReadAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("time"); // invalid: no time

    // Hour, minute and second default to zero, so the date-only rows expect midnight local time.
    const auto at = [](int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    };
    QTest::newRow("usual") << "2026-11-03 12:01:09" << at(2026, 11, 3, 12, 1, 9);
    QTest::newRow("usual, blanks around") << "\t 2026-01-31 23:59:59 " << at(2026, 1, 31, 23, 59, 59);
    QTest::newRow("usual, leap day") << "2024-02-29 00:00:00" << at(2024, 2, 29);
    // Impossible fields are refused, not rolled over: February 29 in a year that has none does not
    // become March 1.
    QTest::newRow("usual, no such day") << "2026-02-29 08:00:00" << QDateTime();
    QTest::newRow("usual, no such hour") << "2026-11-03 24:00:00" << QDateTime();
    QTest::newRow("usual, no such minute") << "2026-11-03 12:60:00" << QDateTime();
    QTest::newRow("usual, letter in the year") << "2O26-11-03 12:01:09" << QDateTime();
    QTest::newRow("usual, letter in the seconds") << "2026-11-03 12:01:0x" << QDateTime();
    QTest::newRow("slashes") << "2026/11/3 9:05:07" << at(2026, 11, 3, 9, 5, 7);
    QTest::newRow("slashes, no seconds") << "2026/1/3 9:05" << at(2026, 1, 3, 9, 5);
    QTest::newRow("no seconds") << "2026-11-03 12:01" << at(2026, 11, 3, 12, 1);
    QTest::newRow("date") << "2026-11-03" << at(2026, 11, 3);
    QTest::newRow("date, slashes") << "2026/11/3" << at(2026, 11, 3);
    QTest::newRow("digits only") << "20261103" << at(2026, 11, 3);
    QTest::newRow("short fields") << "2026-1-3 7:08:09" << at(2026, 1, 3, 7, 8, 9);
    QTest::newRow("not a time") << "交易时间" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
}

void BillTimeTests::timesAreReadAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, time);
    const QDateTime read = BillParser::parseTime(text);
    // Validity is compared first, so a refused text passes without comparing two invalid values.
    QCOMPARE(read.isValid(), time.isValid());
    if (time.isValid()) {
        QCOMPARE(read, time);
        // QDateTime equality compares instants, so a result in another time spec could still match
        // when the offsets agree; this check pins the result to local time.
        QCOMPARE(read.timeSpec(), Qt::LocalTime);
    }
}

FINANCE_TEST_OBJECT(BillTimeTests)
#include "billtimetests.moc"
