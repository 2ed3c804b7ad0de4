/*
 * Tests the bill import path end to end against a throwaway ledger. BillParser turns bytes into a
 * Bill, and previewOf builds an ImportPreview whose rows carry a tick, a skip reason and a
 * category proposal. A test then edits that preview as a user or a script would, and write()
 * stores it. Afterwards, SQL through TestHome checks what reached the tables. Every test except
 * amountCells makes its own TestHome.
 */
#include "app/remindercontrol.h"
#include "billimport/bankbill.h"
#include "billimport/billfile.h"
#include "billimport/billimporter.h"
#include "billimport/billmemory.h"
#include "common/testhome.h"
#include "importsteps.h"
#include "common/testmain.h"
#include "data/database.h"
#include "data/diskspace.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using namespace ImportSteps;

class ImporterTests : public QObject
{
    Q_OBJECT
private slots:
    void sameBillTwiceWritesNothingTheSecondTime_data();
    void sameBillTwiceWritesNothingTheSecondTime();
    void proposalsInTheirOrder_data();
    void proposalsInTheirOrder();
    void choicesInThePreviewAreRememberedForNextTime();
    void importedEntriesDoNotEndTheDaysReminder();
    void commandLineTakesOnlyRememberedRows();
    void failedWriteLeavesNothing();
    void fullDiskIsToldAndLeavesTheLedger();
    void amountCells_data();
    void amountCells();
    void rowsOutsideTheAmountRuleAreNeverWritten();
    void bankBillsThroughARememberedMapping_data();
    void bankBillsThroughARememberedMapping();
    void bankBillNeverMappedIsRefused();
    void weChatWorkbookReadsLikeItsCsv();

private:
    // Only amountCells uses this: each of its eighteen data rows takes a TestHome from emptied()
    // instead of building a new one.
    ReusedLedger m_ledger;
};

namespace {

// Lunch at a noodle shop through the food service, a salary, a closed order, a refund of a
// purchase in no bill, savings moved into the fund; the last row lists the first one again.
const QString alipayBill = QStringLiteral(
    "支付宝交易记录明细查询\n"
    "账号:[someone@example.org]\n"
    "------------------------------------------------------------------------------------\n"
    "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n"
    "2026-06-10 12:01:09,餐饮美食,美团,mt***@x.com,面馆午餐,支出,\"¥1,234.50\",余额宝,交易成功,A001,T001,,\n"
    "2026-06-11 09:00:00,收入,某某公司,c***@x.com,六月工资,收入,8000.00,,交易成功,A002,/,/,\n"
    "2026-06-12 10:00:00,日用百货,超市,s***@x.com,纸巾,支出,15.00,花呗,交易关闭,A003,,,\n"
    "2026-06-13 10:00:00,退款,水果店,f***@x.com,退款-苹果,不计收支,20.00,花呗,退款成功,A004,,,\n"
    "2026-06-14 08:00:00,投资理财,余额宝,/,余额宝-自动转入,不计收支,500.00,,交易成功,A005,,,\n"
    "2026-06-15 19:30:00,交通出行,滴滴出行,d***@x.com,快车,支出,23.00,花呗,交易成功,A006,,,\n"
    "2026-06-10 12:01:09,餐饮美食,美团,mt***@x.com,面馆午餐,支出,\"¥1,234.50\",余额宝,交易成功,A001,T001,,\n");

// The GB18030 row hands the parser the same bill in different bytes, with nothing else telling it
// the encoding.
QByteArray encoded(const QString &text, bool gbk)
{
    return gbk ? QStringEncoder("GB18030").encode(text) : text.toUtf8();
}

// qFatal ends the whole test process, so a fixture the parser refuses stops every later test
// rather than failing only the caller.
Bill parsed(const QString &text)
{
    const Result<Bill> bill = BillParser::parse(text.toUtf8());
    if (!bill)
        qFatal("fixture bill refused: %s", qPrintable(bill.failure().text));
    return *bill;
}

} // namespace

void ImporterTests::sameBillTwiceWritesNothingTheSecondTime_data()
{
    QTest::addColumn<bool>("gbk");
    QTest::newRow("UTF-8") << false;
    QTest::newRow("GBK") << true;
}

