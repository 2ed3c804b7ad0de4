/*
 * Tests reading bank and card statements whose column layout is not declared. Each fixture is
 * written to a temporary file, in GB18030, UTF-8 with a mark, or as an xlsx workbook, and read
 * back through BillFile::read. BankBill then finds its header row, guesses a mapping and reads
 * transactions, which are compared as one-line strings from said(). Other tests check
 * PrintedAmount on single cells, StatementDates on one date cell under a preamble, refusals naming
 * the damaged line, and mappings stored in an older text form. init fixes AppClock so that years
 * inferred for dates printed without one are repeatable.
 */
#include "billimport/bankbill.h"
#include "billimport/billfile.h"
#include "billimport/printedamount.h"
#include "billimport/statementdates.h"
#include "common/testmain.h"
#include "data/appclock.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

#include <cmath>

// Statements of the banks and card issuers, in the shapes and encodings they are downloaded
// in, read without anyone saying which column is which.
class BankStatementTests : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs init before and cleanup after every test function, each data row included.
    void init();
    void cleanup();
    void statementsReadThroughTheGuess_data();
    void statementsReadThroughTheGuess();
    void printedAmounts_data();
    void printedAmounts();
    void printedDates_data();
    void printedDates();
    void damagedRowsAreRefusedWithTheirLine_data();
    void damagedRowsAreRefusedWithTheirLine();
    void mappingsStoredBeforeCardStatementsStillRead();
};

namespace {

// The int stored in the data tables is cast back to this enum in the test.
enum class Form { Gb18030, Utf8WithMark, Workbook };

// The file as the bank hands it out.
QString saved(const QTemporaryDir &dir, const QString &text, Form form)
{
    // Each test makes its own QTemporaryDir, so these fixed names never meet an earlier fixture.
    const QString path = dir.filePath(form == Form::Workbook ? "statement.xlsx" : "statement.csv");
    if (form == Form::Workbook) {
        // A workbook is built from the same CSV text, split with the app's own splitter. Only
        // non-empty cells are written, as strings, so blank cells are absent from the sheet rather
        // than holding empty strings.
        const BillTable rows = BillParser::splitCsv(text);
        lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column) {
                if (!rows[row][column].isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column),
                                           rows[row][column].toUtf8().constData(), nullptr);
            }
        }
        // libxlsxwriter writes the file on close, so this is the result that tells whether the
        // fixture exists. qFatal aborts the run instead of letting later checks fail on a missing
        // file.
        if (workbook_close(workbook) != LXW_NO_ERROR)
            qFatal("cannot write the fixture workbook");
        return path;
    }
    // The text forms are GB18030 through QStringEncoder, or UTF-8 preceded by the byte order mark.
    const QByteArray bytes = form == Form::Gb18030 ? QStringEncoder("GB18030").encode(text)
                                                   : "\xEF\xBB\xBF" + text.toUtf8();
    QFile file(path);
    // A short write is treated like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture statement");
    return path;
}

// A transaction as the preview will show it: when, in or out, how much, who, what, and why
// it is not booked.
QString said(const BillTransaction &row)
{
    // Out and In get their own labels; any other direction gets the third label, the one for rows
    // neither in nor out.
    const QString direction = row.direction == BillTransaction::Direction::Out  ? "支出"
                              : row.direction == BillTransaction::Direction::In ? "收入"
                                                                                : "不计";
    // An amount given only in another currency is read as NaN and prints as "nan". Others print
    // with two decimals and no grouping, so 8000 becomes "8000.00".
    const QString amount = std::isnan(row.amount) ? "nan" : QString::number(row.amount, 'f', 2);
    // Example: 35.5 spent on 2023-12-02 with counterparty A, item B and no reason gives
    // "2023-12-02 00:00|支出|35.50|A|B|". A date without a time shows as 00:00.
    return QStringList{row.time.toString("yyyy-MM-dd HH:mm"), direction, amount, row.counterparty,
                       row.item, row.notCounted}
        .join('|');
}

} // namespace

