/*
 * Checks PurseBalances against a ledger of openings, entries and transfers. Each row picks a day
 * and expects every purse's balance as of that day, in list order, plus the net worth summed from
 * them. The setup mixes in records that must not count: an entry with no purse, a deleted entry,
 * and another account's purse and income. It also stops one purse, which must still be listed and
 * counted.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "data/amounts.h"
#include "ledger/entrystore.h"
#include "purse/pursebalances.h"
#include "purse/pursestore.h"
#include "purse/transferstore.h"

#include <QTest>

using namespace PurseFixture;

class BalanceTests : public QObject
{
    Q_OBJECT
private slots:
    void balancesFollowEntriesAndTransfers_data();
    void balancesFollowEntriesAndTransfers();
};

void BalanceTests::balancesFollowEntriesAndTransfers_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("balances"); // in list order
    QTest::addColumn<double>("netWorth");
    // Cash opened on the day the ledger was made (2026-06-17); the others on 2026-01-01.
    QTest::newRow("before any opening") << QDate(2025, 12, 31) << "现金 0; 招行卡 0; 信用卡 0; 支付宝 0" << 0.0;
    // Net worth is 1000 - 200 = 800.
    QTest::newRow("openings") << QDate(2026, 1, 1) << "现金 0; 招行卡 1000; 信用卡 -200; 支付宝 0" << 800.0;
    // The card has 1000 + 5000 and the credit card -200 - 300; the cash payout and the Alipay
    // income come days later.
    QTest::newRow("salary and a card purchase") << QDate(2026, 2, 5)
                                                << "现金 0; 招行卡 6000; 信用卡 -500; 支付宝 0" << 5500.0;
    // The deleted purchase of 2026-03-01 counts nowhere, the one without a purse neither.
    QTest::newRow("repaid with a fee") << QDate(2026, 3, 10)
                                       << "现金 -50; 招行卡 5587.5; 信用卡 -100; 支付宝 110.5" << 5548.0;
    // The stopped purse still holds its money, and counts.
    QTest::newRow("cash opening") << QDate(2026, 6, 17)
                                  << "现金 -50; 招行卡 5587.5; 信用卡 -100; 支付宝 110.5" << 5548.0;
}

void BalanceTests::balancesFollowEntriesAndTransfers()
{
    QFETCH(QDate, day);
    QFETCH(QString, balances);
    QFETCH(double, netWorth);
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard, 1000);
    const QString credit = addPurse(home, "信用卡", PurseKind::CreditCard, -200);
    const QString alipay = addPurse(home, "支付宝", PurseKind::Alipay, 0);
    // Another account's purse and entries are not this account's money.
    const QString foreign = addForeignPurse(home, "别人的卡");
    // Inserted directly under account ZH_002; the 99 must appear in no balance and not in net
    // worth.
    QVERIFY(home.exec("insert into t_income (income_no, income_date, income_account_cd, income_amt, purse_cd)"
                      " values ('SR900', '2026-01-01', 'ZH_002', 99, ?)",
                      {foreign}));

    EntryStore entries(home.context());
    const auto book = [&](EntryKind kind, const QDate &date, double amount, const QString &purse) {
        const QString category = kind == EntryKind::Payout ? "ZC_0101" : "SR_01";
        return entries.write(kind, "0", "", date, category, amount, "", "", "0", purse) == true;
    };
    QVERIFY(book(EntryKind::Income, QDate(2026, 2, 1), 5000, card));
    QVERIFY(book(EntryKind::Payout, QDate(2026, 2, 5), 300, credit));
    QVERIFY(book(EntryKind::Payout, QDate(2026, 2, 6), 50, cashCode()));
    QVERIFY(book(EntryKind::Income, QDate(2026, 2, 10), 100, alipay));
    QVERIFY(book(EntryKind::Payout, QDate(2026, 2, 11), 20, QString()));
    QVERIFY(book(EntryKind::Payout, QDate(2026, 3, 1), 80, card));
    // Targets the last written number, the 80 card purchase of 2026-03-01, which the rows expect
    // to count nowhere.
    QVERIFY(entries.write(EntryKind::Payout, "2", entries.lastNumber(), QDate(), "", 0, "", "", "") == true);

    TransferStore transfers(home.context());
    Transfer topUp;
    topUp.fromPurseCode = card;
    topUp.toPurseCode = alipay;
    topUp.amount = 10.5;
    topUp.date = QDate(2026, 2, 20);
    QVERIFY(transfers.add(topUp));
    Transfer repayment;
    repayment.fromPurseCode = card;
    repayment.toPurseCode = credit;
    repayment.amount = 400;
    repayment.date = QDate(2026, 3, 10);
    // The fee of 2 leaves the card along with the repayment, as the 5587.5 in the data shows.
    repayment.fee = 2;
    repayment.feeCategoryCode = "ZC_0101";
    QVERIFY(transfers.add(repayment));
    // Stopped after all bookings; the rows still list Alipay and count its 110.5.
    QVERIFY(PurseStore(home.context()).setEnabled(alipay, false));

    const Result<QList<PurseBalance>> computed = PurseBalances(home.context()).asOf(day);
    QVERIFY(computed);
    QStringList shown;
    for (const PurseBalance &row : *computed)
        shown << row.purse.name + ' ' + Amounts::text(row.balance);
    QCOMPARE(shown.join("; "), balances);
    QCOMPARE(PurseBalances::netWorth(*computed), netWorth);
}

FINANCE_TEST_OBJECT(BalanceTests)
#include "balancetests.moc"
