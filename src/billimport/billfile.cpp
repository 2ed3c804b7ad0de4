#include "billimport/billfile.h"

#include "billimport/billmemory.h"
#include "billimport/xlsxsheet.h"

#include <QCoreApplication>
#include <QFile>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BillFile", text);
}

// Years of daily bills are a few megabytes; anything far larger is not a bill.
constexpr qint64 sizeLimit = 64 * 1024 * 1024;

} // namespace

Result<BillTable> BillFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{tr("无法打开账单文件 %1：%2").arg(path, file.errorString())};
    if (file.size() > sizeLimit)
        return Failure{tr("账单文件 %1 太大，不像是一份账单。").arg(path)};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return Failure{tr("账单文件 %1 是空的。").arg(path)};
    // A workbook is a zip archive, whatever its name says.
    if (!bytes.startsWith("PK\x03\x04"))
        return BillParser::readCsv(bytes);
    Result<BillTable> sheet = XlsxSheet::read(bytes);
    if (!sheet)
        return sheet;
    // A sheet leaves out the empty cells at a row's end, which a CSV line keeps.
    BillTable rows = *sheet;
    qsizetype width = 0;
    for (const QStringList &row : rows)
        width = qMax(width, row.size());
    for (QStringList &row : rows) {
        while (!row.isEmpty() && row.size() < width)
            row.append(QString());
    }
    return rows;
}

Result<Bill> BillFile::readKnown(AppContext &context, const BillTable &rows, const AskColumns &ask)
{
    if (BillParser::recognises(rows))
        return BillParser::parseTable(rows);
    const int header = BankBill::headerRow(rows);
    if (header < 0)
        return BillParser::parseTable(rows);
    const QString key = BankBill::headerKey(rows[header]);
    const BillMemory memory(context);
    const Result<BankMapping> remembered = memory.mapping(key);
    if (!remembered)
        return remembered.failure();
    if (remembered->complete())
        return BankBill::read(rows, header, *remembered);
    if (!ask)
        return Failure{tr("这份账单不是支付宝或微信支付的账单，它的各列还没有指定。请先在程序的"
                          "“导入账单”中导入一次，指定日期、金额等列，以后会按同样的方式读取。")};
    const std::optional<BankMapping> mapping = ask(rows, header, BankBill::guess(rows[header]));
    if (!mapping)
        return Failure{tr("没有指定账单的列，账单未导入。")};
    const Result<Bill> bill = BankBill::read(rows, header, *mapping);
    // Only a mapping that reads the bill is worth remembering.
    if (bill) {
        if (const Result<> saved = memory.saveMapping(key, *mapping); !saved)
            return saved.failure();
    }
    return bill;
}