void BankStatementTests::init()
{
    // The printedDates rows with no period pick their year relative to this day, 2026-06-17.
    AppClock::setFixed(QDateTime(QDate(2026, 6, 17), QTime(10, 30)));
}

void BankStatementTests::cleanup()
{
    // An empty QDateTime is passed after each test function, pairing with init.
    AppClock::setFixed({});
}

// Each row holds the text, its Form as an int, the description the guessed mapping must produce,
// and the expected transactions in file order. Preamble and totals lines yield none.
void BankStatementTests::statementsReadThroughTheGuess_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("mapping");
    QTest::addColumn<QStringList>("transactions");

    // Lines of the card and its sub-account above the header, amounts padded with blanks and
    // a tab, in the account's currency and the purchase's, and a line of totals below.
    QTest::newRow("工商 debit")
        << QString("卡号: 6222 0212 3456 7890\n"
                   "子账户序号: 00000,子账户类别: 活期,币种: 人民币,钞汇标志: 钞\n"
                   "交易日期,摘要,交易场所,交易国家或地区简称,钞/汇,交易金额(收入),交易金额(支出),交易币种,"
                   "记账金额(收入),记账金额(支出),记账币种,余额,对方户名\n"
                   "2023-12-02,消费,财付通-美团,CHN,钞,,\"     35.50\t\",人民币,,\"     35.50\t\",人民币,"
                   "\"  1,964.50\",财付通支付科技有限公司\n"
                   "2023-12-05,工资,,CHN,钞,\"8,000.00\",,人民币,\"8,000.00\",,人民币,\"9,964.50\",某某公司\n"
                   "2023-12-20,信用卡还款,,CHN,钞,,\"1,000.00\",人民币,,\"1,000.00\",人民币,\"8,964.50\",\n"
                   "人民币合计,,,,,\"8,000.00\",\"1,035.50\",,\"8,000.00\",\"1,035.50\",,,\n")
        << int(Form::Gb18030)
        << "日期：交易日期，收入：记账金额(收入)，支出：记账金额(支出)，交易对方：对方户名，摘要：摘要"
        << QStringList{"2023-12-02 00:00|支出|35.50|财付通支付科技有限公司|消费|",
                       "2023-12-05 00:00|收入|8000.00|某某公司|工资|",
                       "2023-12-20 00:00|支出|1000.00||信用卡还款|自己账户之间的转账"};
    // Values behind a tab, the time in a column of its own, no counterparty column: the
    // remark names the shop.
    QTest::newRow("招商 debit")
        << QString("# 招商银行交易记录\n"
                   "# 导出时间: [2024-01-10 10:00:00]\n"
                   "# 账号: [一卡通:6214********1234]\n"
                   "# 起始日期: [20231201]   终止日期: [20231231]\n"
                   "交易日期,交易时间,收入,支出,余额,交易类型,交易备注\n"
                   "\"\t20231203\",\"\t12:30:45\",\"\",\"28.00\",\"972.00\",\"快捷支付\",\"财付通-肯德基\"\n"
                   "\"\t20231215\",\"\t09:00:00\",\"500.00\",\"\",\"1472.00\",\"转账汇款\",\"张三\"\n"
                   "# 收入合计: 500.00\n"
                   "# 支出合计: 28.00\n")
        << int(Form::Utf8WithMark)
        << "日期：交易日期，时间：交易时间，收入：收入，支出：支出，摘要：交易备注"
        << QStringList{"2023-12-03 12:30|支出|28.00|财付通-肯德基|财付通-肯德基|",
                       "2023-12-15 09:00|收入|500.00|张三|张三|"};
    // One signed amount column: the mapping must note that a negative amount is spending.
    QTest::newRow("中国银行")
        << QString("中国银行交易流水明细清单\n"
                   "记账日期,记账时间,币别,交易金额,余额,交易名称,对方账户名称,附言\n"
                   "2023/5/2,08:15:00,人民币,-23.50,976.50,网上快捷支付,支付宝-饿了么,\n"
                   "2023/5/10,09:00:00,人民币,\"3,000.00\",\"3,976.50\",代发工资,某某公司,五月工资\n")
        << int(Form::Gb18030)
        << "日期：记账日期，时间：记账时间，金额：交易金额，负数为支出，交易对方：对方账户名称，摘要：交易名称"
        << QStringList{"2023-05-02 08:15|支出|23.50|支付宝-饿了么|网上快捷支付|",
                       "2023-05-10 09:00|收入|3000.00|某某公司|代发工资|"};
    // Every amount is positive; only the debit/credit column tells spending from income.
    QTest::newRow("交通 debit, 借 Dr / 贷 Cr")
        << QString("交易日期,交易时间,交易地点,交易方式,借贷标志,交易金额,余额,对方户名,摘要\n"
                   "2023-05-02,10:01:02,上海,POS,借 Dr,100.00,900.00,某超市,消费\n"
                   "2023-05-03,11:00:00,,网银,贷 Cr,50.00,950.00,李四,转账\n")
        << int(Form::Gb18030)
        << "日期：交易日期，时间：交易时间，金额：交易金额，收/支：借贷标志，交易对方：对方户名，摘要：摘要"
        << QStringList{"2023-05-02 10:01|支出|100.00|某超市|消费|",
                       "2023-05-03 11:00|收入|50.00|李四|转账|"};
    // A dash in the unused column; the booking day beside the transaction's.
    QTest::newRow("建设 debit")
        << QString("记账日,交易日期,交易时间,支出,存入,账户余额,币种,摘要,对方账号,对方户名,交易地点\n"
                   "20230502,20230502,101010,12.00,-,988.00,人民币,消费,,美团,\n"
                   "20230503,20230503,090000,-,200.00,\"1,188.00\",人民币,转账,6222***,王五,\n")
        << int(Form::Gb18030)
        << "日期：交易日期，日期为空时用：记账日，时间：交易时间，收入：存入，支出：支出，交易对方：对方户名，摘要：摘要"
        << QStringList{"2023-05-02 10:10|支出|12.00|美团|消费|", "2023-05-03 09:00|收入|200.00|王五|转账|"};
    // A friend's 还款 into a deposit account is money in; failed and reversed rows moved none.
    QTest::newRow("农业 workbook with a status")
        << QString("中国农业银行账户交易明细\n"
                   "起止日期：2023-05-01 至 2023-05-31\n"
                   "交易日期,交易时间,交易金额,本次余额,对手信息,日志号,交易渠道,交易用途,交易状态\n"
                   "20230502,120000,\"+1,000.00\",\"2,000.00\",赵六,1,网银,还款,成功\n"
                   "20230504,130000,-45.00,\"1,955.00\",某餐厅,2,POS,消费,成功\n"
                   "20230505,140000,-45.00,\"1,955.00\",某餐厅,3,POS,消费,交易失败\n"
                   "20230506,150000,-8.00,\"1,947.00\",某店,4,POS,消费,已冲正\n")
        << int(Form::Workbook)
        << "日期：交易日期，时间：交易时间，金额：交易金额，负数为支出，交易对方：对手信息，摘要：交易用途，交易状态：交易状态"
        << QStringList{"2023-05-02 12:00|收入|1000.00|赵六|还款|", "2023-05-04 13:00|支出|45.00|某餐厅|消费|",
                       "2023-05-05 14:00|支出|45.00|某餐厅|消费|交易失败",
                       "2023-05-06 15:00|支出|8.00|某店|消费|已冲正"};
    // Days without a year, placed by the title's month; a fee without the day of purchase
    // takes the day it was booked; a refund is money back, a repayment no money at all.
    QTest::newRow("招商 credit card")
        << QString("招商银行信用卡对账单 2024年01月\n"
                   "交易日,记账日,交易摘要,人民币金额,卡号末四位,交易地金额\n"
                   "12/29,12/30,美团外卖,35.00,1234,35.00\n"
                   ",01/02,年费,200.00,1234,200.00\n"
                   "01/03,01/04,退款-京东,-50.00,1234,-50.00\n"
                   "01/05,01/05,掌上生活还款,\"-1,000.00\",1234,\"-1,000.00\"\n")
        << int(Form::Utf8WithMark)
        << "日期：交易日，日期为空时用：记账日，金额：人民币金额，正数为支出，摘要：交易摘要"
        << QStringList{"2023-12-29 00:00|支出|35.00|美团外卖|美团外卖|", "2024-01-02 00:00|支出|200.00|年费|年费|",
                       "2024-01-03 00:00|收入|50.00|退款-京东|退款-京东|",
                       "2024-01-05 00:00|收入|1000.00|掌上生活还款|掌上生活还款|自己账户之间的转账"};
    // The amount in the settlement currency, not the purchase's; the years from the period.
    QTest::newRow("广发 credit card workbook")
        << QString("广发银行信用卡账单\n"
                   "账单周期：2023/12/06-2024/01/05\n"
                   "交易日期,记账日期,交易摘要,交易币种/金额,入账币种/金额\n"
                   "12/10,12/11,支付宝-星巴克,CNY 38.00,CNY38.00\n"
                   "12/20,12/21,境外消费,USD 10.00,CNY 71.50\n"
                   "01/02,01/02,银联在线还款,CNY -500.00,CNY -500.00\n")
        << int(Form::Workbook)
        << "日期：交易日期，日期为空时用：记账日期，金额：入账币种/金额，正数为支出，摘要：交易摘要"
        << QStringList{"2023-12-10 00:00|支出|38.00|支付宝-星巴克|支付宝-星巴克|",
                       "2023-12-20 00:00|支出|71.50|境外消费|境外消费|",
                       "2024-01-02 00:00|收入|500.00|银联在线还款|银联在线还款|自己账户之间的转账"};
    // A card's debit is spending, its credit a repayment.
    QTest::newRow("交通 credit card, 借 Dr / 贷 Cr")
        << QString("交通银行信用卡电子账单\n"
                   "交易日期,记账日期,卡末四位,交易说明,交易金额,借贷\n"
                   "2023/12/10,2023/12/11,1234,超市,100.00,借 Dr\n"
                   "2023/12/15,2023/12/15,1234,网银还款,100.00,贷 Cr\n")
        << int(Form::Gb18030)
        << "日期：交易日期，日期为空时用：记账日期，金额：交易金额，收/支：借贷，摘要：交易说明，信用卡账单"
        << QStringList{"2023-12-10 00:00|支出|100.00|超市|超市|",
                       "2023-12-15 00:00|收入|100.00|网银还款|网银还款|自己账户之间的转账"};
    // No title: two dates a row and no balance make it a card's.
    QTest::newRow("card told by its two dates")
        << QString("交易日期,记账日期,交易摘要,交易金额\n"
                   "2023/12/10,2023/12/11,京东,99.00\n"
                   "2023/12/15,2023/12/15,还款,-99.00\n")
        << int(Form::Utf8WithMark)
        << "日期：交易日期，日期为空时用：记账日期，金额：交易金额，正数为支出，摘要：交易摘要"
        << QStringList{"2023-12-10 00:00|支出|99.00|京东|京东|", "2023-12-15 00:00|收入|99.00|还款|还款|自己账户之间的转账"};
    // No title and one date: repayments that bring money in make it a card's.
    QTest::newRow("card told by its repayments")
        << QString("交易日,交易说明,交易金额\n"
                   "2023/12/10,加油站,300.00\n"
                   "2023/12/15,自动还款,-300.00\n")
        << int(Form::Gb18030)
        << "日期：交易日，金额：交易金额，正数为支出，摘要：交易说明"
        << QStringList{"2023-12-10 00:00|支出|300.00|加油站|加油站|", "2023-12-15 00:00|收入|300.00|自动还款|自动还款|自己账户之间的转账"};
    // An amount only in another currency is shown as written; no yuan are made up for it.
    QTest::newRow("amount in another currency")
        << QString("交易日期,交易金额,余额,对方户名\n"
                   "2023-05-02,USD -10.00,100.00,某网店\n"
                   "2023-05-03,-10.00,90.00,某网店\n")
        << int(Form::Gb18030) << "日期：交易日期，金额：交易金额，负数为支出，交易对方：对方户名"
        << QStringList{"2023-05-02 00:00|支出|nan|某网店||", "2023-05-03 00:00|支出|10.00|某网店||"};
}

