/*
 * Checks each figure that MonthOverview computes for account ZH_001 against the same figure summed
 * by the test from OverviewLedger's own list of entries. Each test fixes the clock through
 * TestHome, fills the ledger with household or a few bookings of its own, then asks MonthOverview
 * for month totals, budget lines, the warning count, top categories, the last thirty days, coming
 * tasks, recent entries or the whole load. Amounts are compared in whole cents through fen, and
 * percentage changes within 1e-6, so sums reached in a different order still match. The _data
 * slots supply the dates each test runs on.
 */
#include "overviewledger.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/cycleunit.h"
#include "overview/monthoverview.h"
#include "warning/warningevaluation.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

// A QTest object; each slot ending in _data gives the rows that its namesake runs once each.
class OverviewTests : public QObject
{
    Q_OBJECT
private slots:
    void totalsAgainstTheEntries_data();
    void totalsAgainstTheEntries();
    void budgetSumsEachRulesPeriod_data();
    void budgetSumsEachRulesPeriod();
    void budgetStates_data();
    void budgetStates();
    void warningCountIsWhatTheEvaluationLists_data();
    void warningCountIsWhatTheEvaluationLists();
    void topCategoriesRollUpAndKeepTheRest();
    void fewCategoriesHaveNoRest();
    void lastThirtyDays_data();
    void lastThirtyDays();
    void comingTasksAndBackup();
    void recentEntriesNewestFirst();
    void emptyLedger();
};

namespace {

// Rounds to the nearest cent, e.g. 47.25 gives 4725, so two totals that differ only in the last
// bits of a double compare equal.
qint64 fen(double amount)
{
    return std::llround(amount * 100);
}

QDate firstOf(const QDate &day)
{
    return {day.year(), day.month(), 1};
}

// daysInMonth gives the month's real end, e.g. 2024-02-10 gives 2024-02-29.
QDate lastOf(const QDate &day)
{
    return {day.year(), day.month(), day.daysInMonth()};
}

// household takes these in turn by i % 10, so ZC_80, its two sub-categories and seven other
// categories each get every tenth payout.
const QStringList payoutCategories = {"ZC_8001", "ZC_8002", "ZC_80", "ZC_81", "ZC_82",
                                      "ZC_83", "ZC_84", "ZC_85", "ZC_86", "ZC_87"};

// Eight top-level expense categories (the first with two sub-categories) and one income
// category, booked on every third day from January 2023 to July 2026 with amounts that
// differ from entry to entry, and a second account booking beside the first.
void household(OverviewLedger &ledger)
{
    // The 436 booking days and their 633 entries go into one transaction.
    ledger.inOneWrite([&ledger] {
        ledger.addCategory("ZC_80", "餐费");
        ledger.addCategory("ZC_8001", "早饭", "ZC_80");
        ledger.addCategory("ZC_8002", "午饭", "ZC_80");
        for (int n = 81; n <= 87; ++n)
            ledger.addCategory(QStringLiteral("ZC_%1").arg(n), QStringLiteral("类%1").arg(n));
        ledger.addCategory("SR_80", "薪水");
        int i = 0;
        for (QDate day(2023, 1, 1); day <= QDate(2026, 7, 31); day = day.addDays(3), ++i) {
            // i = 0 gives 10, i = 1 gives 47.25 and i = 6 gives 32.5 (222 % 200 = 22, plus 0.5);
            // the quarters make cents matter in every sum.
            const double amount = 10 + (i * 37 % 200) + 0.25 * (i % 4);
            ledger.book(EntryKind::Payout, payoutCategories[i % payoutCategories.size()], day, amount);
            // Income on every fifth booking day, e.g. i = 5 gives 800 + 265 = 1065.
            if (i % 5 == 0)
                ledger.book(EntryKind::Income, "SR_80", day, 800 + (i * 53 % 900));
            // A fixed 555 on ZH_002 every fourth booking day, which each ZH_001 figure must leave
            // out.
            if (i % 4 == 0)
                ledger.book(EntryKind::Payout, "ZC_81", day, 555, QStringLiteral("ZH_002"));
        }
    });
}

// The change in percent against the base's magnitude, and none when the base is zero: 150 on 100
// gives 50, and a balance of 50 on -100 gives 150.
std::optional<double> expectedChange(double amount, double base)
{
    if (base == 0)
        return std::nullopt;
    return (amount - base) / std::abs(base) * 100;
}

void compareChange(const std::optional<double> &actual, const std::optional<double> &expected)
{
    // A change must be present exactly when the expected one is, and then agree within 1e-6.
    QCOMPARE(actual.has_value(), expected.has_value());
    if (expected)
        QVERIFY2(std::abs(*actual - *expected) < 1e-6,
                 qPrintable(QStringLiteral("%1 against %2").arg(*actual).arg(*expected)));
}

// The figure of one kind as the test sums it from its own list.
MonthFigure figureOf(const OverviewLedger &ledger, EntryKind kind, const QDate &month)
{
    // For March 2024 the previous month is 2024-02-01 to 2024-02-29 and the year before is March
    // 2023; for the ledger's first month, January 2023, both are empty and sum to 0.
    const QDate previous = firstOf(month).addMonths(-1);
    const QDate yearBefore = firstOf(month).addYears(-1);
    return {ledger.sum(kind, firstOf(month), lastOf(month)),
            ledger.sum(kind, previous, lastOf(previous)),
            ledger.sum(kind, yearBefore, lastOf(yearBefore))};
}

void compareFigure(const MonthFigure &actual, const MonthFigure &expected)
{
    QCOMPARE(fen(actual.amount), fen(expected.amount));
    QCOMPARE(fen(actual.lastMonth), fen(expected.lastMonth));
    QCOMPARE(fen(actual.lastYear), fen(expected.lastYear));
    // The expected changes are worked from the expected amounts through expectedChange, not from
    // the figure under test.
    compareChange(actual.changeOnLastMonth(), expectedChange(expected.amount, expected.lastMonth));
    compareChange(actual.changeOnLastYear(), expectedChange(expected.amount, expected.lastYear));
}

} // namespace

