/*
 * Tests how bill import books refunds. Fixture rows from Alipay app, WeChat and Alipay web bills
 * are parsed, turned into a preview whose outgoing purchases all get one expense category, and
 * written with ImportSteps' write; the ledger is then read back by SQL from t_payout,
 * t_bill_imported and t_sys_seq. Most scenarios also write or preview the same bill a second time
 * to show that nothing is booked or reduced twice. The data-driven test shares m_ledger and
 * empties it per row, the others make their own TestHome, and two small tests call refundedRemark
 * and purchaseOrders directly.
 */
#include "billfixtures.h"
#include "billimport/billimporter.h"
#include "billimport/refundmatcher.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "importsteps.h"

#include <QTest>

using namespace ImportSteps;

// Rows left by a write, by reason.
using Skipped = QMap<QString, int>;

// Refunds: the books show what was really paid, whether the purchase is in the same bill or
// came in an earlier one, and a second import of a bill changes nothing.
class RefundTests : public QObject
{
    Q_OBJECT
private slots:
    void refundsWithinOneBill_data();
    void refundsWithinOneBill();
    void refundOfAnEarlierImport();
    void refundWriteFailingHalfwayLeavesBoth();
    void refundTheStatusToldOfIsNotTakenTwice();
    void refundsReachOnlyTheAccountsOwnEntries();
    void refundFoundNowhereIsAnIncomeWhenTicked();
    void refundedRemarks_data();
    void refundedRemarks();
    void purchaseOrdersNamedByARefund_data();
    void purchaseOrdersNamedByARefund();

private:
    // Shared by the rows of refundsWithinOneBill, each of which starts from emptied() so that no
    // row sees another's entries.
    ReusedLedger m_ledger;
};

namespace {

// An Alipay app row: a purchase from the fruit shop, or a refund of one.
QString bought(const QString &time, const QString &amount, const QString &order,
               const QString &counterparty = "水果店", const QString &status = "交易成功")
{
    // Columns follow the Alipay app layout: time, category, counterparty, account, goods,
    // direction, amount, method, status, order number, merchant number. The order is used twice,
    // so order A1 gets merchant number TA1.
    return QString("%1,日用百货,%2,f***@x.com,苹果,支出,%3,花呗,%4,%5,T%5,,")
        .arg(time, counterparty, amount, status, order);
}

QString refunded(const QString &time, const QString &amount, const QString &order,
                 const QString &direction = "不计收支")
{
    // The order number goes into the trade-number column with no merchant number; a suffix such as
    // A1_1 or A1*R9 names the purchase, while a bare number such as R77 leaves matching to the
    // counterparty.
    return QString("%1,退款,水果店,f***@x.com,退款-苹果,%2,%3,花呗,退款成功,%4,,,")
        .arg(time, direction, amount, order);
}

Bill parsed(const QByteArray &bytes)
{
    const Result<Bill> bill = BillParser::parse(bytes);
    // A rejected fixture ends the whole run, since callers need a Bill and cannot go on without
    // one.
    if (!bill)
        qFatal("fixture bill refused: %s", qPrintable(bill.failure().text));
    return *bill;
}

// The preview with every purchase it books put on one expense category.
ImportPreview categorised(TestHome &home, const Bill &bill)
{
    ImportPreview preview = previewOf(home, bill);
    for (ImportRow &row : preview.rows) {
        // Only ticked rows that book an entry and send money out get the category, so refunds and
        // incomes keep what the preview proposed; Chosen marks the pick as the user's.
        if (row.ticked && row.booksEntry() && row.transaction.direction == BillTransaction::Direction::Out)
            row.proposal = {code(home, "水果零食"), {}, CategoryProposal::Basis::Chosen};
    }
    return preview;
}

// The expense entries as "amount|remark", cheapest first.
QStringList payouts(TestHome &home)
{
    // group_concat gives NULL on an empty table, which becomes an empty string and, with
    // SkipEmptyParts, an empty list. Ties in amount are ordered by entry number so the list is
    // stable.
    return home.scalar("SELECT group_concat(line, ';') FROM (SELECT printf('%.2f', payout_amt)"
                       " || '|' || payout_remark AS line FROM t_payout ORDER BY payout_amt, payout_no)")
        .toString()
        .split(';', Qt::SkipEmptyParts);
}

int remembered(TestHome &home)
{
    // Counts rows of t_bill_imported, the orders an import has kept.
    return home.scalar("SELECT count(*) FROM t_bill_imported").toInt();
}

// The state a failed or repeated write must leave alone.
QString ledgerState(TestHome &home)
{
    // Joins the payouts, each kept order with its refunded total (0 when NULL) and every sequence
    // counter, so a repeat write that only used up a sequence number or changed a refunded total
    // still shows.
    return payouts(home).join(';') + '/'
           + home.scalar("SELECT group_concat(order_no || '=' || coalesce(refunded, 0), ',')"
                         " FROM t_bill_imported")
                 .toString()
           + '/' + home.scalar("SELECT group_concat(curr_value) FROM t_sys_seq").toString();
}

} // namespace

