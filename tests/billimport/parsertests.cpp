/*
 * Checks BillParser on bytes laid out as Alipay app, Alipay web and WeChat Pay exports:
 * recognising the source and encoding, reading each row's direction, count status and refund,
 * reading amounts, finding where the transaction table ends, splitting CSV cells and naming the
 * line of a malformed file. The three sample bills in the anonymous namespace feed several tests,
 * and encoded turns each into UTF-8, UTF-8 with a byte order mark or GB18030 bytes. Each
 * data-driven test pairs a _data slot that adds rows with a slot that fetches each column by name,
 * so the column names and types must match in both.
 */
#include "billfixtures.h"
#include "billimport/billparser.h"
#include "common/testmain.h"

#include <QStringEncoder>
#include <QTest>

class ParserTests : public QObject
{
    Q_OBJECT
private slots:
    void billsAreRecognisedInBothEncodings_data();
    void billsAreRecognisedInBothEncodings();
    void rowsThatAreNoMoneyInOrOut();
    void transactionsByTheirKind_data();
    void transactionsByTheirKind();
    void amountsAsBillsWriteThem_data();
    void amountsAsBillsWriteThem();
    void tableEndsWhereTransactionsEnd_data();
    void tableEndsWhereTransactionsEnd();
    void csvCells_data();
    void csvCells();
    void malformedFilesNameTheLine_data();
    void malformedFilesNameTheLine();
};

namespace {

const QString alipayApp = QStringLiteral(
    "------------------------------------------------------------------------------------\n"
    "导出信息：\n"
    "姓名：某某\n"
    "支付宝账户：someone@example.org\n"
    "起始时间：[2026-11-01 00:00:00]    终止时间：[2026-11-30 23:59:59]\n"
    "---------------------------------支付宝（中国）电子客户回单------------------------\n"
    "交易时间,交易分类,交易对方,对方账号,商品说明,收/支,金额,收/付款方式,交易状态,交易订单号,商家订单号,备注,\n"
    "2026-11-03 12:01:09,餐饮美食,美团,mt***@x.com,午餐外卖,支出,\"1,234.50\",余额宝,交易成功,2026110312345,T001,,\n"
    "2026-11-05 09:00:00,转账红包,张三,z***@x.com,转账,收入,200.00,,交易成功,2026110500001,/,/,\n"
    "2026-11-06 10:00:00,日用百货,超市,s***@x.com,纸巾,不计收支,15.00,花呗,交易关闭,2026110600002,,,\n");

// Alipay web export with cells padded by spaces and tabs and a single transaction, followed by a
// rule and a count line that must not be taken as rows.
const QString alipayWeb = QStringLiteral(
    "支付宝交易记录明细查询\n"
    "账号:[someone@example.org]\n"
    "起始日期:[2016-01-01 00:00:00]    终止日期:[2016-02-01 00:00:00]\n"
    "---------------------------------交易记录明细列表------------------------------------\n"
    "交易号                  ,商家订单号               ,交易创建时间              ,付款时间                ,最近修改时间              ,交易来源地     ,类型              ,交易对方            ,商品名称                ,金额（元）   ,收/支     ,交易状态    ,服务费（元）   ,成功退款（元）  ,备注                  ,资金状态     ,\n"
    "2016011021001004  \t,T2016\t,2016-01-10 12:00:00 ,2016-01-10 12:00:01 ,2016-01-10 12:00:01 ,其他（包括阿里大于等）,即时到账交易 ,书店 ,小说 ,39.90 ,支出 ,交易成功 ,0.00 ,0.00 , ,已支出 ,\n"
    "------------------------------------------------------------------------------------\n"
    "共1笔记录\n");

const QString weChat = QStringLiteral(
    "微信支付账单明细,,,,,,,,,,\n"
    "微信昵称：[某某],,,,,,,,,,\n"
    "----------------------微信支付账单明细列表--------------------,,,,,,,,,,\n"
    "交易时间,交易类型,交易对方,商品,收/支,金额(元),支付方式,当前状态,交易单号,商户单号,备注\n"
    "2026-11-08 18:30:00,商户消费,便利店,饮料,支出,¥6.50,零钱,支付成功,4200001,M01,/\n"
    "2026-11-09 08:00:00,零钱提现,招商银行,/,/,¥100.00,零钱,提现已到账,4200002,/,/\n"
    "2026-11-10 09:30:00,商户消费,水果店,苹果,支出,¥20.00,零钱,已全额退款,4200003,M02,/\n");

// Any label other than the two UTF-8 ones yields GB18030 bytes, so the "gbk" rows are encoded with
// GB18030.
QByteArray encoded(const QString &text, const QString &encoding)
{
    // Prefixes the UTF-8 byte order mark, which the parser has to skip before finding the header.
    if (encoding == "utf-8 with mark")
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (encoding == "utf-8")
        return text.toUtf8();
    QStringEncoder gbk("GB18030");
    return gbk.encode(text);
}

} // namespace