// today fixes the clock, month is the month asked for, and daysLeft counts today and the days
// after it in the current month: 17 June leaves 30 - 17 + 1 = 14. The rows give 0 for a month
// already over and the whole month for one to come (31 for August); they also cross a year end, a
// leap February and the ledger's start.
void OverviewTests::totalsAgainstTheEntries_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("daysLeft");
    QTest::newRow("middle of this month") << QDate(2026, 6, 17) << QDate(2026, 6, 1) << 14;
    QTest::newRow("first day of the month") << QDate(2026, 6, 1) << QDate(2026, 6, 1) << 30;
    QTest::newRow("last day of the month") << QDate(2026, 6, 30) << QDate(2026, 6, 1) << 1;
    QTest::newRow("29 February") << QDate(2024, 2, 29) << QDate(2024, 2, 1) << 1;
    QTest::newRow("March after a leap February") << QDate(2024, 3, 10) << QDate(2024, 3, 1) << 22;
    QTest::newRow("January against December") << QDate(2026, 6, 17) << QDate(2026, 1, 1) << 0;
    QTest::newRow("a month to come") << QDate(2026, 6, 17) << QDate(2026, 8, 1) << 31;
    QTest::newRow("first month of the ledger") << QDate(2026, 6, 17) << QDate(2023, 1, 1) << 0;
    QTest::newRow("before the ledger") << QDate(2026, 6, 17) << QDate(2022, 12, 1) << 0;
}

