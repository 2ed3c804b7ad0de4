/*
 * Checks the month summary command end to end. Each data row gives a month argument, an account
 * argument and a password line. The test seeds one ledger, runs SummaryCli::run on in-memory
 * streams and compares the exit status, standard output and error text. Successful runs print
 * tab-separated totals, then per-category lines, then one line per budget rule. Bad months exit
 * with 2 and failed sign-ins with 1, and both print nothing on standard output.
 */
#include "overviewledger.h"

#include "app/summarycli.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/cycleunit.h"

#include <QTest>
#include <QTextStream>

// The month's summary for scripts, run as the command line runs it.
class SummaryTests : public QObject
{
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
};

void SummaryTests::summary_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString rule = "规则YJ1\t本周\t100.50\t50.00\n规则YJ2\t本月\t20.00\t1000.00\n";
    // With no month the current one, June 2026, is used: payouts 100.50 + 20.00 = 120.50 and
    // balance 12345.60 - 120.50 = 12225.10, and the 早饭 payout is reported under its parent 餐费.
    QTest::newRow("this month by default")
        << "" << "" << "907535" << 0
        << "支出\t120.50\n收入\t12345.60\n结余\t12225.10\n餐费\t100.50\n交通费\t20.00\n" + rule << "";
    QTest::newRow("a month named, with the account")
        << "2026-05" << "我的家庭" << "907535" << 0
        << "支出\t1234567.00\n收入\t0.00\n结余\t-1234567.00\n交通费\t1234567.00\n" + rule << "";
    // The rule lines are the same in every successful row, whatever month is asked.
    QTest::newRow("a month with nothing") << "1999-01" << "" << "907535" << 0
                                          << "支出\t0.00\n收入\t0.00\n结余\t0.00\n" + rule << "";
    QTest::newRow("month thirteen") << "2026-13" << "" << "907535" << 2 << ""
                                    << "月份无效：2026-13（应为 yyyy-MM，例如 2026-06）\n";
    QTest::newRow("a day instead of a month") << "2026-06-01" << "" << "907535" << 2 << ""
                                              << "月份无效：2026-06-01（应为 yyyy-MM，例如 2026-06）\n";
    QTest::newRow("a word") << "June" << "" << "907535" << 2 << ""
                            << "月份无效：June（应为 yyyy-MM，例如 2026-06）\n";
    // An empty account argument signs in to 我的家庭, which the error message names.
    QTest::newRow("wrong password") << "" << "" << "123" << 1 << "" << "用户名或密码错误：我的家庭\n";
    QTest::newRow("unknown account") << "" << "无此人" << "907535" << 1 << ""
                                     << "用户名或密码错误：无此人\n";
}

void SummaryTests::summary()
{
    QFETCH(QString, month);
    QFETCH(QString, account);
    QFETCH(QString, password);
    TestHome home; // Wednesday 2026-06-17
    OverviewLedger ledger(home);
    ledger.addCategory("ZC_80", "餐费");
    ledger.addCategory("ZC_8001", "早饭", "ZC_80");
    ledger.addCategory("ZC_81", "交通费");
    ledger.addCategory("SR_80", "薪水");
    ledger.book(EntryKind::Payout, "ZC_8001", QDate(2026, 6, 16), 100.5);
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 6, 1), 20);
    ledger.book(EntryKind::Income, "SR_80", QDate(2026, 6, 30), 12345.6);
    // Booked on the last day of May, so it shows only in the 2026-05 row.
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 5, 31), 1234567);
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 6, 2), 999, QStringLiteral("ZH_002"));
    ledger.addRule("YJ1", "ZC_8001", CycleUnit::week(), 50);
    ledger.addRule("YJ2", "ZC_81", CycleUnit::month(), 1000); // the other account's 999 stays out

    // The command reads the password as one line from the input stream.
    QString input = password + '\n';
    QTextStream in(&input);
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int status = SummaryCli::run(home.context(), {month, account}, in, out, err);
    // QTextStream buffers its writes, so without flushing, the captured strings could still be
    // empty or partial when compared.
    out.flush();
    err.flush();
    QTEST(status, "status");
    QTEST(outText, "out");
    QTEST(errText, "err");
}

FINANCE_TEST_OBJECT(SummaryTests)
#include "summarytests.moc"
