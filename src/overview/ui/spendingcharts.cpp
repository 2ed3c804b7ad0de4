#include "overview/ui/spendingcharts.h"

#include "analysis/ui/chartlook.h"
#include "data/amounts.h"
#include "overview/overviewtr.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace {

void clear(QChart &chart)
{
    chart.removeAllSeries();
    const QList<QAbstractAxis *> axes = chart.axes();
    for (QAbstractAxis *axis : axes) {
        chart.removeAxis(axis);
        delete axis;
    }
}

// A line of text over the chart's ground while there is nothing to draw.
QLabel *emptyNote(QChartView *view, const QString &text)
{
    auto *note = new QLabel(text, view);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(view);
    layout->addWidget(note);
    return note;
}

} // namespace

CategoryBarsChart::CategoryBarsChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("categories_cht"));
    ChartLook::dress(*this, OverviewTr::tr("钱花在哪"));
    // Bars take clicks.
    setInteractive(true);
    chart()->legend()->hide();
    m_empty = emptyNote(this, OverviewTr::tr("这个月还没有支出。"));
}

QStringList CategoryBarsChart::labels() const
{
    const QList<QAbstractAxis *> axes = chart()->axes(Qt::Vertical);
    if (axes.isEmpty())
        return {};
    QStringList shown = static_cast<QBarCategoryAxis *>(axes.first())->categories();
    std::reverse(shown.begin(), shown.end());
    return shown;
}

void CategoryBarsChart::show(const QList<CategoryShare> &shares)
{
    QChart &shown = *chart();
    clear(shown);
    m_shares = shares;
    m_empty->setVisible(shares.isEmpty());
    if (shares.isEmpty())
        return;
    // A horizontal bar chart draws its first category at the bottom.
    auto *set = new QBarSet(OverviewTr::tr("支出"));
    set->setColor(ChartLook::expenseOrange);
    set->setBorderColor(ChartLook::expenseOrange.darker(120));
    QStringList names;
    double high = 0;
    for (qsizetype i = shares.size() - 1; i >= 0; --i) {
        *set << shares[i].amount;
        names << shares[i].name + QStringLiteral("  ") + Amounts::money(shares[i].amount);
        high = std::max(high, shares[i].amount);
    }
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setBarWidth(0.6);
    shown.addSeries(series);
    auto *categories = new QBarCategoryAxis;
    categories->setCategories(names);
    categories->setGridLineVisible(false);
    shown.addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    ChartLook::addAmountAxis(shown, 0, high, Qt::AlignBottom);
    connect(set, &QBarSet::clicked, this, [this](int index) {
        const qsizetype row = m_shares.size() - 1 - index;
        if (row >= 0 && row < m_shares.size())
            emit categoryClicked(m_shares[row]);
    });
    connect(set, &QBarSet::hovered, this, [this](bool on, int index) {
        setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
        const qsizetype row = m_shares.size() - 1 - index;
        setToolTip(on && row >= 0 && row < m_shares.size()
                       ? OverviewTr::tr("%1：%2，点击查看明细")
                             .arg(m_shares[row].name, Amounts::money(m_shares[row].amount))
                       : QString());
    });
}

DailySpendingChart::DailySpendingChart(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("days_cht"));
    ChartLook::dress(*this, OverviewTr::tr("近30天支出"));
    // Columns tell their day and amount under the mouse.
    setInteractive(true);
    chart()->legend()->setAlignment(Qt::AlignTop);
    m_empty = emptyNote(this, OverviewTr::tr("近30天没有支出。"));
}

void DailySpendingChart::show(const QList<DaySpending> &days, double average)
{
    QChart &shown = *chart();
    clear(shown);
    double high = 0;
    for (const DaySpending &day : days)
        high = std::max(high, day.amount);
    m_empty->setVisible(high <= 0);
    shown.legend()->setVisible(high > 0);
    if (high <= 0)
        return;
    auto *set = new QBarSet(OverviewTr::tr("每日支出"));
    set->setColor(ChartLook::expenseOrange);
    set->setBorderColor(ChartLook::expenseOrange);
    for (const DaySpending &day : days)
        *set << day.amount;
    auto *columns = new QBarSeries;
    columns->append(set);
    columns->setBarWidth(0.7);
    auto *mean = new QLineSeries;
    mean->setName(OverviewTr::tr("日平均：%1").arg(Amounts::money(average)));
    mean->setPen(QPen(ChartLook::averageGrey, 1.5, Qt::DashLine));
    mean->append(-0.5, average);
    mean->append(days.size() - 0.5, average);
    shown.addSeries(columns);
    shown.addSeries(mean);
    // Dates every week, counted back from today so that today is named.
    auto *dates = new QCategoryAxis;
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dates->setRange(-0.5, days.size() - 0.5);
    dates->setGridLineVisible(false);
    const qsizetype first = (days.size() - 1) % 7;
    for (qsizetype i = first; i < days.size(); i += 7)
        dates->append(days[i].day.toString(QStringLiteral("MM-dd")), double(i));
    shown.addAxis(dates, Qt::AlignBottom);
    columns->attachAxis(dates);
    mean->attachAxis(dates);
    ChartLook::addAmountAxis(shown, 0, std::max(high, average));
    connect(set, &QBarSet::hovered, this, [this, days](bool on, int index) {
        setToolTip(on && index >= 0 && index < days.size()
                       ? OverviewTr::tr("%1：%2").arg(days[index].day.toString(Qt::ISODate),
                                                     Amounts::money(days[index].amount))
                       : QString());
    });
}
