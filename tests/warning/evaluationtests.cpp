/*
 * Tests for the budget warning logic: the date windows of WarningPeriod, the excess text of
 * WarningEvaluation, and full evaluations over a TestHome ledger filled through WarningFixture's
 * addRule and book. The data-driven pairs check windows and percentages. The other tests book
 * entries, run financeWarning for one Check or financeWarn for all of them, and inspect the
 * Outcome's rows and failures. WarningEvaluation reads the current date from AppClock on each
 * call, so some tests move the clock, and cleanup puts it back after every test.
 */
#include "warningfixture.h"

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "warning/warningevaluation.h"
#include "warning/warningperiod.h"
#include "warning/warnstore.h"

#include <QTest>

using namespace WarningFixture;

class EvaluationTests : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void cycleWindow_data();
    void cycleWindow();
    void previousMonth_data();
    void previousMonth();
    void numbersAndExcess_data();
    void numbersAndExcess();

    void limitIsPassedOnlyWhenExceeded();
    void rowTextsOfARuleAndASystemCheck();
    void onlyTheAccountsEntriesOnThatVeryCategoryCount();
    void categoriesWithARuleAreLeftToTheRule();
    void warnOnceWarnsOncePerExcess();
    void everyTimeRulesWarnEachTime();
    void periodFollowsTheClockPastMidnight();
    void dayRuleLooksAtToday();
    void failingCheckLeavesTheOthersRunning();
    void emptyLedgerGivesNoRows();
};

namespace {
// Every booking made relative to today uses this date, so it has to match the clock that cleanup
// restores.
const QDate today = TestHome::defaultNow().date(); // Wednesday 2026-06-17
} // namespace

void EvaluationTests::cleanup()
{
    // Runs after each test function, so a clock moved by one test cannot shift the windows of the
    // next.
    AppClock::setFixed(TestHome::defaultNow());
}

void EvaluationTests::cycleWindow_data()
{
    // Each row gives a unit, an offset from the date's own week or month number, the date, and the
    // expected start|end window text.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("number"); // relative to today's week or month number
    QTest::addColumn<QDate>("on");
    QTest::addColumn<QString>("window");
    const QString week = WarningPeriod::week();
    const QString month = WarningPeriod::month();
    QTest::newRow("this month") << month << 0 << today << "2026-06-01|2026-06-30";
    // From March, an offset of -1 asks for month 2; the window ends on the 29th in a leap year and
    // on the 28th otherwise.
    QTest::newRow("February of a leap year") << month << -1 << QDate(2024, 3, 31)
                                             << "2024-02-01|2024-02-29";
    QTest::newRow("February of a common year") << month << -1 << QDate(2023, 3, 1)
                                               << "2023-02-01|2023-02-28";
    // Month numbers outside 1 to 12 carry into the neighbouring year: 6 - 6 = 0 is the previous
    // December, and 6 + 7 = 13 is next January.
    QTest::newRow("month 0 is last December") << month << -6 << today << "2025-12-01|2025-12-31";
    QTest::newRow("month 13 is next January") << month << 7 << today << "2027-01-01|2027-01-31";
    // Weeks run Monday to Sunday, so a Sunday and the Monday of the same week give the same
    // window.
    QTest::newRow("week on a Sunday") << week << 0 << QDate(2026, 6, 21) << "2026-06-15|2026-06-21";
    QTest::newRow("week on a Monday") << week << 0 << QDate(2026, 6, 15) << "2026-06-15|2026-06-21";
    QTest::newRow("last week") << week << -1 << today << "2026-06-08|2026-06-14";
    // The first day of a year that falls in a week begun the year before gives a window that spans
    // the year boundary.
    QTest::newRow("week across the new year") << week << 0 << QDate(2027, 1, 1)
                                              << "2026-12-28|2027-01-03";
    // For the day unit the number is ignored (base + 5 here), and the window is the date itself.
    QTest::newRow("a day is today") << WarningPeriod::day() << 5 << today << "2026-06-17|2026-06-17";
    QTest::newRow("unknown unit") << QString("ZQ_09") << 0 << today << "";
}

