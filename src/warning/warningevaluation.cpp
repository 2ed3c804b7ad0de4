/*
 * Finds the categories whose total for the current period is over a limit and lists each one as a
 * WarningRow. financeWarn runs three checks in order into one Outcome: user rules, then income
 * categories, then payout categories. Each check runs one query for its candidates. For every
 * candidate it sums the current window with getItemAmt, compares the sum with the limit and, for
 * warn-once rules, sets or clears warned_flag through setWarnedFlag. Failures are gathered without
 * duplicate texts, and a failing query ends only its own check.
 */
#include "warning/warningevaluation.h"

#include "data/amounts.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/entrykind.h"
#include "warning/warningperiod.h"
#include "warning/warningtr.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <cmath>

namespace {

// The entry table is one of two fixed names; the category type is bound as :p4.
QString systemCheck(const QString &entryPrefix)
{
    // The limit is the category's total for the account over last month (:p2 to :p3). The left
    // join with coalesce keeps categories with no entries at a limit of 0. Each row gets unit
    // 'ZQ_03', so its current total is summed over this month. The columns come in the same order
    // as the user-rule query (name, code, category name, type, limit, unit code, unit name), so
    // financeWarning reads both kinds of row the same way.
    return QStringLiteral(
               "select '系统预警_' || b.item_name as warn_name,b.item_cd,b.item_name,b.item_type_cd,"
               "       sum(coalesce(a.amt, 0)) as warnamt,'ZQ_03' as cyc_unit,'月' as cyc_unit_name"
               "  from t_sys_item b left join"
               "       (select %1_item_cd as item_cd,%1_amt as amt from t_%1"
               "         where %1_date between :p2 and :p3 and %1_account_cd = :p1) a"
               "    on a.item_cd = b.item_cd"
               " where b.item_cd not in (select item_cd from t_sys_warn where item_cd is not null)"
               "   and b.item_type_cd = :p4"
               " group by b.item_cd,b.item_name,b.item_type_cd")
        .arg(entryPrefix);
}

} // namespace

QStringList WarningRow::columns() const
{
    // The order matches the eight columns the result window sets up.
    return {name, categoryName, unitName, amountText, limitText, excessText, modeText, message};
}

void WarningEvaluation::Outcome::addFailure(const Failure &failure)
{
    // Only the text is compared, so of two failures with equal text the first one is kept.
    for (const Failure &known : std::as_const(failures)) {
        if (known.text == failure.text)
            return;
    }
    failures.append(failure);
}

WarningEvaluation::WarningEvaluation(AppContext &context) : m_context(context) {}

QString WarningEvaluation::excessText(double amount, double limit)
{
    // A limit of 0 comes from a system check on a category with nothing booked last month, so any
    // amount booked now exceeds it.
    if (limit == 0)
        return WarningTr::tr("本月新增消费类型");
    // Amount 151 against limit 100 gives 51, shown as "51%". Amount 100.2 against 100 gives 0.2,
    // which is rounded up to "1%".
    return QString::number(qint64(std::ceil((amount - limit) / limit * 100))) + QStringLiteral("%");
}

WarningEvaluation::Outcome WarningEvaluation::financeWarn() const
{
    Outcome outcome;
    // The order of this list fixes the row order: user rules come before income categories, and
    // those before payout categories.
    for (const Check check : {Check::UserRules, Check::IncomeCategories, Check::PayoutCategories})
        financeWarning(check, outcome);
    return outcome;
}

