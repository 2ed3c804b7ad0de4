/*
 * Gathers the figures one account's overview shows for a month. These are totals against last
 * month and the same month a year earlier, budget rule progress, the top spending categories, a
 * run of recent days, upcoming scheduled entries and the next backup, the newest entries, purse
 * balances and a warning count. load calls each query in a fixed order and returns the first
 * failure, so the figures come back whole or not at all. The SQL is built from per-kind table
 * prefixes (t_<prefix> with <prefix>_amt, _date and _account_cd columns), with the account and the
 * date windows bound as named parameters. Today comes from AppClock throughout.
 */
#include "overview/monthoverview.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "data/numberedrows.h"
#include "overview/overviewtr.h"
#include "schedule/taskschedule.h"
#include "schedule/taskstore.h"
#include "warning/warningperiod.h"

#include <QSqlQuery>

#include <cmath>

namespace {

QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QDate firstOfMonth(const QDate &day)
{
    return {day.year(), day.month(), 1};
}

QDate lastOfMonth(const QDate &day)
{
    // The first of the next month minus one day gives the last day whatever the month's length, 29
    // for a leap-year February.
    return firstOfMonth(day).addMonths(1).addDays(-1);
}

// The account's total of one kind over a bound window, as a scalar subquery.
QString totalOver(EntryKind kind, const QString &begin, const QString &end)
{
    // SQLite's total() returns 0.0 rather than NULL when no row matches, so an empty window still
    // gives a number; begin and end are parameter names such as :thisBegin.
    return QStringLiteral("(select total(%1_amt) from t_%1 where %1_account_cd = :account"
                          " and %1_date between %2 and %3)")
        .arg(EntryKinds::prefix(kind), begin, end);
}

// One category type's entries summed per category, this month and last, as a joined table.
QString monthAndLastMonth(EntryKind kind)
{
    // Rows dated from :thisBegin count as this month and earlier rows as last month, with
    // :lastBegin and :thisEnd bounding the whole window. A category with no entries in either
    // month has no row here, and the caller's coalesce turns that into 0.
    return QStringLiteral("(select %1_item_cd as item_cd,"
                          " total(case when %1_date >= :thisBegin then %1_amt end) as now_amt,"
                          " total(case when %1_date < :thisBegin then %1_amt end) as last_amt"
                          "  from t_%1 where %1_account_cd = :account"
                          "   and %1_date between :lastBegin and :thisEnd group by %1_item_cd)")
        .arg(EntryKinds::prefix(kind));
}

// The spending of a rule's category over the rule's window r.b … r.e.
QString ruleSpending(EntryKind kind)
{
    // r.b and r.e are the bounds budget() works out for each rule, so this correlated subquery
    // sums once per rule row.
    return QStringLiteral("(select total(%1_amt) from t_%1 where %1_item_cd = r.item_cd"
                          " and %1_account_cd = :account and %1_date between r.b and r.e)")
        .arg(EntryKinds::prefix(kind));
}

// The newest entries of one kind, already cut to what the overview can show.
QString newestOf(EntryKind kind, int count)
{
    // The inner order matches the outer one (date, then creation time), so each kind keeps its
    // newest count rows before the union. The :<prefix>Kind parameter tags every row with the
    // kind's type code.
    return QStringLiteral("select * from (select :%1Kind as kind,%1_no as no,%1_date as day,"
                          "create_date as made,%1_item_cd as item_cd,%1_amt as amt,"
                          "%1_remark as remark from t_%1 where %1_account_cd = :account"
                          " order by %1_date desc, create_date desc limit %2)")
        .arg(EntryKinds::prefix(kind))
        .arg(count);
}

} // namespace

// The change is relative to the size of base, so a positive result always means amount grew: 120
// against 100 gives 20, and -50 against -100 gives 50. A zero base has no defined change.
std::optional<double> MonthFigure::change(double amount, double base)
{
    if (base == 0)
        return std::nullopt;
    return (amount - base) / std::abs(base) * 100;
}

BudgetLine::State BudgetLine::stateOf(double spent, double limit)
{
    // Over as the warning evaluation counts it: strictly above the limit.
    if (spent > limit)
        return State::Over;
    // Near means above 80% of a positive limit: with a limit of 500, a spend of 420 is Near and
    // 400 is Normal. A zero or negative limit can only give Over or Normal.
    if (limit > 0 && spent > limit * 0.8)
        return State::Near;
    return State::Normal;
}

