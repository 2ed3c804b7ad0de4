/*
 * Tests TransferStore, which books a move of money between two purses and, when the move carries a
 * fee, a payout entry for that fee. Each test builds a fresh TestHome, adds purses through the
 * purse fixture and then reads t_transfer and t_payout directly to see what was written. The cases
 * cover refused input leaving both tables untouched, a fee booked against the purse the money
 * leaves, edits that rebook or drop the fee, a delete that takes the fee along, and a failing
 * transfer insert that also undoes the fee.
 */
#include "pursefixture.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "purse/pursestore.h"
#include "purse/transferstore.h"

#include <QTest>

using namespace PurseFixture;

namespace {
// Every transfer in this file uses this one day, and the payout checks expect it back as the
// payout's date text.
const QDate day(2026, 6, 1);
}

class TransferStoreTests : public QObject
{
    Q_OBJECT
private slots:
    void badTransferWritesNothing_data();
    void badTransferWritesNothing();
    void feeIsAnExpenseOfThePurseLeft();
    void editBooksTheFeeAnew();
    void deleteTakesTheFeeWithIt();
    void failureAfterTheFeeLeavesNoFee();
};

// Each row pairs one invalid transfer with the exact failure text that add must return; a test run
// fetches one row at a time.
void TransferStoreTests::badTransferWritesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("fee");
    QTest::addColumn<QString>("feeCategory");
    QTest::addColumn<QString>("message");
    // "card", "stopped" and "foreign" stand for the fixture's purses.
    QTest::newRow("same purse") << "card" << "card" << 10.0 << day << 0.0 << "" << "转出账户和转入账户不能相同，请重新选择！";
    QTest::newRow("no source") << "" << "card" << 10.0 << day << 0.0 << "" << "请选择转出账户！";
    // ZJ1 is not a fixture key, so it is passed through as a literal purse code; the edit test
    // shows it is the cash purse's code.
    QTest::newRow("zero") << "card" << "ZJ1" << 0.0 << day << 0.0 << "" << "金额必须大于0，请输入一个正确的值";
    QTest::newRow("negative") << "card" << "ZJ1" << -5.0 << day << 0.0 << "" << "金额必须大于0，请输入一个正确的值";
    // An amount under one hundredth is refused with the same text as zero and negative amounts.
    QTest::newRow("below a fen") << "card" << "ZJ1" << 0.004 << day << 0.0 << "" << "金额必须大于0，请输入一个正确的值";
    QTest::newRow("no number") << "card" << "ZJ1" << qQNaN() << day << 0.0 << "" << "金额必须大于0，请输入一个正确的值";
    // 1e11 is ten times the largest amount the message allows, so it lands above the upper limit.
    QTest::newRow("too large") << "card" << "ZJ1" << 1e11 << day << 0.0 << ""
                               << "金额不能大于9,999,999,999.99，请输入一个正确的值";
    QTest::newRow("no date") << "card" << "ZJ1" << 10.0 << QDate() << 0.0 << "" << "转账日期不是有效的日期，请重新输入！";
    // ZJ77 is not a fixture key either, so it reaches add as a code that matches no purse.
    QTest::newRow("unknown source") << "ZJ77" << "card" << 10.0 << day << 0.0 << "" << "转出账户不存在或已停用，请重新选择！";
    QTest::newRow("stopped target") << "card" << "stopped" << 10.0 << day << 0.0 << "" << "转入账户不存在或已停用，请重新选择！";
    QTest::newRow("other account") << "card" << "foreign" << 10.0 << day << 0.0 << "" << "转入账户不存在或已停用，请重新选择！";
    // The category is a valid expense category here, so only the negative fee can cause the
    // refusal.
    QTest::newRow("negative fee") << "card" << "ZJ1" << 10.0 << day << -1.0 << "ZC_0101" << "手续费不是有效的金额，请重新输入！";
    QTest::newRow("fee without category") << "card" << "ZJ1" << 10.0 << day << 1.0 << "" << "请选择手续费的支出类别！";
    // SR_01 is an income category, and a fee with a non-expense category gets the same message as
    // a fee with none.
    QTest::newRow("fee on income category") << "card" << "ZJ1" << 10.0 << day << 1.0 << "SR_01" << "请选择手续费的支出类别！";
}

