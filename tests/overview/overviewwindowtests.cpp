/*
 * Drives OverviewWindow as a user would: each test fills a TestHome, opens the window and reads
 * its labels, charts and tables by object name, then clicks bars, rows, links and buttons and
 * checks which windows and dialogs were asked for and what they show. OverviewShell installs
 * itself as the Shell while it lives, so every request the window makes lands in it; it builds the
 * payout query, warning rules, task list and purse statement windows for real and only records the
 * rest. The last test sends change notifications and moves the fixed clock past midnight to see
 * the window follow them.
 */
#include "overviewledger.h"

#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/amounts.h"
#include "data/appclock.h"
#include "data/changenotifier.h"
#include "data/cycleunit.h"
#include "data/ui/recordlistwindow.h"
#include "data/ui/reportlist.h"
#include "data/ui/shell.h"
#include "ledger/entrylistmodel.h"
#include "ledger/ui/entrylistview.h"
#include "overview/ui/budgetpanel.h"
#include "overview/ui/overviewlist.h"
#include "overview/ui/overviewwindow.h"
#include "overview/ui/spendingcharts.h"
#include "purse/ui/pursestatement_frm.h"
#include "query/ui/entryquerywindow.h"
#include "query/ui/payout_qry_frm.h"
#include "query/ui/queryconditionpanel.h"
#include "schedule/ui/autoer_frm.h"
#include "warning/ui/warn_frm.h"

#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace WidgetSteps;

class OverviewWindowTests : public QObject
{
    Q_OBJECT
private slots:
    void showsWhatTheLedgerHolds();
    void categoryOpensItsExpensesOfTheMonth();
    void budgetBarAndTaskSelectTheirRecord();
    void linksAndButtonsReachTheirWindows();
    void emptyLedgerSaysWhatToDoFirst();
    void followsTheLedgerAndMidnight();
};

namespace {

// Opens the windows the overview leads to as the main window would, and notes each request.
class OverviewShell final : public Shell
{
public:
    // Installed on construction and removed on destruction, so each test declares it before the
    // window, which is then destroyed first.
    explicit OverviewShell(AppContext &context) : m_context(context) { Shell::install(this); }
    ~OverviewShell() override { Shell::install(nullptr); }

    // Every request is recorded, repeats included; a window is built once per kind, and the same
    // one is returned after that.
    ChildWindow *openWindow(WindowKind kind) override
    {
        opened << kind;
        // operator[] leaves an empty slot for the kinds not built, so existingWindow returns null
        // for them.
        std::unique_ptr<ChildWindow> &window = m_windows[kind];
        if (!window) {
            switch (kind) {
            case WindowKind::PayoutQuery:
                window = showAsChild<ChildWindow>(std::make_unique<Tpayout_qry_frm>(m_context));
                break;
            case WindowKind::WarningRules:
                window = showAsChild<ChildWindow>(std::make_unique<Twarn_frm>(m_context));
                break;
            case WindowKind::TaskList:
                window = showAsChild<ChildWindow>(std::make_unique<Tautoer_frm>(m_context));
                break;
            case WindowKind::PurseStatement:
                window = showAsChild<ChildWindow>(std::make_unique<Tpursestatement_frm>(m_context));
                break;
            default: return nullptr; // noted only: their windows run dialogs of their own
            }
        }
        return window.get();
    }
    ChildWindow *existingWindow(WindowKind kind) const override
    {
        const auto found = m_windows.find(kind);
        return found == m_windows.end() ? nullptr : found->second.get();
    }
    // Dialogs are only recorded, never run, so no test blocks on one.
    void runDialog(DialogKind kind) override { dialogs << kind; }
    void closeAllWindows() override {}

