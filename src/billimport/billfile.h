#pragma once

#include "billimport/billparser.h"
#include "data/result.h"

#include <QString>

class AppContext;

// Opening a bill file as the user saved it.
namespace BillFile {

// The rows of a bill: the first sheet of an .xlsx workbook, or the lines of a CSV file.
Result<BillTable> read(const QString &path);

// The bill in the rows: a payment service's, known by its header, or a bank's, read through
// the mapping remembered for its header. A bank bill never mapped is refused with the way to
// map it.
Result<Bill> readKnown(AppContext &context, const BillTable &rows);

} // namespace BillFile
