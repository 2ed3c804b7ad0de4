#pragma once

#include "data/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Where a bill comes from, told by the header line that names its columns; a bank's CSV is
// read through a column mapping the user made for its header.
enum class BillSource { AlipayApp, AlipayWeb, WeChat, Bank };

// The cells of a bill file row by row; row i is row i + 1 as a spreadsheet shows the file (a
// CSV cell holding a line break keeps its row one row), so messages name the row a user sees.
using BillTable = QList<QStringList>;

// One transaction of a bill, as the preview shows it before anything is written.
struct BillTransaction
{
    enum class Direction { Out, In, Neither };

    int line = 0; // in the file, from 1
    QDateTime time;
    Direction direction = Direction::Neither;
    double amount = 0;
    QString amountText; // the amount's cell as the bill wrote it
    QString counterparty;
    QString item;
    QString billCategory; // the bill's own 交易分类 / 交易类型
    QString orderNumber;
    QString status;
    QString remark;
    // How it was paid or where it went, as the bill names it: "招商银行(1234)", "零钱", "花呗".
    QString payment;
    // Why the row is not money in or out (不计收支, 交易关闭, a refund, a transfer between
    // one's own accounts); empty when it is.
    QString notCounted;
    // Money given back for an earlier purchase, in a row of its own: not earned, but taken
    // off what that purchase cost. Its direction is In.
    bool refund = false;
    // Money moved between one's own purses (零钱提现, 余额宝转入, a card repaid): booked as a
    // transfer, never as spending or earning.
    bool ownTransfer = false;
    // Money given back on this purchase as its own row says (WeChat's "已退款(￥5.00)",
    // the Alipay web bill's 成功退款 column).
    double declaredRefund = 0;

    bool counted() const { return notCounted.isEmpty(); }
};

struct Bill
{
    BillSource source = BillSource::AlipayApp;
    QList<BillTransaction> transactions;
    // A bank's statement: its header line, under which its purse is remembered.
    QString statementKey;

    // The name order numbers are remembered under: both Alipay bills number a transaction
    // alike, so one bought once is one transaction whichever of the two bills brings it.
    QString sourceKey() const;
    QString sourceName() const;
};

// Reads an Alipay or WeChat Pay bill saved as CSV, in UTF-8 or GBK/GB18030, with or without
// a byte-order mark, after whatever preamble lines the service puts above the header. A file
// that is none of these, or is cut off, is refused with the line that is wrong.
namespace BillParser {
Result<Bill> parse(const QByteArray &bytes);
// The rows of a CSV file, refused when its bytes are neither UTF-8 nor GBK.
Result<BillTable> readCsv(const QByteArray &bytes);
// The Alipay or WeChat Pay bill in the rows, or why it is not one.
Result<Bill> parseTable(const BillTable &rows);
// Whether the rows hold the header of an Alipay or WeChat Pay bill.
bool recognises(const BillTable &rows);
// Gives a row without an order number one made of what it says, counted, so the same bill
// imported again is recognised while two like purchases of one day stay two.
void fillMissingOrderNumbers(Bill &bill);
// A bill's time as the services and banks write it: "2026-11-03 12:01:09", "2026/11/3 12:01"…
QDateTime parseTime(const QString &text);
// The text of the bytes: UTF-8 (or UTF-16 with its mark) when it is, else GB18030.
QString decode(const QByteArray &bytes);
// A cell as every reader keeps it, whichever form the bill came in: without the blanks, tabs
// and line breaks around it (WeChat puts a tab after its order numbers).
QString cleanCell(const QString &cell);
// Splits CSV text into rows of cells: quoted cells may hold commas, doubled quotes and line
// breaks; a quote inside an unquoted cell is text. Cells are trimmed; a blank row is empty.
BillTable splitCsv(const QString &text);
// An amount as bills write it: "¥1,234.50", " 12.00 ", "-3". Whether it can be booked is
// not asked here.
bool parseAmount(const QString &text, double *amount);
} // namespace BillParser
