/*
 * Builds the household overview window. A header row holds month navigation, the warning count and
 * the entry buttons. Below it, a three-column grid holds the month totals, budget bars, purses
 * with net worth, category bars, daily chart, latest entries and coming tasks. refresh loads every
 * block for m_month through MonthOverview for the session's account, keeps the result in
 * m_figures, and showFigures redraws all panels from it. Refreshes come from init, reopening, the
 * month buttons, a LedgerFollower for data changes, and the day-watch timer when the application
 * date moves on. Clicks on the panels go to OverviewLinks.
 */
#include "overview/ui/overviewwindow.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/changenotifier.h"
#include "data/ui/ledgerfollower.h"
#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"
#include "data/ui/shell.h"
#include "overview/overviewtr.h"
#include "overview/ui/budgetpanel.h"
#include "overview/ui/monthtotalspanel.h"
#include "overview/ui/overviewlinks.h"
#include "overview/ui/overviewlist.h"
#include "overview/ui/spendingcharts.h"
#include "purse/pursekind.h"
#include "warning/ui/warn_result_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Often enough that midnight shows within the minute, seldom enough to cost nothing.
constexpr int dayWatchMs = 30 * 1000;

// m_month is always kept on a first day, so two months compare by plain equality: the 17th of a
// month becomes the 1st of that month.
QDate firstOfMonth(const QDate &day)
{
    return {day.year(), day.month(), 1};
}

// The content takes all spare height; the footer, when given, sits under it.
QGroupBox *framed(const QString &title, const QString &objectName, QWidget *content, QLabel *footer,
                  QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content, 1);
    if (footer)
        layout->addWidget(footer);
    return box;
}

QLabel *footerLabel(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

// A row key of the latest entries: the kind and the day, which is what the query shows.
QString entryKey(EntryKind kind, const QDate &day)
{
    // The recent list's click handler splits this back at '|' and parses the date as ISO, so both
    // sides must keep the same separator and format.
    return EntryKinds::prefix(kind) + QLatin1Char('|') + day.toString(Qt::ISODate);
}

} // namespace

