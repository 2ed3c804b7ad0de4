#include "billimport/billfile.h"

#include "billimport/billimporttr.h"
#include "billimport/billmemory.h"
#include "billimport/xlsxsheet.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Failure notAFile(const QString &path)
{
    return Failure{BillImportTr::tr("%1 不是一个普通文件（而是文件夹、设备或管道），不能作为账单导入。").arg(path)};
}

// Closes the descriptor however reading ends.
class Descriptor
{
public:
    explicit Descriptor(int handle) : m_handle(handle) {}
    ~Descriptor()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int handle() const { return m_handle; }

private:
    int m_handle;
};

// The bytes of a regular file, at most limit of them. A device or a pipe would never end, or
// make the open wait for a writer: each is refused before it is opened, and once more on the
// descriptor (non-blocking), in case the name was swapped in between. The size the system
// reports is no bound (files under /proc report 0), so the reading itself stops at limit + 1.
Result<QByteArray> readBounded(const QString &path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return notAFile(path);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.handle() < 0)
        return Failure{BillImportTr::tr("无法打开账单文件 %1：%2").arg(path, qt_error_string(errno))};
    if (::fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode))
        return notAFile(path);

    QByteArray bytes;
    bytes.reserve(qBound(qint64(0), qint64(status.st_size), limit) + 1);
    char chunk[64 * 1024];
    while (bytes.size() <= limit) {
        const qint64 wanted = qMin<qint64>(sizeof chunk, limit + 1 - bytes.size());
        const ssize_t got = ::read(file.handle(), chunk, size_t(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Failure{BillImportTr::tr("无法读取账单文件 %1：%2").arg(path, qt_error_string(errno))};
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    if (bytes.size() > limit)
        return Failure{BillImportTr::tr("账单文件 %1 太大，不像是一份账单。").arg(path)};
    return bytes;
}

} // namespace

Result<BillTable> BillFile::read(const QString &path, qint64 sizeLimit)
{
    const Result<QByteArray> contents = readBounded(path, sizeLimit);
    if (!contents)
        return contents.failure();
    const QByteArray &bytes = *contents;
    if (bytes.isEmpty())
        return Failure{BillImportTr::tr("账单文件 %1 是空的。").arg(path)};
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
        for (QString &cell : row)
            cell = BillParser::cleanCell(cell);
        while (!row.isEmpty() && row.size() < width)
            row.append(QString());
    }
    return rows;
}

namespace {

// A bank bill's header and the mapping remembered for it, when the rows are a bank's.
struct BankHeader
{
    int row = -1;
    QString key;
    BankMapping remembered;
};

Failure notMapped()
{
    return Failure{BillImportTr::tr("这份账单不是支付宝或微信支付的账单，它的各列还没有指定。请先在程序的"
                                    "“导入账单”中导入一次，指定日期、金额等列，以后会按同样的方式读取。")};
}

// The payment service's bill, or where a bank bill's header is and what is remembered for it.
Result<std::optional<BankHeader>> bankHeader(AppContext &context, const BillTable &rows)
{
    if (BillParser::recognises(rows))
        return std::optional<BankHeader>();
    const int row = BankBill::headerRow(rows);
    if (row < 0)
        return std::optional<BankHeader>();
    BankHeader header{row, BankBill::headerKey(rows[row]), {}};
    const Result<BankMapping> remembered = BillMemory(context).mapping(header.key);
    if (!remembered)
        return remembered.failure();
    header.remembered = *remembered;
    return std::optional<BankHeader>(header);
}

} // namespace

Result<Bill> BillFile::readKnown(AppContext &context, const BillTable &rows, const AskColumns &ask)
{
    const Result<std::optional<BankHeader>> found = bankHeader(context, rows);
    if (!found)
        return found.failure();
    if (!*found)
        return BillParser::parseTable(rows);
    const BankHeader &header = **found;
    if (header.remembered.complete())
        return BankBill::read(rows, header.row, header.remembered);
    if (!ask)
        return notMapped();
    const std::optional<BankAnswer> answer = ask(rows, header.row, BankBill::guess(rows, header.row));
    if (!answer)
        return Failure{BillImportTr::tr("没有指定账单的列，账单未导入。")};
    const Result<Bill> bill = BankBill::read(rows, header.row, answer->mapping);
    // Only a mapping that reads the bill is worth remembering.
    if (bill) {
        const BillMemory memory(context);
        if (const Result<> saved = memory.saveMapping(header.key, answer->mapping); !saved)
            return saved.failure();
        if (const Result<> saved = memory.savePurseChoice(BillMemory::bankScope(), header.key, answer->purseCode);
            !saved)
            return saved.failure();
    }
    return bill;
}

Result<Bill> BillFile::readGuessing(AppContext &context, const BillTable &rows,
                                    std::optional<GuessedColumns> *guessed)
{
    guessed->reset();
    const Result<std::optional<BankHeader>> found = bankHeader(context, rows);
    if (!found)
        return found.failure();
    if (!*found || (*found)->remembered.complete())
        return readKnown(context, rows);
    const BankHeader &header = **found;
    const BankMapping guess = BankBill::guess(rows, header.row);
    if (!guess.complete())
        return notMapped();
    const Result<Bill> bill = BankBill::read(rows, header.row, guess);
    if (bill)
        *guessed = GuessedColumns{rows[header.row], guess};
    return bill;
}