void OverviewTests::totalsAgainstTheEntries()
{
    QFETCH(QDate, today);
    QFETCH(QDate, month);
    // Every today is fixed at 09:00 on the row's date.
    TestHome home(QDateTime(today, QTime(9, 0)));
    OverviewLedger ledger(home);
    household(ledger);

    // Any day of the month names it.
    const Result<MonthTotals> totals =
        MonthOverview(home.context(), "ZH_001").totals(month.addDays(month.daysInMonth() - 1));
    // The call above passes the month's last day, e.g. 2024-02-01 plus 28 days gives 2024-02-29.
    QVERIFY(totals.ok());
    const MonthFigure expense = figureOf(ledger, EntryKind::Payout, month);
    const MonthFigure income = figureOf(ledger, EntryKind::Income, month);
    compareFigure(totals->expense, expense);
    compareFigure(totals->income, income);
    // The balance columns are income minus expense, and their changes follow the same rule, taking
    // the base's magnitude when it is negative.
    compareFigure(totals->balance, {income.amount - expense.amount, income.lastMonth - expense.lastMonth,
                                    income.lastYear - expense.lastYear});
    QTEST(totals->daysLeft, "daysLeft");
}

// weekBegin and weekEnd are the Monday and the Sunday around today, even across a month end:
// Tuesday 2026-06-30 gives 06-29 to 07-05, and Thursday 2024-02-29 gives 02-26 to 03-03.
void OverviewTests::budgetSumsEachRulesPeriod_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("weekBegin");
    QTest::addColumn<QDate>("weekEnd");
    QTest::newRow("Wednesday in the middle") << QDate(2026, 6, 17) << QDate(2026, 6, 15) << QDate(2026, 6, 21);
    QTest::newRow("first of a month, a Monday") << QDate(2026, 6, 1) << QDate(2026, 6, 1) << QDate(2026, 6, 7);
    QTest::newRow("a Sunday") << QDate(2026, 6, 21) << QDate(2026, 6, 15) << QDate(2026, 6, 21);
    QTest::newRow("last of a month, week runs on") << QDate(2026, 6, 30) << QDate(2026, 6, 29) << QDate(2026, 7, 5);
    QTest::newRow("week begun last month") << QDate(2026, 7, 2) << QDate(2026, 6, 29) << QDate(2026, 7, 5);
    QTest::newRow("29 February") << QDate(2024, 2, 29) << QDate(2024, 2, 26) << QDate(2024, 3, 3);
}

