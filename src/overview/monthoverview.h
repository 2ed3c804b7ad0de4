#pragma once

#include "data/entrykind.h"
#include "data/result.h"
#include "purse/pursebalances.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class AppContext;

// A month's total beside the same total a month and a year before.
struct MonthFigure
{
    double amount = 0;
    double lastMonth = 0;
    double lastYear = 0;

    // The change in percent against the base; none when the base is 0. A negative base (a
    // balance in the red) counts by its size, so a rise always reads as a positive change.
    static std::optional<double> change(double amount, double base);
    std::optional<double> changeOnLastMonth() const { return change(amount, lastMonth); }
    std::optional<double> changeOnLastYear() const { return change(amount, lastYear); }
};

struct MonthTotals
{
    MonthFigure expense;
    MonthFigure income;
    MonthFigure balance; // income − expense
    int daysLeft = 0;    // today included; 0 for a month gone by, every day for one to come
};

// One warning rule of the account: what its current period has spent against its limit.
struct BudgetLine
{
    enum class State { Normal, Near, Over }; // Near: above 80 % of the limit; Over: above it

    QString ruleNumber;
    QString ruleName;
    QString categoryCode;
    QString categoryName;
    QString unitCode;
    QString periodName; // "本周", "本月", "今天"
    QDate begin;        // invalid for a unit without a period
    QDate end;
    double spent = 0;
    double limit = 0;
    State state = State::Normal;
    // Whether the warning evaluation looks at the rule now: a warn-once rule that has warned,
    // or a warn-every-time rule switched off, stays out of the warning results.
    bool warns = true;

    static State stateOf(double spent, double limit);
};

// A category of the month's expenses: a top-level category with its sub-categories, or the
// rest together ("其他", empty code).
struct CategoryShare
{
    QString categoryCode;
    QString name;
    double amount = 0;
};

struct DaySpending
{
    QDate day;
    double amount = 0;
};

// A scheduled entry that falls due soon.
struct ComingEntry
{
    QDate date;
    QString taskNumber;
    QString name;
    double amount = 0;
    std::optional<EntryKind> kind; // none when the task's category is gone
};

struct RecentEntry
{
    EntryKind kind = EntryKind::Payout;
    QString number;
    QDate date;
    QString categoryName;
    double amount = 0;
    QString remark;
};

struct OverviewFigures
{
    QDate month; // the first day of the month shown
    QDate today;
    MonthTotals totals;
    QList<BudgetLine> budget;
    QList<CategoryShare> topCategories; // largest first, "其他" last
    QList<DaySpending> lastDays;        // the last 30 days, oldest first, today last
    double dailyAverage = 0;            // over those 30 days
    QList<ComingEntry> coming;          // in date order
    QDate nextBackup;                   // invalid when there is no automatic backup
    QList<RecentEntry> recent;          // newest first
    QList<PurseBalance> purses;         // the enabled purses today, in list order
    double netWorth = 0;                // of every purse, stopped ones included
    int warningCount = 0;
};

// The figures of the household overview for one account: the chosen month's totals and top
// categories; and, as of today by the application clock, the budget of each warning rule,
// the last 30 days, what the scheduled tasks book next, the latest entries and the number of
// warnings the warning results would list, and what each purse holds today. Each block reads the ledger with one statement
// and nothing is written, so the overview may be refreshed as often as wanted.
class MonthOverview
{
public:
    static constexpr int topCategoryCount = 6;
    static constexpr int dailyDays = 30;
    static constexpr int comingDays = 14;
    static constexpr int recentCount = 8;

    MonthOverview(AppContext &context, QString accountCode);

    // Every block; `month` is any day of the month.
    Result<OverviewFigures> load(const QDate &month) const;

    Result<MonthTotals> totals(const QDate &month) const;
    Result<QList<BudgetLine>> budget() const;
    Result<QList<CategoryShare>> topCategories(const QDate &month) const;
    Result<QList<DaySpending>> lastDays() const;
    // The scheduled entries due from today to comingDays days ahead; the next backup date
    // through `nextBackup`.
    Result<QList<ComingEntry>> coming(QDate *nextBackup) const;
    Result<QList<RecentEntry>> recent() const;
    // The rules of `budget` the evaluation would report, and every category without a rule
    // whose month so far passes its last month.
    Result<int> warningCount(const QList<BudgetLine> &budget) const;

    // "本周", "本月", "今天" for the units, "本" and the unit's name for any other.
    static QString periodName(const QString &unitCode, const QString &unitName);

private:
    AppContext &m_context;
    QString m_account;
};
