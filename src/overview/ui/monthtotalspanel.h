#pragma once

#include "overview/monthoverview.h"

#include <QGroupBox>

class QGridLayout;
class QLabel;

// "本月": the month's expense, income and balance, each beside last month and the same
// month a year before, and how many days the month has left.
class MonthTotalsPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit MonthTotalsPanel(QWidget *parent = nullptr);

    void show(const QDate &month, const QDate &today, const MonthTotals &totals);

    // "▲ 12.5%" or "▼ 3.0%" with its base named; "—" without a base.
    static QString changeText(const QString &base, std::optional<double> change);

private:
    struct Line
    {
        QLabel *amount;
        QLabel *lastMonth;
        QLabel *lastYear;
    };
    Line addLine(QGridLayout *grid, int row, const QString &name);
    // A rise of spending reads red, a rise of income or balance green.
    static void showFigure(const Line &line, const MonthFigure &figure, bool riseIsGood);

    Line m_expense;
    Line m_income;
    Line m_balance;
    QLabel *m_daysLeft;
};