void OverviewTests::budgetSumsEachRulesPeriod()
{
    QFETCH(QDate, today);
    QFETCH(QDate, weekBegin);
    QFETCH(QDate, weekEnd);
    TestHome home(QDateTime(today, QTime(9, 0)));
    OverviewLedger ledger(home);
    household(ledger);
    // Today and the days around it carry entries whatever today is.
    for (const int offset : {-1, 0, 1})
        for (const QString category : {"ZC_8001", "ZC_81", "SR_80"})
            ledger.book(category.startsWith("SR") ? EntryKind::Income : EntryKind::Payout, category,
                        today.addDays(offset), 7.5 + offset);
    // household books only every third day, so the loop above gives yesterday, today and tomorrow
    // 6.5, 7.5 and 8.5 on each of its three categories. The four rules take one cycle unit each
    // and one is on income; the expected list keeps YJ10 after YJ3, though as plain text it would
    // sort before YJ2.
    ledger.addRule("YJ1", "ZC_8001", CycleUnit::week(), 100);
    ledger.addRule("YJ2", "ZC_80", CycleUnit::month(), 100);
    ledger.addRule("YJ3", "ZC_81", CycleUnit::day(), 5);
    ledger.addRule("YJ10", "SR_80", CycleUnit::month(), 100000);

    const Result<QList<BudgetLine>> budget = MonthOverview(home.context(), "ZH_001").budget();
    QVERIFY(budget.ok());
    QCOMPARE(budget->size(), 4);
    // Matches the code exactly, not by prefix, so ZC_80's rule leaves out what ZC_8001 books.
    const auto exactly = [&](const QString &code, EntryKind kind, const QDate &from, const QDate &to) {
        return ledger.sum([&](const OverviewLedger::Entry &e) {
            return e.kind == kind && e.categoryCode == code && e.date >= from && e.date <= to;
        });
    };
    struct Expected
    {
        QString number;
        QString period;
        QDate begin;
        QDate end;
        double spent;
    };
    // A rule on a top-level category counts only what is booked on it, not on its
    // sub-categories, as the warning evaluation does.
    const QList<Expected> expected = {
        {"YJ1", "本周", weekBegin, weekEnd, exactly("ZC_8001", EntryKind::Payout, weekBegin, weekEnd)},
        {"YJ2", "本月", firstOf(today), lastOf(today), exactly("ZC_80", EntryKind::Payout, firstOf(today), lastOf(today))},
        {"YJ3", "今天", today, today, exactly("ZC_81", EntryKind::Payout, today, today)},
        {"YJ10", "本月", firstOf(today), lastOf(today), exactly("SR_80", EntryKind::Income, firstOf(today), lastOf(today))},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const BudgetLine &line = budget->at(i);
        QCOMPARE(line.ruleNumber, expected[i].number);
        QCOMPARE(line.periodName, expected[i].period);
        QCOMPARE(line.begin, expected[i].begin);
        QCOMPARE(line.end, expected[i].end);
        QCOMPARE(fen(line.spent), fen(expected[i].spent));
        // The state is checked against stateOf on the line's own figures, so the thresholds are
        // held by budgetStates alone.
        QCOMPARE(line.state, BudgetLine::stateOf(line.spent, line.limit));
    }
    QCOMPARE(budget->at(2).state, BudgetLine::State::Over); // 7.5 spent today on a limit of 5
    // The line names a sub-category by its own name, not its parent's.
    QCOMPARE(budget->at(0).categoryName, QStringLiteral("早饭"));
}

// The rows trace the thresholds: up to 80 % of the limit is Normal (80 on 100); above that, up to
// and including the limit, is Near (80.01 and 100); above the limit is Over (100.01); with a limit
// of 0, nothing spent stays Normal and any cent spent is Over.
void OverviewTests::budgetStates_data()
{
    QTest::addColumn<double>("spent");
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("state");
    const int normal = int(BudgetLine::State::Normal);
    const int near = int(BudgetLine::State::Near);
    const int over = int(BudgetLine::State::Over);
    QTest::newRow("nothing spent") << 0.0 << 100.0 << normal;
    QTest::newRow("80 % exactly") << 80.0 << 100.0 << normal;
    QTest::newRow("a cent above 80 %") << 80.01 << 100.0 << near;
    QTest::newRow("the limit exactly") << 100.0 << 100.0 << near;
    QTest::newRow("a cent above the limit") << 100.01 << 100.0 << over;
    QTest::newRow("no limit, nothing spent") << 0.0 << 0.0 << normal;
    QTest::newRow("no limit, something spent") << 0.01 << 0.0 << over;
}

void OverviewTests::budgetStates()
{
    QFETCH(double, spent);
    QFETCH(double, limit);
    // The state is cast to int to match the int column.
    QTEST(int(BudgetLine::stateOf(spent, limit)), "state");
}

void OverviewTests::warningCountIsWhatTheEvaluationLists_data()
{
    QTest::addColumn<QDate>("today");
    QTest::newRow("middle of a month") << QDate(2026, 6, 17);
    QTest::newRow("first of a month") << QDate(2026, 6, 1);
    QTest::newRow("week over a month end") << QDate(2026, 6, 30);
    QTest::newRow("29 February") << QDate(2024, 2, 29);
}