// Imports the Alipay fixture, then previews and writes it again; the second pass must store
// nothing because each order number was recorded by the first.
void ImporterTests::sameBillTwiceWritesNothingTheSecondTime()
{
    QFETCH(bool, gbk);
    TestHome home;
    const Result<Bill> bill = BillParser::parse(encoded(alipayBill, gbk));
    QVERIFY2(bill, qPrintable(bill.failure().text));

    const ImportPreview first = previewOf(home, *bill);
    QStringList reasons;
    // Expected: lunch and salary ticked, the closed order skipped with its status as reason,
    // refund and fund move unticked with no reason, taxi ticked, and the repeated A001 row marked
    // as listed twice.
    for (const ImportRow &row : first.rows)
        reasons << (row.ticked ? QStringLiteral("ticked") : row.skipReason);
    // The refund, whose purchase is nowhere, may be ticked but comes unticked; so does the
    // saving into the fund, a transfer whose purses this ledger has none of.
    QCOMPARE(reasons, (QStringList{"ticked", "ticked", "交易关闭", "", "",
                                   "ticked", BillImporter::listedTwice()}));
    QVERIFY(first.rows[4].transfer);
    QCOMPARE(BillImporter::refundNote(first, 3), QString("找不到原交易"));
    // The bill's own categories found the ledger's (lunch by its hour); for "收入" there is
    // none to find, and the user picks.
    QCOMPARE(first.rows[0].proposal.categoryCode, code(home, "午餐"));
    // The salary is ticked even though it has no category yet.
    QCOMPARE(first.rows[1].proposal.categoryCode, QString());
    QCOMPARE(first.rows[5].proposal.categoryCode, code(home, "公交地铁"));

    ImportPreview picked = first;
    // Without a category the salary would not be written; with it, the written rows are lunch,
    // salary and taxi, hence 3.
    picked.rows[1].proposal.categoryCode = code(home, "基本工资");
    const Result<ImportSummary> written = write(home, picked);
    QVERIFY2(written, qPrintable(written.failure().text));
    QCOMPARE(written->written, 3);
    QCOMPARE(entries(home), 3);
    // The cell "¥1,234.50" is quoted in the CSV so its comma stays inside one cell; the yen sign
    // and grouping drop away to give 1234.5.
    QCOMPARE(home.scalar("SELECT payout_amt FROM t_payout WHERE payout_item_cd = ?", {code(home, "午餐")}).toDouble(),
             1234.5);
    // The stored remark is the counterparty and the item joined by one space.
    QCOMPARE(home.scalar("SELECT payout_remark FROM t_payout WHERE payout_item_cd = ?", {code(home, "午餐")}).toString(),
             QString("美团 面馆午餐"));
    QCOMPARE(home.scalar("SELECT income_date FROM t_income").toString(), QString("2026-06-11"));
    // Each order number points at the entry it became.
    QCOMPARE(home.scalar("SELECT entry_no FROM t_bill_imported WHERE source = 'alipay' AND order_no = 'A002'")
                 .toString(),
             home.scalar("SELECT income_no FROM t_income").toString());

    const ImportPreview second = previewOf(home, *bill);
    for (const ImportRow &row : second.rows) {
        QVERIFY(!row.ticked);
        // Only counted transactions must carry one of the two duplicate reasons; the others keep
        // whatever reason they had.
        if (row.transaction.counted())
            QVERIFY2(row.skipReason == BillImporter::alreadyImported()
                         || row.skipReason == BillImporter::listedTwice(),
                     qPrintable(row.skipReason));
    }
    const Result<ImportSummary> again = write(home, second);
    QVERIFY(again);
    QCOMPARE(again->written, 0);
    // Four rows are already imported: A001, A002, A006 and the repeated A001, which now matches
    // the stored order number. With the closed order, the refund and the fund move, that makes 7
    // skipped.
    QCOMPARE(again->skipped.value(BillImporter::alreadyImported()), 4); // the repeat included
    QVERIFY(again->text().contains("导入了 0 笔，跳过 7 笔"));
    QCOMPARE(entries(home), 3);
}

