#include "billimport/billparser.h"

#include "billimport/billimporttr.h"
#include "data/amounts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// The columns each kind of bill names in its header, by what we read from them. A column
// given as "" is absent from that layout.
struct Layout
{
    BillSource source;
    const char *time;
    const char *direction;
    const char *amount;
    const char *counterparty;
    const char *item;
    const char *category; // the bill's kind of transaction
    const char *order;
    const char *status;
    const char *remark;
    const char *fundStatus; // 已支出 / 已收入 / 资金转移, where 收/支 may be blank
    const char *refunded;   // what was given back on the row's purchase
    const char *payment;    // the purse paid from or into
};

const Layout layouts[] = {
    {BillSource::AlipayApp, "交易时间", "收/支", "金额", "交易对方", "商品说明", "交易分类",
     "交易订单号", "交易状态", "备注", "", "", "收/付款方式"},
    {BillSource::AlipayWeb, "交易创建时间", "收/支", "金额（元）", "交易对方", "商品名称", "类型",
     "交易号", "交易状态", "备注", "资金状态", "成功退款（元）", ""},
    {BillSource::WeChat, "交易时间", "收/支", "金额(元)", "交易对方", "商品", "交易类型", "交易单号",
     "当前状态", "备注", "", "", "支付方式"},
};

int columnOf(const QStringList &header, const char *name)
{
    return *name ? int(header.indexOf(QString::fromUtf8(name))) : -1;
}

// The layout whose every needed column the header names.
const Layout *layoutOf(const QStringList &header)
{
    for (const Layout &layout : layouts) {
        const char *const needed[] = {layout.time, layout.direction, layout.amount, layout.order};
        bool all = true;
        for (const char *name : needed)
            all = all && columnOf(header, name) >= 0;
        if (all && (layout.source != BillSource::AlipayApp || columnOf(header, layout.item) >= 0)
            && (layout.source != BillSource::WeChat || columnOf(header, layout.category) >= 0))
            return &layout;
    }
    return nullptr;
}

BillTransaction::Direction directionOf(const QString &direction, const QString &fundStatus)
{
    if (direction == QStringLiteral("支出"))
        return BillTransaction::Direction::Out;
    if (direction == QStringLiteral("收入"))
        return BillTransaction::Direction::In;
    // The web bill leaves 收/支 blank on some rows and says it in 资金状态.
    if (direction.isEmpty() && fundStatus == QStringLiteral("已支出"))
        return BillTransaction::Direction::Out;
    if (direction.isEmpty() && fundStatus == QStringLiteral("已收入"))
        return BillTransaction::Direction::In;
    return BillTransaction::Direction::Neither;
}

// The kinds both services give money moved between one's own purses: a balance topped up
// or paid out, a credit card or 花呗 repaid, change moved into or out of savings. Only the
// kind tells this: an item that merely names a purse (余额宝-2019.09.29-收益发放) is no
// transfer.
bool isOwnTransfer(const BillTransaction &row, const QString &fundStatus)
{
    static const QStringList kinds{QStringLiteral("账户存取"), QStringLiteral("信用借还"),
                                   QStringLiteral("充值"), QStringLiteral("提现")};
    static const QStringList kindParts{QStringLiteral("零钱提现"), QStringLiteral("零钱充值"),
                                       QStringLiteral("零钱通"), QStringLiteral("信用卡还款"),
                                       QStringLiteral("理财通")};
    const QString &kind = row.billCategory;
    if (kinds.contains(kind) || fundStatus == QStringLiteral("资金转移"))
        return true;
    for (const QString &part : kindParts) {
        if (kind.contains(part))
            return true;
    }
    // Savings moved into or out of a fund are neither spent nor earned; what they earn is.
    return row.direction == BillTransaction::Direction::Neither
           && kind == QStringLiteral("投资理财");
}

// Interest, what a fund pays out and cash-back are earned, even where the app's bill counts
// them neither in nor out because they stay in the fund.
bool isEarning(const BillTransaction &row)
{
    static const QStringList words{QStringLiteral("收益"), QStringLiteral("利息"),
                                   QStringLiteral("结息"), QStringLiteral("返现")};
    for (const QString &word : words) {
        if (row.item.contains(word) || row.billCategory.contains(word))
            return true;
    }
    return false;
}

