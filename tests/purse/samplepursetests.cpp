#include "common/testhome.h"
#include "common/testmain.h"
#include "data/amounts.h"
#include "ledger/demoledger.h"
#include "purse/pursebalances.h"
#include "purse/samplepurses.h"

#include <QTest>

class SamplePurseTests : public QObject
{
    Q_OBJECT
private slots:
    void sampleHouseholdKeepsItsMoneyInPurses();
};

void SamplePurseTests::sampleHouseholdKeepsItsMoneyInPurses()
{
    TestHome home;
    QVERIFY(DemoLedger::fill(home.context(), 3));
    const Result<> added = SamplePurses::add(home.context());
    QVERIFY2(added, qPrintable(added.failure().text));

    // Every entry has its purse, and every purse of the household is used.
    QCOMPARE(home.scalar("SELECT (SELECT count(*) FROM t_payout WHERE purse_cd IS NULL)"
                         " + (SELECT count(*) FROM t_income WHERE purse_cd IS NULL)")
                 .toInt(),
             0);
    const Result<QList<PurseBalance>> today = PurseBalances(home.context()).asOf(TestHome::defaultNow().date());
    QVERIFY(today);
    QStringList kinds;
    for (const PurseBalance &balance : *today) {
        kinds << PurseKinds::text(balance.purse.kind);
        QVERIFY2(home.scalar("SELECT (SELECT count(*) FROM t_payout WHERE purse_cd = ?)"
                             " + (SELECT count(*) FROM t_income WHERE purse_cd = ?)",
                             {balance.purse.code, balance.purse.code})
                         .toInt()
                     > 10,
                 qPrintable(balance.purse.name));
    }
    QCOMPARE(kinds, (QStringList{"现金", "储蓄卡", "支付宝", "微信", "信用卡"}));
    const QString credit = today->last().purse.code;

    // At every month's end nothing is below nothing, but the credit card, which owes that
    // month's spending at most.
    const QDate opening = today->first().purse.openingDate;
    for (QDate day(opening.year(), opening.month(), 1); day <= TestHome::defaultNow().date(); day = day.addMonths(1)) {
        const QDate monthEnd = qMin(day.addMonths(1).addDays(-1), TestHome::defaultNow().date());
        const Result<QList<PurseBalance>> balances = PurseBalances(home.context()).asOf(monthEnd);
        QVERIFY(balances);
        const double creditSpent = home.scalar("SELECT coalesce(sum(payout_amt), 0) FROM t_payout"
                                               " WHERE purse_cd = ? AND substr(payout_date, 1, 7) = ?",
                                               {credit, monthEnd.toString("yyyy-MM")})
                                       .toDouble();
        for (const PurseBalance &balance : *balances) {
            const double floor = balance.purse.code == credit ? -creditSpent : 0.0;
            QVERIFY2(Amounts::toFen(balance.balance - floor) >= 0,
                     qPrintable(QString("%1 %2: %3").arg(monthEnd.toString(Qt::ISODate), balance.purse.name)
                                    .arg(balance.balance)));
        }
    }

    // What the purses hold in all is their openings and what came in less what went out.
    double openings = 0;
    for (const PurseBalance &balance : *today)
        openings += balance.purse.openingAmount;
    const double net = home.scalar("SELECT (SELECT sum(income_amt) FROM t_income)"
                                   " - (SELECT sum(payout_amt) FROM t_payout)")
                           .toDouble();
    QCOMPARE(Amounts::toFen(PurseBalances::netWorth(*today)), Amounts::toFen(openings + net));
    // The openings are a start, not most of what the household has.
    QVERIFY2(openings < 0.25 * net, qPrintable(QString("openings %1, net %2").arg(openings).arg(net)));

    // The card is repaid once a month, for each month whose 5th of the next has come.
    QCOMPARE(home.scalar("SELECT count(*) FROM (SELECT 1 FROM t_transfer WHERE to_purse_cd = ?"
                         " GROUP BY substr(transfer_date, 1, 7) HAVING count(*) > 1)",
                         {credit})
                 .toInt(),
             0);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_transfer WHERE to_purse_cd = ?", {credit}).toInt(),
             home.scalar("SELECT count(DISTINCT substr(payout_date, 1, 7)) FROM t_payout WHERE purse_cd = ?"
                         " AND date(substr(payout_date, 1, 7) || '-01', '+1 month', '+4 days') <= ?",
                         {credit, TestHome::defaultNow().date().toString(Qt::ISODate)})
                 .toInt());
}

FINANCE_TEST_OBJECT(SamplePurseTests)
#include "samplepursetests.moc"
