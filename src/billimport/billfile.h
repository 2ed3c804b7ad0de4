#pragma once

#include "billimport/bankbill.h"
#include "billimport/billparser.h"
#include "data/result.h"

#include <QString>

#include <functional>
#include <optional>

class AppContext;

// Opening a bill file as the user saved it.
namespace BillFile {

// Years of daily bills are a few megabytes; anything far larger is not a bill.
inline constexpr qint64 defaultSizeLimit = 64 * 1024 * 1024;

// The rows of a bill: the first sheet of an .xlsx workbook, or the lines of a CSV file. Only a
// regular file is read (a device, a pipe or a folder is refused by name, without waiting on
// it), and never more than sizeLimit bytes, whatever size the file claims.
Result<BillTable> read(const QString &path, qint64 sizeLimit = defaultSizeLimit);

// What the user says of a bank's bill: its columns, and the purse the statement is of
// (empty: none), which every row is booked in.
struct BankAnswer
{
    BankMapping mapping;
    QString purseCode;
};

// Asked for the columns of a bank's bill that has none remembered, with a first guess; no value
// when the user would rather not say.
using AskColumns = std::function<std::optional<BankAnswer>(const BillTable &rows, int headerRow,
                                                           const BankMapping &guess)>;

// The bill in the rows: a payment service's, known by its header, or a bank's, read through
// the mapping remembered for its header. A bank bill never mapped is mapped through ask, and
// the mapping and the statement's purse remembered once it reads the bill; without ask it is refused with the way to map
// it.
Result<Bill> readKnown(AppContext &context, const BillTable &rows, const AskColumns &ask = {});

// The columns a bank bill was read through when nobody had said which they are.
struct GuessedColumns
{
    QStringList header;
    BankMapping mapping;
};

// As readKnown, except that a bank bill never mapped is read through the guess from its
// column names, which is not remembered: guessed then holds it, for the caller to show. A
// guess that finds no date or amount is refused as readKnown refuses it.
Result<Bill> readGuessing(AppContext &context, const BillTable &rows,
                          std::optional<GuessedColumns> *guessed);

} // namespace BillFile