OverviewWindow::OverviewWindow(AppContext &context, QWidget *parent) : ChildWindow(context, parent)
{
    setObjectName(QStringLiteral("overview_frm"));
    setWindowTitle(OverviewTr::tr("家庭财务概览"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setSpacing(10);
    buildHeader(grid);

    m_totals = new MonthTotalsPanel(this);
    m_budget = new BudgetPanel(this);
    // The purse name stretches and is cut first; the balance stays right-aligned at full width.
    m_purses = new OverviewList({{OverviewTr::tr("资金账户"), false, true}, {OverviewTr::tr("类型")},
                                 {OverviewTr::tr("余额"), true}},
                                OverviewTr::tr("还没有资金账户。"), this);
    m_purses->setObjectName(QStringLiteral("purses_lst"));
    m_netWorth = footerLabel(QStringLiteral("netWorth_lbl"), this);
    grid->addWidget(m_totals, 1, 0);
    grid->addWidget(m_budget, 1, 1);
    grid->addWidget(framed(OverviewTr::tr("钱在哪里"), QStringLiteral("purses_grp"), m_purses,
                           m_netWorth, this),
                    1, 2);

    m_categories = new CategoryBars(this);
    m_days = new DailySpendingChart(this);
    grid->addWidget(m_categories, 2, 0);
    grid->addWidget(m_days, 2, 1, 1, 2);

    m_recent = new OverviewList({{OverviewTr::tr("日期")}, {OverviewTr::tr("收支")},
                                 {OverviewTr::tr("科目")}, {OverviewTr::tr("金额"), true},
                                 {OverviewTr::tr("备注"), false, true}},
                                OverviewTr::tr("还没有记录：点「记一笔支出」或「导入账单」开始记账。"),
                                this);
    m_recent->setObjectName(QStringLiteral("recent_lst"));
    m_coming = new OverviewList({{OverviewTr::tr("日期")}, {OverviewTr::tr("计划任务"), false, true},
                                 {OverviewTr::tr("金额"), true}},
                                OverviewTr::tr("14 天内没有计划任务要记账。"), this);
    m_coming->setObjectName(QStringLiteral("coming_lst"));
    m_nextBackup = footerLabel(QStringLiteral("nextBackup_lbl"), this);
    grid->addWidget(framed(OverviewTr::tr("最近记录"), QStringLiteral("recent_grp"), m_recent,
                           nullptr, this),
                    3, 0, 1, 2);
    grid->addWidget(framed(OverviewTr::tr("即将到来"), QStringLiteral("coming_grp"), m_coming,
                           m_nextBackup, this),
                    3, 2);

    // Three equal columns. Row 1 does not stretch, so the totals, budget and purses keep their
    // natural height, and rows 2 and 3 share the rest 5 to 4.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 5);
    grid->setRowStretch(3, 4);

    connect(m_budget, &BudgetPanel::ruleClicked, this, [](const QString &number) {
        OverviewLinks::showRule(number);
    });
    connect(m_budget, &BudgetPanel::setUpRequested, this, [] { OverviewLinks::setUpRules(); });
    connect(m_categories, &CategoryBars::categoryClicked, this,
            [this](const CategoryShare &share) {
                // The range runs from the shown month's first day to its last, found by adding a
                // month and stepping back a day; the category is passed by its display name.
                OverviewLinks::showExpenses(share.name, m_month,
                                            m_month.addMonths(1).addDays(-1));
            });
    connect(m_coming, &OverviewList::rowClicked, this, [](const QString &taskNumber) {
        OverviewLinks::showTask(taskNumber);
    });
    connect(m_purses, &OverviewList::rowClicked, this, [](const QString &purseCode) {
        OverviewLinks::showPurse(purseCode);
    });
    connect(m_recent, &OverviewList::rowClicked, this, [](const QString &key) {
        // Any prefix other than the income prefix is taken as payout; a date that does not parse
        // gives an invalid QDate.
        const QString prefix = key.section(QLatin1Char('|'), 0, 0);
        const QDate day = QDate::fromString(key.section(QLatin1Char('|'), 1), Qt::ISODate);
        const EntryKind kind = prefix == EntryKinds::prefix(EntryKind::Income) ? EntryKind::Income
                                                                                : EntryKind::Payout;
        OverviewLinks::showEntriesOf(kind, day);
    });

    // Entries, categories and members through the follower; rules, tasks and purses beside it.
    ChangeNotifier &changes = context.changes();
    m_follower = new LedgerFollower(changes, [this] { refresh(); }, this);
    // Rule, task and purse changes go to the same follower's refreshSoon rather than calling
    // refresh directly.
    connect(&changes, &ChangeNotifier::warningRulesChanged, m_follower, &LedgerFollower::refreshSoon);
    connect(&changes, &ChangeNotifier::tasksChanged, m_follower, &LedgerFollower::refreshSoon);
    connect(&changes, &ChangeNotifier::pursesChanged, m_follower, &LedgerFollower::refreshSoon);

    // Started only in init, so no date checks run before the first load.
    m_dayWatch = new QTimer(this);
    m_dayWatch->setInterval(dayWatchMs);
    connect(m_dayWatch, &QTimer::timeout, this, &OverviewWindow::checkDate);
    m_today = AppClock::today();
    // Before init nothing is loaded; these only fix which month the first refresh shows.
    m_month = firstOfMonth(m_today);
}

void OverviewWindow::buildHeader(QGridLayout *grid)
{
    auto *header = new QHBoxLayout;
    // Step -1 or 1 moves from the shown month; step 0 returns to today's month by the application
    // clock, and showMonth trims either to the first day.
    const auto monthButton = [this, header](const QString &text, const QString &name, int step) {
        auto *button = new QToolButton(this);
        button->setText(text);
        button->setObjectName(name);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, step] {
            showMonth(step == 0 ? AppClock::today() : m_month.addMonths(step));
        });
        header->addWidget(button);
        return button;
    };
    monthButton(QStringLiteral("◀"), QStringLiteral("priorMonth_btn"), -1)
        ->setToolTip(OverviewTr::tr("上个月"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("month_lbl"));
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    header->addWidget(m_title);
    monthButton(QStringLiteral("▶"), QStringLiteral("nextMonth_btn"), 1)
        ->setToolTip(OverviewTr::tr("下个月"));
    monthButton(OverviewTr::tr("本月"), QStringLiteral("thisMonth_btn"), 0);
    header->addSpacing(16);
    m_warnings = new QLabel(this);
    m_warnings->setObjectName(QStringLiteral("warnings_lbl"));
    // Any link activation opens the warning results; the href is not checked.
    connect(m_warnings, &QLabel::linkActivated, this, [] { OverviewLinks::showWarnings(); });
    header->addWidget(m_warnings);
    header->addStretch();
    const auto action = [this, header](const QString &text, const QString &name, auto run) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, run);
        header->addWidget(button);
    };
    action(OverviewTr::tr("记一笔支出"), QStringLiteral("addPayout_btn"),
           [] { OverviewLinks::addEntry(EntryKind::Payout); });
    action(OverviewTr::tr("记一笔收入"), QStringLiteral("addIncome_btn"),
           [] { OverviewLinks::addEntry(EntryKind::Income); });
    action(OverviewTr::tr("导入账单"), QStringLiteral("importBill_btn"),
           [] { OverviewLinks::importBill(); });
    // The header takes row 0 across all three columns.
    grid->addLayout(header, 0, 0, 1, 3);
}