    QList<WindowKind> opened;
    QList<DialogKind> dialogs;

private:
    AppContext &m_context;
    // The shell owns the windows it built, and they close with it.
    std::map<WindowKind, std::unique_ptr<ChildWindow>> m_windows;
};

// Two top-level expense categories (one with a sub-category), an income category, entries
// over two months, a rule near its limit (its own category only, as the warnings count) and
// a task due within the fortnight.
void household(OverviewLedger &ledger, TestHome &home)
{
    // From 1 to 17 June, 20 + day goes on ZC_8001 on odd days and on ZC_80 on even days (493 in
    // all), and 7.5 goes on ZC_81 on days 3, 6, 9, 12 and 15; May gets 30 a day on ZC_80, and the
    // salary of 8000 lands on 10 June.
    ledger.inOneWrite([&ledger] {
        ledger.addCategory("ZC_80", "餐费");
        ledger.addCategory("ZC_8001", "早饭", "ZC_80");
        ledger.addCategory("ZC_81", "交通");
        ledger.addCategory("SR_80", "薪水");
        for (int day = 1; day <= 17; ++day) {
            ledger.book(EntryKind::Payout, day % 2 ? "ZC_8001" : "ZC_80", QDate(2026, 6, day), 20 + day);
            if (day % 3 == 0)
                ledger.book(EntryKind::Payout, "ZC_81", QDate(2026, 6, day), 7.5);
            ledger.book(EntryKind::Payout, "ZC_80", QDate(2026, 5, day), 30);
        }
        ledger.book(EntryKind::Income, "SR_80", QDate(2026, 6, 10), 8000);
    });
    // Only the even days count for YJ7: 8 × 20 + (2 + 4 + ... + 16) = 232, above 80 % of 250 and
    // within the limit, so Near.
    ledger.addRule("YJ7", "ZC_80", CycleUnit::month(), 250);
    // JH9 last ran on 2026-05-20 and is monthly, so it falls due on 06-20, within the fortnight
    // shown, for 100.
    home.exec("insert into t_sys_autoer (autoer_no, autoer_name, item_cd, item_type_cd, begin_date,"
              " end_date, lately_date, cyc_unit, cyc_days, run_days, pause_days, account_cd, amt,"
              " autoer_type_cd) values ('JH9', '公交卡', 'ZC_81', 'ZC', '2026-01-20', '2999-12-31',"
              " '2026-05-20', ?, 1, 0, 0, 'ZH_001', 100, 'JH_01')",
              {CycleUnit::month()});
}

std::unique_ptr<OverviewWindow> openOverview(TestHome &home)
{
    return showAsChild(std::make_unique<OverviewWindow>(home.context()), QSize(1400, 780));
}

QString labelText(QWidget *window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

} // namespace

void OverviewWindowTests::showsWhatTheLedgerHolds()
{
    TestHome home; // 2026-06-17
    OverviewLedger ledger(home);
    household(ledger, home);
    const auto window = openOverview(home);

    const QDate first(2026, 6, 1);
    const QDate last(2026, 6, 30);
    // June's payouts are 493 + 37.5 = 530.5, so the balance is 8000 - 530.5 = 7469.5.
    QCOMPARE(labelText(window.get(), "expense_lbl"),
             Amounts::money(ledger.sum(EntryKind::Payout, first, last)));
    QCOMPARE(labelText(window.get(), "income_lbl"), Amounts::money(8000));
    QCOMPARE(labelText(window.get(), "balance_lbl"),
             Amounts::money(8000 - ledger.sum(EntryKind::Payout, first, last)));
    QCOMPARE(labelText(window.get(), "month_lbl"), QStringLiteral("2026年6月"));
    // 17 June itself counts as left, so 30 - 17 + 1 = 14.
    QVERIFY(labelText(window.get(), "daysLeft_lbl").contains(QStringLiteral("14")));

    // The categories roll the sub-category up into its parent, largest first.
    const double meals = ledger.sum([](const OverviewLedger::Entry &e) {
        return e.kind == EntryKind::Payout && e.categoryCode.startsWith("ZC_80")
               && e.date >= QDate(2026, 6, 1);
    });
    // The meals total takes ZC_80 and ZC_8001 alike by prefix, 493, against 7.5 × 5 = 37.5 for
    // ZC_81.
    const QStringList labels = child<CategoryBars>(window.get(), "categories_cht")->labels();
    QCOMPARE(labels, (QStringList{QStringLiteral("餐费  ") + Amounts::money(meals),
                                  QStringLiteral("交通  ") + Amounts::money(7.5 * 5)}));

    // Exact code, so only the even days' 232 counts and not ZC_8001's odd days.
    const double ruled = ledger.sum([](const OverviewLedger::Entry &e) {
        return e.categoryCode == "ZC_80" && e.date >= QDate(2026, 6, 1);
    });
    const QList<BudgetBar *> bars = child<BudgetPanel>(window.get(), "budget_grp")->bars();
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars.first()->line().spent, ruled);
    QCOMPARE(bars.first()->line().state, BudgetLine::State::Near); // 232 of 250