void TransferStoreTests::badTransferWritesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, amount);
    QFETCH(QDate, date);
    QFETCH(double, fee);
    QFETCH(QString, feeCategory);
    QFETCH(QString, message);
    TestHome home;
    // The fixture names in the data rows are mapped to the purse codes that addPurse and
    // addForeignPurse return.
    const QHash<QString, QString> codes = {
        {"card", addPurse(home, "招行卡", PurseKind::DebitCard)},
        {"stopped", addPurse(home, "旧卡", PurseKind::DebitCard)},
        {"foreign", addForeignPurse(home, "别人的卡")},
    };
    // The second purse is disabled before the add, so the stopped-target row meets a purse that
    // exists but is off.
    QVERIFY(PurseStore(home.context()).setEnabled(codes["stopped"], false));
    Transfer transfer;
    // value(from, from) falls back to the key itself, so codes such as ZJ1, ZJ77 or an empty
    // string go to add unchanged.
    transfer.fromPurseCode = codes.value(from, from);
    transfer.toPurseCode = codes.value(to, to);
    transfer.amount = amount;
    transfer.date = date;
    transfer.fee = fee;
    transfer.feeCategoryCode = feeCategory;
    const Result<QString> added = TransferStore(home.context()).add(transfer);
    // A refused add yields a Result that is false and carries its failure text.
    QVERIFY(!added);
    QCOMPARE(added.failure().text, message);
    QCOMPARE(rows(home, "t_transfer"), 0);
    // Neither the transfer nor any fee payout may be written when validation refuses the transfer.
    QCOMPARE(rows(home, "t_payout"), 0);
}

void TransferStoreTests::feeIsAnExpenseOfThePurseLeft()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    const QString credit = addPurse(home, "信用卡", PurseKind::CreditCard);
    Transfer repayment;
    repayment.fromPurseCode = card;
    repayment.toPurseCode = credit;
    repayment.amount = 1500.5;
    repayment.date = day;
    repayment.fee = 2;
    repayment.feeCategoryCode = "ZC_0101";
    // The apostrophe in the remark must survive the write and the read unchanged.
    repayment.remark = "还款 O'Brien";
    const Result<QString> added = TransferStore(home.context()).add(repayment);
    QVERIFY(added);
    // The first transfer in an empty home gets number ZZ1.
    QCOMPARE(*added, QString("ZZ1"));
    const Result<std::optional<Transfer>> stored = TransferStore(home.context()).find(*added);
    QVERIFY(stored && *stored);
    const Transfer &read = **stored;
    QCOMPARE(read.fromPurseCode + '>' + read.toPurseCode, card + '>' + credit);
    QCOMPARE(read.amount, 1500.5);
    QCOMPARE(read.date, day);
    QCOMPARE(read.remark, QString("还款 O'Brien"));
    QCOMPARE(read.fee, 2.0);
    QCOMPARE(read.feeCategoryCode, QString("ZC_0101"));
    // The stored transfer must point at the payout booked for its fee.
    QVERIFY(!read.feeEntryNumber.isEmpty());
    // The fee payout takes the transfer's day, the fee amount, the purse the money left and the
    // account ZH_001; the amount reads back as 2.0.
    QCOMPARE(home.scalar("select payout_date || '|' || payout_amt || '|' || purse_cd || '|' || payout_account_cd"
                         " from t_payout where payout_no = ?",
                         {read.feeEntryNumber})
                 .toString(),
             QString("2026-06-01|2.0|%1|ZH_001").arg(card));
    // The transfer itself is neither an expense nor an income.
    QCOMPARE(rows(home, "t_payout"), 1);
    // No income row is written for the credit purse that receives the money.
    QCOMPARE(rows(home, "t_income"), 0);
}