void OverviewTests::warningCountIsWhatTheEvaluationLists()
{
    QFETCH(QDate, today);
    TestHome home(QDateTime(today, QTime(9, 0)));
    OverviewLedger ledger(home);
    household(ledger);
    // Categories of their own, which only today's entries below book on.
    for (const char *category : {"ZC_90", "ZC_91", "ZC_92", "ZC_93", "ZC_94"}) {
        ledger.addCategory(category, category);
        ledger.book(EntryKind::Payout, category, today, 40);
    }
    // Over, warn every time; at the limit exactly; over, warn once, not yet warned; over,
    // warn once and warned already; under its limit.
    ledger.addRule("YJ1", "ZC_90", CycleUnit::day(), 39.99);
    // YJ2's limit equals the 40 spent, and the evaluation does not list it.
    ledger.addRule("YJ2", "ZC_91", CycleUnit::day(), 40);
    // YJ3 and YJ4 both pass "0" as the warn way; YJ4's warned flag of 1 keeps it out of the list.
    ledger.addRule("YJ3", "ZC_92", CycleUnit::week(), 1, "0", 0);
    ledger.addRule("YJ4", "ZC_93", CycleUnit::month(), 1, "0", 1);
    ledger.addRule("YJ5", "ZC_94", CycleUnit::day(), 1000);

    // Counted first: the evaluation marks the warn-once rules it reports.
    const Result<QList<BudgetLine>> budget = MonthOverview(home.context(), "ZH_001").budget();
    QVERIFY(budget.ok());
    const Result<int> count = MonthOverview(home.context(), "ZH_001").warningCount(*budget);
    QVERIFY(count.ok());
    const WarningEvaluation::Outcome outcome = WarningEvaluation(home.context()).financeWarn();
    QVERIFY(outcome.failures.isEmpty());
    // The count covers every row the evaluation lists, not only the rows of the rules.
    QCOMPARE(*count, int(outcome.rows.size()));
    // Rule rows are told apart by their mode text, the one used for user-defined warnings.
    const int ruleRows = int(std::count_if(outcome.rows.begin(), outcome.rows.end(), [](const WarningRow &row) {
        return row.modeText == QStringLiteral("用户自定义预警");
    }));
    QCOMPARE(ruleRows, 2); // YJ1 and YJ3
    QVERIFY(*count > ruleRows); // the system checks count too
}

void OverviewTests::topCategoriesRollUpAndKeepTheRest()
{
    TestHome home;
    OverviewLedger ledger(home);
    household(ledger);
    // An entry on a category that no longer exists is a category of its own.
    ledger.book(EntryKind::Payout, "ZC_99", QDate(2026, 6, 3), 1.5);
    const QDate month(2026, 6, 1);
    const Result<QList<CategoryShare>> shares = MonthOverview(home.context(), "ZH_001").topCategories(month);
    QVERIFY(shares.ok());

    // The first five characters are the top-level code, so ZC_8001 and ZC_8002 add into ZC_80;
    // std::map keeps the keys sorted, and stable_sort then ranks by cents, largest first, leaving
    // tied keys in code order.
    std::map<QString, double> byTop;
    for (const OverviewLedger::Entry &e : ledger.entries()) {
        if (e.account == "ZH_001" && e.kind == EntryKind::Payout && e.date >= month && e.date <= lastOf(month))
            byTop[e.categoryCode.left(5)] += e.amount;
    }
    QList<std::pair<QString, double>> ranked(byTop.begin(), byTop.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return fen(a.second) > fen(b.second); });
    // There must be more categories than the top count, or no rest row would be made.
    QVERIFY(ranked.size() > MonthOverview::topCategoryCount);
    // The top categories plus one more row that gathers all the rest.
    QCOMPARE(shares->size(), MonthOverview::topCategoryCount + 1);
    for (int i = 0; i < MonthOverview::topCategoryCount; ++i) {
        QCOMPARE(shares->at(i).categoryCode, ranked[i].first);
        QCOMPARE(fen(shares->at(i).amount), fen(ranked[i].second));
    }
    double rest = 0;
    for (int i = MonthOverview::topCategoryCount; i < ranked.size(); ++i)
        rest += ranked[i].second;
    QCOMPARE(shares->last().name, QStringLiteral("其他"));
    QVERIFY(shares->last().categoryCode.isEmpty());
    QCOMPARE(fen(shares->last().amount), fen(rest));
    const auto first = std::find_if(shares->begin(), shares->end(),
                                    [](const CategoryShare &s) { return s.categoryCode == "ZC_80"; });
    // ZC_80 need not rank in the top; when it does, it carries its own name, not a sub-category's.
    if (first != shares->end())
        QCOMPARE(first->name, QStringLiteral("餐费"));
}