void ImporterTests::proposalsInTheirOrder_data()
{
    // Each row sets up some of a rule, a saved last choice and a bill category, and states which
    // one the proposer must pick.
    QTest::addColumn<QString>("rule");         // category name, or empty
    QTest::addColumn<QString>("lastChoice");   // category name, or empty
    QTest::addColumn<QString>("billCategory");
    QTest::addColumn<QString>("expected");     // category name, or empty
    QTest::addColumn<int>("basis");

    using Basis = CategoryProposal::Basis;
    // Precedence, highest first: a rule, then the last choice, then the bill's own category, then
    // nothing.
    QTest::newRow("rule beats last choice") << "午餐" << "晚餐" << "餐饮美食" << "午餐" << int(Basis::Rule);
    QTest::newRow("last choice beats the bill") << "" << "晚餐" << "餐饮美食" << "晚餐" << int(Basis::LastChoice);
    // The transaction is at 07:45, so the bill's dining category resolves to breakfast by its
    // hour; the fixture's 12:01 lunch resolves to lunch.
    QTest::newRow("the bill's category by its hour") << "" << "" << "餐饮美食" << "早餐" << int(Basis::BillCategory);
    // The rule names an income category while the transaction is money out, so the rule is passed
    // over and the last choice wins.
    QTest::newRow("an income rule is no rule for money out")
        << "奖金" << "晚餐" << "餐饮美食" << "晚餐" << int(Basis::LastChoice);
    QTest::newRow("nothing known") << "" << "" << "亲友代付" << "" << int(Basis::None);
}

void ImporterTests::proposalsInTheirOrder()
{
    QFETCH(QString, rule);
    QFETCH(QString, lastChoice);
    QFETCH(QString, billCategory);
    QFETCH(QString, expected);
    QFETCH(int, basis);
    TestHome home;
    // Two members exist so the member codes carried by the rule and by the choice refer to real
    // rows.
    QVERIFY(home.exec("INSERT INTO t_sys_family (member_cd, member_name) VALUES ('CY_01', '爸爸'), ('CY_02', '妈妈')"));
    BillMemory memory(home.context());
    if (!rule.isEmpty())
        QVERIFY(memory.addRule({0, "美团", code(home, rule), "CY_02"}));
    if (!lastChoice.isEmpty())
        QVERIFY(home.exec("INSERT INTO t_bill_choice VALUES ('美团外卖', 'ZC', ?, 'CY_01')", {code(home, lastChoice)}));

    BillTransaction transaction;
    transaction.time = QDateTime(QDate(2026, 6, 1), QTime(7, 45));
    transaction.direction = BillTransaction::Direction::Out;
    transaction.amount = 12;
    transaction.counterparty = "美团外卖";
    transaction.billCategory = billCategory;
    const CategoryProposal proposal = proposer(home).propose(transaction);
    QCOMPARE(proposal.categoryCode, expected.isEmpty() ? QString() : code(home, expected));
    QCOMPARE(int(proposal.basis), basis);
    // The member comes from whichever source won: CY_02 from the rule, CY_01 from the last choice.
    if (basis == int(CategoryProposal::Basis::Rule))
        QCOMPARE(proposal.memberCode, QString("CY_02"));
    if (basis == int(CategoryProposal::Basis::LastChoice))
        QCOMPARE(proposal.memberCode, QString("CY_01"));
}

void ImporterTests::choicesInThePreviewAreRememberedForNextTime()
{
    TestHome home;
    ImportPreview preview = previewOf(home, parsed(alipayBill));
    // The user overrides the lunch's category, and the row's basis no longer says it came from the
    // bill.
    preview.rows[0].proposal.categoryCode = code(home, "请客吃饭");
    preview.rows[0].proposal.basis = CategoryProposal::Basis::None;
    // The taxi is unticked by hand.
    preview.rows[5].ticked = false;
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY(written);
    // Only the lunch is written: the taxi was unticked and the salary never got a category.
    QCOMPARE(written->written, 1);
    // The taxi, and the saving into the fund, a transfer whose purses are not known.
    QCOMPARE(written->skipped.value(BillImporter::untickedByUser()), 2);
    QCOMPARE(written->skipped.value(BillImporter::noCategory()), 1); // the salary, never picked

    // Next month's bill: the same restaurant, proposed as chosen; the unticked taxi comes back.
    QString nextMonth = alipayBill;
    // replace() changes the string in place. New order numbers, B001 to B006, and a new month make
    // nothing count as already imported.
    nextMonth.replace("A00", "B00").replace("2026-06-", "2026-07-");
    const ImportPreview next = previewOf(home, parsed(nextMonth));
    // The override is stored per counterparty and comes back as the last choice.
    QCOMPARE(next.rows[0].proposal.categoryCode, code(home, "请客吃饭"));
    QCOMPARE(int(next.rows[0].proposal.basis), int(CategoryProposal::Basis::LastChoice));
    // Unticking is not remembered: the taxi comes back ticked and proposed from its bill category.
    QVERIFY(next.rows[5].ticked);
    QCOMPARE(int(next.rows[5].proposal.basis), int(CategoryProposal::Basis::BillCategory));
}