MonthOverview::MonthOverview(AppContext &context, QString accountCode)
    : m_context(context), m_account(std::move(accountCode))
{
}

QString MonthOverview::periodName(const QString &unitCode, const QString &unitName)
{
    if (unitCode == CycleUnit::day())
        return OverviewTr::tr("今天");
    if (unitCode == CycleUnit::week())
        return OverviewTr::tr("本周");
    if (unitCode == CycleUnit::month())
        return OverviewTr::tr("本月");
    // Any unit other than day, week and month gets the prefix followed by its dictionary name.
    return OverviewTr::tr("本") + unitName;
}

Result<OverviewFigures> MonthOverview::load(const QDate &month) const
{
    OverviewFigures figures;
    figures.month = firstOfMonth(month);
    figures.today = AppClock::today();
    const Result<MonthTotals> monthTotals = totals(month);
    if (!monthTotals)
        return monthTotals.failure();
    figures.totals = *monthTotals;
    const Result<QList<BudgetLine>> lines = budget();
    if (!lines)
        return lines.failure();
    figures.budget = *lines;
    const Result<QList<CategoryShare>> shares = topCategories(month);
    if (!shares)
        return shares.failure();
    figures.topCategories = *shares;
    const Result<QList<DaySpending>> days = lastDays();
    if (!days)
        return days.failure();
    figures.lastDays = *days;
    double spent = 0;
    for (const DaySpending &day : figures.lastDays)
        spent += day.amount;
    // The spending is divided by all dailyDays days, not only those with spending, so quiet days
    // pull the average down: 70 spent over 7 days gives 10.
    figures.dailyAverage = spent / dailyDays;
    // coming also fills nextBackup through the pointer.
    const Result<QList<ComingEntry>> due = coming(&figures.nextBackup);
    if (!due)
        return due.failure();
    figures.coming = *due;
    const Result<QList<RecentEntry>> entries = recent();
    if (!entries)
        return entries.failure();
    figures.recent = *entries;
    // Purses belong to the logged-in account, the only one a window shows.
    const Result<QList<PurseBalance>> balances = PurseBalances(m_context).asOf(figures.today);
    if (!balances)
        return balances.failure();
    // Net worth covers every balance, disabled purses included, while only enabled purses are
    // listed.
    figures.netWorth = PurseBalances::netWorth(*balances);
    for (const PurseBalance &balance : *balances) {
        if (balance.purse.enabled)
            figures.purses += balance;
    }
    // warningCount reads the budget lines already loaded, so it has to run after budget().
    const Result<int> warnings = warningCount(figures.budget);
    if (!warnings)
        return warnings.failure();
    figures.warningCount = *warnings;
    return figures;
}

Result<MonthTotals> MonthOverview::totals(const QDate &month) const
{
    const QDate first = firstOfMonth(month);
    const QDate previous = first.addMonths(-1);
    const QDate yearBefore = first.addYears(-1);
    QString columns;
    // Six scalar subqueries in a fixed order: payout this, last and year, then income this, last
    // and year. The value indices 0 to 5 read below depend on that order.
    for (const EntryKind kind : {EntryKind::Payout, EntryKind::Income}) {
        for (const QString &window : {QStringLiteral("this"), QStringLiteral("last"), QStringLiteral("year")}) {
            if (!columns.isEmpty())
                columns += QLatin1Char(',');
            columns += totalOver(kind, QLatin1Char(':') + window + QStringLiteral("Begin"),
                                 QLatin1Char(':') + window + QStringLiteral("End"));
        }
    }
    const SqlStatement statement(QStringLiteral("select ") + columns,
                                 {{QStringLiteral(":account"), m_account},
                                  {QStringLiteral(":thisBegin"), iso(first)},
                                  {QStringLiteral(":thisEnd"), iso(lastOfMonth(first))},
                                  {QStringLiteral(":lastBegin"), iso(previous)},
                                  {QStringLiteral(":lastEnd"), iso(lastOfMonth(previous))},
                                  {QStringLiteral(":yearBegin"), iso(yearBefore)},
                                  {QStringLiteral(":yearEnd"), iso(lastOfMonth(yearBefore))}});
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    MonthTotals totals;
    // If no row comes back, the expense and income figures stay default-constructed.
    if (query.next()) {
        totals.expense = {query.value(0).toDouble(), query.value(1).toDouble(), query.value(2).toDouble()};
        totals.income = {query.value(3).toDouble(), query.value(4).toDouble(), query.value(5).toDouble()};
    }
    totals.balance = {totals.income.amount - totals.expense.amount,
                      totals.income.lastMonth - totals.expense.lastMonth,
                      totals.income.lastYear - totals.expense.lastYear};
    // daysLeft includes today, so on a month's last day it is 1. A month still ahead gets all its
    // days, and a past month leaves daysLeft unset here.
    const QDate today = AppClock::today();
    if (today < first)
        totals.daysLeft = first.daysInMonth();
    else if (today <= lastOfMonth(first))
        totals.daysLeft = int(today.daysTo(lastOfMonth(first))) + 1;
    return totals;
}