void OverviewTests::fewCategoriesHaveNoRest()
{
    TestHome home;
    OverviewLedger ledger(home);
    ledger.addCategory("ZC_80", "餐费");
    ledger.addCategory("ZC_8001", "早饭", "ZC_80");
    ledger.addCategory("ZC_81", "交通费");
    // June's payouts are 10 on ZC_8001 and 15 on ZC_80, rolling up to 25, and 20 on ZC_81; the
    // bookings after them fall in other months, on another account or on income.
    ledger.book(EntryKind::Payout, "ZC_8001", QDate(2026, 6, 1), 10);
    ledger.book(EntryKind::Payout, "ZC_80", QDate(2026, 6, 30), 15);
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 6, 2), 20);
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 7, 1), 100);  // next month
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 5, 31), 100); // last month
    ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 6, 2), 100, "ZH_002");
    ledger.book(EntryKind::Income, "SR_80", QDate(2026, 6, 2), 100);
    const Result<QList<CategoryShare>> shares =
        MonthOverview(home.context(), "ZH_001").topCategories(QDate(2026, 6, 17));
    QVERIFY(shares.ok());
    // Two categories give two rows, largest first, and no rest row.
    QCOMPARE(shares->size(), 2);
    QCOMPARE(shares->at(0).name, QStringLiteral("餐费"));
    QCOMPARE(fen(shares->at(0).amount), fen(25));
    QCOMPARE(shares->at(1).name, QStringLiteral("交通费"));
    QCOMPARE(fen(shares->at(1).amount), fen(20));
}

void OverviewTests::lastThirtyDays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::newRow("middle of a month") << QDate(2026, 6, 17);
    QTest::newRow("first of a month") << QDate(2026, 7, 1);
    QTest::newRow("29 February") << QDate(2024, 2, 29);
}

void OverviewTests::lastThirtyDays()
{
    QFETCH(QDate, today);
    TestHome home(QDateTime(today, QTime(9, 0)));
    OverviewLedger ledger(home);
    household(ledger);
    // Two on one day sum up; the day before the thirty and tomorrow stay out.
    ledger.book(EntryKind::Payout, "ZC_81", today, 3);
    ledger.book(EntryKind::Payout, "ZC_82", today, 4);
    // Thirty days back is one day before the window, so the 1000 booked there and tomorrow's 1000
    // must not show.
    ledger.book(EntryKind::Payout, "ZC_81", today.addDays(-30), 1000);
    ledger.book(EntryKind::Payout, "ZC_81", today.addDays(1), 1000);
    const Result<QList<DaySpending>> days = MonthOverview(home.context(), "ZH_001").lastDays();
    QVERIFY(days.ok());
    QCOMPARE(days->size(), 30);
    // The window runs from 29 days ago to today, e.g. 2026-05-19 to 2026-06-17.
    QCOMPARE(days->first().day, today.addDays(-29));
    QCOMPARE(days->last().day, today);
    for (const DaySpending &day : *days)
        QCOMPARE(fen(day.amount), fen(ledger.sum(EntryKind::Payout, day.day, day.day)));

    const Result<OverviewFigures> figures = MonthOverview(home.context(), "ZH_001").load(today);
    QVERIFY(figures.ok());
    // The average divides by 30 whatever the count of days with spending, e.g. 300 spent gives 10.
    QCOMPARE(fen(figures->dailyAverage),
             fen(ledger.sum(EntryKind::Payout, today.addDays(-29), today) / 30));
}