void ParserTests::billsAreRecognisedInBothEncodings_data()
{
    QTest::addColumn<QString>("bill");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstOrder");
    QTest::addColumn<double>("firstAmount");
    QTest::addColumn<QString>("firstCounterparty");
    // Three encodings times three bills make nine rows, each expecting the same first transaction,
    // so the parser must detect the encoding on its own.
    for (const QString &encoding : {QString("utf-8"), QString("utf-8 with mark"), QString("gbk")}) {
        QTest::addRow("Alipay app, %s", qPrintable(encoding))
            << alipayApp << encoding << int(BillSource::AlipayApp) << 3 << "2026110312345" << 1234.5 << "美团";
        QTest::addRow("Alipay web, %s", qPrintable(encoding))
            << alipayWeb << encoding << int(BillSource::AlipayWeb) << 1 << "2016011021001004" << 39.9 << "书店";
        QTest::addRow("WeChat Pay, %s", qPrintable(encoding))
            << weChat << encoding << int(BillSource::WeChat) << 3 << "4200001" << 6.5 << "便利店";
    }
}

void ParserTests::billsAreRecognisedInBothEncodings()
{
    QFETCH(QString, bill);
    QFETCH(QString, encoding);
    QFETCH(int, source);
    QFETCH(int, rows);
    QFETCH(QString, firstOrder);
    QFETCH(double, firstAmount);
    QFETCH(QString, firstCounterparty);
    const Result<Bill> parsed = BillParser::parse(encoded(bill, encoding));
    QVERIFY2(parsed, qPrintable(parsed.failure().text));
    QCOMPARE(int(parsed->source), source);
    QCOMPARE(parsed->transactions.size(), rows);
    const BillTransaction &first = parsed->transactions.first();
    QCOMPARE(first.orderNumber, firstOrder);
    QCOMPARE(first.amount, firstAmount);
    QCOMPARE(first.counterparty, firstCounterparty);
    // Every sample bill starts with a spending row, so the first row is always outgoing and
    // counted.
    QCOMPARE(first.direction, BillTransaction::Direction::Out);
    QVERIFY(first.counted());
}

void ParserTests::rowsThatAreNoMoneyInOrOut()
{
    const Result<Bill> alipay = BillParser::parse(alipayApp.toUtf8());
    QVERIFY(alipay);
    QCOMPARE(alipay->transactions[1].direction, BillTransaction::Direction::In);
    QVERIFY(alipay->transactions[1].counted());
    // The remark cell of this row holds "/", which must come back as an empty remark.
    QCOMPARE(alipay->transactions[1].remark, QString());
    QCOMPARE(alipay->transactions[1].time, QDateTime(QDate(2026, 11, 5), QTime(9, 0)));
    // The status 交易关闭 of row 2 becomes its reason for not being counted.
    QCOMPARE(alipay->transactions[2].notCounted, QString("交易关闭"));

    const Result<Bill> weChatBill = BillParser::parse(weChat.toUtf8());
    QVERIFY(weChatBill);
    // The withdrawal from change is marked as a transfer between own accounts rather than
    // spending.
    QCOMPARE(weChatBill->transactions[1].notCounted, QString("自己账户之间的转账"));
    QCOMPARE(weChatBill->transactions[2].notCounted, QString("已全额退款"));
    QCOMPARE(weChatBill->transactions[2].line, 7);
}