void ImporterTests::importedEntriesDoNotEndTheDaysReminder()
{
    TestHome home;
    int reminderStops = 0;
    QObject subscription;
    // The callback counts each time the reminder would be stopped by booking beginning.
    ReminderControl::stopWhenBookingBegins(home.context().changes(), &subscription,
                                           [&reminderStops] { ++reminderStops; });
    QList<ChangeNotifier::Origin> origins;
    // Records the origin of every entriesChanged signal raised during the import.
    connect(&home.context().changes(), &ChangeNotifier::entriesChanged, &subscription,
            [&origins](EntryKind, ChangeNotifier::Operation, ChangeNotifier::Origin origin) {
                origins << origin;
            });
    ImportPreview preview = previewOf(home, parsed(alipayBill));
    preview.rows[1].proposal.categoryCode = code(home, "基本工资");
    QVERIFY(write(home, preview));
    // Expenses and incomes announced once each, as imported.
    QCOMPARE(origins, (QList{ChangeNotifier::Origin::Imported, ChangeNotifier::Origin::Imported}));
    // Entries arriving with the Imported origin must not stop the day's reminder.
    QCOMPARE(reminderStops, 0);
}

void ImporterTests::commandLineTakesOnlyRememberedRows()
{
    TestHome home;
    // A rule for the taxi counterparty, so the taxi is the only row with a remembered basis.
    QVERIFY(BillMemory(home.context()).addRule({0, "滴滴", code(home, "打车"), {}}));
    const Result<ImportSummary> written =
        write(home, previewOf(home, parsed(alipayBill)), BillImporter::Take::Remembered);
    QVERIFY(written);
    QCOMPARE(written->written, 1);
    QCOMPARE(home.scalar("SELECT payout_item_cd FROM t_payout").toString(), code(home, "打车"));
    // The two other ticked rows, lunch and salary, are skipped as not remembered.
    QCOMPARE(written->skipped.value(BillImporter::notRemembered()), 2);
    // The lunch was proposed from the bill's own category, which a script does not take.
    QCOMPARE(home.scalar("SELECT count(*) FROM t_bill_imported").toInt(), 1);
}

void ImporterTests::failedWriteLeavesNothing()
{
    TestHome home;
    // The taxi ride, written after the lunch and the salary, cannot be stored.
    QVERIFY(home.exec("CREATE TRIGGER refuse BEFORE INSERT ON t_payout WHEN new.payout_amt = 23"
                      " BEGIN SELECT raise(ABORT, 'refused'); END"));
    // The sequence counters are captured so the test can prove the failed write did not advance
    // them.
    const QString before = home.scalar("SELECT group_concat(curr_value) FROM t_sys_seq").toString();
    const Result<ImportSummary> written = write(home, previewOf(home, parsed(alipayBill)));
    QVERIFY(!written);
    // Everything rolls back together: entries, order numbers, saved choices and sequence values.
    QCOMPARE(entries(home), 0);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_bill_imported").toInt(), 0);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_bill_choice").toInt(), 0);
    QCOMPARE(home.scalar("SELECT group_concat(curr_value) FROM t_sys_seq").toString(), before);
}

