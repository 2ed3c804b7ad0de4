/*
 * Runs the command-line summary: the month is parsed first, then the login, then MonthOverview
 * supplies the month's totals, top categories and budget rules, each written as one line through
 * CliOutput. Every failure goes to err through CliOutput::refuse with its status. The month check
 * comes before login, so a malformed month fails with 2 without asking for a password.
 */
#include "app/summarycli.h"

#include "app/apptr.h"
#include "app/clilogin.h"
#include "app/clioutput.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "overview/monthoverview.h"

#include <QRegularExpression>
#include <QTextStream>

using CliOutput::line;
using CliOutput::plain;

Result<QDate> SummaryCli::monthOf(const QString &text)
{
    if (text.isEmpty()) {
        const QDate today = AppClock::today();
        return QDate(today.year(), today.month(), 1);
    }
    // The pattern fixes only the shape; fromString rejects impossible values, so 2026-13 matches
    // the pattern but gives an invalid date and the failure.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}$"));
    const QDate first = shape.match(text).hasMatch()
                            ? QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"))
                            : QDate();
    if (!first.isValid())
        return Failure{AppTr::tr("月份无效：%1（应为 yyyy-MM，例如 2026-06）").arg(text)};
    return first;
}

int SummaryCli::run(AppContext &context, const Request &request, QTextStream &in,
                    QTextStream &out, QTextStream &err)
{
    const auto refuse = [&err](const Failure &failure, int status) {
        return CliOutput::refuse(err, failure.text, status);
    };
    const Result<QDate> month = monthOf(request.month);
    if (!month)
        return refuse(month.failure(), 2);
    if (const Result<QString> name = CliLogin::logIn(context, request.accountName, in, err); !name)
        return refuse(name.failure(), 1);
    // Uses the session's account code as set by the login above.
    const MonthOverview overview(context, context.session().accountCode);
    const Result<MonthTotals> totals = overview.totals(*month);
    if (!totals)
        return refuse(totals.failure(), 1);
    const Result<QList<CategoryShare>> categories = overview.topCategories(*month);
    if (!categories)
        return refuse(categories.failure(), 1);
    const Result<QList<BudgetLine>> budget = overview.budget();
    if (!budget)
        return refuse(budget.failure(), 1);
    // Writing starts only after all three queries succeeded, so a failure leaves no partial
    // summary on out.
    line(out, {AppTr::tr("支出"), plain(totals->expense.amount)});
    line(out, {AppTr::tr("收入"), plain(totals->income.amount)});
    line(out, {AppTr::tr("结余"), plain(totals->balance.amount)});
    for (const CategoryShare &share : *categories)
        line(out, {share.name, plain(share.amount)});
    for (const BudgetLine &rule : *budget)
        line(out, {rule.ruleName, rule.periodName, plain(rule.spent), plain(rule.limit)});
    out.flush();
    return 0;
}
