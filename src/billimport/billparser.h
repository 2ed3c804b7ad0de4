#pragma once

#include "data/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Where a bill comes from, told by the header line that names its columns.
enum class BillSource { AlipayApp, AlipayWeb, WeChat };

// One transaction of a bill, as the preview shows it before anything is written.
struct BillTransaction
{
    enum class Direction { Out, In, Neither };

    int line = 0; // in the file, from 1
    QDateTime time;
    Direction direction = Direction::Neither;
    double amount = 0;
    QString counterparty;
    QString item;
    QString billCategory; // the bill's own 交易分类 / 交易类型
    QString orderNumber;
    QString status;
    QString remark;
    // Why the row is not money in or out (不计收支, 交易关闭, a refund, a transfer between
    // one's own accounts); empty when it is.
    QString notCounted;

    bool counted() const { return notCounted.isEmpty(); }
};

struct Bill
{
    BillSource source = BillSource::AlipayApp;
    QList<BillTransaction> transactions;
};

// Reads an Alipay or WeChat Pay bill saved as CSV, in UTF-8 or GBK/GB18030, with or without
// a byte-order mark, after whatever preamble lines the service puts above the header. A file
// that is none of these, or is cut off, is refused with the line that is wrong.
namespace BillParser {
Result<Bill> parse(const QByteArray &bytes);
// The text of the bytes: UTF-8 (or UTF-16 with its mark) when it is, else GB18030.
QString decode(const QByteArray &bytes);
// Splits one CSV line; quoted cells may hold commas and doubled quotes.
QStringList splitCsvLine(const QString &line);
// An amount as bills write it: "¥1,234.50", " 12.00 ", "-3".
bool parseAmount(const QString &text, double *amount);
} // namespace BillParser