void TransferStoreTests::editBooksTheFeeAnew()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    TransferStore store(home.context());
    Transfer transfer;
    transfer.fromPurseCode = card;
    transfer.toPurseCode = cashCode();
    transfer.amount = 100;
    transfer.date = day;
    transfer.fee = 1;
    transfer.feeCategoryCode = "ZC_0101";
    // add is dereferenced without a check; the number is kept so the later edits target this
    // transfer.
    transfer.number = *store.add(transfer);

    // Turned round: the fee now leaves the cash, on the new day.
    transfer.fromPurseCode = cashCode();
    transfer.toPurseCode = card;
    transfer.date = day.addDays(3);
    transfer.fee = 1.5;
    QVERIFY(store.edit(transfer));
    // Still exactly one payout after the edit, so the fee entry was replaced, not added beside the
    // old one.
    QCOMPARE(rows(home, "t_payout"), 1);
    // The rebooked fee moves to the new source purse ZJ1, the day three days later and the new fee
    // 1.5.
    QCOMPARE(home.scalar("select purse_cd || '|' || payout_date || '|' || payout_amt from t_payout").toString(),
             QString("ZJ1|2026-06-04|1.5"));
    // The transfer's fee link must name the payout that now exists.
    QCOMPARE(home.scalar("select fee_payout_no from t_transfer").toString(),
             home.scalar("select payout_no from t_payout").toString());

    // A zero fee removes the fee payout and clears the transfer's link to it.
    transfer.fee = 0;
    QVERIFY(store.edit(transfer));
    QCOMPARE(rows(home, "t_payout"), 0);
    QVERIFY(home.scalar("select fee_payout_no from t_transfer").isNull());

    // A refused edit changes nothing.
    transfer.toPurseCode = cashCode();
    // With both purse codes now the cash, the edit fails the same-purse check.
    const Result<> refused = store.edit(transfer);
    QCOMPARE(refused.failure().text, QString("转出账户和转入账户不能相同，请重新选择！"));
    // The stored target purse is still the card, so the refused edit wrote nothing.
    QCOMPARE(home.scalar("select to_purse_cd from t_transfer").toString(), card);

    // The target is set back to the card so the purse checks pass and the edit reaches the lookup
    // of the unknown number ZZ99.
    transfer.number = "ZZ99";
    transfer.toPurseCode = card;
    QCOMPARE(store.edit(transfer).failure().text, QString("该转账记录已不存在，请刷新后重试！"));
}

void TransferStoreTests::deleteTakesTheFeeWithIt()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    TransferStore store(home.context());
    Transfer transfer;
    transfer.fromPurseCode = card;
    transfer.toPurseCode = cashCode();
    transfer.amount = 100;
    transfer.date = day;
    transfer.fee = 1;
    transfer.feeCategoryCode = "ZC_0101";
    const QString number = *store.add(transfer);
    // remove yields true when it deletes the transfer, and its fee payout goes with it.
    QVERIFY(store.remove(number) == true);
    QCOMPARE(rows(home, "t_transfer"), 0);
    QCOMPARE(rows(home, "t_payout"), 0);
    // A second remove of the same number finds nothing and yields false.
    QVERIFY(store.remove(number) == false);
}

void TransferStoreTests::failureAfterTheFeeLeavesNoFee()
{
    TestHome home;
    const QString card = addPurse(home, "招行卡", PurseKind::DebitCard);
    // The transfer's own row fails after its fee entry was written.
    QVERIFY(home.exec("create trigger refuse before insert on t_transfer begin select raise(abort, 'full'); end"));
    Transfer transfer;
    transfer.fromPurseCode = card;
    transfer.toPurseCode = cashCode();
    transfer.amount = 100;
    transfer.date = day;
    transfer.fee = 1;
    transfer.feeCategoryCode = "ZC_0101";
    // With the transfer refused by the trigger, add must report a failure.
    QVERIFY(!TransferStore(home.context()).add(transfer));
    QCOMPARE(rows(home, "t_transfer"), 0);
    // No payout survives, so the fee written before the failing insert was undone with it.
    QCOMPARE(rows(home, "t_payout"), 0);
}

FINANCE_TEST_OBJECT(TransferStoreTests)
#include "transferstoretests.moc"
