#pragma once

#include "data/sqlstatement.h"

#include <functional>

class AppContext;

// An insert under a newly drawn code, as one unit: when the row cannot be written the drawn
// number is given back. `draw` returns the new code (empty after a failure it reported);
// `row` builds the insert for that code. A failure is reported ("数据库异常！请联系软件开发者")
// and leaves nothing written.
namespace CodedInsert {
bool run(AppContext &context, const std::function<QString()> &draw,
         const std::function<SqlStatement(const QString &code)> &row, QString *newCode);
} // namespace CodedInsert