// Each step depends on the one before: read the file, find the header, guess, describe, round-trip
// the mapping, then read the bill.
void BankStatementTests::statementsReadThroughTheGuess()
{
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(QString, mapping);
    QFETCH(QStringList, transactions);
    QTemporaryDir dir;
    // The temporary directory and its file live until the end of this function.
    const Result<BillTable> rows = BillFile::read(saved(dir, text, Form(form)));
    QVERIFY2(rows, qPrintable(rows.failure().text));
    // No fixture may be recognised as a known export format, so the guessing path is the one that
    // reads it.
    QVERIFY(!BillParser::recognises(*rows));
    // The header search must pass over the card, title and period lines above the header; a
    // negative index means none was found.
    const int header = BankBill::headerRow(*rows);
    QVERIFY(header >= 0);
    const BankMapping guessed = BankBill::guess(*rows, header);
    // describe names each role by the header's own column text, so this checks which column was
    // chosen for each role.
    QCOMPARE(BankBill::describe(guessed, rows->at(header)), mapping);
    // toText is the stored form of a mapping, and reading it back must give an equal mapping.
    QCOMPARE(BankMapping::fromText(guessed.toText()), guessed);

    // Rows of the last expected field, such as repayments or failed and reversed entries, are
    // still read, and they carry the reason they are not booked.
    const Result<Bill> bill = BankBill::read(*rows, header, guessed);
    QVERIFY2(bill, qPrintable(bill.failure().text));
    QStringList read;
    for (const BillTransaction &row : bill->transactions)
        read << said(row);
    QCOMPARE(read, transactions);
}

