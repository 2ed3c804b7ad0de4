/*
 * Tests PurseStatement's rows for one purse against a fixed ledger built by book, rendering each
 * row as one text line and comparing the whole statement. The ledger mixes an entry before the
 * opening date, two entries on one day, transfers both ways with a fee, entries of other purses,
 * one without a purse, and a payout written straight into the table for another account's purse.
 * The last running balance is cross-checked against PurseBalances on that day. A second test shows
 * a purse of another account is refused with the same text as a missing one.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "data/amounts.h"
#include "ledger/entrystore.h"
#include "purse/pursebalances.h"
#include "purse/pursestatement.h"
#include "purse/transferstore.h"

#include <QTest>

using namespace PurseFixture;

namespace {

struct Scenario
{
    QString card;
    QString credit;
    QString foreign;
};

// A debit card opened on 2026-01-01 with 1000, spent from before its opening date, paid
// into, topped up from cash, repaying a credit card with a fee; entries of other purses and
// without one around it.
Scenario book(TestHome &home)
{
    Scenario made;
    made.card = addPurse(home, "招行卡", PurseKind::DebitCard, 1000, QDate(2026, 1, 1));
    made.credit = addPurse(home, "信用卡", PurseKind::CreditCard, -200, QDate(2026, 1, 1));
    made.foreign = addForeignPurse(home, "别人的卡");
    // Written straight into t_payout with the foreign purse; neither expected statement lists it.
    home.exec("insert into t_payout (payout_no, payout_date, payout_account_cd, payout_amt, purse_cd,"
              " create_date) values ('ZC900', '2026-02-01', 'ZH_002', 77, ?, '2026-02-01 08:00:00')",
              {made.foreign});

    EntryStore entries(home.context());
    // A failed QVERIFY here returns only from the lambda, so book carries on, but the test is
    // already marked failed.
    const auto entry = [&](EntryKind kind, const QDate &date, double amount, const QString &purse,
                           const QString &remark) {
        const QString category = kind == EntryKind::Payout ? "ZC_0101" : "SR_01";
        QVERIFY(entries.write(kind, "0", "", date, category, amount, "", remark, "0", purse) == true);
    };
    entry(EntryKind::Payout, QDate(2025, 12, 20), 50, made.card, "开卡前");
    entry(EntryKind::Income, QDate(2026, 2, 1), 5000, made.card, "工资");
    entry(EntryKind::Payout, QDate(2026, 2, 1), 0.1, made.card, "同日第二笔");
    entry(EntryKind::Payout, QDate(2026, 2, 5), 300, made.credit, "刷卡");
    entry(EntryKind::Payout, QDate(2026, 2, 6), 20, QString(), "未指定");

    TransferStore transfers(home.context());
    Transfer topUp;
    topUp.fromPurseCode = cashCode();
    topUp.toPurseCode = made.card;
    topUp.amount = 100.2;
    topUp.date = QDate(2026, 2, 20);
    topUp.remark = "存现";
    // qFail records the failure and returns, so book still hands back the scenario.
    if (!transfers.add(topUp))
        QTest::qFail("the top-up was refused", __FILE__, __LINE__);
    Transfer repayment;
    repayment.fromPurseCode = made.card;
    repayment.toPurseCode = made.credit;
    repayment.amount = 400;
    repayment.date = QDate(2026, 3, 10);
    // The fee of 2 becomes its own expense row on the card, the purse the money left.
    repayment.fee = 2;
    repayment.feeCategoryCode = "ZC_0101";
    repayment.remark = "还款";
    if (!transfers.add(repayment))
        QTest::qFail("the repayment was refused", __FILE__, __LINE__);
    return made;
}

QString shown(const QList<StatementRow> &rows)
{
    QStringList lines;
    // Empty detail and remark become "-" so each line always has six space-separated fields.
    for (const StatementRow &row : rows)
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(row.date.toString(Qt::ISODate), StatementRow::kindText(row.kind),
                          row.detail.isEmpty() ? "-" : row.detail, Amounts::text(row.amount),
                          Amounts::text(row.balance), row.remark.isEmpty() ? "-" : row.remark);
    return lines.join("\n");
}

} // namespace

class StatementTests : public QObject
{
    Q_OBJECT
private slots:
    void runningBalanceFromTheOpening_data();
    void runningBalanceFromTheOpening();
    void anotherAccountsPurseIsRefused();
};

void StatementTests::runningBalanceFromTheOpening_data()
{
    QTest::addColumn<QString>("purse");
    QTest::addColumn<QString>("expected");
    // An entry before the opening date counts from nothing, as the balances count it; the
    // opening comes first on its day; a day's entries follow in the order they were typed;
    // the fee of a transfer is an expense of the purse the money left.
    QTest::newRow("debit card") << "card"
                                << "2025-12-20 支出 餐饮-->早餐 -50 -50 开卡前\n"
                                   "2026-01-01 期初余额 - 1000 950 -\n"
                                   "2026-02-01 收入 工资 5000 5950 工资\n"
                                   "2026-02-01 支出 餐饮-->早餐 -0.1 5949.9 同日第二笔\n"
                                   "2026-02-20 转入 现金 100.2 6050.1 存现\n"
                                   "2026-03-10 支出 餐饮-->早餐 -2 6048.1 转账手续费\n"
                                   "2026-03-10 转出 信用卡 -400 5648.1 还款";
    // -200 opening, -300 spent gives -500, +400 repaid gives -100; the fee is not on this purse.
    QTest::newRow("credit card") << "credit"
                                 << "2026-01-01 期初余额 - -200 -200 -\n"
                                    "2026-02-05 支出 餐饮-->早餐 -300 -500 刷卡\n"
                                    "2026-03-10 转入 招行卡 400 -100 还款";
}

void StatementTests::runningBalanceFromTheOpening()
{
    QFETCH(QString, purse);
    QFETCH(QString, expected);
    TestHome home;
    const Scenario made = book(home);
    const QString code = purse == "card" ? made.card : made.credit;

    const Result<QList<StatementRow>> rows = PurseStatement(home.context()).rows(code);
    QVERIFY2(rows, qPrintable(rows.failure().text));
    QCOMPARE(shown(*rows), expected);

    // The statement ends where the balance of its last day stands.
    const Result<QList<PurseBalance>> balances = PurseBalances(home.context()).asOf(rows->last().date);
    QVERIFY(balances);
    // Only the chosen purse is compared; the other rows of the list are skipped.
    for (const PurseBalance &row : *balances) {
        if (row.purse.code == code)
            QCOMPARE(row.balance, rows->last().balance);
    }
}

void StatementTests::anotherAccountsPurseIsRefused()
{
    TestHome home;
    const Scenario made = book(home);
    const Result<QList<StatementRow>> rows = PurseStatement(home.context()).rows(made.foreign);
    QVERIFY(!rows);
    // The same text as a deleted purse, so another account's purse looks absent.
    QCOMPARE(rows.failure().text, QString("该资金账户已不存在，请刷新后重试！"));
}

FINANCE_TEST_OBJECT(StatementTests)
#include "statementtests.moc"