void EvaluationTests::cycleWindow()
{
    QFETCH(QString, unit);
    QFETCH(int, number);
    QFETCH(QDate, on);
    QFETCH(QString, window);
    // A week offset is added to the ISO week number; every other unit, including day and the
    // unknown one, adds it to the month.
    const int base = unit == WarningPeriod::week() ? on.weekNumber() : on.month();
    QCOMPARE(WarningPeriod::getCycDate(unit, base + number, on), window);
    // Parsing the text back gives the same window. An empty text parses to a window whose text is
    // a lone separator.
    QCOMPARE(DateWindow::fromText(window).text(), window.isEmpty() ? QString("|") : window);
}

void EvaluationTests::previousMonth_data()
{
    QTest::addColumn<QDate>("on");
    QTest::addColumn<QString>("window");
    // From any day, previousMonth gives the whole previous month, including from the 31st into a
    // shorter February, and it wraps January back to December.
    QTest::newRow("1 March, leap year") << QDate(2024, 3, 1) << "2024-02-01|2024-02-29";
    QTest::newRow("31 March, common year") << QDate(2025, 3, 31) << "2025-02-01|2025-02-28";
    QTest::newRow("April") << QDate(2026, 4, 30) << "2026-03-01|2026-03-31";
    QTest::newRow("January") << QDate(2026, 1, 15) << "2025-12-01|2025-12-31";
}

void EvaluationTests::previousMonth()
{
    QFETCH(QDate, on);
    QFETCH(QString, window);
    QCOMPARE(WarningPeriod::previousMonth(on).text(), window);
}

void EvaluationTests::numbersAndExcess_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("excess");
    // The excess is (amount - limit) / limit, and any fraction rounds up to the next whole
    // percent: 150.5 over 100 is 50.5%, shown as 51%.
    QTest::newRow("a half percent rounds up") << 150.5 << 100.0 << "51%";
    QTest::newRow("double") << 200.0 << 100.0 << "100%";
    // A zero limit gives a fixed text instead of a percentage, so no division by zero happens.
    QTest::newRow("nothing last month") << 12.5 << 0.0 << "本月新增消费类型";
    // 0.1 + 0.2 comes out a hair above 0.3, so its excess over 0.25 is just over 20% and rounds up
    // to 21%.
    QTest::newRow("binary fractions") << 0.1 + 0.2 << 0.25 << "21%";
    // A large exact ratio stays at 50% with no spurious rounding up.
    QTest::newRow("large whole amount") << 1500000.0 << 1000000.0 << "50%";
}

void EvaluationTests::numbersAndExcess()
{
    QFETCH(double, amount);
    QFETCH(double, limit);
    QFETCH(QString, excess);
    QCOMPARE(WarningEvaluation::excessText(amount, limit), excess);
}

void EvaluationTests::limitIsPassedOnlyWhenExceeded()
{
    TestHome home;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 100);
    book(home, "ZC_0101", today, 60);
    // Three days before today is still in the current month, so the two bookings add up to exactly
    // the limit.
    book(home, "ZC_0101", today.addDays(-3), 40);
    const WarningEvaluation evaluation(home.context());
    // A fresh Outcome on each call, so the row counts of earlier runs do not add up.
    const auto userRows = [&] {
        WarningEvaluation::Outcome outcome;
        evaluation.financeWarning(WarningEvaluation::Check::UserRules, outcome);
        return outcome.rows;
    };
    QCOMPARE(userRows().size(), 0); // 100 is not over 100
    book(home, "ZC_0101", today, 0.01);
    // One cent over the limit is enough: only an amount strictly greater than the limit gives a
    // row.
    QCOMPARE(userRows().size(), 1);
}