void ImporterTests::fullDiskIsToldAndLeavesTheLedger()
{
    TestHome home;
    // Three hundred taxi rides, each from a company of its own: entries, order numbers and
    // choices that need new pages of the file.
    QString bill = "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n";
    // Three hundred distinct counterparties and order numbers, so the import needs far more room
    // than the unchanged file offers.
    for (int i = 0; i < 300; ++i)
        bill += QString("2026-06-15 19:30:00,交通出行,出租车公司%1,d***@x.com,快车,支出,23.00,花呗,交易成功,R%1,,,\n").arg(i);
    ImportPreview preview = previewOf(home, parsed(bill));
    for (ImportRow &row : preview.rows)
        row.proposal = {code(home, "打车"), {}, CategoryProposal::Basis::Chosen};
    const QString sequences = home.scalar("SELECT group_concat(curr_value) FROM t_sys_seq").toString();
    // The file may not grow: to SQLite, the disk is full.
    const int pages = home.scalar("PRAGMA page_count").toInt();
    // Capping max_page_count at the current size makes any growth fail the way a full disk does.
    QVERIFY(home.exec(QString("PRAGMA max_page_count = %1").arg(pages)));

    const Result<ImportSummary> written = write(home, preview);
    QVERIFY(!written);
    QCOMPARE(written.failure().text,
             DiskSpace::full(QFileInfo(home.context().database().fileName()).absolutePath()).text);
    QCOMPARE(entries(home), 0);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_bill_imported").toInt(), 0);
    QCOMPARE(home.scalar("SELECT count(*) FROM t_bill_choice").toInt(), 0);
    QCOMPARE(home.scalar("SELECT group_concat(curr_value) FROM t_sys_seq").toString(), sequences);
    // The file kept its page count, so nothing of the failed import remains in it.
    QCOMPARE(home.scalar("PRAGMA page_count").toInt(), pages);

    // Room again: the same import goes through on the same connection.
    QVERIFY(home.exec("PRAGMA max_page_count = 1000000"));
    // The retry on the same connection succeeds, so the failed write left no open transaction
    // behind.
    const Result<ImportSummary> again = write(home, preview);
    QVERIFY2(again, qPrintable(again.failure().text));
    QCOMPARE(again->written, 300);
}

namespace {

// What becomes of a bill's amount cell.
enum class AmountOutcome { Written, Invalid, Unreadable };

} // namespace

// Registering the enum lets QTest use it as a column type.
Q_DECLARE_METATYPE(AmountOutcome)

void ImporterTests::amountCells_data()
{
    // Written rows reach the ledger with the given amount. Invalid cells parse but the preview
    // refuses them. Unreadable cells make the parser refuse the whole bill.
    QTest::addColumn<QString>("cell");
    QTest::addColumn<AmountOutcome>("outcome");
    QTest::addColumn<double>("written");

    const auto written = AmountOutcome::Written;
    const auto invalid = AmountOutcome::Invalid;
    const auto unreadable = AmountOutcome::Unreadable;
    QTest::newRow("plain") << "23.00" << written << 23.0;
    QTest::newRow("grouped with the yen sign") << "¥1,234.50" << written << 1234.5;
    QTest::newRow("full-width yen, grouped") << "￥12,345.67" << written << 12345.67;
    QTest::newRow("grouped, whole") << "1,234" << written << 1234.0;
    QTest::newRow("one fen") << "0.01" << written << 0.01;
    // The edges: 9,999,999,999.99 and 0.01 are accepted, while 10,000,000,000.00 and 0.001 parse
    // but are invalid.
    QTest::newRow("the largest amount") << "9,999,999,999.99" << written << 9999999999.99;
    QTest::newRow("negative") << "-23.00" << invalid << 0.0;
    QTest::newRow("zero") << "0" << invalid << 0.0;
    QTest::newRow("negative zero") << "-0" << invalid << 0.0;
    QTest::newRow("less than a fen") << "0.001" << invalid << 0.0;
    QTest::newRow("past the largest amount") << "10,000,000,000.00" << invalid << 0.0;
    QTest::newRow("1e20") << "1e20" << invalid << 0.0;
    QTest::newRow("1e308") << "1e308" << invalid << 0.0;
    // A value past a double's range still parses, as an invalid amount rather than an unreadable
    // one.
    QTest::newRow("beyond a double") << "1e400" << invalid << 0.0;
    QTest::newRow("commas between digits") << "1,2,3" << unreadable << 0.0;
    // Digit grouping must be in threes, so "12,34" is unreadable.
    QTest::newRow("group of two") << "¥12,34.00" << unreadable << 0.0;
    QTest::newRow("not a number") << "NaN" << unreadable << 0.0;
    QTest::newRow("infinity") << "Infinity" << unreadable << 0.0;
}