void ParserTests::transactionsByTheirKind_data()
{
    QTest::addColumn<QByteArray>("bill");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("notCounted"); // empty: money in or out
    QTest::addColumn<bool>("refund");
    QTest::addColumn<double>("declaredRefund");

    const int in = int(BillTransaction::Direction::In);
    const int out = int(BillTransaction::Direction::Out);
    const int neither = int(BillTransaction::Direction::Neither);
    const QString own = "自己账户之间的转账";
    // Builds a one-row Alipay web bill; the seven arguments fill kind, item, amount, direction,
    // status, refunded amount and fund status, padded with spaces and tabs like the real export.
    const auto web = [](const QString &kind, const QString &item, const QString &amount,
                        const QString &direction, const QString &status, const QString &refunded,
                        const QString &fundStatus) {
        return BillFixtures::alipayWeb(
            {QString("20190929200040011100000000001  \t,\t,2019-09-30 04:05:11 ,2019-09-30 04:05:11 ,"
                     "2019-09-30 04:05:11 ,其他（包括阿里大于等） ,%1 ,天弘基金管理有限公司 ,%2 ,%3 ,%4 ,"
                     "%5 ,0.00 ,%6 , ,%7 ,")
                 .arg(kind, item, amount, direction, status, refunded, fundStatus)});
    };
    // Builds a one-row Alipay app bill with a fixed amount of 30.00 paid from 余额宝.
    const auto app = [](const QString &kind, const QString &item, const QString &direction,
                        const QString &status) {
        return BillFixtures::alipayApp(
            {QString("2026-03-01 04:05:11,%1,某商户,m***@x.com,%2,%3,30.00,余额宝,%4,2026030122001,,,")
                 .arg(kind, item, direction, status)});
    };
    // Builds a one-row WeChat bill of 30.00 whose order numbers end in a tab, as exported ones do.
    const auto weChat = [](const QString &kind, const QString &direction, const QString &status) {
        return BillFixtures::weChat(
            {QString("2026-03-01 18:30:00,%1,某商户,/,%2,¥30.00,零钱,%3,4200001\t,M01\t,/")
                 .arg(kind, direction, status)});
    };

    QTest::newRow("web: the fund's earnings, 收入")
        << web("其他", "余额宝-2019.09.29-收益发放", "0.52", "收入", "交易成功", "0.00", "已收入")
        << in << "" << false << 0.0;
    QTest::newRow("web: savings moved into the fund")
        << web("其他", "余额宝-单次转入", "100.00", "", "交易成功", "0.00", "资金转移")
        << neither << own << false << 0.0;
    QTest::newRow("web: a purchase with part of it refunded")
        << web("即时到账交易", "小说", "39.90", "支出", "交易成功", "5.00", "已支出")
        << out << "" << false << 5.0;
    // With an empty direction cell, the fund status 已收入 is what decides that the refund comes in.
    QTest::newRow("web: the refund, in by its fund status")
        << web("即时到账交易", "退款-小说", "5.00", "", "退款成功", "0.00", "已收入")
        << in << "退款" << true << 0.0;
    // Fund earnings count as income even though the direction cell says 不计收支.
    QTest::newRow("app: the fund's earnings though 不计收支")
        << app("投资理财", "余额宝-2026.02.28-收益发放", "不计收支", "交易成功") << in << "" << false << 0.0;
    QTest::newRow("app: savings moved into the fund")
        << app("投资理财", "余额宝-自动转入", "不计收支", "交易成功") << neither << own << false << 0.0;
    QTest::newRow("app: balance paid out")
        << app("账户存取", "余额提现", "不计收支", "交易成功") << neither << own << false << 0.0;
    QTest::newRow("app: 花呗 repaid")
        << app("信用借还", "花呗主动还款", "不计收支", "还款成功") << neither << own << false << 0.0;
    // Paying from the fund is still spending, unlike moving money into it.
    QTest::newRow("app: a lunch paid from the fund is spending")
        << app("餐饮美食", "余额宝付款的午餐", "支出", "交易成功") << out << "" << false << 0.0;
    QTest::newRow("app: cash-back")
        << app("其他", "消费返现", "不计收支", "交易成功") << in << "" << false << 0.0;
    QTest::newRow("app: a red packet received")
        << app("转账红包", "收到的红包", "收入", "交易成功") << in << "" << false << 0.0;
    QTest::newRow("app: a refund row")
        << app("退款", "退款-苹果", "不计收支", "退款成功") << in << "退款" << true << 0.0;
    QTest::newRow("app: neither in nor out")
        << app("其他", "亲情卡", "不计收支", "交易成功") << neither << "不计收支" << false << 0.0;
    QTest::newRow("WeChat: a red packet received")
        << weChat("微信红包", "收入", "已存入零钱") << in << "" << false << 0.0;
    QTest::newRow("WeChat: change paid out to a card")
        << weChat("零钱提现", "/", "提现已到账") << neither << own << false << 0.0;
    QTest::newRow("WeChat: change saved")
        << weChat("转入零钱通-来自零钱", "/", "支付成功") << neither << own << false << 0.0;
    // A repayment stays outgoing yet is not counted, being a transfer between own accounts.
    QTest::newRow("WeChat: a credit card repaid")
        << weChat("信用卡还款", "支出", "支付成功") << out << own << false << 0.0;
    // The refunded amount is read out of the status text: 5.00 of a 30.00 purchase.
    QTest::newRow("WeChat: part of a purchase refunded")
        << weChat("商户消费", "支出", "已退款(￥5.00)") << out << "" << false << 5.0;
    // The declared 30.00 equals the row's own 30.00, so the row is treated as wholly refunded and
    // no partial refund is declared.
    QTest::newRow("WeChat: all of it refunded, in full-width brackets")
        << weChat("商户消费", "支出", "已退款（￥30.00）") << out << "已全额退款" << false << 0.0;
    QTest::newRow("WeChat: all of a purchase refunded")
        << weChat("商户消费", "支出", "已全额退款") << out << "已全额退款" << false << 0.0;
    QTest::newRow("WeChat: the refund row")
        << weChat("美团-退款", "收入", "已全额退款") << in << "退款" << true << 0.0;
}