void RefundTests::refundsWithinOneBill_data()
{
    QTest::addColumn<QByteArray>("bill");
    QTest::addColumn<QStringList>("booked");
    QTest::addColumn<Skipped>("skipped");
    QTest::addColumn<int>("remembered"); // order numbers, the refunds' included

    // The skip reason of a refund taken off a purchase in the same bill. In the first row A1_1
    // names A1: 100 − 30 = 70 is booked, the refund row is skipped, and both order numbers are
    // kept.
    const QString inBill = "冲减本账单中的交易";
    // Alipay lists the newest first.
    QTest::newRow("named by the purchase's number and _")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "30.00", "A1_1"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{"70.00|水果店 苹果 已退款 30.00"} << Skipped{{inBill, 1}} << 2;
    // The same with the * separator and a refund counted as income to the balance: the direction
    // does not change the match.
    QTest::newRow("named by the purchase's number and *, refunded to the balance")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "30.00", "A1*R9", "收入"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{"70.00|水果店 苹果 已退款 30.00"} << Skipped{{inBill, 1}} << 2;
    // 30 + 20 = 50 is taken off 100; the remark shows the total 50.00, and three orders are kept.
    QTest::newRow("partial refunds add up")
        << BillFixtures::alipayApp({refunded("2026-03-09 10:00:00", "20.00", "A1_2"),
                                    refunded("2026-03-05 10:00:00", "30.00", "A1_1"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{"50.00|水果店 苹果 已退款 50.00"} << Skipped{{inBill, 2}} << 3;
    // 60 + 40 = 100 cancels the purchase whole: nothing is booked and no order is kept.
    QTest::newRow("refunded whole in two parts")
        << BillFixtures::alipayApp({refunded("2026-03-09 10:00:00", "40.00", "A1_2"),
                                    refunded("2026-03-05 10:00:00", "60.00", "A1_1"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{} << Skipped{{"已全额退款", 1}, {inBill, 2}} << 0;
    // R77 names no purchase, so the counterparty decides; 2026-02-20 to 2026-08-18 is 179 days.
    QTest::newRow("by counterparty, within 180 days")
        << BillFixtures::alipayApp({refunded("2026-08-18 10:00:00", "30.00", "R77"),
                                    bought("2026-02-20 10:00:00", "100.00", "A1")})
        << QStringList{"70.00|水果店 苹果 已退款 30.00"} << Skipped{{inBill, 1}} << 2;
    // Two days later, 181 days: the refund finds nothing, the purchase is booked whole, and only
    // A1 is kept.
    QTest::newRow("by counterparty, 181 days after")
        << BillFixtures::alipayApp({refunded("2026-08-20 10:00:00", "30.00", "R77"),
                                    bought("2026-02-20 10:00:00", "100.00", "A1")})
        << QStringList{"100.00|水果店 苹果"} << Skipped{{"找不到原交易", 1}} << 1;
    // A 120 refund cannot come off a 100 purchase, so it finds nothing.
    QTest::newRow("by counterparty, more than was paid")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "120.00", "R77"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{"100.00|水果店 苹果"} << Skipped{{"找不到原交易", 1}} << 1;
    QTest::newRow("by counterparty, another shop's purchase is no match")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "30.00", "R77"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1", "面包房")})
        << QStringList{"100.00|面包房 苹果"} << Skipped{{"找不到原交易", 1}} << 1;
    // Of 80, 30 and 100, the 30 equals the refund and is chosen over the newer 80; it is cancelled
    // whole, leaving A1 and A3 booked.
    QTest::newRow("by counterparty, the purchase of just that amount first")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "30.00", "R77"),
                                    bought("2026-03-03 10:00:00", "80.00", "A3"),
                                    bought("2026-03-02 10:00:00", "30.00", "A2"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{"80.00|水果店 苹果", "100.00|水果店 苹果"}
        << Skipped{{"已全额退款", 1}, {inBill, 1}} << 2;
    // No purchase is exactly 20, so the newest, A2 at 80, takes it: 80 − 20 = 60.
    QTest::newRow("by counterparty, else the latest purchase")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "20.00", "R77"),
                                    bought("2026-03-02 10:00:00", "80.00", "A2"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1")})
        << QStringList{"60.00|水果店 苹果 已退款 20.00", "100.00|水果店 苹果"}
        << Skipped{{inBill, 1}} << 3;
    // A1_1 names A1, which paid only 40 of the 50; A2 could take it, but the named purchase is the
    // only one tried.
    QTest::newRow("the number names a purchase that cannot take it: no other is tried")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "50.00", "A1_1"),
                                    bought("2026-03-02 10:00:00", "80.00", "A2"),
                                    bought("2026-03-01 10:00:00", "40.00", "A1")})
        << QStringList{"40.00|水果店 苹果", "80.00|水果店 苹果"}
        << Skipped{{"找不到原交易", 1}} << 2;
    // A closed purchase is not booked, and its refund is skipped as having no booked original.
    QTest::newRow("a closed purchase takes its refund along")
        << BillFixtures::alipayApp({refunded("2026-03-05 10:00:00", "100.00", "A1_1"),
                                    bought("2026-03-01 10:00:00", "100.00", "A1", "水果店", "交易关闭")})
        << QStringList{} << Skipped{{"交易关闭", 1}, {"原交易未入账", 1}} << 0;
    // With no refund row, the status alone takes 5.00 off 30.00.
    QTest::newRow("WeChat: part refunded, as its status says")
        << BillFixtures::weChat({"2026-03-01 18:30:00,商户消费,便利店,饮料,支出,¥30.00,零钱,已退款(￥5.00),4200001\t,M01\t,/"})
        << QStringList{"25.00|便利店 饮料 已退款 5.00"} << Skipped{} << 1;
    // The 5.00 in the status and the 5.00 row are the same money: 25.00 is booked, not 20.00.
    QTest::newRow("WeChat: the status and the refund row are one refund")
        << BillFixtures::weChat({"2026-03-02 09:00:00,便利店-退款,便利店,饮料,收入,¥5.00,零钱,已退款,4200009\t,M01\t,/",
                                 "2026-03-01 18:30:00,商户消费,便利店,饮料,支出,¥30.00,零钱,已退款(￥5.00),4200001\t,M01\t,/"})
        << QStringList{"25.00|便利店 饮料 已退款 5.00"} << Skipped{{inBill, 1}} << 2;
    // A fully refunded status drops the purchase without any refund row.
    QTest::newRow("WeChat: all refunded")
        << BillFixtures::weChat({"2026-03-01 18:30:00,商户消费,便利店,饮料,支出,¥30.00,零钱,已全额退款,4200001\t,M01\t,/"})
        << QStringList{} << Skipped{{"已全额退款", 1}} << 0;
    // Alipay web's refunded-amount column gives 39.90 − 5.00 = 34.90.
    QTest::newRow("Alipay web: part refunded, as its 成功退款 says")
        << BillFixtures::alipayWeb({"2019011021001004  \t,T2019\t,2019-01-10 12:00:00 ,2019-01-10 12:00:01 ,"
                                    "2019-01-12 09:00:00 ,其他 ,即时到账交易 ,书店 ,小说 ,39.90 ,支出 ,交易成功 ,"
                                    "0.00 ,5.00 , ,已支出 ,"})
        << QStringList{"34.90|书店 小说 已退款 5.00"} << Skipped{} << 1;
}

void RefundTests::refundsWithinOneBill()
{
    QFETCH(QByteArray, bill);
    QFETCH(QStringList, booked);
    QFETCH(Skipped, skipped);
    QFETCH(int, remembered);
    TestHome &home = m_ledger.emptied();
    const Bill parsedBill = parsed(bill);
    const Result<ImportSummary> written = write(home, categorised(home, parsedBill));
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(payouts(home), booked);
    QCOMPARE(written->written, int(booked.size()));
    // Every refund here comes off a purchase of the same bill, so no earlier entry is reduced.
    QCOMPARE(written->reduced, 0);
    QCOMPARE(written->skipped, skipped);
    QCOMPARE(::remembered(home), remembered);

    // The same bill again changes nothing.
    const QString before = ledgerState(home);
    const Result<ImportSummary> again = write(home, categorised(home, parsedBill));
    QVERIFY2(again, qPrintable(again.failure().text));
    QCOMPARE(again->written, 0);
    QCOMPARE(again->reduced, 0);
    QCOMPARE(ledgerState(home), before);
}

void RefundTests::refundOfAnEarlierImport()
{
    TestHome home;
    // Imports a whole bill and aborts the run on failure, since the steps that follow need the
    // summary.
    const auto import = [&home](const QStringList &rows) {
        const Result<ImportSummary> written = write(home, categorised(home, parsed(BillFixtures::alipayApp(rows))));
        if (!written)
            qFatal("import: %s", qPrintable(written.failure().text));
        return *written;
    };
    QCOMPARE(import({bought("2026-03-02 10:00:00", "8.00", "B1", "便利店"),
                     bought("2026-03-01 10:00:00", "100.00", "A1")})
                 .written,
             2);
    // The entry number of the 100.00 purchase, which the refund notes name.
    const QString entry = home.scalar("SELECT payout_no FROM t_payout WHERE payout_amt = 100").toString();

    // A refund next month, with a purchase of its own.
    const QStringList refundBill{bought("2026-04-06 10:00:00", "12.00", "C1", "面包房"),
                                 refunded("2026-04-05 10:00:00", "30.00", "A1_1")};
    const ImportPreview preview = categorised(home, parsed(BillFixtures::alipayApp(refundBill)));
    // Rows are newest first, so row 1 is the refund; it is ticked although it has no category,
    // since it only reduces the earlier entry.
    QCOMPARE(preview.rows[1].refund.kind, RefundTarget::Kind::ImportedEntry);
    QVERIFY(preview.rows[1].ticked);
    QCOMPARE(BillImporter::refundNote(preview, 1), "冲减已导入的交易：" + entry);
    QVERIFY2(BillImporter::plan(preview, proposer(home)).text(true).contains("将按退款冲减 1 笔已导入的交易"),
             qPrintable(BillImporter::plan(preview, proposer(home)).text(true)));
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY2(written, qPrintable(written.failure().text));
    // C1 is written, and the refund reduces A1's entry from 100 to 70 instead of being written.
    QCOMPARE(written->written, 1);
    QCOMPARE(written->reduced, 1);
    QVERIFY2(written->text().contains("导入了 1 笔，跳过 0 笔。按退款冲减了 1 笔已导入的交易。"),
             qPrintable(written->text()));
    QCOMPARE(payouts(home), (QStringList{"8.00|便利店 苹果", "12.00|面包房 苹果",
                                         "70.00|水果店 苹果 已退款 30.00"}));

    // The same refund bill again writes nothing.
    const QString before = ledgerState(home);
    const Result<ImportSummary> again = write(home, categorised(home, parsed(BillFixtures::alipayApp(refundBill))));
    QVERIFY(again);
    QCOMPARE(again->written + again->reduced, 0);
    QCOMPARE(ledgerState(home), before);

    // A second refund adds up with the first.
    QCOMPARE(import({refunded("2026-04-20 10:00:00", "20.00", "A1_2")}).reduced, 1);
    // 30 + 20 = 50 refunded, so 100 − 50 = 50 is left.
    QCOMPARE(payouts(home).last(), QString("50.00|水果店 苹果 已退款 50.00"));

    // The rest, by counterparty alone: the entry goes, and the preview says so first.
    const Bill rest = parsed(BillFixtures::alipayApp({refunded("2026-05-01 10:00:00", "50.00", "R7")}));
    // R7 names no purchase; its 50.00 is exactly what is left of the entry, so the entry is
    // removed rather than reduced to zero.
    const ImportPreview last = categorised(home, rest);
    QCOMPARE(BillImporter::refundNote(last, 0), "冲减已导入的交易：全额退款，将删除原记录 " + entry);
    const Result<ImportSummary> removed = write(home, last);
    QVERIFY(removed);
    QCOMPARE(removed->removed, 1);
    QVERIFY2(removed->text().contains("其中 1 笔全额退款，已删除原记录。"), qPrintable(removed->text()));
    QCOMPARE(home.scalar("SELECT count(*) FROM t_payout WHERE payout_no = ?", {entry}).toInt(), 0);
    QCOMPARE(payouts(home), (QStringList{"8.00|便利店 苹果", "12.00|面包房 苹果"}));
    // Nor does the bill of the purchase bring it back.
    QCOMPARE(import({bought("2026-03-01 10:00:00", "100.00", "A1")}).written, 0);
    // A1 is still kept, so its purchase bill books nothing, and previewing the applied refund bill
    // again marks it as already imported.
    QCOMPARE(previewOf(home, rest).rows[0].skipReason, BillImporter::alreadyImported());
}

void RefundTests::refundWriteFailingHalfwayLeavesBoth()
{
    TestHome home;
    QVERIFY(write(home, categorised(home, parsed(BillFixtures::alipayApp({bought("2026-03-01 10:00:00", "100.00", "A1")})))));
    // The refund's own number cannot be stored: by then the new purchase is written and the
    // earlier entry reduced.
    QVERIFY(home.exec("CREATE TRIGGER refuse BEFORE INSERT ON t_bill_imported WHEN new.refund_of IS NOT NULL"
                      " BEGIN SELECT raise(ABORT, 'refused'); END"));
    // The trigger refuses only records with refund_of set, so the failure comes after C1 and the
    // reduction; the snapshot is taken before either.
    const QString before = ledgerState(home);
    const ImportPreview preview = categorised(
        home, parsed(BillFixtures::alipayApp({bought("2026-04-06 10:00:00", "12.00", "C1", "面包房"),
                                              refunded("2026-04-05 10:00:00", "30.00", "A1_1")})));
    QVERIFY(!write(home, preview));
    // The failed write must roll back C1 and the reduction too, so payouts, kept orders and
    // counters match the snapshot.
    QCOMPARE(ledgerState(home), before);
    QCOMPARE(payouts(home), QStringList{"100.00|水果店 苹果"});

    // With the trigger gone the same preview writes both: C1, and 100 − 30 = 70.
    QVERIFY(home.exec("DROP TRIGGER refuse"));
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(payouts(home), (QStringList{"12.00|面包房 苹果", "70.00|水果店 苹果 已退款 30.00"}));
}

void RefundTests::refundTheStatusToldOfIsNotTakenTwice()
{
    TestHome home;
    // The purchase's status already tells of a 5.00 refund.
    const QString purchase = "2026-03-01 18:30:00,商户消费,便利店,饮料,支出,¥30.00,零钱,已退款(￥5.00),4200001\t,M01\t,/";
    const auto refundRow = [](const QString &time, const QString &amount, const QString &order) {
        return QString("%1,便利店-退款,便利店,饮料,收入,¥%2,零钱,已退款,%3\t,M01\t,/").arg(time, amount, order);
    };
    QVERIFY(write(home, categorised(home, parsed(BillFixtures::weChat({purchase})))));
    QCOMPARE(payouts(home), QStringList{"25.00|便利店 饮料 已退款 5.00"});

    // Next month's bill brings the refund's own row: the entry was booked without it already.
    const Bill next = parsed(BillFixtures::weChat({refundRow("2026-04-02 09:00:00", "5.00", "4200009")}));
    const ImportPreview preview = previewOf(home, next);
    // The 5.00 refund row is recognised as the one the status already counted and is skipped, so
    // 25.00 stands.
    QCOMPARE(preview.rows[0].refund.kind, RefundTarget::Kind::CountedBefore);
    QCOMPARE(preview.rows[0].skipReason, BillImporter::countedBefore());
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(written->reduced, 0);
    QCOMPARE(payouts(home), QStringList{"25.00|便利店 饮料 已退款 5.00"});
    // Its order number was still kept, so the same bill now counts as already imported.
    QCOMPARE(previewOf(home, next).rows[0].skipReason, BillImporter::alreadyImported());

    // A refund beyond what the status told of is taken off, and the remark gives the total.
    const Result<ImportSummary> more = write(
        home, previewOf(home, parsed(BillFixtures::weChat({refundRow("2026-04-09 09:00:00", "3.00", "4200010")}))));
    QVERIFY(more);
    // A further 3.00: 25 − 3 = 22, and the remark's total is 5 + 3 = 8.00.
    QCOMPARE(more->reduced, 1);
    QCOMPARE(payouts(home), QStringList{"22.00|便利店 饮料 已退款 8.00"});
}

void RefundTests::refundsReachOnlyTheAccountsOwnEntries()
{
    TestHome home;
    QVERIFY(write(home, categorised(home, parsed(BillFixtures::alipayApp({bought("2026-03-01 10:00:00", "100.00", "A1")})))));
    // Moves the only entry to another account, so neither a numbered refund (A1_1) nor one by
    // counterparty (R7) can reach it.
    QVERIFY(home.exec("UPDATE t_payout SET payout_account_cd = 'someone else'"));
    for (const QString &order : {QString("A1_1"), QString("R7")}) {
        const ImportPreview preview =
            previewOf(home, parsed(BillFixtures::alipayApp({refunded("2026-04-05 10:00:00", "30.00", order)})));
        QCOMPARE(preview.rows[0].refund.kind, RefundTarget::Kind::Nowhere);
        QVERIFY(!preview.rows[0].ticked);
        QCOMPARE(BillImporter::refundNote(preview, 0), QString("找不到原交易"));
    }
}

void RefundTests::refundFoundNowhereIsAnIncomeWhenTicked()
{
    TestHome home;
    const Bill bill = parsed(BillFixtures::alipayApp({refunded("2026-04-05 10:00:00", "30.00", "A1_1")}));
    ImportPreview preview = previewOf(home, bill);
    ImportRow &row = preview.rows[0];
    // Tickable yet unticked: the user must choose to book it.
    QVERIFY(row.tickable());
    QVERIFY(!row.ticked);
    QCOMPARE(CategoryProposer::typeCodeFor(row.transaction.direction), QString("SR"));
    QCOMPARE(BillImporter::plan(preview, proposer(home)).skipped, (Skipped{{"找不到原交易", 1}}));
    // Once ticked, the reason becomes the missing category.
    row.ticked = true;
    QCOMPARE(BillImporter::plan(preview, proposer(home)).skipped, (Skipped{{"没有科目", 1}}));
    // An expense category is no pick for money that came back.
    row.proposal = {code(home, "水果零食"), {}, CategoryProposal::Basis::Chosen};
    QCOMPARE(BillImporter::plan(preview, proposer(home)).skipped, (Skipped{{"没有科目", 1}}));
    row.proposal = {code(home, "报销"), {}, CategoryProposal::Basis::Chosen};
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(written->written, 1);
    // The refund is booked in t_income at its full 30.00, with the counterparty and goods in the
    // remark.
    QCOMPARE(home.scalar("SELECT income_amt FROM t_income").toDouble(), 30.0);
    QCOMPARE(home.scalar("SELECT income_item_cd FROM t_income").toString(), code(home, "报销"));
    QCOMPARE(home.scalar("SELECT income_remark FROM t_income").toString(), QString("水果店退款-苹果"));
    QCOMPARE(entries(home), 1);
    // The refund's order is kept, so the same bill now counts as already imported.
    QCOMPARE(previewOf(home, bill).rows[0].skipReason, BillImporter::alreadyImported());
}

void RefundTests::refundedRemarks_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<double>("refunded");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a first refund") << "美团 午餐" << 5.0 << "美团 午餐 已退款 5.00";
    // The earlier refund note is replaced by the new total, not appended.
    QTest::newRow("the total replaces the earlier note") << "美团 午餐 已退款 5.00" << 8.5 << "美团 午餐 已退款 8.50";
    // With no remark there is no leading space.
    QTest::newRow("no remark") << "" << 1234.5 << "已退款 1234.50";
    // 200 characters plus the 9 of " 已退款 3.00" would pass 200, so the remark is cut to 191 and the
    // result is exactly 200 long.
    QTest::newRow("a full remark makes room")
        << QString(200, QChar(0x5B57)) << 3.0 << QString(191, QChar(0x5B57)) + " 已退款 3.00";
}

void RefundTests::refundedRemarks()
{
    QFETCH(QString, remark);
    QFETCH(double, refunded);
    QFETCH(QString, expected);
    QCOMPARE(BillImporter::refundedRemark(remark, refunded), expected);
}

void RefundTests::purchaseOrdersNamedByARefund_data()
{
    QTest::addColumn<QString>("refund");
    QTest::addColumn<QStringList>("purchases");
    QTest::newRow("underscore") << "2026030122001_1" << QStringList{"2026030122001"};
    QTest::newRow("asterisk") << "2026030122001*RF9" << QStringList{"2026030122001"};
    // Each separator from the right gives a candidate, the nearest first: A_B_1 gives A_B, then A.
    QTest::newRow("nearest first") << "A_B_1" << QStringList{"A_B", "A"};
    QTest::newRow("no suffix") << "2026030122001" << QStringList{};
    QTest::newRow("a separator alone names nothing") << "_1" << QStringList{};
}

void RefundTests::purchaseOrdersNamedByARefund()
{
    QFETCH(QString, refund);
    QFETCH(QStringList, purchases);
    QCOMPARE(RefundMatcher::purchaseOrders(refund), purchases);
}

FINANCE_TEST_OBJECT(RefundTests)
#include "refundtests.moc"