// A row outside the one rule for an entry's amount comes unticked with the cell as the bill
// wrote it, and is not written even when ticked by hand as a script could.
void ImporterTests::amountCells()
{
    QFETCH(QString, cell);
    QFETCH(AmountOutcome, outcome);
    QFETCH(double, written);
    TestHome &home = m_ledger.emptied();
    // The cell is quoted so a grouped amount stays one cell.
    const QString text = QStringLiteral(
        "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n"
        "2026-06-15 19:30:00,交通出行,滴滴出行,d***@x.com,快车,支出,\"%1\",花呗,交易成功,A006,,,\n").arg(cell);
    const Result<Bill> bill = BillParser::parse(text.toUtf8());
    if (outcome == AmountOutcome::Unreadable) {
        QVERIFY(!bill);
        QCOMPARE(bill.failure().text, "账单第2行的金额无法识别：" + cell);
        return;
    }
    QVERIFY2(bill, qPrintable(bill.failure().text));
    ImportPreview preview = previewOf(home, *bill);
    QCOMPARE(preview.rows.size(), 1);
    ImportRow &row = preview.rows[0];
    // An invalid row's reason carries the cell text after the colon.
    QCOMPARE(row.skipReason, outcome == AmountOutcome::Invalid ? "金额无效：" + cell : QString());
    QCOMPARE(row.ticked, outcome == AmountOutcome::Written);

    // Forces the row ticked, with no reason and a category, as a script could, to prove that write
    // and plan still refuse an invalid amount.
    row.ticked = true;
    row.skipReason.clear();
    row.proposal = {code(home, "打车"), {}, CategoryProposal::Basis::Rule};
    // Both take modes must plan the same outcome; here the skip is counted under 金额无效 without the
    // cell text.
    for (const BillImporter::Take take : {BillImporter::Take::Remembered, BillImporter::Take::Ticked}) {
        const ImportSummary plan = BillImporter::plan(preview, proposer(home), take);
        QCOMPARE(plan.written, outcome == AmountOutcome::Written ? 1 : 0);
        QCOMPARE(plan.skipped.value("金额无效"), outcome == AmountOutcome::Invalid ? 1 : 0);
    }
    const Result<ImportSummary> summary = write(home, preview);
    QVERIFY2(summary, qPrintable(summary.failure().text));
    if (outcome == AmountOutcome::Written) {
        QCOMPARE(summary->written, 1);
        QCOMPARE(home.scalar("SELECT payout_amt FROM t_payout").toDouble(), written);
    } else {
        QCOMPARE(summary->written, 0);
        QCOMPARE(summary->skipped.value("金额无效"), 1);
        QCOMPARE(entries(home), 0);
        QCOMPARE(home.scalar("SELECT count(*) FROM t_bill_imported").toInt(), 0);
    }
}

// Amounts no cell reads as, put in by a script: the rows around them are written all the same.
void ImporterTests::rowsOutsideTheAmountRuleAreNeverWritten()
{
    TestHome home;
    ImportPreview preview;
    // No parser runs here, so the source key the import records must be set by hand.
    preview.sourceKey = "alipay";
    // Six amounts no valid cell yields: NaN, both infinities, negative zero, one under a fen and
    // one past the largest amount. Only 12.5 is valid.
    const QList<double> amounts{qQNaN(), qInf(), -qInf(), -0.0, 0.004, 9999999999.995, 12.5};
    for (int i = 0; i < amounts.size(); ++i) {
        ImportRow row;
        row.transaction.line = i + 2;
        row.transaction.time = QDateTime(QDate(2026, 6, 15), QTime(19, 30));
        row.transaction.direction = BillTransaction::Direction::Out;
        row.transaction.amount = amounts[i];
        // Distinct order numbers, so no row counts as listed twice.
        row.transaction.orderNumber = QString("N%1").arg(i);
        row.ticked = true;
        row.proposal = {code(home, "打车"), {}, CategoryProposal::Basis::Rule};
        preview.rows << row;
    }
    const Result<ImportSummary> summary = write(home, preview);
    QVERIFY2(summary, qPrintable(summary.failure().text));
    QCOMPARE(summary->written, 1);
    // All six invalid rows fall under the one key.
    QCOMPARE(summary->skipped, (QMap<QString, int>{{"金额无效", 6}}));
    const QStringList lines = BillImporter::previewLines(preview, proposer(home), {}, BillImporter::Take::Ticked);
    // In the preview line, NaN reads as "nan" and negative zero as "0".
    QVERIFY2(lines[0].endsWith("跳过：金额无效：nan"), qPrintable(lines[0]));
    QVERIFY2(lines[3].endsWith("跳过：金额无效：0"), qPrintable(lines[3]));
    QCOMPARE(home.scalar("SELECT group_concat(payout_amt) FROM t_payout").toString(), QString("12.5"));
}

