#pragma once

#include "data/result.h"

#include <QDate>
#include <QString>

class AppContext;
class QTextStream;

// `project --home DIR --summary [yyyy-MM] [--account NAME]`: the month's overview as
// tab-separated lines for scripts, after the ledger's password read from the input. First
// "支出", "收入" and "结余" with their amounts, then the month's top categories with theirs,
// then each warning rule with its period, what that period has spent and its limit. Amounts
// carry two decimals and no grouping.
namespace SummaryCli {

struct Request
{
    QString month;       // "yyyy-MM"; empty for the month of today
    QString accountName; // may be empty when the ledger has one account
};

// The first day of the month the text names, or of today's month for an empty text.
Result<QDate> monthOf(const QString &text);

// 0 done, 1 refused (login, database), 2 a month that is no month.
int run(AppContext &context, const Request &request, QTextStream &in, QTextStream &out,
        QTextStream &err);

} // namespace SummaryCli
