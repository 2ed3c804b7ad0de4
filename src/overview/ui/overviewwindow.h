#pragma once

#include "data/ui/childwindow.h"
#include "overview/monthoverview.h"

class BudgetPanel;
class CategoryBars;
class DailySpendingChart;
class LedgerFollower;
class MonthTotalsPanel;
class OverviewList;
class QLabel;
class QPushButton;
class QTimer;

// "家庭财务概览": what a household asks first, on one screen: the month's totals, the budget
// left, where the money went, the last 30 days, what is coming, where the money is and the
// latest entries. Every figure leads to the window that holds it. It follows the ledger as
// it changes and moves on to the next day at midnight.
class OverviewWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit OverviewWindow(AppContext &context, QWidget *parent = nullptr);

    void init() override;
    void reopened() override;

    // Reads every block again for the month shown.
    void refresh();
    // Shows another month's totals and categories; the other blocks keep to today.
    void showMonth(const QDate &month);
    QDate month() const { return m_month; }
    // Moves on when the application clock has passed midnight since the last look: a window
    // showing the current month follows it into the next.
    void checkDate();

    const OverviewFigures &figures() const { return m_figures; }

private:
    void buildHeader(class QGridLayout *grid);
    void showFigures();
    int warningCount() const;

    OverviewFigures m_figures;
    QDate m_month;
    QDate m_today;
    QLabel *m_title;
    QLabel *m_warnings;
    MonthTotalsPanel *m_totals;
    BudgetPanel *m_budget;
    CategoryBars *m_categories;
    DailySpendingChart *m_days;
    OverviewList *m_purses;
    QLabel *m_netWorth;
    OverviewList *m_coming;
    QLabel *m_nextBackup;
    OverviewList *m_recent;
    LedgerFollower *m_follower;
    QTimer *m_dayWatch;
};
