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

// The rows of a bill: the first sheet of an .xlsx workbook, or the lines of a CSV file.
Result<BillTable> read(const QString &path);

// Asked for the columns of a bank's bill that has none remembered, with a first guess; no value
// when the user would rather not say.
using AskColumns = std::function<std::optional<BankMapping>(const BillTable &rows, int headerRow,
                                                            const BankMapping &guess)>;

// The bill in the rows: a payment service's, known by its header, or a bank's, read through
// the mapping remembered for its header. A bank bill never mapped is mapped through ask, and
// the mapping remembered once it reads the bill; without ask it is refused with the way to map
// it.
Result<Bill> readKnown(AppContext &context, const BillTable &rows, const AskColumns &ask = {});

} // namespace BillFile