Result<QList<BudgetLine>> MonthOverview::budget() const
{
    const QDate today = AppClock::today();
    QVariantMap values{{QStringLiteral(":account"), m_account},
                       {QStringLiteral(":payoutType"), EntryKinds::typeCode(EntryKind::Payout)},
                       {QStringLiteral(":incomeType"), EntryKinds::typeCode(EntryKind::Income)}};
    // Each rule sums over the window of its own unit; the three windows are bound, so that a
    // unit without one sums nothing, as in the evaluation.
    QString begins;
    QString ends;
    // For each unit, :day, :week or :month binds the unit code, and branches such as " when :day
    // then :dayBegin" make the CASE pick that unit's window.
    for (const auto &[name, unit] : {std::pair{QStringLiteral("day"), CycleUnit::day()},
                                     std::pair{QStringLiteral("week"), CycleUnit::week()},
                                     std::pair{QStringLiteral("month"), CycleUnit::month()}}) {
        const DateWindow window = WarningPeriod::current(unit, today);
        values.insert(QLatin1Char(':') + name, unit);
        values.insert(QLatin1Char(':') + name + QStringLiteral("Begin"), iso(window.begin));
        values.insert(QLatin1Char(':') + name + QStringLiteral("End"), iso(window.end));
        begins += QStringLiteral(" when :%1 then :%1Begin").arg(name);
        ends += QStringLiteral(" when :%1 then :%1End").arg(name);
    }
    // warns is true when warn_way_flag and warn_again_flag are both '1', or when warn_way_flag is
    // '0' and warned_flag is not 1. Spending is taken from the payout or income table by the
    // category's type, and is 0 for any other type. Ordering by length and then by text puts rule
    // 9 before rule 10.
    const SqlStatement statement(
        QStringLiteral("select r.warn_no,r.warn_name,r.item_cd,r.item_name,r.cyc_unit,r.unit_name,"
                       "r.amt,r.b,r.e,r.warns,"
                       " case r.item_type_cd when :payoutType then %1 when :incomeType then %2"
                       " else 0 end"
                       " from (select w.warn_no,w.warn_name,w.item_cd,c.item_name,c.item_type_cd,"
                       "        w.cyc_unit,u.item_name as unit_name,w.amt,"
                       "        case w.cyc_unit%3 end as b, case w.cyc_unit%4 end as e,"
                       "        (w.warn_way_flag = '1' and w.warn_again_flag = '1')"
                       "         or (w.warn_way_flag = '0' and coalesce(w.warned_flag, 0) <> 1) as warns"
                       "   from t_sys_warn w join t_sys_item c on c.item_cd = w.item_cd"
                       "   join t_sys_item u on u.item_cd = w.cyc_unit"
                       "  where w.account_cd = :account) r"
                       " order by length(r.warn_no), r.warn_no")
            .arg(ruleSpending(EntryKind::Payout), ruleSpending(EntryKind::Income), begins, ends),
        values);
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<BudgetLine> lines;
    while (query.next()) {
        BudgetLine line;
        line.ruleNumber = query.value(0).toString();
        line.ruleName = query.value(1).toString().trimmed();
        line.categoryCode = query.value(2).toString();
        line.categoryName = query.value(3).toString();
        line.unitCode = query.value(4).toString();
        line.periodName = periodName(line.unitCode, query.value(5).toString());
        line.limit = query.value(6).toDouble();
        line.begin = NumberedRows::dateOf(query.value(7));
        line.end = NumberedRows::dateOf(query.value(8));
        // warns arrives as an SQL boolean expression, 1 or 0.
        line.warns = query.value(9).toInt() == 1;
        line.spent = query.value(10).toDouble();
        line.state = BudgetLine::stateOf(line.spent, line.limit);
        lines.append(line);
    }
    return lines;
}