// What a purchase's own status says was given back: WeChat's "已退款(￥5.00)".
std::optional<double> refundInStatus(const QString &status)
{
    static const QRegularExpression partly(QStringLiteral(
        "已退款\\s*[(（]\\s*([^)）]*)[)）]"));
    const QRegularExpressionMatch match = partly.match(status);
    double amount = 0;
    if (match.hasMatch() && BillParser::parseAmount(match.captured(1), &amount) && amount > 0)
        return amount;
    return std::nullopt;
}

// Sorts the row: its direction, whether it is a refund, what its purchase had given back,
// and why it is no money in or out.
void classify(BillTransaction &row, const QString &direction, const QString &fundStatus,
              const QString &refundedCell)
{
    row.direction = directionOf(direction, fundStatus);
    if (row.status.contains(QStringLiteral("关闭"))) {
        row.notCounted = BillImportTr::tr("交易关闭");
        return;
    }
    const bool mentionsRefund = row.status.contains(QStringLiteral("退款"))
                                || row.billCategory.contains(QStringLiteral("退款"));
    if (mentionsRefund && row.direction != BillTransaction::Direction::Out) {
        row.refund = true;
        row.direction = BillTransaction::Direction::In;
        row.notCounted = BillImportTr::tr("退款");
        return;
    }
    if (row.direction == BillTransaction::Direction::Out) {
        double declared = 0;
        if (const std::optional<double> inStatus = refundInStatus(row.status))
            declared = *inStatus;
        else if (!refundedCell.isEmpty() && !BillParser::parseAmount(refundedCell, &declared))
            declared = 0;
        if (row.status.contains(QStringLiteral("全额退款"))
            || (declared > 0 && Amounts::toFen(row.amount - declared) <= 0)) {
            row.notCounted = BillImportTr::tr("已全额退款");
            return;
        }
        if (declared > 0) {
            row.declaredRefund = declared;
        } else if (row.status.contains(QStringLiteral("退款"))) {
            // A refund under way, or one whose amount the bill does not give.
            row.notCounted = BillImportTr::tr("退款");
            return;
        }
    }
    if (row.direction == BillTransaction::Direction::Neither && isEarning(row))
        row.direction = BillTransaction::Direction::In;
    if (isOwnTransfer(row, fundStatus)) {
        row.ownTransfer = true;
        row.notCounted = BillImportTr::tr("自己账户之间的转账");
        return;
    }
    if (row.direction == BillTransaction::Direction::Neither)
        row.notCounted = direction.isEmpty() || direction == QLatin1String("/") ? BillImportTr::tr("不计收支")
                                                                                : direction;
}

} // namespace

QString BillParser::decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16);
        return utf16.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GB18030", QStringDecoder::Flag::Stateless);
    return gbk.decode(bytes);
}

QString BillParser::cleanCell(const QString &cell)
{
    return cell.trimmed();
}

BillTable BillParser::splitCsv(const QString &text)
{
    BillTable rows;
    QStringList cells;
    QString cell;
    bool quoted = false;
    // A quote opens a quoted cell only as the cell's first character (blanks before it aside);
    // anywhere else it is text, as in 12"寸.
    const auto atCellStart = [&cell] { return cell.trimmed().isEmpty(); };
    const auto endRow = [&] {
        cells << cleanCell(cell);
        cell.clear();
        const bool blank = cells.join(QString()).isEmpty();
        rows.append(blank ? QStringList() : cells);
        cells.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c; // line breaks inside quotes belong to the cell
            }
        } else if (c == QLatin1Char('"') && atCellStart()) {
            cell.clear();
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cleanCell(cell);
            cell.clear();
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue; // the \n ends the row
        } else {
            cell += c;
        }
    }
    if (!cell.isEmpty() || !cells.isEmpty())
        endRow();
    return rows;
}

