/*
 * Tests balance adjustment of a purse. Given the real amount a purse holds, BalanceAdjustment
 * books the difference from its computed balance as an income or a payout dated today. It files
 * that entry under a top-level 余额调整 category of the matching type, which it creates the first time
 * one is needed. The helpers read today's balance through PurseBalances and count those categories
 * directly in t_sys_item, so each test can check both the rows written and the resulting balance.
 * Refusals must leave entries and categories untouched.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "data/amounts.h"
#include "ledger/entrystore.h"
#include "purse/balanceadjustment.h"
#include "purse/pursebalances.h"

#include <QTest>

using namespace PurseFixture;

namespace {

// Returns NaN when the balances cannot be read or the purse is not listed, so a missing purse
// cannot equal an expected amount.
double balanceToday(TestHome &home, const QString &code)
{
    const Result<QList<PurseBalance>> balances = PurseBalances(home.context()).asOf(TestHome::defaultNow().date());
    if (balances) {
        for (const PurseBalance &row : *balances) {
            if (row.purse.code == code)
                return row.balance;
        }
    }
    return qQNaN();
}

// Counts top-level categories (parent '0') named 余额调整 for type ZC or SR.
int adjustmentCategories(TestHome &home, const QString &type)
{
    return home.scalar("select count(*) from t_sys_item where item_name = '余额调整' and item_type_cd = ?"
                       " and parent_item_cd = '0'",
                       {type})
        .toInt();
}

} // namespace

class AdjustmentTests : public QObject
{
    Q_OBJECT
private slots:
    void differenceIsBookedInThePurse_data();
    void differenceIsBookedInThePurse();
    void categoryIsAddedOnce();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
};

void AdjustmentTests::differenceIsBookedInThePurse_data()
{
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("table"); // where the difference lands; empty: nowhere
    QTest::addColumn<double>("amount");
    // The card holds 1000 - 120.35 = 879.65 today.
    QTest::newRow("more than booked") << 900.0 << "t_income" << 20.35;
    // Below the booked 879.65 the gap is a payout: 879.65 - 800 = 79.65, and for a debt of 10 it
    // is 879.65 + 10 = 889.65; above it, 900 - 879.65 = 20.35 is an income.
    QTest::newRow("less than booked") << 800.0 << "t_payout" << 79.65;
    QTest::newRow("owed on it") << -10.0 << "t_payout" << 889.65;
    QTest::newRow("equal") << 879.65 << "" << 0.0;
    // A fen's worth of binary drift is no difference.
    QTest::newRow("equal after rounding") << 879.6500000001 << "" << 0.0;
}

void AdjustmentTests::differenceIsBookedInThePurse()
{
    QFETCH(double, real);
    QFETCH(QString, table);
    QFETCH(double, amount);
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard, 1000);
    QVERIFY(EntryStore(home.context()).write(EntryKind::Payout, "0", "", QDate(2026, 5, 1), "ZC_0101",
                                             120.35, "", "", "0", card)
            == true);
    // Counts are taken after the setup payout, so a booked difference must add exactly one row.
    const int payouts = rows(home, "t_payout");
    const int incomes = rows(home, "t_income");

    const Result<BalanceAdjustment::Booked> booked = BalanceAdjustment(home.context()).adjust(card, real);
    QVERIFY2(booked, qPrintable(booked.failure().text));
    // The sign of the difference is dropped here; which table holds the entry tells its direction.
    QCOMPARE(Amounts::toFen(std::abs(booked->difference)), amount);
    if (table.isEmpty()) {
        QVERIFY(booked->entryNumber.isEmpty());
        QCOMPARE(rows(home, "t_payout"), payouts);
        QCOMPARE(rows(home, "t_income"), incomes);
        QCOMPARE(adjustmentCategories(home, "ZC") + adjustmentCategories(home, "SR"), 0);
        return;
    }
    // Strips 't_' to get the column prefix, e.g. t_payout gives payout_no, payout_amt and
    // payout_item_cd.
    const QString prefix = table.mid(2);
    QCOMPARE(rows(home, "t_payout") + rows(home, "t_income"), payouts + incomes + 1);
    // The new entry must carry the returned number, this purse, the amount and today's date,
    // 2026-06-17, under a 余额调整 category.
    QCOMPARE(home.scalar(QString("select count(*) from %1 a join t_sys_item i on i.item_cd = a.%2_item_cd"
                                 " where a.%2_no = ? and a.purse_cd = ? and a.%2_amt = ? and a.%2_date = ?"
                                 " and i.item_name = '余额调整'")
                             .arg(table, prefix),
                         {booked->entryNumber, card, amount, "2026-06-17"})
                 .toInt(),
             1);
    // After booking, today's computed balance equals the real amount given.
    QCOMPARE(balanceToday(home, card), Amounts::toFen(real));
}

void AdjustmentTests::categoryIsAddedOnce()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard, 100);
    BalanceAdjustment adjustment(home.context());
    // Going from the opening 100 to 90 books a payout of 10 and creates the payout category.
    const Result<BalanceAdjustment::Booked> first = adjustment.adjust(card, 90);
    QVERIFY(first);
    QVERIFY(first->categoryAdded);
    const Result<BalanceAdjustment::Booked> second = adjustment.adjust(card, 80);
    QVERIFY(second);
    QVERIFY(!second->categoryAdded);
    QCOMPARE(adjustmentCategories(home, "ZC"), 1);
    // Both adjustment payouts share one category code.
    QCOMPARE(home.scalar("select count(distinct payout_item_cd) from t_payout where purse_cd = ?", {card}).toInt(), 1);
    // An income difference gets a category of its own kind, also once.
    QVERIFY(adjustment.adjust(card, 100));
    QVERIFY(adjustment.adjust(card, 110));
    QCOMPARE(adjustmentCategories(home, "SR"), 1);
    QCOMPARE(balanceToday(home, card), 110.0);
}

void AdjustmentTests::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("purse");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("message");
    // Another account's purse is refused with the same text as a missing one.
    QTest::newRow("another account's purse") << "foreign" << 5.0 << "该资金账户已不存在，请刷新后重试！";
    QTest::newRow("no such purse") << "ZJ777" << 5.0 << "该资金账户已不存在，请刷新后重试！";
    QTest::newRow("not a number") << "cash" << qQNaN() << "实际余额不是有效的金额，请重新输入！";
    QTest::newRow("too large") << "cash" << 1e12 << "实际余额不是有效的金额，请重新输入！";
}

void AdjustmentTests::refusalsWriteNothing()
{
    QFETCH(QString, purse);
    QFETCH(double, real);
    QFETCH(QString, message);
    TestHome home;
    const QString foreign = addForeignPurse(home, "别人的卡");
    // 'foreign' and 'cash' name fixture purses; any other value is passed on as a purse code.
    const QString code = purse == "foreign" ? foreign : purse == "cash" ? cashCode() : purse;
    // Counted after the fixture's inserts, so a category created during a refusal would show.
    const int items = rows(home, "t_sys_item");
    const Result<BalanceAdjustment::Booked> booked = BalanceAdjustment(home.context()).adjust(code, real);
    QVERIFY(!booked);
    QCOMPARE(booked.failure().text, message);
    QCOMPARE(rows(home, "t_payout") + rows(home, "t_income"), 0);
    QCOMPARE(rows(home, "t_sys_item"), items);
}

FINANCE_TEST_OBJECT(AdjustmentTests)
#include "adjustmenttests.moc"