    auto *recent = child<QTableWidget>(window.get(), "recent_lst");
    // The ledger holds 40 entries, and the table shows 8 of them, the newest, 2026-06-17, first.
    QCOMPARE(recent->rowCount(), 8);
    QCOMPARE(recent->item(0, 0)->text(), QStringLiteral("2026-06-17"));
    auto *coming = child<QTableWidget>(window.get(), "coming_lst");
    QCOMPARE(coming->rowCount(), 1);
    // JH9 is the only task, due on 2026-06-20; column 2 holds its amount.
    QCOMPARE(coming->item(0, 0)->text(), QStringLiteral("2026-06-20"));
    QCOMPARE(coming->item(0, 2)->text(), Amounts::money(100));
    // Every account starts with a cash purse.
    auto *purses = child<QTableWidget>(window.get(), "purses_lst");
    QCOMPARE(purses->rowCount(), 1);
    QCOMPARE(purses->item(0, 0)->text(), QStringLiteral("现金"));
}

void OverviewWindowTests::categoryOpensItsExpensesOfTheMonth()
{
    TestHome home;
    OverviewLedger ledger(home);
    household(ledger, home);
    // Built before the window, so the shell is in place whenever the window asks for one and
    // outlives it.
    OverviewShell shell(home.context());
    const auto window = openOverview(home);
    // A month gone by: the query must take the month shown, not the current one.
    window->showMonth(QDate(2026, 5, 9));

    // May holds only ZC_80's 30 a day, so its bar comes first.
    auto *bars = child<CategoryBars>(window.get(), "categories_cht");
    QCOMPARE(bars->shares().first().name, QStringLiteral("餐费"));
    // A click on the first bar's centre opens the payout query for that category.
    QTest::mouseClick(bars, Qt::LeftButton, {}, bars->rowRect(0).center());

    QCOMPARE(shell.opened, QList<WindowKind>{WindowKind::PayoutQuery});
    auto *query = static_cast<EntryQueryWindow *>(shell.existingWindow(WindowKind::PayoutQuery));
    const EntryQuery::Conditions shown = query->panel()->conditions();
    QCOMPARE(shown.bigName, QStringLiteral("餐费"));
    // The query spans the month shown, May, and not June, the current one.
    QCOMPARE(shown.beginDate, QDate(2026, 5, 1));
    QCOMPARE(shown.endDate, QDate(2026, 5, 31));
    // Each matching entry adds 1 through the bool-to-int conversion: the 17 May payouts on ZC_80.
    int expected = 0;
    for (const OverviewLedger::Entry &e : ledger.entries())
        expected += e.kind == EntryKind::Payout && e.categoryCode.startsWith("ZC_80")
                    && e.date.month() == 5;
    QCOMPARE(query->view()->grid()->model()->rowCount(), expected);
}