// Each row gives a cell, the Kind it must be read as, and a value that is compared only for kinds
// that carry one.
void BankStatementTests::printedAmounts_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    const int amount = int(PrintedAmount::Kind::Amount);
    const int blank = int(PrintedAmount::Kind::Blank);
    const int other = int(PrintedAmount::Kind::OtherCurrency);
    const int none = int(PrintedAmount::Kind::NotAnAmount);
    // Yuan markers before or after the number, glued or spaced, are dropped; for example
    // "CNY13.50" reads as 13.5.
    QTest::newRow("code and blank") << "CNY 123.18" << amount << 123.18;
    QTest::newRow("code glued") << "CNY13.50" << amount << 13.5;
    QTest::newRow("RMB") << "RMB 5" << amount << 5.0;
    QTest::newRow("人民币") << "人民币 12.00" << amount << 12.0;
    QTest::newRow("yuan after") << "12.00元" << amount << 12.0;
    QTest::newRow("code after") << "12.00 CNY" << amount << 12.0;
    QTest::newRow("yen and grouping") << "¥1,234.50" << amount << 1234.5;
    QTest::newRow("full-width yen") << "￥8.00" << amount << 8.0;
    // A region code in ASCII or full-width parentheses after the number is ignored.
    QTest::newRow("region of the purchase") << "8,000.00(CN)" << amount << 8000.0;
    QTest::newRow("full-width region") << "-35.00（CN）" << amount << -35.0;
    QTest::newRow("padded") << "  \t 35.50\t " << amount << 35.5;
    QTest::newRow("sign before the code") << "-CNY 12.00" << amount << -12.0;
    QTest::newRow("sign after the code") << "CNY -500.00" << amount << -500.0;
    QTest::newRow("plus") << "+1,000.00" << amount << 1000.0;
    // Empty and dash-only cells are Blank, not a zero amount, so an unused column of a two-column
    // layout reads as absent.
    QTest::newRow("empty") << "" << blank << 0.0;
    QTest::newRow("dash") << "-" << blank << 0.0;
    QTest::newRow("two dashes") << "--" << blank << 0.0;
    // A foreign currency keeps its numeric value but takes a Kind of its own, which the statement
    // test shows as nan.
    QTest::newRow("dollars") << "USD 10.00" << other << 10.0;
    QTest::newRow("Hong Kong dollars") << "HK$30" << other << 30.0;
    // A cell that is ambiguous or malformed is NotAnAmount rather than a guess: two signs, two
    // currencies, or grouping commas not in threes.
    QTest::newRow("words") << "合计" << none << 0.0;
    QTest::newRow("code alone") << "CNY" << none << 0.0;
    QTest::newRow("two signs") << "-CNY -12.00" << none << 0.0;
    QTest::newRow("two currencies") << "CNY 12.00 USD" << none << 0.0;
    QTest::newRow("bad grouping") << "1,2,3" << none << 0.0;
}