void ImporterTests::bankBillsThroughARememberedMapping_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<double>("firstAmount");
    QTest::addColumn<int>("firstDirection");
    QTest::addColumn<QString>("firstRemark");

    const int out = int(BillTransaction::Direction::Out);
    // Three bank layouts. The first has a signed amount under a preamble and a closing total row;
    // the second has separate columns for money in and out with slash dates; the third has an
    // in/out column. In each, the first row is money out and is expected as a positive amount.
    QTest::newRow("signed amount")
        << QStringLiteral("某银行账户明细\n账号：6222****\n"
                          "交易日期,交易金额,余额,对方户名,摘要\n"
                          "2026-06-03,\"-1,200.00\",5000.00,物业公司,物业费\n"
                          "2026-06-05,300.00,5300.00,某某,转入\n"
                          "合计,,,,\n")
        << 1200.0 << out << "物业公司 物业费";
    QTest::newRow("money in and out in two columns")
        << QStringLiteral("记账日期,收入金额,支出金额,交易对方,用途\n"
                          "2026/6/3,,88.8,电力公司,电费\n"
                          "2026/6/5,300,,某某,转入\n")
        << 88.8 << out << "电力公司 电费";
    QTest::newRow("in/out column")
        << QStringLiteral("交易时间,收/支,金额,对方,附言\n"
                          "2026-06-03 08:00:00,支出,66,加油站,加油\n"
                          "2026-06-05 09:00:00,收入,300,某某,转入\n")
        << 66.0 << out << "加油站 加油";
}

void ImporterTests::bankBillsThroughARememberedMapping()
{
    QFETCH(QString, csv);
    QFETCH(double, firstAmount);
    QFETCH(int, firstDirection);
    QFETCH(QString, firstRemark);
    TestHome home;
    const Result<BillTable> rows = BillParser::readCsv(QStringEncoder("GB18030").encode(csv));
    QVERIFY(rows);
    // The parser does not recognise these bills, so they go through a bank mapping.
    QVERIFY(!BillParser::recognises(*rows));
    // headerRow finds the header even under preamble lines, as in the first layout.
    const int header = BankBill::headerRow(*rows);
    QVERIFY(header >= 0);
    const BankMapping guessed = BankBill::guess(*rows, header);
    QVERIFY(guessed.complete());
    // The mapping is saved under a key built from the header row, so a later bill with the same
    // header finds it.
    QVERIFY(BillMemory(home.context()).saveMapping(BankBill::headerKey(rows->at(header)), guessed));
    // The mapping must survive a round trip through its text form unchanged.
    QCOMPARE(BankMapping::fromText(guessed.toText()), guessed);

    // readKnown looks up the saved mapping to turn the rows into a Bill.
    const Result<Bill> bill = BillFile::readKnown(home.context(), *rows);
    QVERIFY2(bill, qPrintable(bill.failure().text));
    QCOMPARE(bill->source, BillSource::Bank);
    // Two transactions: the first layout's total row gives none.
    QCOMPARE(bill->transactions.size(), 2);
    const BillTransaction &first = bill->transactions.first();
    // Money out is a positive amount with direction Out; for example, "-1,200.00" becomes 1200
    // out.
    QCOMPARE(first.amount, firstAmount);
    QCOMPARE(int(first.direction), firstDirection);
    QCOMPARE(bill->transactions[1].direction, BillTransaction::Direction::In);

    ImportPreview preview = previewOf(home, *bill);
    preview.rows[0].proposal.categoryCode = code(home, "水电燃气");
    preview.rows[1].proposal.categoryCode = code(home, "红包收入");
    const Result<ImportSummary> written = write(home, preview);
    QVERIFY(written);
    QCOMPARE(written->written, 2);
    QCOMPARE(home.scalar("SELECT payout_remark FROM t_payout").toString(), firstRemark);
    // A bank's rows carry no numbers: what they say stands in, so a second import is empty.
    const ImportPreview again = previewOf(home, *bill);
    QCOMPARE(again.rows[0].skipReason, BillImporter::alreadyImported());
    QCOMPARE(again.rows[1].skipReason, BillImporter::alreadyImported());
}

void ImporterTests::bankBillNeverMappedIsRefused()
{
    TestHome home;
    // A bank layout whose header has no saved mapping.
    const Result<BillTable> rows = BillParser::readCsv("交易日期,交易金额,摘要\n2026-06-03,-12,午饭\n");
    QVERIFY(rows);
    const Result<Bill> bill = BillFile::readKnown(home.context(), *rows);
    QVERIFY(!bill);
    // The refusal mentions 导入账单, the place to set a mapping.
    QVERIFY2(bill.failure().text.contains("导入账单"), qPrintable(bill.failure().text));
}