bool BillParser::parseAmount(const QString &text, double *amount)
{
    // One sign, before or after the yen sign; digits grouped by threes throughout or not at
    // all. Anything else ("1,2,3", "12,5") is no amount rather than a guess at one. An
    // exponent is how a sheet shows a huge number; "nan" and "inf" are no amounts.
    static const QRegularExpression form(QStringLiteral(
        "^([+-]?)\\s*[\\x{00A5}\\x{FFE5}]?\\s*([+-]?)"
        "(\\d{1,3}(?:,\\d{3})+(?:\\.\\d+)?|(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch() || (!match.capturedView(1).isEmpty() && !match.capturedView(2).isEmpty()))
        return false;
    if (amount) {
        // Past the range of a double the value is an infinity: read, but no amount to book.
        const double value = QLocale::c().toDouble(match.captured(3).remove(QLatin1Char(',')));
        const bool negative = match.capturedView(1) == u"-" || match.capturedView(2) == u"-";
        *amount = negative ? -value : value;
    }
    return true;
}

namespace {

// "2026-11-03 12:01:09", the form both payment services write and the workbook reader gives,
// read field by field: the general parser costs some fifty times as much, which a bill of tens
// of thousands of rows waits for. Anything else, and a time that summer time skips, is left
// to the general parser.
QDateTime commonTime(QStringView text)
{
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' '
        || text[13] != u':' || text[16] != u':')
        return {};
    const auto number = [text](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            const char16_t digit = text[i].unicode();
            if (digit < u'0' || digit > u'9')
                return -1;
            value = value * 10 + (digit - u'0');
        }
        return value;
    };
    int fields[6];
    const qsizetype starts[6] = {0, 5, 8, 11, 14, 17};
    for (int i = 0; i < 6; ++i) {
        fields[i] = number(starts[i], i == 0 ? 4 : 2);
        if (fields[i] < 0)
            return {};
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid())
        return {};
    const QDateTime moment(date, time);
    return moment.time() == time ? moment : QDateTime();
}

} // namespace

QDateTime BillParser::parseTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const QDateTime common = commonTime(trimmed); common.isValid())
        return common;
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy/M/d H:mm:ss", "yyyy/M/d H:mm",
                               "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyy/M/d", "yyyyMMdd",
                               "yyyy-M-d H:mm:ss", "yyyy-M-d"}) {
        const QDateTime time = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}