void OverviewTests::comingTasksAndBackup()
{
    TestHome home; // Wednesday 2026-06-17
    OverviewLedger ledger(home);
    ledger.addCategory("ZC_80", "居住");
    ledger.addCategory("SR_80", "薪水");
    const auto addTask = [&](const QString &number, const QString &name, const QString &category,
                             const QString &unit, int cycDays, const QString &begin, const QString &end,
                             const QString &lately, double amount, const QString &account) {
        // The type code is the category code's first two characters; run_days and pause_days are
        // 0, and every task added here has type JH_01.
        home.exec("insert into t_sys_autoer (autoer_no, autoer_name, item_cd, item_type_cd, begin_date,"
                  " end_date, lately_date, cyc_unit, cyc_days, run_days, pause_days, account_cd, amt,"
                  " autoer_type_cd) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 'JH_01')",
                  {number, name, category, category.left(2), begin, end, lately, unit, cycDays, account,
                   amount});
    };
    // Rent, monthly, last run on 05-20, falls due on 06-20. The daily task ends on 06-22, so its
    // runs are 06-18 to 06-22. The weekly income last ran on 06-10, so 06-17, 06-24 and 07-01
    // follow. JH5 belongs to ZH_002 and stays out.
    addTask("JH2", "房租", "ZC_80", CycleUnit::month(), 1, "2026-01-20", "2999-12-31", "2026-05-20", 3000, "ZH_001");
    addTask("JH3", "牛奶", "ZC_80", CycleUnit::day(), 1, "2026-06-01", "2026-06-22", "2026-06-17", 6, "ZH_001");
    addTask("JH4", "零花钱", "SR_80", CycleUnit::week(), 1, "2026-01-07", "2999-12-31", "2026-06-10", 50, "ZH_001");
    addTask("JH5", "别人的", "ZC_80", CycleUnit::day(), 1, "2026-06-01", "2999-12-31", "2026-06-17", 1, "ZH_002");
    // The row of type JH_02 gives the backup date: from a last run on 06-05 with a cyc_days of 2,
    // the expected next backup is 2026-08-05.
    home.exec("update t_sys_autoer set lately_date = '2026-06-05', begin_date = '2026-06-05', cyc_days = 2"
              " where autoer_type_cd = 'JH_02'");

    QDate backup;
    const Result<QList<ComingEntry>> coming = MonthOverview(home.context(), "ZH_001").coming(&backup);
    QVERIFY(coming.ok());
    QStringList lines;
    // Each coming entry becomes "date name amount kind", with the kind written in Chinese as
    // income or expense, so the whole list compares in one step.
    for (const ComingEntry &entry : *coming)
        lines << QStringLiteral("%1 %2 %3 %4").arg(entry.date.toString(Qt::ISODate), entry.name)
                     .arg(entry.amount)
                     .arg(entry.kind == EntryKind::Income ? "收入" : "支出");
    // Today's run not yet made counts; the fourteenth day ahead is the last.
    const QStringList expected = {
        "2026-06-17 零花钱 50 收入", "2026-06-18 牛奶 6 支出",  "2026-06-19 牛奶 6 支出",
        "2026-06-20 房租 3000 支出", "2026-06-20 牛奶 6 支出", "2026-06-21 牛奶 6 支出",
        "2026-06-22 牛奶 6 支出",  "2026-06-24 零花钱 50 收入", "2026-07-01 零花钱 50 收入",
    };
    QCOMPARE(lines, expected);
    QCOMPARE(backup, QDate(2026, 8, 5));

    // A backup overdue is made at the next exit.
    home.exec("update t_sys_autoer set lately_date = '2026-04-01', cyc_days = 1 where autoer_type_cd = 'JH_02'");
    // With a last run on 04-01 and a cyc_days of 1, the backup fell due before today, and today,
    // 2026-06-17, is reported.
    QVERIFY(MonthOverview(home.context(), "ZH_001").coming(&backup).ok());
    QCOMPARE(backup, QDate(2026, 6, 17));
}