void EvaluationTests::rowTextsOfARuleAndASystemCheck()
{
    TestHome home;
    ScriptedPrompt prompt;
    addRule(home, "YJ1", "餐饮预警", "ZC_01", WarningPeriod::month(), 1000);
    book(home, "ZC_01", today, 1200.5);
    // 基本工资: 8000 last month, 9000 this month.
    book(home, "SR_0101", QDate(2026, 5, 10), 8000);
    book(home, "SR_0101", QDate(2026, 6, 10), 9000);
    // 奖金: nothing last month.
    book(home, "SR_0102", QDate(2026, 6, 1), 300);

    // Rule rows come first, then the system rows that compare each category with last month.
    const WarningEvaluation::Outcome outcome = WarningEvaluation(home.context()).financeWarn();
    QVERIFY(outcome.failures.isEmpty());
    QCOMPARE(outcome.rows.size(), 3);
    // Amount and limit are shown with the currency sign and thousands separators; 1,200.50 over
    // 1,000.00 is a 20.05% excess, shown as 21%.
    QCOMPARE(outcome.rows[0].columns(),
             (QStringList{"餐饮预警", "餐饮", "月", "￥1,200.50", "￥1,000.00", "21%", "用户自定义预警",
                          "财务科目餐饮的预警阀值为1,000.00元，本月该科目已经产生了1,200.50元费用，超出了预警阀值的21%"}));
    // The system check uses last month's total as its limit: 9,000 against 8,000 is 12.5%, shown
    // as 13%. The row name is a fixed prefix plus the category name.
    QCOMPARE(outcome.rows[1].columns(),
             (QStringList{"系统预警_基本工资", "基本工资", "月", "￥9,000.00", "￥8,000.00", "13%",
                          "系统自动预警",
                          "财务科目基本工资的上个月总费用为8,000.00元，本月该科目已经产生了9,000.00元费用，超出了上个月总费用的13%"}));
    // With nothing booked last month, the limit shows as 0.00 and the zero-limit text fills both
    // the excess column and the end of the sentence.
    QCOMPARE(outcome.rows[2].columns(),
             (QStringList{"系统预警_奖金", "奖金", "月", "￥300.00", "￥0.00", "本月新增消费类型",
                          "系统自动预警",
                          "财务科目奖金的上个月总费用为0.00元，本月该科目已经产生了300.00元费用，超出了上个月总费用的本月新增消费类型"}));
    QVERIFY(prompt.messages.isEmpty());
}

void EvaluationTests::onlyTheAccountsEntriesOnThatVeryCategoryCount()
{
    TestHome home;
    addRule(home, "YJ1", "餐饮", "ZC_01", WarningPeriod::month(), 100);
    book(home, "ZC_0101", today, 500);               // its small category
    book(home, "ZC_01", today, 500, "ZH_002");       // another account
    book(home, "ZC_01", QDate(2026, 5, 31), 500);    // last month
    const WarningEvaluation evaluation(home.context());
    // getItemAmt counts only entries on exactly that code, of that type, for the home's account,
    // inside the window: the subcategory, the other account and last month's entry all stay out.
    QCOMPARE(*evaluation.getItemAmt("ZC_01", "ZC", QDate(2026, 6, 1), QDate(2026, 6, 30)), 0.0);
    QCOMPARE(*evaluation.getItemAmt("ZC_0101", "ZC", QDate(2026, 6, 1), QDate(2026, 6, 30)), 500.0);
    // Giving the income type for a payout code finds nothing.
    QCOMPARE(*evaluation.getItemAmt("ZC_0101", "SR", QDate(2026, 6, 1), QDate(2026, 6, 30)), 0.0);
    WarningEvaluation::Outcome outcome;
    evaluation.financeWarning(WarningEvaluation::Check::UserRules, outcome);
    QCOMPARE(outcome.rows.size(), 0);
}

