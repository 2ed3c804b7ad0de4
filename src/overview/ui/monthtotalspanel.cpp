/*
 * Shows a MonthTotals as three rows (expense, income and balance) and a line about the days left.
 * Each row has its amount in a larger bold font, then its change against last month and against
 * the same month a year before. show fills every row through showFigure, which takes its texts
 * from changeText and puts the base amounts in tooltips. It colours the changes by whether a rise
 * is good for that row.
 */
#include "overview/ui/monthtotalspanel.h"

#include "data/amounts.h"
#include "overview/overviewtr.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>

namespace {

const QColor goodGreen(56, 142, 60);
const QColor badRed(198, 40, 40);

QLabel *newLabel(QWidget *parent, const QString &objectName, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// No change, or one smaller than 0.05 (0.0 at one decimal), clears the style sheet so the default
// colour returns, matching the "＝" arrow. Otherwise the text is green when the direction agrees
// with riseIsGood: expense up 12.5 with riseIsGood false reads red.
void colour(QLabel *label, std::optional<double> change, bool riseIsGood)
{
    if (!change || std::abs(*change) < 0.05) {
        label->setStyleSheet(QString());
        return;
    }
    const bool good = (*change > 0) == riseIsGood;
    label->setStyleSheet(QStringLiteral("color: %1").arg((good ? goodGreen : badRed).name()));
}

} // namespace

MonthTotalsPanel::MonthTotalsPanel(QWidget *parent) : QGroupBox(OverviewTr::tr("本月"), parent)
{
    setObjectName(QStringLiteral("month_grp"));
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(14);
    // Column 1, the amount, takes the spare width; the change columns keep their size.
    grid->setColumnStretch(1, 1);
    m_expense = addLine(grid, 0, OverviewTr::tr("支出"));
    m_income = addLine(grid, 1, OverviewTr::tr("收入"));
    m_balance = addLine(grid, 2, OverviewTr::tr("结余"));
    m_expense.amount->setObjectName(QStringLiteral("expense_lbl"));
    m_income.amount->setObjectName(QStringLiteral("income_lbl"));
    m_balance.amount->setObjectName(QStringLiteral("balance_lbl"));
    m_daysLeft = newLabel(this, QStringLiteral("daysLeft_lbl"));
    // The days-left line spans all four columns under the three rows.
    grid->addWidget(m_daysLeft, 3, 0, 1, 4);
}

// Places the caption and the row's three labels in columns 0 to 3; the constructor names the
// amount labels afterwards.
MonthTotalsPanel::Line MonthTotalsPanel::addLine(QGridLayout *grid, int row, const QString &name)
{
    auto *caption = newLabel(this, QString());
    caption->setText(name);
    Line line{newLabel(this, QString(), Qt::AlignRight), newLabel(this, QString()),
              newLabel(this, QString())};
    QFont big = line.amount->font();
    // 1.5 times the label's default point size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    line.amount->setFont(big);
    grid->addWidget(caption, row, 0);
    grid->addWidget(line.amount, row, 1);
    grid->addWidget(line.lastMonth, row, 2);
    grid->addWidget(line.lastYear, row, 3);
    return line;
}

// 12.46 gives "base ▲ 12.5%", -3 gives "base ▼ 3.0%", 0.04 gives "base ＝ 0.0%", none gives "base
// —". The 0.05 threshold is the same one colour uses.
QString MonthTotalsPanel::changeText(const QString &base, std::optional<double> change)
{
    if (!change)
        return base + QStringLiteral(" —");
    const QString arrow = std::abs(*change) < 0.05 ? QStringLiteral("＝")
                          : *change > 0           ? QStringLiteral("▲")
                                                  : QStringLiteral("▼");
    return QStringLiteral("%1 %2 %3%").arg(base, arrow, QString::number(std::abs(*change), 'f', 1));
}

void MonthTotalsPanel::showFigure(const Line &line, const MonthFigure &figure, bool riseIsGood)
{
    line.amount->setText(Amounts::money(figure.amount));
    line.lastMonth->setText(changeText(OverviewTr::tr("比上月"), figure.changeOnLastMonth()));
    line.lastYear->setText(changeText(OverviewTr::tr("比去年同月"), figure.changeOnLastYear()));
    line.lastMonth->setToolTip(OverviewTr::tr("上月：%1").arg(Amounts::money(figure.lastMonth)));
    line.lastYear->setToolTip(OverviewTr::tr("去年同月：%1").arg(Amounts::money(figure.lastYear)));
    colour(line.lastMonth, figure.changeOnLastMonth(), riseIsGood);
    colour(line.lastYear, figure.changeOnLastYear(), riseIsGood);
}

void MonthTotalsPanel::show(const QDate &month, const QDate &today, const MonthTotals &totals)
{
    showFigure(m_expense, totals.expense, false);
    showFigure(m_income, totals.income, true);
    showFigure(m_balance, totals.balance, true);
    // The checks run in order. The hint to book a first entry is given only for the month that
    // holds today, and it wins over the days-left line. An empty month from the past reads as gone
    // by. A daysLeft at least as large as the month's length reads as a month to come. Anything
    // else gives the count, such as 12 days left.
    const bool nothingBooked = totals.expense.amount == 0 && totals.income.amount == 0;
    if (nothingBooked && month.year() == today.year() && month.month() == today.month())
        m_daysLeft->setText(OverviewTr::tr("本月还没有记账：点「记一笔支出」记下第一笔。"));
    else if (totals.daysLeft == 0)
        m_daysLeft->setText(OverviewTr::tr("这个月已经过完。"));
    else if (totals.daysLeft >= month.daysInMonth())
        m_daysLeft->setText(OverviewTr::tr("这个月还没有开始。"));
    else
        m_daysLeft->setText(OverviewTr::tr("本月还剩 %1 天（含今天）。").arg(totals.daysLeft));
}