void BankStatementTests::printedAmounts()
{
    QFETCH(QString, cell);
    QFETCH(int, kind);
    QFETCH(double, value);
    const PrintedAmount read = PrintedAmount::read(cell);
    QCOMPARE(int(read.kind), kind);
    // Blank and NotAnAmount carry no value to compare.
    if (read.kind == PrintedAmount::Kind::Amount || read.kind == PrintedAmount::Kind::OtherCurrency)
        QCOMPARE(read.value, value);
}

// Each row gives a preamble line, a date cell and the ISO date expected.
void BankStatementTests::printedDates_data()
{
    QTest::addColumn<QString>("preamble");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("date"); // empty: no date

    // A title of January 2024 sends "12/29" to the December before it.
    QTest::newRow("month of the title, last year's December")
        << "招商银行信用卡对账单 2024年01月" << "12/29" << "2023-12-29";
    QTest::newRow("month of the title, its own month") << "2024年1月账单" << "01/31" << "2024-01-31";
    // A day after the period's end, 01/06 against an end of 2024/01/05, falls back a whole year to
    // 2023.
    QTest::newRow("period ends before the day") << "账单周期：2023/12/06-2024/01/05" << "01/06" << "2023-01-06";
    QTest::newRow("period as printed numbers") << "# 起始日期: [20231201]   终止日期: [20231231]" << "12/31"
                                               << "2023-12-31";
    // When a preamble has both, the period decides the year, not the month in the title.
    QTest::newRow("the period beats the month") << "2024年03月 账单周期 2023/12/06-2024/01/05" << "02/01"
                                                << "2023-02-01";
    // 29 February under a 2025 title goes back to 2024, the nearest earlier leap year.
    QTest::newRow("leap day looks back to a leap year") << "2025年03月" << "2/29" << "2024-02-29";
    // With no preamble, a day up to the fixed clock day keeps 2026; a later day, such as 06/18,
    // takes 2025.
    QTest::newRow("no period: today") << "" << "06/17" << "2026-06-17";
    QTest::newRow("no period: nearest past") << "" << "06/18" << "2025-06-18";
    QTest::newRow("no period: last December") << "" << "12-29" << "2025-12-29";
    // Dates that carry their own year ignore the preamble.
    QTest::newRow("dashes") << "2024年01月" << "2023-05-02" << "2023-05-02";
    QTest::newRow("slashes without zeros") << "" << "2023/5/2" << "2023-05-02";
    QTest::newRow("digits") << "" << "20231229" << "2023-12-29";
    QTest::newRow("written out") << "" << "2023年5月2日" << "2023-05-02";
    QTest::newRow("dots") << "" << "2023.05.02" << "2023-05-02";
    // An invalid result prints as an empty ISO string, which is how these rows match.
    QTest::newRow("no such month") << "" << "13/45" << "";
    QTest::newRow("words") << "" << "人民币合计" << "";
}