Result<QList<CategoryShare>> MonthOverview::topCategories(const QDate &month) const
{
    const QDate first = firstOfMonth(month);
    // Sub-categories count towards their top-level category; an entry whose category is gone
    // keeps its own code.
    const SqlStatement statement(
        QStringLiteral("select coalesce(b.item_cd, c.item_cd, e.payout_item_cd) as code,"
                       " coalesce(b.item_name, c.item_name) as name, total(e.payout_amt) as amt"
                       "  from t_payout e left join t_sys_item c on c.item_cd = e.payout_item_cd"
                       "  left join t_sys_item b on b.item_cd = c.parent_item_cd"
                       " where e.payout_account_cd = :account"
                       "   and e.payout_date between :begin and :end"
                       " group by 1 order by amt desc, code"),
        {{QStringLiteral(":account"), m_account},
         {QStringLiteral(":begin"), iso(first)},
         {QStringLiteral(":end"), iso(lastOfMonth(first))}});
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<CategoryShare> shares;
    CategoryShare rest{QString(), OverviewTr::tr("其他"), 0};
    bool hasRest = false;
    while (query.next()) {
        const double amount = query.value(2).toDouble();
        // The first topCategoryCount rows, largest first, are kept, and every later row adds into
        // one rest row. With 3 kept and amounts 50, 30, 20, 10 and 5, the shares are 50, 30 and
        // 20, plus a rest of 15.
        if (shares.size() < topCategoryCount) {
            const QString name = query.value(1).toString();
            shares.append({query.value(0).toString(),
                           name.isEmpty() ? OverviewTr::tr("未分类") : name, amount});
        } else {
            rest.amount += amount;
            hasRest = true;
        }
    }
    if (hasRest)
        shares.append(rest);
    return shares;
}

Result<QList<DaySpending>> MonthOverview::lastDays() const
{
    const QDate today = AppClock::today();
    // The run ends with today, so from lies dailyDays - 1 days back: with 7 days, it is six days
    // ago.
    const QDate from = today.addDays(1 - dailyDays);
    const SqlStatement statement(
        QStringLiteral("select payout_date, total(payout_amt) from t_payout"
                       " where payout_account_cd = :account and payout_date between :from and :to"
                       " group by payout_date"),
        {{QStringLiteral(":account"), m_account},
         {QStringLiteral(":from"), iso(from)},
         {QStringLiteral(":to"), iso(today)}});
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<DaySpending> days;
    // Every day starts at zero so that days without spending still appear; the query returns only
    // days that have rows.
    for (int i = 0; i < dailyDays; ++i)
        days.append({from.addDays(i), 0});
    while (query.next()) {
        const qint64 index = from.daysTo(NumberedRows::dateOf(query.value(0)));
        // A returned date is added only when it falls inside the run.
        if (index >= 0 && index < dailyDays)
            days[int(index)].amount += query.value(1).toDouble();
    }
    return days;
}

Result<QList<ComingEntry>> MonthOverview::coming(QDate *nextBackup) const
{
    const QDate today = AppClock::today();
    const QDate until = today.addDays(comingDays);
    const Result<QList<AutoTask>> tasks = TaskStore(m_context).tasksOf(m_account);
    if (!tasks)
        return tasks.failure();
    QList<ComingEntry> entries;
    QDate backup;
    for (const AutoTask &task : *tasks) {
        if (task.typeCode == AutoTask::backupTask()) {
            // A backup overdue is made at the next exit, today.
            const QDate next = TaskSchedule::nextDueDate(task);
            // A backup counts only when its next due date exists and is not past the task's end.
            // The earliest date across all backup tasks wins.
            if (next.isValid() && (!task.end.isValid() || next <= task.end)) {
                const QDate when = qMax(next, today);
                if (!backup.isValid() || when < backup)
                    backup = when;
            }
            continue;
        }
        if (task.typeCode != AutoTask::entryTask())
            continue;
        // Entry tasks expand to due dates up to comingDays ahead or the task's end, whichever
        // comes first; past dates are dropped below.
        const QDate last = task.end.isValid() ? qMin(until, task.end) : until;
        for (const QDate &date : TaskSchedule::dueDates(task, last)) {
            if (date >= today)
                entries.append({date, task.number, task.name, task.amount,
                                EntryKinds::fromTypeCode(task.categoryType)});
        }
    }
    // stable_sort keeps the task order among entries on the same date.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ComingEntry &a, const ComingEntry &b) { return a.date < b.date; });
    // nextBackup stays an invalid date when no backup task qualifies.
    if (nextBackup)
        *nextBackup = backup;
    return entries;
}