Result<BillTable> BillParser::readCsv(const QByteArray &bytes)
{
    const QString text = decode(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        return Failure{BillImportTr::tr("账单文件的编码无法识别：既不是 UTF-8 也不是 GBK。")};
    return splitCsv(text);
}

Result<Bill> BillParser::parse(const QByteArray &bytes)
{
    const Result<BillTable> rows = readCsv(bytes);
    if (!rows)
        return rows.failure();
    return parseTable(*rows);
}

namespace {

// "------------------------------------", or one of "=" or "—", closing a table.
bool isRuledLine(const QStringList &cells)
{
    if (cells.isEmpty() || cells.first().isEmpty())
        return false;
    for (const QChar c : cells.first()) {
        if (c != QLatin1Char('-') && c != QLatin1Char('=') && c != QChar(0x2014) && c != QChar(0x2500)
            && !c.isSpace())
            return false;
    }
    return std::all_of(cells.cbegin() + 1, cells.cend(), [](const QString &cell) { return cell.isEmpty(); });
}

// The services put a few lines of their own above the header.
constexpr int preambleLimit = 40;

int headerRow(const BillTable &rows, const Layout **layout)
{
    for (int i = 0; i < rows.size() && i < preambleLimit; ++i) {
        if ((*layout = layoutOf(rows[i])))
            return i;
    }
    return -1;
}

} // namespace

bool BillParser::recognises(const BillTable &rows)
{
    const Layout *layout = nullptr;
    return headerRow(rows, &layout) >= 0;
}

Result<Bill> BillParser::parseTable(const BillTable &rows)
{
    const Layout *layout = nullptr;
    const int headerLine = headerRow(rows, &layout);
    if (headerLine < 0)
        return Failure{BillImportTr::tr("找不到账单的表头：这不是支付宝或微信支付的账单文件。")};
    const QStringList &header = rows[headerLine];

    const auto at = [&header](const QStringList &cells, const char *name) {
        const int column = columnOf(header, name);
        return column >= 0 && column < cells.size() ? cells[column] : QString();
    };
    // The header's trailing comma names no column; a row cut short of the named ones is a
    // file cut off.
    qsizetype columns = header.size();
    while (columns > 0 && header[columns - 1].isEmpty())
        --columns;
    const auto isTransaction = [&](const QStringList &cells) {
        return cells.size() >= columns && parseTime(at(cells, layout->time)).isValid();
    };
    // The table ends at a ruled line, or where only notes follow (导出信息, 特别提示, totals):
    // rows without a transaction's time after which no transaction comes. A short row with
    // transactions after it is a damaged file.
    const auto end = std::find_if(rows.cbegin() + headerLine + 1, rows.cend(), isRuledLine);
    const auto lastTransaction =
        std::find_if(std::make_reverse_iterator(end),
                     std::make_reverse_iterator(rows.cbegin() + headerLine + 1), isTransaction);
    const int tableEnd = lastTransaction.base() - rows.cbegin();
    Bill bill;
    bill.source = layout->source;
    bill.transactions.reserve(rows.size() - headerLine);
    for (int i = headerLine + 1; i < rows.size(); ++i) {
        const QStringList &cells = rows[i];
        if (cells.isEmpty() || cells.join(QString()).trimmed().isEmpty())
            continue;
        const QDateTime time = parseTime(at(cells, layout->time));
        if (cells.size() < columns || !time.isValid()) {
            // Below the last transaction only a row that has a time was one, cut off.
            if (i >= tableEnd && !time.isValid())
                break;
            if (cells.size() < columns)
                return Failure{BillImportTr::tr("账单第%1行不完整：应有%2列，只有%3列。")
                                   .arg(i + 1)
                                   .arg(columns)
                                   .arg(cells.size())};
            return Failure{BillImportTr::tr("账单第%1行的交易时间无法识别：%2")
                .arg(i + 1).arg(at(cells, layout->time))};
        }
        BillTransaction row;
        row.line = i + 1;
        row.time = time;
        const QString direction = at(cells, layout->direction);
        row.amountText = at(cells, layout->amount);
        if (!parseAmount(row.amountText, &row.amount))
            return Failure{BillImportTr::tr("账单第%1行的金额无法识别：%2").arg(i + 1).arg(row.amountText)};
        row.counterparty = at(cells, layout->counterparty);
        row.item = at(cells, layout->item);
        if (row.item == QLatin1String("/"))
            row.item.clear();
        row.billCategory = at(cells, layout->category);
        row.orderNumber = at(cells, layout->order);
        row.status = at(cells, layout->status);
        row.remark = at(cells, layout->remark);
        if (row.remark == QLatin1String("/"))
            row.remark.clear();
        row.payment = at(cells, layout->payment);
        if (row.payment == QLatin1String("/"))
            row.payment.clear();
        classify(row, direction, at(cells, layout->fundStatus), at(cells, layout->refunded));
        bill.transactions.append(row);
    }
    fillMissingOrderNumbers(bill);
    return bill;
}

void BillParser::fillMissingOrderNumbers(Bill &bill)
{
    QHash<QString, int> seen;
    for (BillTransaction &row : bill.transactions) {
        if (!row.orderNumber.isEmpty())
            continue;
        const QString said = QStringList{row.time.toString(Qt::ISODate),
                                         QString::number(row.amount, 'f', 2),
                                         QString::number(int(row.direction)), row.counterparty,
                                         row.item}
                                 .join(QLatin1Char('|'));
        row.orderNumber = said + QLatin1Char('#') + QString::number(++seen[said]);
    }
}

QString Bill::sourceKey() const
{
    switch (source) {
    case BillSource::AlipayApp:
    case BillSource::AlipayWeb:
        return QStringLiteral("alipay");
    case BillSource::WeChat:
        return QStringLiteral("wechat");
    case BillSource::Bank:
        break;
    }
    return QStringLiteral("bank");
}

QString Bill::sourceName() const
{
    switch (source) {
    case BillSource::AlipayApp:
        return BillImportTr::tr("支付宝账单");
    case BillSource::AlipayWeb:
        return BillImportTr::tr("支付宝账单（网页版）");
    case BillSource::WeChat:
        return BillImportTr::tr("微信支付账单");
    case BillSource::Bank:
        break;
    }
    return BillImportTr::tr("银行账单");
}