void ImporterTests::weChatWorkbookReadsLikeItsCsv()
{
    // The bill as WeChat Pay mails it: a workbook whose empty 备注 cells are left out.
    const QList<QStringList> sheet = {
        {"微信支付账单明细"},
        {"----------------------微信支付账单明细列表--------------------"},
        {"交易时间", "交易类型", "交易对方", "商品", "收/支", "金额(元)", "支付方式", "当前状态", "交易单号", "商户单号", "备注"},
        // WeChat puts a tab after its numbers, in the workbook as in the CSV.
        {"2026-06-08 18:30:00", "商户消费", "便利店", "饮料", "支出", "¥6.50", "零钱", "支付成功", "4200001\t", "M01\t"},
        {"2026-06-10 09:30:00", "转账", "张三", "/", "收入", "¥1,000.00", "零钱", "已收钱", "4200003\t", "/", "生日"},
    };
    // The temporary directory and the workbook in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("微信支付账单.xlsx");
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *worksheet = workbook_add_worksheet(workbook, nullptr);
    // Only listed cells are written, so the first transaction row ends after ten cells with no 备注
    // cell at all.
    for (int row = 0; row < sheet.size(); ++row) {
        for (int column = 0; column < sheet[row].size(); ++column)
            worksheet_write_string(worksheet, lxw_row_t(row), lxw_col_t(column),
                                   sheet[row][column].toUtf8().constData(), nullptr);
    }
    // workbook_close writes the file; the test stops unless that succeeded.
    QCOMPARE(int(workbook_close(workbook)), int(LXW_NO_ERROR));

    const Result<BillTable> rows = BillFile::read(path);
    QVERIFY2(rows, qPrintable(rows.failure().text));
    const Result<Bill> bill = BillParser::parseTable(*rows);
    QVERIFY2(bill, qPrintable(bill.failure().text));
    QCOMPARE(bill->source, BillSource::WeChat);
    QCOMPARE(bill->transactions.size(), 2);
    QCOMPARE(bill->transactions[0].amount, 6.5);
    QCOMPARE(bill->transactions[0].line, 4);
    QCOMPARE(bill->transactions[1].amount, 1000.0);
    QCOMPARE(bill->transactions[1].direction, BillTransaction::Direction::In);
    QCOMPARE(bill->transactions[1].remark, QString("生日"));

    // The same bill as CSV gives the same order numbers, so importing both writes it once.
    QStringList csvLines;
    for (QStringList row : sheet) {
        while (row.size() < 11) // a CSV line keeps its empty cells
            row << QString();
        for (QString &cell : row) {
            // Cells such as "¥1,000.00" are quoted so the CSV keeps them as one cell.
            if (cell.contains(','))
                cell = '"' + cell + '"';
        }
        csvLines << row.join(',');
    }
    const Result<BillTable> csvRows = BillParser::readCsv(csvLines.join('\n').toUtf8());
    QVERIFY(csvRows);
    const Result<Bill> csvBill = BillParser::parseTable(*csvRows);
    QVERIFY2(csvBill, qPrintable(csvBill.failure().text));
    // The tab after the number is gone from the order number read from the workbook.
    QCOMPARE(bill->transactions[0].orderNumber, QString("4200001"));
    QCOMPARE(csvBill->transactions[0].orderNumber, bill->transactions[0].orderNumber);
    QCOMPARE(csvBill->transactions[1].orderNumber, bill->transactions[1].orderNumber);

    // A number an earlier version stored with WeChat's tab still names the same transaction.
    TestHome home;
    // char(9) stores the order number with its tab, as a record kept with WeChat's tab would.
    QVERIFY(home.exec("INSERT INTO t_bill_imported (source, order_no, entry_no)"
                      " VALUES ('wechat', '4200001' || char(9), 'ZC1')"));
    const ImportPreview preview = previewOf(home, *bill);
    // The lookup matches the stored number despite the tab, so the row is already imported.
    QCOMPARE(preview.rows[0].skipReason, BillImporter::alreadyImported());
    // The other row's order number is not stored, so it is not marked already imported.
    QVERIFY(preview.rows[1].skipReason != BillImporter::alreadyImported());
}

FINANCE_TEST_OBJECT(ImporterTests)
#include "importertests.moc"