void WarningEvaluation::financeWarning(Check check, Outcome &outcome) const
{
    // Read once per check, so every row of one check is measured against the same periods.
    const QDate today = AppClock::today();
    const QString account = m_context.session().accountCode;
    SqlStatement statement;
    if (check == Check::UserRules) {
        // Warn-once rules are read whether or not they have warned, so that their flag can
        // go back to 0 once the amount is under the limit again.
        statement = SqlStatement(
            QStringLiteral("select a.warn_name,a.item_cd,b.item_name,b.item_type_cd,a.amt,"
                           "a.cyc_unit,c.item_name,a.warn_again_flag,a.first_warn_flag,"
                           "a.warned_flag,a.warn_no,a.warn_way_flag"
                           "  from t_sys_warn a,t_sys_item b,t_sys_item c"
                           " where a.item_cd = b.item_cd and a.cyc_unit = c.item_cd"
                           "   and a.account_cd = :p1"
                           "   and ((a.warn_way_flag = '1' and a.warn_again_flag = '1')"
                           "        or a.warn_way_flag = '0')"),
            {{QStringLiteral(":p1"), account}});
    } else {
        const DateWindow lastMonth = WarningPeriod::previousMonth(today);
        const EntryKind kind =
            check == Check::IncomeCategories ? EntryKind::Income : EntryKind::Payout;
        statement = SqlStatement(systemCheck(EntryKinds::prefix(kind)),
                                 {{QStringLiteral(":p1"), account},
                                  {QStringLiteral(":p2"), lastMonth.begin.toString(Qt::ISODate)},
                                  {QStringLiteral(":p3"), lastMonth.end.toString(Qt::ISODate)},
                                  {QStringLiteral(":p4"), EntryKinds::typeCode(kind)}});
    }
    QSqlQuery query = m_context.data().newQuery();
    // If the query fails, this check lists nothing, and financeWarn still runs the remaining
    // checks.
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran) {
        outcome.addFailure(ran.failure());
        return;
    }

    const bool userRule = check == Check::UserRules;
    const QString label = userRule ? WarningTr::tr("预警阀值") : WarningTr::tr("上个月总费用");
    const QString mode = userRule ? WarningTr::tr("用户自定义预警") : WarningTr::tr("系统自动预警");
    while (query.next()) {
        const QString categoryCode = query.value(1).toString();
        const QString categoryName = query.value(2).toString();
        const QString unitCode = query.value(5).toString();
        const QString unitName = query.value(6).toString();
        const double limit = query.value(4).toDouble();
        // An unknown unit code gives an empty window with invalid dates, and then the total is 0
        // without a query.
        const DateWindow window = WarningPeriod::current(unitCode, today);
        const Result<double> total =
            window.begin.isValid()
                ? getItemAmt(categoryCode, query.value(3).toString(), window.begin, window.end)
                : Result<double>(0.0);
        // A failed sum is reported, and the row is still evaluated with an amount of 0.
        if (!total)
            outcome.addFailure(total.failure());
        const double amount = total.valueOr(0);

        // Column 11 is warn_way_flag, where '0' means warn once, and column 9 is warned_flag.
        // System rows are never warn-once.
        const bool warnOnce = userRule && query.value(11).toString() == QLatin1String("0");
        const bool warned = userRule && query.value(9).toInt() == 1;
        const QString ruleNumber = userRule ? query.value(10).toString() : QString();
        if (amount > limit) {
            // A warn-once rule whose flag is already 1 stays silent until its amount falls back
            // under the limit.
            if (warnOnce && warned)
                continue;
            const QString excess = excessText(amount, limit);
            outcome.rows.append(
                {query.value(0).toString(), categoryName, unitName,
                 Amounts::yuan(amount), Amounts::yuan(limit),
                 excess, mode,
                 WarningTr::tr("财务科目%1的%2为%3元，本%4该科目已经产生了%5元费用，超出了%2的%6")
                     .arg(categoryName, label, Amounts::money(limit), unitName, Amounts::money(amount),
                          excess),
                 amount, limit});
            // The flag is set after the row is appended, so the row shows even when setting the
            // flag fails.
            if (warnOnce) {
                if (const Result<> flagged = setWarnedFlag(ruleNumber, 1); !flagged)
                    outcome.addFailure(flagged.failure());
            }
        } else if (userRule && warned) {
            // A failed reset only means the rule stays quiet one evaluation longer.
            (void)setWarnedFlag(ruleNumber, 0);
        }
    }
}

Result<double> WarningEvaluation::getItemAmt(const QString &categoryCode, const QString &typeCode,
                                             const QDate &begin, const QDate &end) const
{
    QString prefix;
    // The type code picks the entry table: "SR" income, "ZC" payout. Any other type totals 0
    // without running a query.
    if (typeCode == QLatin1String("SR"))
        prefix = QStringLiteral("income");
    else if (typeCode == QLatin1String("ZC"))
        prefix = QStringLiteral("payout");
    else
        return 0.0;
    QSqlQuery query = m_context.data().newQuery();
    const SqlStatement statement(
        QStringLiteral("select sum(%1_amt) from t_%1"
                       " where %1_date between :p1 and :p2 and %1_item_cd = :p3"
                       "   and %1_account_cd = :p4")
            .arg(prefix),
        {{QStringLiteral(":p1"), begin.toString(Qt::ISODate)},
         {QStringLiteral(":p2"), end.toString(Qt::ISODate)},
         {QStringLiteral(":p3"), categoryCode},
         {QStringLiteral(":p4"), m_context.session().accountCode}});
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    return query.next() ? query.value(0).toDouble() : 0.0;
}

Result<> WarningEvaluation::setWarnedFlag(const QString &ruleNumber, int value) const
{
    return m_context.data().execute(
        SqlStatement(QStringLiteral("update t_sys_warn set warned_flag = :p1 where warn_no = :p2"),
                     {{QStringLiteral(":p1"), value}, {QStringLiteral(":p2"), ruleNumber}}));
}