void OverviewWindowTests::budgetBarAndTaskSelectTheirRecord()
{
    TestHome home;
    OverviewLedger ledger(home);
    household(ledger, home);
    // A second rule, on ZC_81, so the panel shows two bars.
    ledger.addRule("YJ8", "ZC_81", CycleUnit::month(), 1000);
    OverviewShell shell(home.context());
    const auto window = openOverview(home);

    const QList<BudgetBar *> bars = child<BudgetPanel>(window.get(), "budget_grp")->bars();
    QCOMPARE(bars.size(), 2);
    // The bars' order is not assumed; the bar for YJ8 is picked by its rule number.
    BudgetBar *second = bars[0]->line().ruleNumber == "YJ8" ? bars[0] : bars[1];
    QTest::mouseClick(second, Qt::LeftButton);
    auto *rules = static_cast<RecordListWindow *>(shell.existingWindow(WindowKind::WarningRules));
    QVERIFY(rules);
    QVERIFY(rules->list()->currentItem());
    // Column 1 of the rules list holds the rule number of the selected row.
    QCOMPARE(rules->list()->currentItem()->text(1), QStringLiteral("YJ8"));

    auto *coming = child<QTableWidget>(window.get(), "coming_lst");
    // A click on the task's row selects it in the task list window.
    QTest::mouseClick(coming->viewport(), Qt::LeftButton, {},
                      coming->visualItemRect(coming->item(0, 1)).center());
    auto *tasks = static_cast<RecordListWindow *>(shell.existingWindow(WindowKind::TaskList));
    QVERIFY(tasks);
    QVERIFY(tasks->list()->currentItem());
    QCOMPARE(tasks->list()->currentItem()->text(1), QStringLiteral("JH9"));
}

void OverviewWindowTests::linksAndButtonsReachTheirWindows()
{
    TestHome home;
    OverviewLedger ledger(home);
    household(ledger, home);
    OverviewShell shell(home.context());
    const auto window = openOverview(home);

    auto *warnings = child<QLabel>(window.get(), "warnings_lbl");
    QVERIFY2(warnings->text().contains(QStringLiteral("条预警")), qPrintable(warnings->text()));
    // Emitted directly, as a click on the label's link would do.
    emit warnings->linkActivated(QStringLiteral("warnings"));
    click(window.get(), "addPayout_btn");
    click(window.get(), "addIncome_btn");
    click(window.get(), "importBill_btn");
    // The link and the two add buttons each open a window, in turn; the import button asks for a
    // dialog instead.
    QCOMPARE(shell.opened, (QList<WindowKind>{WindowKind::WarningResults, WindowKind::PayoutList,
                                              WindowKind::IncomeList}));
    QCOMPARE(shell.dialogs, QList<DialogKind>{DialogKind::ImportBill});

    // A latest entry leads to the entries of its day.
    auto *recent = child<QTableWidget>(window.get(), "recent_lst");
    // The first row is the newest entry, of 2026-06-17, so the query spans that day only.
    QTest::mouseClick(recent->viewport(), Qt::LeftButton, {},
                      recent->visualItemRect(recent->item(0, 2)).center());
    auto *query = static_cast<EntryQueryWindow *>(shell.existingWindow(WindowKind::PayoutQuery));
    QVERIFY(query);
    QCOMPARE(query->panel()->conditions().beginDate, QDate(2026, 6, 17));
    QCOMPARE(query->panel()->conditions().endDate, QDate(2026, 6, 17));

    // A purse leads to its statement: the second purse, not the account's first.
    home.exec("insert into t_purse (purse_cd, account_cd, purse_name, purse_kind, opening_amt,"
              " opening_date, enabled, sort_order) values ('ZJ90', 'ZH_001', '工资卡', 'CXK', 500,"
              " '2026-01-01', 1, 9)");
    // The purse written above reaches the table after this notice, possibly later, so QTRY_COMPARE
    // spins the event loop until the second row shows or the wait times out.
    home.context().changes().pursesWritten();
    auto *purses = child<QTableWidget>(window.get(), "purses_lst");
    QTRY_COMPARE(purses->rowCount(), 2);
    QCOMPARE(purses->item(1, 0)->text(), QStringLiteral("工资卡"));
    // With no entries on it, the purse shows its opening 500.
    QCOMPARE(purses->item(1, 2)->text(), Amounts::money(500));
    QTest::mouseClick(purses->viewport(), Qt::LeftButton, {},
                      purses->visualItemRect(purses->item(1, 0)).center());
    auto *statement =
        static_cast<Tpursestatement_frm *>(shell.existingWindow(WindowKind::PurseStatement));
    QVERIFY(statement);
    QCOMPARE(statement->purse(), QStringLiteral("ZJ90"));
}