Result<QList<RecentEntry>> MonthOverview::recent() const
{
    // Each kind is cut to recentCount, then the union is cut to recentCount overall. Ties on day
    // and creation time fall back to ordering by kind code.
    const SqlStatement statement(
        QStringLiteral("select e.kind,e.no,e.day,c.item_name,e.amt,e.remark from (")
            + newestOf(EntryKind::Payout, recentCount) + QStringLiteral(" union all ")
            + newestOf(EntryKind::Income, recentCount)
            + QStringLiteral(") e left join t_sys_item c on c.item_cd = e.item_cd"
                             " order by e.day desc, e.made desc, e.kind limit %1")
                  .arg(recentCount),
        {{QStringLiteral(":account"), m_account},
         {QStringLiteral(":payoutKind"), EntryKinds::typeCode(EntryKind::Payout)},
         {QStringLiteral(":incomeKind"), EntryKinds::typeCode(EntryKind::Income)}});
    QSqlQuery query = m_context.data().newQuery();
    if (const Result<> ran = m_context.data().exeQuery(statement, query); !ran)
        return ran.failure();
    QList<RecentEntry> entries;
    while (query.next()) {
        RecentEntry entry;
        // An unknown kind code is read as Payout.
        entry.kind = EntryKinds::fromTypeCode(query.value(0).toString()).value_or(EntryKind::Payout);
        entry.number = query.value(1).toString();
        entry.date = NumberedRows::dateOf(query.value(2));
        entry.categoryName = query.value(3).toString();
        entry.amount = query.value(4).toDouble();
        entry.remark = query.value(5).toString();
        entries.append(entry);
    }
    return entries;
}

Result<int> MonthOverview::warningCount(const QList<BudgetLine> &budget) const
{
    int count = 0;
    // Counts the rules that warn and are already over their limit.
    for (const BudgetLine &line : budget) {
        if (line.warns && line.state == BudgetLine::State::Over)
            ++count;
    }
    // The system checks: a category of either kind that no rule of any account covers warns
    // when its month so far passes its whole last month.
    const DateWindow thisMonth = WarningPeriod::current(CycleUnit::month(), AppClock::today());
    const DateWindow lastMonth = WarningPeriod::previousMonth(AppClock::today());
    // The IS NOT NULL filter matters because a NULL in a NOT IN list makes the test match no
    // category at all. Categories whose type is neither the payout nor the income code never
    // count.
    const SqlStatement statement(
        QStringLiteral("select count(*) from t_sys_item b"
                       "  left join %1 p on p.item_cd = b.item_cd"
                       "  left join %2 i on i.item_cd = b.item_cd"
                       " where b.item_cd not in (select item_cd from t_sys_warn where item_cd is not null)"
                       "   and ((b.item_type_cd = :payoutType and coalesce(p.now_amt, 0) > coalesce(p.last_amt, 0))"
                       "     or (b.item_type_cd = :incomeType and coalesce(i.now_amt, 0) > coalesce(i.last_amt, 0)))")
            .arg(monthAndLastMonth(EntryKind::Payout), monthAndLastMonth(EntryKind::Income)),
        {{QStringLiteral(":account"), m_account},
         {QStringLiteral(":payoutType"), EntryKinds::typeCode(EntryKind::Payout)},
         {QStringLiteral(":incomeType"), EntryKinds::typeCode(EntryKind::Income)},
         {QStringLiteral(":thisBegin"), iso(thisMonth.begin)},
         {QStringLiteral(":thisEnd"), iso(thisMonth.end)},
         {QStringLiteral(":lastBegin"), iso(lastMonth.begin)}});
    const Result<QString> systemChecks = m_context.data().getSingleValue(statement, QStringLiteral("0"));
    if (!systemChecks)
        return systemChecks.failure();
    // The system count comes back as text and is added to the rule count after toInt.
    return count + systemChecks->toInt();
}