void BankStatementTests::printedDates()
{
    QFETCH(QString, preamble);
    QFETCH(QString, cell);
    QFETCH(QString, date);
    // The preamble is row 0 and a two-column header is row 1; StatementDates::of gets header index
    // 1, so the preamble is the line it reads above the header.
    const BillTable rows{QStringList{preamble}, QStringList{"交易日", "金额"}};
    const QDateTime read = StatementDates::of(rows, 1).read(cell);
    // Only the date part is compared; the time is not checked.
    QCOMPARE(read.date().toString(Qt::ISODate), date);
}

void BankStatementTests::damagedRowsAreRefusedWithTheirLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The bad date is on the middle data row, with a good row after it.
    QTest::newRow("a date that is none")
        << QString("交易日期,交易金额,余额,对方户名\n2023-05-02,-1.00,9,甲\n2023-13-45,-2.00,7,乙\n"
                   "2023-05-04,-3.00,4,丙\n")
        << "账单第3行的日期无法识别：2023-13-45";
    QTest::newRow("an amount that is none")
        << QString("交易日期,交易金额,余额,对方户名\n2023-05-02,一元,9,甲\n") << "账单第2行的金额无法识别：一元";
    // With separate in and out columns, the unreadable cell in the out column is reported even
    // though the in column beside it is blank.
    QTest::newRow("an amount that is none in two columns")
        << QString("交易日期,收入,支出,余额\n2023-05-02,,12..5,9\n") << "账单第2行的金额无法识别：12..5";
}