void OverviewWindowTests::emptyLedgerSaysWhatToDoFirst()
{
    TestHome home;
    // Every payout, income, rule and JH_01 task is removed before the window opens.
    home.exec("delete from t_payout");
    home.exec("delete from t_income");
    home.exec("delete from t_sys_warn");
    home.exec("delete from t_sys_autoer where autoer_type_cd = 'JH_01'");
    const auto window = openOverview(home);

    QCOMPARE(labelText(window.get(), "expense_lbl"), QStringLiteral("0.00"));
    // With nothing booked, the days-left label shows a prompt to record a payout in place of a
    // count.
    QVERIFY(labelText(window.get(), "daysLeft_lbl").contains(QStringLiteral("记一笔支出")));
    QVERIFY(child<QLabel>(window.get(), "budgetEmpty_lbl")->isVisible());
    QVERIFY(child<BudgetPanel>(window.get(), "budget_grp")->bars().isEmpty());
    QVERIFY(child<CategoryBars>(window.get(), "categories_cht")->labels().isEmpty());
    QCOMPARE(child<QTableWidget>(window.get(), "recent_lst")->rowCount(), 0);
    QCOMPARE(child<QTableWidget>(window.get(), "coming_lst")->rowCount(), 0);
    // The warnings label says that there are none.
    QCOMPARE(labelText(window.get(), "warnings_lbl"), QStringLiteral("没有预警"));
}

void OverviewWindowTests::followsTheLedgerAndMidnight()
{
    // One minute before midnight on the last day of June.
    TestHome home(QDateTime(QDate(2026, 6, 30), QTime(23, 59)));
    OverviewLedger ledger(home);
    ledger.addCategory("ZC_80", "餐费");
    const auto window = openOverview(home);
    QCOMPARE(labelText(window.get(), "expense_lbl"), QStringLiteral("0.00"));

    ledger.book(EntryKind::Payout, "ZC_80", QDate(2026, 6, 30), 12.5);
    // The booking above shows only after this notice, and QTRY_COMPARE then waits for the refresh.
    home.context().changes().entriesWritten(EntryKind::Payout, ChangeNotifier::Operation::Inserted,
                                            ChangeNotifier::Origin::ByHand);
    QTRY_COMPARE(labelText(window.get(), "expense_lbl"), QStringLiteral("12.50"));

    // Past midnight into July; checkDate picks up the new day and moves the window to the new
    // month, which has nothing booked yet.
    AppClock::setFixed(QDateTime(QDate(2026, 7, 1), QTime(0, 0, 30)));
    window->checkDate();
    QCOMPARE(labelText(window.get(), "month_lbl"), QStringLiteral("2026年7月"));
    QCOMPARE(labelText(window.get(), "expense_lbl"), QStringLiteral("0.00"));
    // The thirty days now end on 1 July.
    QCOMPARE(window->figures().lastDays.last().day, QDate(2026, 7, 1));

    // A month picked by hand stays when the day changes.
    window->showMonth(QDate(2026, 6, 1));
    AppClock::setFixed(QDateTime(QDate(2026, 7, 2), QTime(0, 0, 30)));
    // A day later, the hand-picked June stays, while the figures take the new today.
    window->checkDate();
    QCOMPARE(labelText(window.get(), "month_lbl"), QStringLiteral("2026年6月"));
    QCOMPARE(window->figures().today, QDate(2026, 7, 2));
}

FINANCE_TEST_OBJECT(OverviewWindowTests)
#include "overviewwindowtests.moc"