void EvaluationTests::categoriesWithARuleAreLeftToTheRule()
{
    TestHome home;
    // Another account's rule on 早餐, and a high limit: 早餐 is no system check.
    addRule(home, "YJ1", "别人的", "ZC_0101", WarningPeriod::month(), 10, "1", "ZH_002");
    book(home, "ZC_0101", today, 50);
    book(home, "ZC_0102", today, 50);
    WarningEvaluation::Outcome outcome;
    // Any rule on a category, even one belonging to another account, removes that category from
    // the payout system check, so only ZC_0102 is reported.
    WarningEvaluation(home.context()).financeWarning(WarningEvaluation::Check::PayoutCategories, outcome);
    QStringList names;
    for (const WarningRow &row : std::as_const(outcome.rows))
        names << row.categoryName;
    QCOMPARE(names, QStringList{"午餐"});
    // The other account's rule is not this account's warning either.
    WarningEvaluation::Outcome own;
    WarningEvaluation(home.context()).financeWarning(WarningEvaluation::Check::UserRules, own);
    QVERIFY(own.rows.isEmpty());
}

void EvaluationTests::warnOnceWarnsOncePerExcess()
{
    TestHome home;
    // The "0" argument makes this a warn-once rule; whether it has warned is kept in warned_flag.
    addRule(home, "YJ1", "只一次", "ZC_0101", WarningPeriod::week(), 100, "0");
    book(home, "ZC_0101", today, 150);
    const WarningEvaluation evaluation(home.context());
    const auto userRows = [&] {
        WarningEvaluation::Outcome outcome;
        evaluation.financeWarning(WarningEvaluation::Check::UserRules, outcome);
        return outcome.rows.size();
    };
    const auto warned = [&] {
        return home.scalar("select warned_flag from t_sys_warn where warn_no = 'YJ1'").toInt();
    };
    QCOMPARE(userRows(), 1);
    QCOMPARE(warned(), 1);
    // A second run in the same week finds the flag already set and gives no row.
    QCOMPARE(userRows(), 0); // warned already
    QCOMPARE(warned(), 1);
    // Next week the amount starts again under the limit: the flag goes back to 0 …
    AppClock::setFixed(QDateTime(today.addDays(7), QTime(9, 0)));
    QCOMPARE(userRows(), 0);
    QCOMPARE(warned(), 0);
    // … and the next excess warns once more.
    book(home, "ZC_0101", today.addDays(7), 101);
    QCOMPARE(userRows(), 1);
    QCOMPARE(userRows(), 0);
}

void EvaluationTests::everyTimeRulesWarnEachTime()
{
    TestHome home;
    addRule(home, "YJ90", "每次", "ZC_0101", WarningPeriod::month(), 100, "1");
    book(home, "ZC_0101", today, 150);
    const WarningEvaluation evaluation(home.context());
    // With "1" the same excess gives a row on every run.
    for (int run = 0; run < 2; ++run) {
        WarningEvaluation::Outcome outcome;
        evaluation.financeWarning(WarningEvaluation::Check::UserRules, outcome);
        QCOMPARE(outcome.rows.size(), 1);
    }
    // A rule made through the store warns every time too.
    WarnRule rule;
    // The space in this name is gone from the row name checked below.
    rule.name = "午 餐";
    rule.categoryCode = "ZC_0102";
    rule.unitCode = WarningPeriod::month();
    rule.limit = 10;
    rule.begin = today;
    rule.end = QDate(2999, 12, 31);
    const Result<bool> stored = WarnStore(home.context()).setWarn(StoreOperation::Insert, rule, "ZH_001");
    QVERIFY2(stored, qPrintable(stored.failure().text));
    book(home, "ZC_0102", today, 11);
    WarningEvaluation::Outcome outcome;
    evaluation.financeWarning(WarningEvaluation::Check::UserRules, outcome);
    // The YJ90 rule still warns, and the rule inserted through the store comes after it, since 11
    // is over its limit of 10.
    QCOMPARE(outcome.rows.size(), 2);
    QCOMPARE(outcome.rows.last().name, QString("午餐"));
}

