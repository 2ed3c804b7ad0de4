#include "billimport/bankbill.h"

#include "billimport/billimporttr.h"

#include <QCoreApplication>

#include <utility>

namespace {

struct MappingField
{
    const char *key;
    int BankMapping::*column;
};

const MappingField mappingFields[] = {
    {"date", &BankMapping::date},
    {"amount", &BankMapping::amount},
    {"out", &BankMapping::outAmount},
    {"direction", &BankMapping::direction},
    {"counterparty", &BankMapping::counterparty},
    {"note", &BankMapping::note},
};

qsizetype filledCells(const QStringList &row)
{
    qsizetype filled = 0;
    for (const QString &cell : row)
        filled += cell.isEmpty() ? 0 : 1;
    return filled;
}

int firstColumnNamed(const QStringList &header, std::initializer_list<const char *> names,
                     int except = -1)
{
    for (const char *name : names) {
        const QString wanted = QString::fromUtf8(name);
        for (int column = 0; column < header.size(); ++column) {
            if (column != except && header[column].contains(wanted))
                return column;
        }
    }
    return -1;
}

BillTransaction::Direction directionOf(const QString &text)
{
    for (const char *out : {"支", "出", "借"}) {
        if (text.contains(QString::fromUtf8(out)))
            return BillTransaction::Direction::Out;
    }
    for (const char *in : {"收", "入", "贷"}) {
        if (text.contains(QString::fromUtf8(in)))
            return BillTransaction::Direction::In;
    }
    return BillTransaction::Direction::Neither;
}

} // namespace

QString BankMapping::toText() const
{
    QStringList parts;
    for (const MappingField &field : mappingFields)
        parts << QStringLiteral("%1=%2").arg(QLatin1String(field.key)).arg(this->*field.column);
    return parts.join(QLatin1Char(';'));
}

BankMapping BankMapping::fromText(const QString &text)
{
    BankMapping mapping;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        bool isNumber = false;
        const int column = part.section(QLatin1Char('='), 1).toInt(&isNumber);
        for (const MappingField &field : mappingFields) {
            if (isNumber && column >= -1 && key == QLatin1String(field.key))
                mapping.*field.column = column;
        }
    }
    return mapping;
}

int BankBill::headerRow(const BillTable &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (filledCells(rows[i]) < 3)
            continue;
        for (int next = i + 1; next < rows.size(); ++next) {
            if (filledCells(rows[next]) == 0)
                continue;
            if (rows[next].size() >= rows[i].size())
                return i;
            break;
        }
    }
    return -1;
}

QString BankBill::headerKey(const QStringList &header)
{
    return header.join(QLatin1Char(','));
}

BankMapping BankBill::guess(const QStringList &header)
{
    BankMapping mapping;
    mapping.date = firstColumnNamed(header, {"交易日期", "记账日期", "交易时间", "日期", "时间"});
    mapping.outAmount = firstColumnNamed(header, {"支出金额", "借方金额", "转出金额"});
    if (mapping.outAmount >= 0)
        mapping.amount = firstColumnNamed(header, {"收入金额", "贷方金额", "转入金额"}, mapping.outAmount);
    if (mapping.amount < 0) {
        mapping.outAmount = -1;
        mapping.amount = firstColumnNamed(header, {"交易金额", "发生额", "金额"});
    }
    mapping.direction = firstColumnNamed(header, {"收/支", "收支", "借贷", "交易类型"});
    mapping.counterparty = firstColumnNamed(header, {"对方户名", "交易对方", "对方", "商户"});
    mapping.note = firstColumnNamed(header, {"摘要", "用途", "附言", "备注", "说明"});
    return mapping;
}

Result<Bill> BankBill::read(const BillTable &rows, int headerRow, const BankMapping &mapping)
{
    if (headerRow < 0 || headerRow >= rows.size() || !mapping.complete())
        return Failure{BillImportTr::tr("请先指定日期列和金额列。")};
    const QStringList &header = rows[headerRow];
    const auto at = [](const QStringList &cells, int column) {
        return column >= 0 && column < cells.size() ? cells[column] : QString();
    };
    Bill bill;
    bill.source = BillSource::Bank;
    for (int i = headerRow + 1; i < rows.size(); ++i) {
        const QStringList &cells = rows[i];
        if (filledCells(cells) == 0)
            continue;
        BillTransaction row;
        row.line = i + 1;
        row.time = BillParser::parseTime(at(cells, mapping.date));
        if (!row.time.isValid()) {
            // Banks close their statements with lines of totals, which hold no date.
            if (filledCells(cells) < header.size() / 2)
                continue;
            return Failure{BillImportTr::tr("账单第%1行的日期无法识别：%2")
                .arg(i + 1).arg(at(cells, mapping.date))};
        }
        double amount = 0;
        const QString amountText = at(cells, mapping.amount);
        if (mapping.outAmount >= 0) {
            const QString outText = at(cells, mapping.outAmount);
            double out = 0;
            for (const auto &[text, value] : {std::pair{amountText, &amount}, std::pair{outText, &out}}) {
                if (!text.isEmpty() && !BillParser::parseAmount(text, value))
                    return Failure{BillImportTr::tr("账单第%1行的金额无法识别：%2").arg(i + 1).arg(text)};
            }
            row.direction = out != 0 ? BillTransaction::Direction::Out
                                     : BillTransaction::Direction::In;
            amount = out != 0 ? out : amount;
            row.amountText = out != 0 ? outText : amountText;
        } else {
            row.amountText = amountText;
            if (!BillParser::parseAmount(amountText, &amount))
                return Failure{BillImportTr::tr("账单第%1行的金额无法识别：%2").arg(i + 1).arg(amountText)};
            if (mapping.direction >= 0)
                row.direction = directionOf(at(cells, mapping.direction));
            else
                row.direction = amount < 0 ? BillTransaction::Direction::Out
                                           : BillTransaction::Direction::In;
        }
        row.amount = qAbs(amount);
        row.counterparty = at(cells, mapping.counterparty);
        row.item = at(cells, mapping.note);
        if (row.amount == 0)
            row.notCounted = BillImportTr::tr("金额为零");
        else if (row.direction == BillTransaction::Direction::Neither)
            row.notCounted = BillImportTr::tr("不计收支");
        bill.transactions.append(row);
    }
    // A bank row has no number of its own.
    BillParser::fillMissingOrderNumbers(bill);
    return bill;
}