void OverviewWindow::init()
{
    refresh();
    m_dayWatch->start();
}

void OverviewWindow::reopened()
{
    refresh();
}

void OverviewWindow::showMonth(const QDate &month)
{
    m_month = firstOfMonth(month);
    refresh();
}

void OverviewWindow::checkDate()
{
    // When the shown month was today's month, it follows into the new month; a month picked by
    // hand stays. m_month must be compared against the old m_today before m_today is replaced.
    const QDate today = AppClock::today();
    if (today == m_today)
        return;
    if (m_month == firstOfMonth(m_today))
        m_month = firstOfMonth(today);
    m_today = today;
    refresh();
}

void OverviewWindow::refresh()
{
    // A new MonthOverview is made each time, with the account code read now; when loading fails,
    // the previous figures stay on screen.
    const Result<OverviewFigures> loaded =
        MonthOverview(context(), context().session().accountCode).load(m_month);
    if (!Prompt::instance().succeeded(loaded))
        return;
    m_figures = *loaded;
    showFigures();
}

int OverviewWindow::warningCount() const
{
    // The results the user sees, once evaluated: warn-once rules are marked as they warn, so
    // a count made afterwards would leave out what the list still shows.
    Shell *shell = Shell::instance();
    if (auto *results = qobject_cast<Twarn_result_frm *>(
            shell ? shell->existingWindow(WindowKind::WarningResults) : nullptr))
        return results->list()->topLevelItemCount();
    // Without an open results window, the count worked out by the load is used.
    return m_figures.warningCount;
}

void OverviewWindow::showFigures()
{
    const OverviewFigures &f = m_figures;
    // The title comes from the loaded figures' month, the month every panel below shows.
    m_title->setText(OverviewTr::tr("%1年%2月").arg(f.month.year()).arg(f.month.month()));
    const int warnings = warningCount();
    // With warnings, the text is a link that the header connection turns into the results window.
    m_warnings->setText(warnings > 0 ? OverviewTr::tr("<a href=\"warnings\">%1 条预警</a>").arg(warnings)
                                     : OverviewTr::tr("没有预警"));
    m_totals->show(f.month, f.today, f.totals);
    m_budget->show(f.budget);
    m_categories->show(f.topCategories);
    m_days->show(f.lastDays, f.dailyAverage);

    QList<OverviewList::Row> purses;
    for (const PurseBalance &balance : f.purses) {
        // The key is the purse code, which the click handler passes to showPurse.
        purses += {{balance.purse.name, PurseKinds::text(balance.purse.kind),
                    Amounts::money(balance.balance)},
                   balance.purse.code};
    }
    m_purses->show(purses);
    m_netWorth->setText(OverviewTr::tr("净资产：%1").arg(Amounts::yuan(f.netWorth)));

    QList<OverviewList::Row> coming;
    for (const ComingEntry &entry : f.coming) {
        // The key is the task number, which the click handler passes to showTask.
        coming += {{entry.date.toString(Qt::ISODate), entry.name, Amounts::money(entry.amount)},
                   entry.taskNumber};
    }
    m_coming->show(coming);
    // An invalid date means there is no automatic backup task.
    m_nextBackup->setText(f.nextBackup.isValid()
                              ? OverviewTr::tr("下次自动备份：%1").arg(f.nextBackup.toString(Qt::ISODate))
                              : OverviewTr::tr("没有自动备份任务。"));

    QList<OverviewList::Row> recent;
    for (const RecentEntry &entry : f.recent) {
        // The key holds the kind and the day, not the entry, so a click opens that day's query for
        // that kind.
        recent += {{entry.date.toString(Qt::ISODate),
                    entry.kind == EntryKind::Payout ? OverviewTr::tr("支出") : OverviewTr::tr("收入"),
                    entry.categoryName, Amounts::money(entry.amount), entry.remark},
                   entryKey(entry.kind, entry.date)};
    }
    m_recent->show(recent);
}