void OverviewTests::recentEntriesNewestFirst()
{
    TestHome home;
    OverviewLedger ledger(home);
    household(ledger);
    // Several on today's date: booked later is newer; another account's stay out.
    const QDate today = AppClock::today();
    ledger.book(EntryKind::Income, "SR_80", today, 1);
    ledger.book(EntryKind::Payout, "ZC_81", today, 2);
    ledger.book(EntryKind::Payout, "ZC_81", today, 3, "ZH_002");
    ledger.book(EntryKind::Income, "SR_80", today, 4);

    const Result<QList<RecentEntry>> recent = MonthOverview(home.context(), "ZH_001").recent();
    QVERIFY(recent.ok());
    QList<OverviewLedger::Entry> own;
    for (const OverviewLedger::Entry &e : ledger.entries()) {
        if (e.account == "ZH_001")
            own.append(e);
    }
    // The list is in booking order; newest first is by date, then the later booking.
    std::stable_sort(own.begin(), own.end(),
                     [](const auto &a, const auto &b) { return a.date > b.date; });
    // household books far more entries than recentCount, so the list is full.
    QCOMPARE(recent->size(), MonthOverview::recentCount);
    // Entries of one date keep booking order in `own`; reverse each date's run.
    QList<OverviewLedger::Entry> expected;
    // Each run of one date is reversed, so today's run ends with the incomes and payout booked
    // above and turns into 4, 2, 1 at its head.
    for (int i = 0; i < own.size();) {
        int j = i;
        while (j < own.size() && own[j].date == own[i].date)
            ++j;
        for (int k = j - 1; k >= i; --k)
            expected.append(own[k]);
        i = j;
    }
    for (int i = 0; i < recent->size(); ++i) {
        QCOMPARE(recent->at(i).number, expected[i].number);
        QCOMPARE(recent->at(i).kind, expected[i].kind);
        QCOMPARE(recent->at(i).date, expected[i].date);
        QCOMPARE(fen(recent->at(i).amount), fen(expected[i].amount));
    }
    // The newest is the income of 4 on SR_80, booked last, so it carries the salary category's
    // name and the remark that book writes.
    QCOMPARE(recent->at(0).categoryName, QStringLiteral("薪水"));
    QCOMPARE(recent->at(0).remark, QStringLiteral("备注") + recent->at(0).number);
}

void OverviewTests::emptyLedger()
{
    TestHome home;
    const Result<OverviewFigures> figures = MonthOverview(home.context(), "ZH_001").load(AppClock::today());
    QVERIFY(figures.ok());
    // With the clock TestHome fixes, the month is June 2026.
    QCOMPARE(figures->month, QDate(2026, 6, 1));
    for (const MonthFigure *figure : {&figures->totals.expense, &figures->totals.income, &figures->totals.balance}) {
        QCOMPARE(figure->amount, 0.0);
        // Every base is zero, so no change is given.
        QVERIFY(!figure->changeOnLastMonth());
        QVERIFY(!figure->changeOnLastYear());
    }
    // 17 June leaves 30 - 17 + 1 = 14 days.
    QCOMPARE(figures->totals.daysLeft, 14);
    QVERIFY(figures->budget.isEmpty());
    QVERIFY(figures->topCategories.isEmpty());
    // The thirty days are listed even with no spending, each at 0.
    QCOMPARE(figures->lastDays.size(), 30);
    for (const DaySpending &day : figures->lastDays)
        QCOMPARE(day.amount, 0.0);
    QCOMPARE(figures->dailyAverage, 0.0);
    QVERIFY(figures->coming.isEmpty());
    QVERIFY(figures->recent.isEmpty());
    QCOMPARE(figures->warningCount, 0);
    // A new ledger has its automatic backup from the start.
    QVERIFY(figures->nextBackup >= AppClock::today());
}

FINANCE_TEST_OBJECT(OverviewTests)
#include "overviewtests.moc"
