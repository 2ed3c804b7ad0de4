#pragma once

#include <QString>

class AppContext;
class QTextStream;

// `project --home DIR --balances [--account NAME]`: what each purse in use holds today, as
// "name<TAB>kind<TAB>balance" lines for scripts after the ledger's password read from the
// input, and last "合计<TAB>net worth". Stopped purses are not listed, yet the net worth
// counts what they still hold.
namespace BalancesCli {

// 0 done, 1 refused (login, database), as the summary.
int run(AppContext &context, const QString &accountName, QTextStream &in, QTextStream &out,
        QTextStream &err);

} // namespace BalancesCli