void ParserTests::transactionsByTheirKind()
{
    QFETCH(QByteArray, bill);
    QFETCH(int, direction);
    QFETCH(QString, notCounted);
    QFETCH(bool, refund);
    QFETCH(double, declaredRefund);
    const Result<Bill> parsed = BillParser::parse(bill);
    QVERIFY2(parsed, qPrintable(parsed.failure().text));
    // Each fixture holds a single row, so any extra row means a footer or padding line was read as
    // a transaction.
    QCOMPARE(parsed->transactions.size(), 1);
    const BillTransaction &row = parsed->transactions.first();
    QCOMPARE(int(row.direction), direction);
    QCOMPARE(row.notCounted, notCounted);
    QCOMPARE(row.refund, refund);
    QCOMPARE(row.declaredRefund, declaredRefund);
}

void ParserTests::amountsAsBillsWriteThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("amount");
    // Accepted forms: either width of yen sign, with the minus before or after it, surrounding
    // spaces, and commas only as groups of three digits after a first group.
    QTest::newRow("yen sign") << "¥6.50" << true << 6.5;
    QTest::newRow("full-width yen") << "￥1,234.50" << true << 1234.5;
    QTest::newRow("spaces") << " 12.00 " << true << 12.0;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("words") << "十元" << false << 0.0;
    QTest::newRow("grouped thousands") << "1,234" << true << 1234.0;
    QTest::newRow("grouped with fen") << "12,345.67" << true << 12345.67;
    QTest::newRow("yen sign, then a space") << "¥ 1,234.50" << true << 1234.5;
    QTest::newRow("sign before the yen") << "-¥6.50" << true << -6.5;
    QTest::newRow("sign after the yen") << "￥-6.50" << true << -6.5;
    // Exponents are read, and a value beyond the double range comes back as infinity rather than
    // failing.
    QTest::newRow("exponent, as a sheet shows a huge number") << "1e+20" << true << 1e20;
    QTest::newRow("beyond a double") << "1e400" << true << qInf();
    // Commas that are no digit grouping are not guessed at.
    QTest::newRow("commas between single digits") << "1,2,3" << false << 0.0;
    QTest::newRow("group of two") << "12,34" << false << 0.0;
    QTest::newRow("group of four") << "1,2345" << false << 0.0;
    QTest::newRow("leading comma") << ",123" << false << 0.0;
    QTest::newRow("decimal comma") << "12,5" << false << 0.0;
    // A space inside the digits is refused even though spaces around them are trimmed.
    QTest::newRow("space inside the digits") << "1 234" << false << 0.0;
    QTest::newRow("two signs") << "--3" << false << 0.0;
    // NaN and infinity written as words are refused, though 1e400 above does turn into infinity.
    QTest::newRow("not a number") << "NaN" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("yen sign alone") << "¥" << false << 0.0;
}

void ParserTests::amountsAsBillsWriteThem()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, amount);
    // read is compared only in rows where the parse is expected to succeed.
    double read = 0;
    QCOMPARE(BillParser::parseAmount(text, &read), ok);
    if (ok)
        QCOMPARE(read, amount);
}