void BankStatementTests::damagedRowsAreRefusedWithTheirLine()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    const BillTable rows = BillParser::splitCsv(text);
    const int header = BankBill::headerRow(rows);
    // These fixtures have no preamble, so the header must be row 0.
    QCOMPARE(header, 0);
    const Result<Bill> bill = BankBill::read(rows, header, BankBill::guess(rows, header));
    // One bad row fails the whole read, even with good rows after it.
    QVERIFY(!bill);
    QCOMPARE(bill.failure().text, message);
}

void BankStatementTests::mappingsStoredBeforeCardStatementsStillRead()
{
    // As an earlier version remembered a mapping: the columns it knew, no card, no status.
    const BankMapping stored = BankMapping::fromText("date=0;amount=1;out=-1;direction=-1;counterparty=2;note=3");
    // Keys the old text lacks come back as -1, and card comes back false.
    QCOMPARE(stored.date, 0);
    QCOMPARE(stored.amount, 1);
    QCOMPARE(stored.counterparty, 2);
    QCOMPARE(stored.note, 3);
    QCOMPARE(stored.postingDate, -1);
    QCOMPARE(stored.time, -1);
    QCOMPARE(stored.status, -1);
    QVERIFY(!stored.card);
    // Under the stored non-card mapping, -12.00 reads as spending.
    const BillTable rows = BillParser::splitCsv("日期,发生额,对方,摘要\n2023-05-02,-12.00,面馆,午饭\n");
    const Result<Bill> bill = BankBill::read(rows, 0, stored);
    QVERIFY2(bill, qPrintable(bill.failure().text));
    QCOMPARE(said(bill->transactions.value(0)), QString("2023-05-02 00:00|支出|12.00|面馆|午饭|"));

    // The same mapping flagged as a card keeps the flag through toText and fromText. The same
    // -12.00 then reads as money in, since on a card a positive amount is spending.
    BankMapping card = stored;
    card.card = true;
    QVERIFY(BankMapping::fromText(card.toText()).card);
    const Result<Bill> asCard = BankBill::read(rows, 0, card);
    QVERIFY(asCard);
    QCOMPARE(asCard->transactions.value(0).direction, BillTransaction::Direction::In);
}

FINANCE_TEST_OBJECT(BankStatementTests)
#include "bankstatementtests.moc"