void EvaluationTests::periodFollowsTheClockPastMidnight()
{
    // The clock starts ten seconds before midnight on the last day of the month.
    TestHome home(QDateTime(QDate(2026, 6, 30), QTime(23, 59, 50)));
    addRule(home, "YJ1", "月底", "ZC_0101", WarningPeriod::month(), 100);
    book(home, "ZC_0101", QDate(2026, 6, 30), 150);
    const WarningEvaluation evaluation(home.context());
    WarningEvaluation::Outcome june;
    evaluation.financeWarning(WarningEvaluation::Check::UserRules, june);
    QCOMPARE(june.rows.size(), 1);
    // The same evaluation object is reused: the month is taken from AppClock on each call, so
    // after midnight the June spending no longer counts.
    AppClock::setFixed(QDateTime(QDate(2026, 7, 1), QTime(0, 0, 10)));
    WarningEvaluation::Outcome july;
    evaluation.financeWarning(WarningEvaluation::Check::UserRules, july);
    QCOMPARE(july.rows.size(), 0);
    // And the system check now compares July with June.
    WarningEvaluation::Outcome system;
    book(home, "ZC_0101", QDate(2026, 7, 1), 10);
    evaluation.financeWarning(WarningEvaluation::Check::PayoutCategories, system);
    QVERIFY(system.rows.isEmpty()); // 早餐 has its rule; nothing else booked in July
}

void EvaluationTests::dayRuleLooksAtToday()
{
    TestHome home;
    // For a day rule, yesterday's 100 does not count, and only today's 21 over the limit of 20
    // gives a row.
    addRule(home, "YJ1", "今天", "ZC_0101", WarningPeriod::day(), 20);
    book(home, "ZC_0101", today.addDays(-1), 100);
    const WarningEvaluation evaluation(home.context());
    WarningEvaluation::Outcome before;
    evaluation.financeWarning(WarningEvaluation::Check::UserRules, before);
    QCOMPARE(before.rows.size(), 0);
    book(home, "ZC_0101", today, 21);
    WarningEvaluation::Outcome after;
    evaluation.financeWarning(WarningEvaluation::Check::UserRules, after);
    QCOMPARE(after.rows.size(), 1);
    QCOMPARE(after.rows[0].unitName, QString("天"));
}

void EvaluationTests::failingCheckLeavesTheOthersRunning()
{
    TestHome home;
    ScriptedPrompt prompt;
    addRule(home, "YJ1", "早餐", "ZC_0101", WarningPeriod::month(), 10);
    addRule(home, "YJ2", "工资", "SR_0101", WarningPeriod::month(), 10);
    book(home, "ZC_0101", today, 50);
    book(home, "ZC_0102", today, 50);
    book(home, "SR_0101", today, 50);
    // With t_income renamed, every income query fails, while payout queries still work.
    QVERIFY(home.exec("alter table t_income rename to t_income_gone"));
    const WarningEvaluation::Outcome outcome = WarningEvaluation(home.context()).financeWarn();
    // The income rule and the income check fail; the failure is reported once.
    QCOMPARE(outcome.failures.size(), 1);
    QCOMPARE(outcome.failures[0].text, QString("数据库异常！请联系软件开发者"));
    QStringList names;
    for (const WarningRow &row : outcome.rows)
        names << row.name;
    // The payout rule gives its row, and ZC_0102 gets a system row; ZC_0101 is left to its rule.
    QCOMPARE(names, (QStringList{"早餐", "系统预警_午餐"}));
    QVERIFY(prompt.messages.isEmpty()); // the logic shows nothing itself
}

void EvaluationTests::emptyLedgerGivesNoRows()
{
    TestHome home;
    // With no rules and no bookings, every check runs, finds nothing and reports no failure.
    const WarningEvaluation::Outcome outcome = WarningEvaluation(home.context()).financeWarn();
    QVERIFY(outcome.rows.isEmpty());
    QVERIFY(outcome.failures.isEmpty());
}

FINANCE_TEST_OBJECT(EvaluationTests)
#include "evaluationtests.moc"
