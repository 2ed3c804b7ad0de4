#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"

#include <functional>

class AppContext;

// An insert under a newly drawn code, as one unit: when the row cannot be written the drawn
// number is given back. `draw` gives the new code; `row` builds the insert for that code.
// Gives back the new code, or the failure with nothing written.
namespace CodedInsert {
Result<QString> run(AppContext &context, const std::function<Result<QString>()> &draw,
                    const std::function<SqlStatement(const QString &code)> &row);
} // namespace CodedInsert