void ParserTests::tableEndsWhereTransactionsEnd_data()
{
    QTest::addColumn<QString>("bill");
    QTest::addColumn<int>("rows"); // -1: refused
    QTest::addColumn<QString>("message");
    // The same rule line the Alipay app bill opens with; placed after the table it marks the end
    // of the transactions.
    const QString rule = "------------------------------------------------------------------------------------\n";
    QTest::newRow("ruled line, then export notes")
        << alipayApp + rule + "导出时间：[2026-12-01 10:00:00]\n特别提示：\n1.本回单内容可表明支付宝受理了交易。\n"
        << 3 << "";
    QTest::newRow("blank line, then a count") << alipayApp + "\n共3笔记录\n" << 3 << "";
    // A note straight below the last row ends the table with no rule or blank line before it.
    QTest::newRow("notes right below") << alipayApp + "导出信息：共3笔记录,\n" << 3 << "";
    QTest::newRow("wechat with a closing rule") << weChat + rule << 3 << "";
    QString inside = alipayApp;
    inside.replace("2026-11-05 09:00:00,", "2026-11-04 10:00:00,餐饮美食\n2026-11-05 09:00:00,");
    QTest::newRow("short row inside the table") << inside << -1 << "账单第9行不完整：应有12列，只有2列。";
    QTest::newRow("last transaction cut off") << alipayApp + "2026-11-07 10:00:00,餐饮美食,美团\n" + rule
                                             << -1 << "账单第11行不完整";
}

void ParserTests::tableEndsWhereTransactionsEnd()
{
    QFETCH(QString, bill);
    QFETCH(int, rows);
    QFETCH(QString, message);
    // Alipay writes its bills in GBK.
    const Result<Bill> parsed = BillParser::parse(encoded(bill, "gbk"));
    // A rows value of -1 marks a refusal, whose text must contain the expected message.
    if (rows < 0) {
        QVERIFY(!parsed);
        QVERIFY2(parsed.failure().text.contains(message), qPrintable(parsed.failure().text));
        return;
    }
    QVERIFY2(parsed, qPrintable(parsed.failure().text));
    QCOMPARE(parsed->transactions.size(), rows);
}

void ParserTests::csvCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<BillTable>("rows");
    // Doubled quotes inside a quoted cell stand for one quote, and the spaces and tab around d are
    // trimmed.
    QTest::newRow("quoted comma and quotes")
        << "a,\"b,c\",\"say \"\"hi\"\"\", d \t" << BillTable{{"a", "b,c", "say \"hi\"", "d"}};
    // The CRLF inside quotes stays in the cell, while the one after y ends the row.
    QTest::newRow("line break inside quotes stays one row")
        << "x,\"第一行\r\n第二行\",y\r\nz,w,v\r\n"
        << BillTable{{"x", "第一行\r\n第二行", "y"}, {"z", "w", "v"}};
    QTest::newRow("quote inside an unquoted cell is text")
        << "显示器 27\"寸,12.00\n" << BillTable{{"显示器 27\"寸", "12.00"}};
    // Both the blank line and the comma-only line give an empty row, so the table keeps one row
    // per line.
    QTest::newRow("blank and comma-only rows are empty")
        << "a,b\n\n,,\nc,d" << BillTable{{"a", "b"}, {}, {}, {"c", "d"}};
}

void ParserTests::csvCells()
{
    QFETCH(QString, text);
    QFETCH(BillTable, rows);
    QCOMPARE(BillParser::splitCsv(text), rows);
}

void ParserTests::malformedFilesNameTheLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QString truncated = weChat;
    truncated.chop(40);
    QTest::newRow("cut off") << truncated.toUtf8() << "账单第7行不完整";
    QTest::newRow("no header") << QByteArray("date,amount\n2026-01-01,3\n") << "找不到账单的表头";
    // These bytes must be refused with the encoding message rather than read as a bill.
    QTest::newRow("not text") << QByteArray("\xFF\xFE\xFF\x80\x80\xFF", 6).repeated(3).mid(2) << "编码无法识别";
    QString badAmount = alipayApp;
    badAmount.replace("200.00", "两百");
    QTest::newRow("bad amount") << badAmount.toUtf8() << "账单第9行的金额无法识别";
}

void ParserTests::malformedFilesNameTheLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const Result<Bill> parsed = BillParser::parse(bytes);
    QVERIFY(!parsed);
    QVERIFY2(parsed.failure().text.contains(message), qPrintable(parsed.failure().text));
}

FINANCE_TEST_OBJECT(ParserTests)
#include "parsertests.moc"
